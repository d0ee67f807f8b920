#pragma once
// Which delegates take a touch that begins, for a script that checks where its taps land. While
// a callback is set, the dispatcher tells it of the first targeted delegate that claims each
// touch that begins or, when none does, of each standard delegate that gets the touch (none at
// all: it is not called). Unset, as in the game, dispatch is as without it.
#include <functional>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCTouch;
class CCTouchDelegate;

using TouchTakenCallback = std::function<void(CCTouch*, CCTouchDelegate*)>;
void setTouchTakenCallback(TouchTakenCallback callback);
// The callback set now (empty when none), for a caller that listens for a while and then puts it back.
const TouchTakenCallback& getTouchTakenCallback();

NS_CC_END
