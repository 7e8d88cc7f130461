// The 34 scene transitions. Each kind only computes, from the progress t (0 to 1), which scene
// pictures are drawn where (TransitionVisual); TransitionScene runs the time, the hand-over and the
// drawing. createTransition() builds a kind by its number in the game's table (0 CrossFade ...
// 33 ZoomFlipY). Depends on transition/TransitionScene, base/Random (TurnOffTiles).
#pragma once

#include "engine/base/Color.h"
#include "engine/transition/TransitionScene.h"

#include <vector>

namespace fl {

/// Scene edges, for the kinds that move a scene in from one side.
enum class Edge { Left, Right, Top, Bottom };

/// The outgoing scene cross-fades into the incoming one.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* in);
    const char* kindName() const override { return "CrossFade"; }

protected:
    void apply(float t) override;
};

/// The outgoing scene fades out to a colour (black by default) in the first half, the incoming one
/// fades in from it in the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* in, Color3B colour = {0, 0, 0});
    const char* kindName() const override { return "Fade"; }
    Color3B colour() const { return colour_; }

protected:
    void apply(float t) override;

private:
    Color3B colour_{0, 0, 0};
};

/// The outgoing scene vanishes in shrinking tiles over the incoming one, the wave moving towards a
/// corner (BL, TR: square tiles) or a side (Up, Down: full-width rows).
class TransitionFadeTiles : public TransitionScene {
public:
    enum class Towards { BottomLeft, TopRight, Up, Down };
    static TransitionFadeTiles* create(float duration, Scene* in, Towards towards);
    const char* kindName() const override;
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    /// Size factor of tile (column, row) at progress t: 1 whole, 0 gone.
    float tileScale(int column, int row, float t) const;

protected:
    void apply(float t) override;

private:
    Towards towards_ = Towards::TopRight;
    int columns_ = 16, rows_ = 12;
};

/// The scenes flip in 3D: the outgoing one turns away to edge-on in the first half, the incoming one
/// turns in from edge-on in the second. Around the vertical axis (X), the horizontal one (Y) or the
/// diagonal (Angular); the zoom variants also shrink to half size at the middle.
class TransitionFlip : public TransitionScene {
public:
    enum class Axis { Vertical, Horizontal, Diagonal };
    static TransitionFlip* create(float duration, Scene* in, Axis axis, bool zoom);
    const char* kindName() const override;
    /// The rotation (degrees) and scale of the scene shown at t, and which scene it is.
    void stateAt(float t, TransitionSource& source, float& degrees, float& scale) const;

protected:
    void apply(float t) override;
    template <class T> static T* configured(float duration, Scene* in, Axis axis, bool zoom) {
        T* t = new T();
        t->axis_ = axis;
        t->zoom_ = zoom;
        if (!t->initWithDuration(duration, in)) {
            delete t;
            return nullptr;
        }
        t->autorelease();
        return t;
    }

private:
    Axis axis_ = Axis::Vertical;
    bool zoom_ = false;
};

// The six flips of the game's table, by name.
#define FL_FLIP_KIND(Name, axis, zoom)                                                                     \
    class Name : public TransitionFlip {                                                                   \
    public:                                                                                                \
        static Name* create(float duration, Scene* in) { return configured<Name>(duration, in, axis, zoom); } \
    };
FL_FLIP_KIND(TransitionFlipX, Axis::Vertical, false)
FL_FLIP_KIND(TransitionFlipY, Axis::Horizontal, false)
FL_FLIP_KIND(TransitionFlipAngular, Axis::Diagonal, false)
FL_FLIP_KIND(TransitionZoomFlipX, Axis::Vertical, true)
FL_FLIP_KIND(TransitionZoomFlipY, Axis::Horizontal, true)
FL_FLIP_KIND(TransitionZoomFlipAngular, Axis::Diagonal, true)
#undef FL_FLIP_KIND

/// The outgoing scene shrinks to half and jumps away to the left; the incoming one jumps in from the
/// right at half size and grows.
class TransitionJumpZoom : public TransitionScene {
public:
    static TransitionJumpZoom* create(float duration, Scene* in);
    const char* kindName() const override { return "JumpZoom"; }

protected:
    void apply(float t) override;
};

/// The incoming scene moves in from an edge over the still outgoing one (easing out).
class TransitionMoveIn : public TransitionScene {
public:
    static TransitionMoveIn* create(float duration, Scene* in, Edge from);
    const char* kindName() const override;

protected:
    void apply(float t) override;

private:
    Edge from_ = Edge::Left;
};

