#pragma once
// The engine's umbrella header.

#include "platform/CCCommon.h"
#include "platform/CCPlatformMacros.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCData.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "cocoa/ccTypes.h"

#include "support/CCFileUtils.h"
#include "support/CCNotificationCenter.h"
