// Selectors: a target object and one of its member functions, the way timers, menus and
// call-function actions name what they call. Two selectors are equal when target and function are.
// Depends on Ref.
#pragma once

#include "engine/base/Ref.h"

namespace fl {

using SEL_SCHEDULE = void (Ref::*)(float);      // timers: elapsed seconds
using SEL_MenuHandler = void (Ref::*)(Ref*);    // menu items: the sender
using SEL_CallFunc = void (Ref::*)();           // call-function actions
using SEL_CallFuncN = void (Ref::*)(Ref*);      // ... with the node running the action
using SEL_CallFuncND = void (Ref::*)(Ref*, void*); // ... with the node and a data pointer
using SEL_CallFuncO = void (Ref::*)(Ref*);      // ... with an object

} // namespace fl

// Turn a member function of a Ref subclass into a selector.
#define schedule_selector(f) static_cast<::fl::SEL_SCHEDULE>(&f)
#define menu_selector(f) static_cast<::fl::SEL_MenuHandler>(&f)
#define callfunc_selector(f) static_cast<::fl::SEL_CallFunc>(&f)
#define callfuncN_selector(f) static_cast<::fl::SEL_CallFuncN>(&f)
#define callfuncND_selector(f) static_cast<::fl::SEL_CallFuncND>(&f)
#define callfuncO_selector(f) static_cast<::fl::SEL_CallFuncO>(&f)
