// Helpers for the vegetable job's tests: the scene opened for one kind, touches that are also kept as
// script lines (so a run can be replayed by the game program for a look), and the moves of a child
// who aims the invisible probe and spray box through the tool that carries them.
#pragma once

#include "scenes/frame/MiniGameFixture.h"

#include "app/GameState.h"
#include "scenes/planting/Plant_Vegetable_View.h"
#include "toolkit/ZAVImage.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

class VegetableTest : public MiniGameTest {
protected:
    static constexpr fl::Vec2 kProbeOffset = {-180, -180};   // the probe hangs this far from the finger
    static constexpr fl::Vec2 kSprayBoxOffset = {80, 120};   // the spray box's centre from the finger
    static constexpr fl::Rect kBackToLevels = {26, 545, 88, 110};

    void start(int kind, uint64_t seed = 7) {
        Veg_Type = kind;
        fl::Random::seed(seed);
        script.str("");
        show(Plant_Vegetable_View::scene());
        veg = layer<Plant_Vegetable_View>();
        ASSERT_NE(veg, nullptr);
    }

    // --- touches, kept as script lines -------------------------------------------------------------
    void press(fl::Vec2 p) {
        down(p.x, p.y);
        script << "down " << p.x << " " << p.y << "\n";
        at = p;
    }
    void to(fl::Vec2 p) {
        move(p.x, p.y);
        script << "move " << p.x << " " << p.y << "\n";
        at = p;
    }
    void lift() {
        up(at.x, at.y);
        script << "up " << at.x << " " << at.y << "\n";
    }
    void run(int frames) {
        driver.frames(frames);
        script << "frames " << frames << "\n";
    }
    void pause(double seconds) { run(std::max(1, int(seconds * 60 + 0.5))); }
    void touch(fl::Vec2 p) {
        press(p);
        run(1);
        lift();
    }
    /// Moves the held finger to `p` in steps of at most `step` points, one frame a step.
    void slide(fl::Vec2 p, float step = 15) {
        const fl::Vec2 from = at;
        const float d = std::hypot(p.x - from.x, p.y - from.y);
        const int steps = std::max(1, int(std::ceil(d / step)));
        for (int i = 1; i <= steps; ++i) {
            to({from.x + (p.x - from.x) * i / steps, from.y + (p.y - from.y) * i / steps});
            run(1);
        }
    }
    /// Runs frames until `done` holds (at most `seconds`); returns whether it did.
    template <class F> bool until(F done, double seconds = 20) {
        for (int f = 0; f < int(seconds * 60); ++f) {
            if (done()) return true;
            run(1);
        }
        return done();
    }
    /// A shot of this moment in the kept script (the tests themselves draw nothing).
    void shotHere(const std::string& name) { script << "shot " << name << ".png\n"; }
    /// Writes the kept touches as a script, when FLORIMBO_PLAYER_SCRIPTS names a folder.
    void keepScript(const std::string& name) const {
        const char* dir = std::getenv("FLORIMBO_PLAYER_SCRIPTS");
        if (!dir) return;
        std::ofstream(std::string(dir) + "/" + name) << script.str();
    }

    // --- where things are --------------------------------------------------------------------------
    static fl::Vec2 centre(const fl::Rect& b) { return {b.midX(), b.midY()}; }
    static fl::Vec2 centreOf(const fl::Node* n) { return centre(worldBox(n)); }
    /// The part of the node's picture inside the window, shrunk by a margin (empty if none).
    static fl::Rect visiblePart(const fl::Node* n, float margin = 8) {
        const fl::Rect b = worldBox(n);
        const float x0 = std::max(b.minX(), 0.f) + margin, x1 = std::min(b.maxX(), 1024.f) - margin;
        const float y0 = std::max(b.minY(), 0.f) + margin, y1 = std::min(b.maxY(), 768.f) - margin;
        if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static bool showsInWindow(const fl::Node* n) {
        const fl::Rect v = visiblePart(n);
        return n->isVisible() && v.size.width > 0 && v.size.height > 0;
    }
    static bool clearOfFrame(fl::Vec2 p) { return !kBackToLevels.containsPoint(p); }
    /// The finger that puts the probe's centre on `target`.
    static fl::Vec2 probeAim(fl::Vec2 target) { return {target.x - kProbeOffset.x, target.y - kProbeOffset.y}; }
    /// The finger that puts the spray box's centre on `target`, kept under the can's ceiling.
    static fl::Vec2 sprayAim(fl::Vec2 target, float ceiling = 300) {
        fl::Vec2 p = {target.x - kSprayBoxOffset.x, target.y - kSprayBoxOffset.y};
        p.x = std::min(std::max(p.x, 12.f), 1012.f);
        p.y = std::min(std::max(p.y, 12.f), ceiling - 5);
        return p;
    }
    static bool near(fl::Vec2 a, fl::Vec2 b, float tolerance = 0.5f) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
    }

    Plant_Vegetable_View* veg = nullptr;
    fl::Vec2 at;
    std::ostringstream script;
};
