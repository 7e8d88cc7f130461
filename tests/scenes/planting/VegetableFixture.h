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
    static constexpr fl::Vec2 kProbeOffset = {-180, -180}; // the probe hangs this far from the finger
    static constexpr fl::Vec2 kSprayBoxOffset = {80, 120}; // the spray box's centre from the finger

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
        finger = 0;
        down(p.x, p.y);
        script << "down " << p.x << " " << p.y << "\n";
        at = p;
    }
    /// A second finger comes down (the held one is cancelled, as the engine plays one at a time).
    void pressOther(fl::Vec2 p) {
        driver.touchDown(1, driver.designToView(p));
        script << "down " << p.x << " " << p.y << " 1\n"; // a second finger, as scripts name it
        at = p;
        finger = 1;
    }
    void to(fl::Vec2 p) {
        driver.touchMove(finger, driver.designToView(p));
        script << "move " << p.x << " " << p.y << fingerWord() << "\n";
        at = p;
    }
    void lift() {
        driver.touchUp(finger, driver.designToView(at));
        script << "up " << at.x << " " << at.y << fingerWord() << "\n";
        finger = 0;
    }
    std::string fingerWord() const { return finger ? " " + std::to_string(finger) : ""; }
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
    static fl::Vec2 probeAim(fl::Vec2 target) {
        return {target.x - kProbeOffset.x, target.y - kProbeOffset.y};
    }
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

    // --- the child's moves, act by act (kinds 1-4 and 6) ---------------------------------------------
    /// Takes the hammer and digs the holes in order, aiming the probe at each one.
    void digHoles() {
        ASSERT_TRUE(until([&] { return !veg->hammer()->numberOfRunningActions(); }, 3));
        const fl::Vec2 grip = centre(visiblePart(veg->hammer(), 30));
        press(grip);
        run(1);
        for (int i = 1; i <= veg->holeCount(); ++i) {
            slide(probeAim(veg->holeBack(i)->position()));
            ASSERT_EQ(veg->stage(), i + 1) << "hole " << i;
            EXPECT_TRUE(showsInWindow(veg->holeBack(i)));
        }
        lift();
        run(30);
        shotHere("holes");
    }
    /// Tears the bag open at its top, where the hand strokes, and pours into every hole.
    void sow() {
        ASSERT_TRUE(until([&] { return !veg->bag()->numberOfRunningActions(); }, 3));
        const fl::Rect bag = visiblePart(veg->bag(), 0), flap = worldBox(veg->flap());
        // The top of the bag, inside the torn strip's box.
        const fl::Vec2 top = {bag.midX(), std::min(bag.maxY(), flap.maxY()) - 12};
        ASSERT_TRUE(bag.containsPoint(top));
        touch(top);
        run(1);
        ASSERT_NE(veg->bag()->imageName(), "Bag_Close.png");
        for (int k = 1; k <= veg->holeCount(); ++k) {
            ASSERT_TRUE(until([&] { return !veg->bag()->numberOfRunningActions(); }, 5)) << "pour " << k;
            const fl::Rect b = visiblePart(veg->bag(), 20);
            ASSERT_GT(b.size.width, 0) << "the bag is out of the window at pour " << k;
            const fl::Vec2 p = {b.midX(), b.midY()};
            touch(p);
            run(1);
            ASSERT_EQ(veg->pourCount(), k - 1) << "poured before the tilt";
            until([&] { return veg->pourCount() >= k; }, 3);
            ASSERT_EQ(veg->pourCount(), k);
        }
    }
    /// Waits for the can to come up and takes it (the finger stays down on it).
    void takeCan() {
        ASSERT_TRUE(until([&] { return veg->canInUse() && !veg->sprayCan()->numberOfRunningActions(); }, 8));
        press(centre(visiblePart(veg->sprayCan(), 6)));
        run(1);
    }
    /// `events` spray drags with the spray box over hole h, the finger wiggling a little.
    void sprayOver(int h, int events) {
        const fl::Vec2 aim = sprayAim(veg->holeBack(h)->position());
        for (int n = 0; n < events; ++n) {
            to({aim.x + ((n & 1) ? 6.f : -6.f), aim.y});
            run(1);
        }
    }
    /// Takes the can and sprays each hole (last to first if `backwards`) until what grows there is ripe.
    void spray(bool backwards = false) {
        takeCan();
        if (::testing::Test::HasFatalFailure()) return;
        for (int n = 1; n <= veg->holeCount() && !harvesting(); ++n) {
            const int h = backwards ? veg->holeCount() + 1 - n : n;
            slide(sprayAim(veg->holeBack(h)->position()), 20);
            for (int n = 0; n < 120 && !holeRipe(h) && !harvesting(); ++n)
                sprayOver(h, 1);
            ASSERT_TRUE(holeRipe(h) || harvesting()) << "hole " << h;
        }
        shotHere("grown");
        lift();
        run(1);
    }
    bool harvesting() const { return veg->stage() == (veg->kind() == 6 ? 7 : 12); }
    bool holeRipe(int h) const {
        if (veg->kind() != 6) return veg->grown(h);
        static const int kCobsOf[3][2] = {{1, 0}, {2, 3}, {4, 5}};
        for (int c : kCobsOf[h - 1])
            if (c && veg->corn(c)->opacity() != 254 && !harvesting()) return false;
        return true;
    }
    /// Touches produce i on its picture and pulls by `dy` (up when positive) in two moves.
    void pull(int i, float dy) {
        const fl::Rect v = visiblePart(veg->produce(i), 6);
        ASSERT_GT(v.size.width, 0) << i;
        const fl::Vec2 p = {v.midX(), v.minY() + v.size.height * (dy > 0 ? 0.4f : 0.6f)};
        ASSERT_TRUE(clearOfFrame(p));
        press(p);
        run(1);
        to({p.x, p.y + dy / 2});
        run(1);
        to({p.x, p.y + dy});
        run(1);
        lift();
        run(1);
    }
    /// Pulls each vegetable up by its picture once the can has gone.
    void harvest() {
        ASSERT_TRUE(harvesting());
        ASSERT_TRUE(until([&] { return !veg->sprayCan()->numberOfRunningActions(); }, 2));
        for (int i = 1; i <= veg->produceCount(); ++i) {
            pull(i, 12);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_EQ(veg->produce(i)->opacity(), 254) << "vegetable " << i;
        }
        run(150);
        shotHere("basket");
    }
    /// From the start to the harvest (kinds 1-4 and 6).
    void toHarvest() {
        digHoles();
        if (::testing::Test::HasFatalFailure()) return;
        sow();
        if (::testing::Test::HasFatalFailure()) return;
        spray();
    }

    // --- the tomato flow, act by act ----------------------------------------------------------------
    const DigPlantFlow& flow() const { return veg->digPlantFlow(); }
    /// Takes the hammer, digs the three pieces and carries each to the pile, back right of the gate
    /// between them; lifts the finger.
    void digTomatoPit() {
        ASSERT_TRUE(until([&] { return !veg->hammer()->numberOfRunningActions(); }, 3));
        press(centre(visiblePart(veg->hammer(), 30)));
        run(1);
        for (int piece = 3; piece >= 1; --piece) {
            slide(probeAim(flow().digTarget()->position()));
            ASSERT_TRUE(flow().piece(piece)->isVisible()) << piece;
            slide(probeAim(flow().pileTarget()->position()));
            ASSERT_EQ(veg->stage(), 8 - 2 * piece) << piece;
            if (piece > 1) slide({760, 420}); // the gate
        }
        lift();
        run(1);
        ASSERT_EQ(veg->stage(), 7);
        run(30);
        shotHere("holes");
    }
    /// Takes the sapling once it has slid in and drags it until its planting probe meets the hole.
    void plantSapling() {
        ASSERT_TRUE(until([&] { return !veg->sapling()->numberOfRunningActions(); }, 3));
        press(centre(visiblePart(veg->sapling(), 20)));
        run(1);
        const fl::Vec2 hole = flow().digTarget()->position();
        slide({hole.x - 50, hole.y + 200});
        ASSERT_EQ(veg->stage(), 8);
        lift();
        run(1);
    }
    /// Takes the hammer back and carries the pieces from the pile into the hole, last dug first.
    void refillPit() {
        ASSERT_TRUE(until([&] { return !veg->hammer()->numberOfRunningActions(); }, 3));
        press(centre(visiblePart(veg->hammer(), 30)));
        run(1);
        // The probe is wide enough to meet the pile and the hole at once halfway between them, so a
        // straight stroke may carry more than one piece; the child goes to and fro until all are in.
        for (int round = 0; round < 3 && veg->stage() != 100; ++round) {
            slide(probeAim(flow().pileTarget()->position()));
            slide(probeAim(flow().fillTarget()->position()));
        }
        ASSERT_EQ(veg->stage(), 100);
        lift();
        run(1);
    }
    /// Takes the can and sprays over the sapling until the harvest begins.
    void sprayTomato() {
        takeCan();
        if (::testing::Test::HasFatalFailure()) return;
        const fl::Rect plant = worldBox(veg->sapling());
        const fl::Vec2 aim = sprayAim({plant.midX(), plant.minY() + 100}, 400);
        slide(aim, 20);
        for (int n = 0; n < 400 && veg->stage() == 14; ++n) {
            to({aim.x + ((n & 1) ? 6.f : -6.f), aim.y});
            run(1);
        }
        ASSERT_EQ(veg->stage(), 15);
        shotHere("grown");
        lift();
        run(1);
    }
    /// Pulls each tomato down by its picture.
    void pickTomatoes() {
        ASSERT_TRUE(until([&] { return !veg->sprayCan()->numberOfRunningActions(); }, 2));
        for (int j = 1; j <= 4; ++j) {
            pull(j, -12);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_EQ(veg->tomato(j)->opacity(), j == 1 ? 254 : 255) << "tomato " << j;
        }
        run(150);
        shotHere("basket");
    }
    void toTomatoHarvest() {
        digTomatoPit();
        if (::testing::Test::HasFatalFailure()) return;
        plantSapling();
        if (::testing::Test::HasFatalFailure()) return;
        refillPit();
        if (::testing::Test::HasFatalFailure()) return;
        sprayTomato();
    }

    Plant_Vegetable_View* veg = nullptr;
    fl::Vec2 at;
    int finger = 0;
    std::ostringstream script;
};
