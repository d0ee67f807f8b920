#pragma once
// The decorations of the map and its widgets: armatures from their three files in a folder,
// endless particles that move with their node. Art that is not installed gives null, and the
// caller places nothing.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"

namespace mapfx {

// folder/name + "0.png", "0.plist" and ".ExportJson" registered, then the first movement played.
cocos2d::extension::CCArmature* createArmature(const std::string& folder, const char* name, float speed);
// An endless emitter (duration -1) of the plist with the grouped position type.
cocos2d::CCParticleSystemQuad* createParticle(const std::string& plist);

}  // namespace mapfx
