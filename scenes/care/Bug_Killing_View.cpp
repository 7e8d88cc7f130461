// Bug_Killing_View.
#include "scenes/care/Bug_Killing_View.h"

#include "scenes/menus/Level_screen.h"

fl::Scene* Bug_Killing_View::backScene() { return Level_screen::scene(); }
