// Plant_Flower_View.
#include "scenes/planting/Plant_Flower_View.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Plant_Flower_View::backScene() { return Level_screen::scene(); }
