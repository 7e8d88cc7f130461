// HelloWorld.
#include "scenes/menus/HelloWorld.h"
