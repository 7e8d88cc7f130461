// PlantingGame<T>: the frame of the planting jobs (flowers, fruit trees, vegetables), written once over
// MiniGame<T>. What differs from the other jobs' frame: three earned stars settle a little bigger,
// and the board's level-list button leads back to the variety choice (Choose_Flower), so the child
// can plant another of the same kind. The back key and back-to-levels button still lead to the level
// list. Depends on scenes/frame/MiniGame and scenes/menus/Choose_Flower.
#pragma once

#include "scenes/frame/MiniGame.h"
#include "scenes/menus/Choose_Flower.h"

template <class T> class PlantingGame : public MiniGame<T> {
protected:
    SceneFrame::CompleteStyle completeStyle() const override {
        SceneFrame::CompleteStyle c;
        c.bigStarsWhenThree = true;
        return c;
    }
    fl::Scene* levelListScene() override { return Choose_Flower::scene(); }
};
