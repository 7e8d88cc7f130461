// Helpers for the menu screen tests: the mini-game helpers (running layer, transition, plays), the
// time since a point, and the design point at the centre of a node.
#pragma once

#include "scenes/frame/MiniGameFixture.h"

#include "app/GameState.h"
#include "engine/runtime/Director.h"

class MenusTest : public MiniGameTest {
protected:
    /// Runs whole frames up to `seconds` of game time after `since` (director time).
    void runUntil(double since, double seconds) {
        while (fl::Director::instance().totalTime() < since + seconds - 1e-6)
            driver.frames(1);
    }
    double now() const { return fl::Director::instance().totalTime(); }
    /// The transition running now, if it is a page turn: whether it runs backwards (-1: none).
    int pageTurnBackwards() const;
};

#include "engine/transition/Transitions.h"

inline int MenusTest::pageTurnBackwards() const {
    auto* t = dynamic_cast<fl::TransitionPageTurn*>(fl::Director::instance().runningScene());
    return t ? int(t->backwards()) : -1;
}
