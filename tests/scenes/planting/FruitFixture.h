// Helpers for the fruit tree job's tests: open the job for a tree, and play it as a child does, one
// act at a time, touching only pictures that show (the hammer, the sapling, the spray can, the
// fruits) and aiming the invisible probes through the tool they hang from, at its fixed offset.
#pragma once

#include "scenes/frame/MiniGameFixture.h"

#include "app/GameState.h"
#include "scenes/planting/Plant_Fruit_View.h"
#include "toolkit/ZAVImage.h"

#include <string>
#include <vector>

class FruitTest : public MiniGameTest {
protected:
    // Where things are, in design points (the window is 1024 x 768, so window points too).
    static constexpr fl::Vec2 kHole = {519, 195}, kPile = {254, 160};
    static constexpr fl::Vec2 kProbeBy = {-100, -100}; // the probe under the held hammer
    static constexpr fl::Vec2 kRightOfGate = {720, 420};
    static constexpr float kPlantProbe[5] = {100, 130, 30, 130, 130}; // below the finger, per tree

    Plant_Fruit_View* start(int kind, uint64_t seed = 1) {
        type = 2;
        Fruit_Type = kind;
        fl::Random::seed(seed);
        sound->clearLog();
        show(Plant_Fruit_View::scene());
        fruit = layer<Plant_Fruit_View>();
        return fruit;
    }

    /// Inside the window and off the back-to-levels button: where a child can put a finger.
    static bool reachable(fl::Vec2 p) { return MiniGameTest::reachable(p, 10); }
    /// The finger that brings the held hammer's probe onto `target`.
    static fl::Vec2 hammerOver(fl::Vec2 target) { return {target.x - kProbeBy.x, target.y - kProbeBy.y}; }

    /// One touch: down at points[0], then one frame and one move per frame along each leg, `legSeconds`
    /// a leg, then up at the last point (unless `lift` is false).
    void stroke(const std::vector<fl::Vec2>& points, double legSeconds = 0.25, bool lift = true) {
        ASSERT_FALSE(points.empty());
        for (fl::Vec2 p : points)
            ASSERT_TRUE(reachable(p)) << p.x << "," << p.y;
        down(points[0].x, points[0].y);
        const int steps = std::max(1, int(legSeconds * 60 + 0.5));
        for (size_t leg = 1; leg < points.size(); ++leg) {
            const fl::Vec2 a = points[leg - 1], b = points[leg];
            for (int i = 1; i <= steps; ++i) {
                driver.frames(1);
                const float f = float(i) / steps;
                move(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
            }
        }
        if (lift) up(points.back().x, points.back().y);
    }
    /// Waits (at most `seconds`) until the node stops moving.
    void settle(const fl::Node* n, double seconds = 3) {
        for (int f = 0; f < seconds * 60 && n->numberOfRunningActions() > 0; ++f)
            driver.frames(1);
    }

    // --- the acts, as a child plays them ---------------------------------------------------------
    /// Takes the hammer where it shows, digs each piece and carries it to the pile, going right of
    /// the gate between pieces; lifts the finger at the end.
    void dig() {
        ZAVImage* hammer = hammerNode();
        settle(hammer);
        stroke({centre(hammer), hammerOver(kHole), hammerOver(kPile), kRightOfGate}, 0.25, true);
        stroke({centre(hammer), hammerOver(kHole), hammerOver(kPile), kRightOfGate}, 0.25, true);
        stroke({centre(hammer), hammerOver(kHole), hammerOver(kPile)}, 0.25, true);
    }
    /// Waits for the sapling, takes it and drags it so that its probe comes onto the hole.
    void plant() {
        ZAVImage* sapling = fruit->sapling();
        settle(sapling);
        const float below = kPlantProbe[fruit->kind() - 1];
        stroke({centre(sapling), {kHole.x, kHole.y + below}});
    }
    /// Waits for the hammer, takes it and carries the three pieces back into the hole.
    void refill() {
        ZAVImage* hammer = hammerNode();
        settle(hammer);
        stroke({centre(hammer), hammerOver(kPile), hammerOver(kHole), hammerOver(kPile), hammerOver(kHole),
                hammerOver(kPile), hammerOver(kHole)});
    }
    /// Waits for the can, takes it and sprays over the hole, small strokes to and fro, until the
    /// harvest begins (or `moves` drag events went by); lifts the finger.
    int sprayUntilHarvest(int moves = 600) {
        ZAVImage* can = fruit->sprayCan();
        settle(can);
        const fl::Vec2 at = centre(can);
        EXPECT_TRUE(reachable(at)) << at.x << "," << at.y;
        down(at.x, at.y);
        int n = 0;
        for (; n < moves && !fruit->harvestEntered(); ++n) {
            driver.frames(1);
            const float wiggle = float(n % 20) * 2;
            move(at.x + wiggle, at.y + wiggle / 2);
        }
        driver.frames(1);
        up(at.x, at.y);
        return n;
    }
    /// Pulls each fruit down where it hangs, one touch each.
    void harvest() {
        for (int i = 1; i <= fruit->fruitCount(); ++i) {
            ZAVImage* f = fruit->fruit(i);
            if (f->opacity() != 255) continue;
            const fl::Vec2 at = centre(f);
            stroke({at, {at.x, at.y - 12}}, 0.1);
        }
    }
    ZAVImage* hammerNode() const { return static_cast<ZAVImage*>(withImage("Hammer.png")); }

    Plant_Fruit_View* fruit = nullptr;
};