/// The incoming scene slides in from an edge and pushes the outgoing one out (easing out).
class TransitionSlideIn : public TransitionScene {
public:
    static TransitionSlideIn* create(float duration, Scene* in, Edge from);
    const char* kindName() const override;

protected:
    void apply(float t) override;

private:
    Edge from_ = Edge::Left;
};

/// A page turn: forwards, the outgoing scene curls away from the bottom-right corner and uncovers the
/// incoming one; backwards, the incoming scene uncurls onto the outgoing one. The back of the turned
/// page is plain paper.
class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* in, bool backwards);
    const char* kindName() const override { return "PageTurn"; }
    bool backwards() const { return backwards_; }
    /// The colour of the back of the page.
    static constexpr Color4B kPaper{238, 232, 216, 255};

protected:
    void apply(float t) override;

private:
    bool backwards_ = false;
};

/// Wipes: the incoming scene is revealed through a growing shape over the outgoing one (or the
/// outgoing one shrinks away over the incoming one, OutIn). Plain shows the outgoing scene whole
/// until the end, where the incoming one takes over.
class TransitionProgress : public TransitionScene {
public:
    enum class Shape { Plain, Horizontal, Vertical, InOut, OutIn, RadialCCW, RadialCW };
    static TransitionProgress* create(float duration, Scene* in, Shape shape = Shape::Plain);
    const char* kindName() const override;
    Shape shape() const { return shape_; }
    /// The radial wipe's polygon: the part of the canvas swept from 12 o'clock by `degrees`
    /// (clockwise when positive), centre first.
    static std::vector<Vec2> sector(Size canvas, float degrees);

protected:
    void apply(float t) override;

private:
    Shape shape_ = Shape::Plain;
};

/// The outgoing scene spins twice while shrinking to nothing; then the incoming one spins while growing.
class TransitionRotoZoom : public TransitionScene {
public:
    static TransitionRotoZoom* create(float duration, Scene* in);
    const char* kindName() const override { return "RotoZoom"; }

protected:
    void apply(float t) override;
};

/// The outgoing scene shrinks towards a point right of centre while the incoming one grows from a
/// point left of centre, over it (easing out).
class TransitionShrinkGrow : public TransitionScene {
public:
    static TransitionShrinkGrow* create(float duration, Scene* in);
    const char* kindName() const override { return "ShrinkGrow"; }

protected:
    void apply(float t) override;
};

/// The outgoing scene splits into three columns moving away alternately up and down (or rows moving
/// alternately right and left) over the incoming one.
class TransitionSplit : public TransitionScene {
public:
    /// Columns when `columns`, else rows.
    static TransitionSplit* create(float duration, Scene* in, bool columns);
    const char* kindName() const override { return columns_ ? "SplitCols" : "SplitRows"; }
    static constexpr int kParts = 3;

protected:
    void apply(float t) override;

private:
    bool columns_ = true;
};

/// The outgoing scene's tiles switch off one after the other in a random order (drawn through
/// fl::Random when the transition is made), uncovering the incoming scene.
class TransitionTurnOffTiles : public TransitionScene {
public:
    static TransitionTurnOffTiles* create(float duration, Scene* in);
    const char* kindName() const override { return "TurnOffTiles"; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    /// Whether tile (column, row) is off at progress t.
    bool tileOff(int column, int row, float t) const;

protected:
    void apply(float t) override;

private:
    int columns_ = 16, rows_ = 12;
    std::vector<int> rank_; // position of each tile in the switching order
};

/// Easing of the moving kinds: quadratic ease-out, 0 -> 0, 1 -> 1.
float transitionEaseOut(float t);
/// Quadratic ease-in-out.
float transitionEaseInOut(float t);

/// The kinds by their number in the game's table, 0 CrossFade ... 33 ZoomFlipY (PageTurn forwards);
/// null outside 0 to 33. Autoreleased.
TransitionScene* createTransition(int kind, float duration, Scene* in);
/// A page turn, forwards or backwards. Autoreleased.
TransitionScene* createPageTurn(float duration, Scene* in, bool backwards);
/// The table's name of a kind ("SlideInR"), or null outside 0 to 33.
const char* transitionKindName(int kind);
constexpr int kTransitionKinds = 34;

} // namespace fl
