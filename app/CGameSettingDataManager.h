#pragma once
// Small pieces of state several screens share; for now the screen size in landscape points.
#include "cocos2d.h"

class CGameSettingDataManager : public cocos2d::CCObject {
public:
    static CGameSettingDataManager* getInstance();
    static void purge();

    float screenWidth = 0;
    float screenHeight = 0;
};
