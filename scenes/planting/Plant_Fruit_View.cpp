// Plant_Fruit_View.
#include "scenes/planting/Plant_Fruit_View.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Plant_Fruit_View::backScene() { return Level_screen::scene(); }
