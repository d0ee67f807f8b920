#pragma once
// The depot: the player's cards and items.
#include "cocos2d.h"

class DepotScene : public cocos2d::CCScene {
public:
    CREATE_FUNC(DepotScene);
    bool init() override { return cocos2d::CCScene::init(); }
};
