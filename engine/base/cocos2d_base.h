#pragma once
// The engine's base alone: objects, containers, the notification centre, the scheduler, file
// utilities, user defaults, logging and clocks. Code that must not draw (the battle rules, the
// data layer) includes this instead of "cocos2d.h"; nodes reach it only as opaque pointers.

#include "platform/CCClock.h"
#include "platform/CCCommon.h"
#include "platform/CCPlatformMacros.h"
#include "platform/CCTime.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCData.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"

#include "support/CCFileUtils.h"
#include "support/CCNotificationCenter.h"
#include "support/CCUserDefault.h"

#include "CCScheduler.h"

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
