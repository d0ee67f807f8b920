#pragma once
// The corps info page with its member list. Its members open a player's info page over it, which
// hides it while it covers the screen and shows it again when it closes.
#include "cocos2d.h"

class CGameCorpsInforLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGameCorpsInforLayer);
    // Shown: visible at y 0; hidden: invisible and out of the way.
    virtual void setPageShown(bool shown);
};
