// MiniGame<T>: the base of the eight mini-game screens. The shared skeleton (GameLayer: factories,
// creation order, touches) over the shared frame (SceneFrame: back-to-levels button, back key,
// level-complete screen), plus the one thing the frame cannot know: how to build a fresh T.
//
//   class Grass_Cutting_View : public MiniGame<Grass_Cutting_View> {
//       static constexpr const char* kClassName = "Grass_Cutting_View";
//       bool build() override {         // the scene's own nodes, then the frame's, where it says:
//           ...
//           addSettingsButton();        // parked outside the window
//           startCounter();             // the scenes rated by speed
//           addBackToLevelsButton();
//           return true;
//       }
//       // at the end of the job: successEffect = <its particles>;
//       //   scheduleOnce(schedule_selector(SceneFrame::Complete_Screen_Method), <delay>);
//       CompleteStyle completeStyle() const override { CompleteStyle c; c.burstZ = 5000000; return c; }
//   };
//
// Planting scenes override levelListScene() to lead to Choose_Flower. Depends on SceneFrame.
#pragma once

#include "scenes/frame/SceneFrame.h"

template <class T> class MiniGame : public GameLayer<T, SceneFrame> {
protected:
    fl::Scene* freshScene() override { return T::scene(); }
};
