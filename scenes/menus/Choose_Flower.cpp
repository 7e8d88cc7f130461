// Choose_Flower.
#include "scenes/menus/Choose_Flower.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Choose_Flower::backScene() { return Level_screen::scene(); }
