/*
 * Creates a label or sprite, places it and adds it to the given parent in one call.
 */
#include "pvp/PvpNodes.h"

#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameHelpers.h"

USING_NS_CC;

namespace pvpnodes {
// The parent's reference keeps the autoreleased label alive; the returned pointer is borrowed for
// further styling.
CCLabelTTF* addLabel(CCNode* parent, const std::string& text, const char* fontKey, float size, const CCPoint& at,
                     int z) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), TranslationDirector::getText(fontKey), size);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

CCSprite* addSprite(CCNode* parent, const char* image, const CCPoint& at, int z) {
    CCSprite* sprite = spriteOrEmpty(image);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}
}  // namespace pvpnodes
