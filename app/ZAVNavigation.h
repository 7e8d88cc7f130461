// ZAVNavigation: every change of screen with a transition goes through here. ZAVTransition numbers
// the 34 transition kinds in a fixed order; a value outside 0 to 33 selects nothing and leaves the
// running scene in place. No state: all operations are static.
#pragma once

namespace fl {
class Scene;
}

enum ZAVTransition {
    CrossFade, Fade, FadeBL, FadeDown, FadeTR, FadeUp, FlipAngular, FlipX, FlipY, JumpZoom,
    MoveInB, MoveInL, MoveInR, MoveInT, PageTurn, Progress, ProgressHorizontal, ProgressInOut,
    ProgressOutIn, ProgressRadialCCW, ProgressRadialCW, ProgressVertical, RotoZoom, ShrinkGrow,
    SlideInB, SlideInL, SlideInR, SlideInT, SplitCols, SplitRows, TurnOffTiles, ZoomFlipAngular,
    ZoomFlipX, ZoomFlipY
};

class ZAVNavigation {
public:
    /// Replaces the running scene with `scene` through the transition `kind` lasting `duration` s.
    /// PageTurn turns forward. Kinds above 33 (or negative) do nothing.
    static void presentView(fl::Scene* scene, int kind, float duration);
    /// Replaces the running scene at once.
    static void presentView(fl::Scene* scene);
    /// The page turn backwards, as the plant-choice screens' back buttons use it.
    static void presentViewTurningBack(fl::Scene* scene, float duration);
    static void pushView(fl::Scene* scene);
    static void popView();
    static void popToRootView();
    static void end();
    static void pause();
    static void resume();
};
