#pragma once
#include "cocos2d.h"

// A speech bubble, with a commander's portrait for a texture id of 1 or more: it pops out from
// one point to another, stays its time and removes itself.
class TalkingBubbleSprite : public cocos2d::CCNodeRGBA {
public:
    enum Tags { kMaskTag = 0, kLabelTag = 1, kPortraitTag = 2 };

    static TalkingBubbleSprite* create(int textureId, const char* text, const cocos2d::CCPoint& from,
                                       const cocos2d::CCPoint& to, float seconds);
    virtual bool init(int textureId, const char* text, const cocos2d::CCPoint& from,
                      const cocos2d::CCPoint& to, float seconds);
};
