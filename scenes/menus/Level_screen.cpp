// Level_screen.
#include "scenes/menus/Level_screen.h"

#include "scenes/menus/HelloWorld.h"

fl::Scene* Level_screen::backScene() { return HelloWorld::scene(); }
