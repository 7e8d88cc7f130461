// Choose_Plant.
#include "scenes/menus/Choose_Plant.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Choose_Plant::backScene() { return Level_screen::scene(); }
