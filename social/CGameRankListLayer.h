#pragma once
// The ranking list shown over the map hub, from the rank data the friend data keeps.
#include "cocos2d.h"

class CGameRankListLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGameRankListLayer);
    bool init() override;
};
