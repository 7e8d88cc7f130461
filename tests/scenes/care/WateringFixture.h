// The watering job under a child's finger: the creatures, flowers and the can found by picture at
// the start, and the moves a child makes: tap a creature once it shows well inside the window, grip
// the can where it stands, bring the can's spout over a flower and wiggle there.
#pragma once

#include "scenes/frame/MiniGameFixture.h"

#include "scenes/care/Plant_Watering_View.h"

#include <cmath>

class WateringTest : public MiniGameTest {
protected:
    static constexpr fl::Vec2 kSpout = {-140, -100};              // the can's hit area, from the finger

    Plant_Watering_View* start(uint64_t seed = 1) {
        fl::Random::seed(seed);
        sound->clearLog();
        show(Plant_Watering_View::scene());
        w = layer<Plant_Watering_View>();
        startFrame = driver.frameCount() - 1;
        fly = withImage("plant_watering_fly1.png");
        bigBug = withImage("plant_watering_rwdbug1.png");
        smallBug = withImage("plant_watering_redbug_small1.png");
        ayal = withImage("plant_watering_ayal_small1.png");
        auto eyals = allWithImage("plant_watering_eyal.png");
        eyal1 = eyals.at(0);
        eyal2 = eyals.at(1);
        can = withImage("plant_watering_tank.png");
        sparrow = withImage("white_sperrow_1.png");
        happy = allWithImage("plant_watering_happyflowre.png");
        sad = allWithImage("plant_watering_flowersad.png");
        return w;
    }
    std::vector<fl::Node*> creatures() const { return {fly, bigBug, smallBug, ayal, eyal1, eyal2}; }
    static bool gone(const fl::Node* n) { return n->position().x > 10000; }
    /// Waits (up to a minute) for the creature to show well inside the window, then presses on it;
    /// the finger stays down. Returns where it pressed.
    fl::Vec2 pressWhenReachable(fl::Node* creature) {
        for (int f = 0; f < 60 * 60; ++f) {
            const fl::Vec2 at = centre(creature);
            if (reachable(at)) {
                down(at.x, at.y);
                driver.frames(1);
                return at;
            }
            driver.frames(1);
        }
        ADD_FAILURE() << imageOf(creature) << " never came within reach";
        return {};
    }
    fl::Vec2 tapWhenReachable(fl::Node* creature) {
        const fl::Vec2 at = pressWhenReachable(creature);
        up(at.x, at.y);
        return at;
    }
    /// Taps every creature that is still about, then waits for the can to reach its stand.
    void clearCreatures() {
        for (fl::Node* c : creatures())
            if (!gone(c)) tapWhenReachable(c);
        ASSERT_EQ(w->creaturesTapped(), 0) << "the can comes at the touch-up after the sixth";
        driver.wait(4.1);
        ASSERT_NEAR(can->position().x, 900, 0.5);
    }
    /// Grips the can where it stands; the finger stays down at `finger`.
    void gripCan() {
        finger = centre(can);
        down(finger.x, finger.y);
        driver.frames(1);
        ASSERT_TRUE(w->canHeld());
    }
    /// Moves the held finger to `to` in steps of at most 20 points, one drag event a frame.
    void slide(fl::Vec2 to) {
        const float d = std::hypot(to.x - finger.x, to.y - finger.y);
        const int steps = std::max(1, int(std::ceil(d / 20)));
        const fl::Vec2 from = finger;
        for (int i = 1; i <= steps; ++i) {
            finger = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            move(finger.x, finger.y);
            driver.frames(1);
        }
    }
    /// Where the finger must be for the can's hit area to sit on flower k's box, a little below its
    /// middle, so that it stays clear of the flower above.
    fl::Vec2 over(int k) const {
        const fl::Vec2 c = centre(sad.at(k - 1));
        return {c.x - kSpout.x, c.y - 20 - kSpout.y};
    }
    /// `events` drag events with the finger wiggling by a point around `at`.
    void wiggle(fl::Vec2 at, int events) {
        for (int i = 0; i < events; ++i) {
            finger = {at.x + float(i % 2), at.y};
            move(finger.x, finger.y);
            driver.frames(1);
        }
    }
    /// Brings the can over each flower in turn and waters it until it is happy; the finger stays down.
    void waterAll() {
        for (int k = 1; k <= Plant_Watering_View::kFlowerCount; ++k) {
            slide(over(k));
            for (int e = 0; e < 40 && w->happyOpacity(k) != 255; ++e)
                wiggle(over(k), 1);
            ASSERT_EQ(w->happyOpacity(k), 255) << k;
        }
    }
    /// The drag after the ninth flower that ends the job: one drag event, where no flower stands.
    void finalDrag() {
        finger = {900, 150};
        move(finger.x, finger.y);
    }
    /// Seconds since the scene was shown.
    double now() const { return double(driver.frameCount() - startFrame) * fl::HeadlessDriver::kFrame; }

    Plant_Watering_View* w = nullptr;
    fl::Node *fly = nullptr, *bigBug = nullptr, *smallBug = nullptr, *ayal = nullptr, *eyal1 = nullptr,
             *eyal2 = nullptr, *can = nullptr, *sparrow = nullptr;
    std::vector<fl::Node*> happy, sad;
    fl::Vec2 finger;
    unsigned long long startFrame = 0;
};
