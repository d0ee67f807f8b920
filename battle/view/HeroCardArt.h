#pragma once
#include <string>
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"

// The animations, armatures and particles of the hero cards (their pictures come from
// spriteOrEmpty). Missing art never stops a battle: an animation without frames gives an empty
// sprite, an unregistered armature or a missing particle file null, which the card skips.
namespace HeroCardArt {

struct ArmatureFiles {
    const char* image;
    const char* plist;
    const char* config;
};

bool exists(const std::string& file);
// An empty sprite playing "<folder>/<name>" frames: repeat -1 for ever, 0 once.
cocos2d::CCSprite* animated(const char* folder, const char* name, int frames, float delay, int repeat = -1);
// An animation of an existing sprite, or null when nothing could be built.
cocos2d::CCAction* animation(const char* folder, const char* name, int frames, float delay, int repeat);
// Registers each file set, then builds the armature by name.
cocos2d::extension::CCArmature* armature(const char* name, const std::vector<ArmatureFiles>& files);
void playMovement(cocos2d::CCNode* armature, int index, int loop = -1);
cocos2d::CCParticleSystemQuad* particle(const char* plist);
cocos2d::CCProgressTimer* radialBar(const char* file, const cocos2d::ccColor3B& colour, float percent);
void setAdditive(cocos2d::CCNode* node);
// The grey look of a fallen hero's portrait: luminance 0.299 r + 0.587 g + 0.114 b, alpha kept.
// Made once per picture from its file and kept in the texture cache; null when the file cannot
// be read.
cocos2d::CCTexture2D* greyTexture(const std::string& file);
void setOpacityOf(cocos2d::CCNode* node, GLubyte opacity);

}  // namespace HeroCardArt
