#pragma once
// The hero gallery's chooser: which heroes the player owns. For now: its scene.
#include "cocos2d.h"

class CGameGalleryChooseLayer : public cocos2d::CCLayer {
public:
    // A new scene holding a new chooser.
    static cocos2d::CCScene* scene();
    CREATE_FUNC(CGameGalleryChooseLayer);
};
