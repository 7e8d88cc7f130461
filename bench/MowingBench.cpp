// Headless speed while mowing: the real lawn job on the real asset pack, run by the headless driver in
// frames of 1/60 s. A scripted child sprays the five creatures, grips the mower and mows the lawn in
// serpentine strokes at a fast child's pace (20 points a frame, 1200 points a second, straight and
// diagonal); only the mowing is timed. "x_real_time" is game time over wall time; "stamps_per_frame"
// says how much eraser work each frame carried.
#include "HeadlessGame.h"
#include "engine/scene/Sprite.h"
#include "scenes/care/Grass_Cutting_View.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

struct Game : HeadlessGame {
    Grass_Cutting_View* view = nullptr;
    explicit Game(uint64_t seed) : HeadlessGame(&Grass_Cutting_View::scene, seed) {
        view = layer<Grass_Cutting_View>();
    }
    void down(fl::Vec2 p) { driver.touchDown(0, driver.designToView(p)); }
    void move(fl::Vec2 p) { driver.touchMove(0, driver.designToView(p)); }
    void up(fl::Vec2 p) { driver.touchUp(0, driver.designToView(p)); }
    // The held finger to `to`, at most `step` points a frame.
    void slide(fl::Vec2& at, fl::Vec2 to, float step) {
        const float d = std::hypot(to.x - at.x, to.y - at.y);
        const int steps = std::max(1, int(std::ceil(d / step)));
        const fl::Vec2 from = at;
        for (int i = 1; i <= steps; ++i) {
            at = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            move(at);
            driver.frames(1);
        }
    }
    // The spray phase: chase whichever creature shows until all five are sprayed.
    bool sprayAll() {
        const fl::Vec2 bottle = {966, 107};
        down(bottle);
        driver.frames(1);
        fl::Vec2 at = bottle;
        const char* pictures[] = {"plant_watering_fly", "bug_killing_fly_", "bug_killing_pimkeyal_",
                                  "bug_killing_eyal_1_"};
        for (int f = 0; f < 60 * 120 && view->toolHeld() == Grass_Cutting_View::Spray; ++f) {
            fl::Node* target = nullptr;
            for (fl::Node* n : view->children()) {
                auto* s = dynamic_cast<fl::Sprite*>(n);
                if (!s || !s->isVisible()) continue;
                const std::string image = s->imageName();
                fl::Size cs = n->contentSize();
                fl::Rect b = n->nodeToWorldTransform().applyToRect({0, 0, cs.width, cs.height});
                bool inWindow = b.midX() >= 0 && b.midX() <= 1024 && b.midY() >= 0 && b.midY() <= 768;
                for (const char* p : pictures)
                    if (image.rfind(p, 0) == 0 && inWindow) target = n;
                if (target) {
                    slide(at, {std::clamp(b.midX() + 100, 20.f, 1004.f), std::clamp(b.midY() - 90, 20.f, 748.f)}, 30);
                    break;
                }
            }
            if (!target) driver.frames(1);
        }
        up(at);
        driver.frames(1);
        return view->toolHeld() == Grass_Cutting_View::None && view->cutPointsPassed() == 0;
    }
};

void BM_HeadlessMowing(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    long long stamps = 0, frames = 0;
    bool finished = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(1);
        bool ready = game->view && game->sprayAll();
        if (ready) {
            game->driver.wait(1.1); // the mower drives in
            game->down({980, 560});
            game->driver.frames(1);
            ready = game->view->toolHeld() == Grass_Cutting_View::Mower;
        }
        if (!ready) {
            state.SkipWithError("the scripted child could not reach the mowing");
            return;
        }
        state.ResumeTiming();
        const int stamps0 = game->view->stampCount();
        const unsigned long long frame0 = game->driver.frameCount();
        auto t0 = std::chrono::steady_clock::now();
        fl::Vec2 at = {980, 560};
        const float rows[] = {600, 520, 420, 320, 220};
        bool right = false;
        for (float y : rows) {
            game->slide(at, {at.x, y}, 20);
            game->slide(at, {right ? 1000.f : 70.f, y - 40}, 20); // a slight slant: diagonal strokes
            right = !right;
        }
        game->up(at);
        game->driver.frames(1);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += (long long)(game->driver.frameCount() - frame0);
        stamps += game->view->stampCount() - stamps0;
        finished = finished && game->view->cutPointsPassed() == 1;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    gameSeconds = double(frames) / 60.0;
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["stamps_per_frame"] = double(stamps) / double(frames);
    state.counters["lawn_mowed"] = finished ? 1 : 0;
}
BENCHMARK(BM_HeadlessMowing)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
