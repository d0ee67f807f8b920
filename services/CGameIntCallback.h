#pragma once
// A member function that takes a number: the callback of reels, selectors and switches.
#include "cocos2d_base.h"

typedef void (cocos2d::CCObject::*SEL_IntHandler)(int);
#define int_selector(_SELECTOR) (SEL_IntHandler)(&_SELECTOR)
