#pragma once
// The engine's umbrella header.

#include "platform/CCAccelerometer.h"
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

// Resources: images, textures, user defaults, fonts and text layout.
#include "label_nodes/CCFontCache.h"
#include "label_nodes/CCTextLayout.h"
#include "platform/CCImage.h"
#include "support/CCUserDefault.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

// Shader programs.
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccShaders.h"
