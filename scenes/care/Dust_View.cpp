// Dust_View.
#include "scenes/care/Dust_View.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Dust_View::backScene() { return Level_screen::scene(); }
