#pragma once
// The auction house, on its first tab.
#include "cocos2d.h"

class AuctionScene : public cocos2d::CCScene {
public:
    CREATE_FUNC(AuctionScene);
    bool init() override { return cocos2d::CCScene::init(); }
};
