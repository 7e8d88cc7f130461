// Plant_Watering_View.
#include "scenes/care/Plant_Watering_View.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Plant_Watering_View::backScene() { return Level_screen::scene(); }
