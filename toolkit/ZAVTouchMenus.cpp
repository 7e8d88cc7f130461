// ZAVTouchMenus: the touch menus are templates over their class and live in the header; this unit
// keeps the header compiling on its own.
#include "toolkit/ZAVTouchMenus.h"
