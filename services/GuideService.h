#pragma once
// The tutorial's talks and its guide over the scenes.
#include "cocos2d_base.h"

class FTUEData;

class GuideService {
public:
    virtual ~GuideService() = default;
    // A talk of a key's lines (the tutorial's), the target hearing its end.
    virtual void showTalk(const char* key, cocos2d::CCObject* endTarget, cocos2d::SEL_CallFunc end) = 0;
    // The tutorial's guide over a step (its talk first, when it has one), and its removal; the
    // guide reports back to the tutorial manager.
    virtual bool showTutorialGuide(FTUEData* step, const cocos2d::CCPoint& point) = 0;
    virtual void hideTutorialGuide() = 0;
};
