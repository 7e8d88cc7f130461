// Crow_View.
#include "scenes/care/Crow_View.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Crow_View::backScene() { return Level_screen::scene(); }
