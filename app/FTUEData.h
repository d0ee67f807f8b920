#pragma once
// One step of the tutorial's step tree.
#include <string>

#include "cocos2d.h"

class FTUEData : public cocos2d::CCObject {
public:
    static FTUEData* create(const char* ftueId);
    std::string ftue_id;
};
