// Grass_Cutting_View.
#include "scenes/care/Grass_Cutting_View.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Grass_Cutting_View::backScene() { return Level_screen::scene(); }
