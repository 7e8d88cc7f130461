// Helpers for the flower planting tests: start a variety, tear and tap the bag, water where the can's
// probe meets the first seed, and pick the flowers, all by touches at design points.
#pragma once

#include "scenes/frame/MiniGameFixture.h"

#include "app/GameState.h"
#include "scenes/planting/Plant_Flower_View.h"
#include "toolkit/ZAVImage.h"

class FlowerTest : public MiniGameTest {
protected:
    static constexpr fl::Vec2 kProbeBelow = {130, 160}; // the can's probe, below and left of the finger
    static constexpr float kBagIn = 1.6f;               // the bag has slid in

    Plant_Flower_View* start(int variety, uint64_t seed = 1) {
        fl::Random::seed(seed);
        type = 1;
        Flower_Type = variety;
        show(Plant_Flower_View::scene());
        view = layer<Plant_Flower_View>();
        return view;
    }
    /// A finger drawn across the top of the bag, over its tear strip.
    void swipeStrip() { drag({120, 410}, {300, 410}, 0.5); }
    void tapBag() {
        fl::Vec2 c = centre(view->bag());
        tap(c.x, c.y - 40);
    }
    /// Waits (at most `seconds`) until the stage is `stage`.
    bool waitForStage(int stage, double seconds = 10) {
        for (int f = 0; f < int(seconds * 60) && view->stage() != stage; ++f)
            driver.frames(1);
        return view->stage() == stage;
    }
    /// Torn, tapped, the seeds poured and the can arrived: watering may start.
    void toWatering() {
        driver.wait(kBagIn);
        swipeStrip();
        tapBag();
        ASSERT_TRUE(waitForStage(Plant_Flower_View::Watering));
    }
    /// Where the finger holds the can so that its probe covers the first seed.
    fl::Vec2 wateringPoint() const {
        fl::Vec2 s = view->seed(1)->position();
        return {s.x + kProbeBelow.x, s.y + kProbeBelow.y};
    }
    /// Puts a finger on the can and carries it to just short of the watering point, frame by frame,
    /// without watering yet: the next watering event is the first.
    void takeCan() {
        fl::Vec2 from = centre(view->wateringCan()), to = wateringPoint();
        to.x += 90; // the probe 90 right of the first seed misses it
        down(from.x, from.y);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            driver.frames(1);
            float f = float(i) / steps;
            move(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
        }
        wateringEvents = 0;
    }
    /// `n` more drag events at the watering point (the finger trembles by a point).
    void water(int n) {
        fl::Vec2 w = wateringPoint();
        for (int i = 0; i < n; ++i) {
            driver.frames(1);
            ++wateringEvents;
            move(w.x + float(wateringEvents % 2), w.y);
        }
    }
    /// Waters until the picking starts (or gives up after many events).
    void waterUntilGrown() {
        takeCan();
        for (int i = 0; i < 400 && view->stage() == Plant_Flower_View::Watering; ++i)
            water(1);
        fl::Vec2 w = wateringPoint();
        up(w.x, w.y);
    }
    /// The first flower still on the bed (opacity 255), or null.
    ZAVImage* nextFlower() const {
        for (int i = 1; i <= view->flowerCount(); ++i)
            if (view->flower(i)->opacity() == 255) return view->flower(i);
        return nullptr;
    }
    void pickAll() {
        while (ZAVImage* f = nextFlower()) {
            const int before = view->picked();
            fl::Vec2 c = centre(f);
            tap(c.x, c.y);
            ASSERT_EQ(view->picked(), before + 1);
            driver.frames(6);
        }
    }
    Plant_Flower_View* view = nullptr;
    int wateringEvents = 0;
};
