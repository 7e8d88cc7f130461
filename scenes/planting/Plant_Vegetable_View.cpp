// Plant_Vegetable_View.
#include "scenes/planting/Plant_Vegetable_View.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Plant_Vegetable_View::backScene() { return Level_screen::scene(); }
