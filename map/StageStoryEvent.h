#pragma once
#include "cocos2d.h"

// One step of a battle's story script: its type (1-13, 0 until parsed) and, for a talk, a
// tutorial level or the closing text, its text.
class StageStoryEvent : public cocos2d::CCObject {
public:
    enum Type {
        kNone = 0,
        kPlayerHeroesIn = 1,
        kPlayerCommanderIn = 2,
        kOpponentHeroesIn = 3,
        kOpponentCommanderIn = 4,
        kPlayerHeroesOut = 5,
        kPlayerCommanderOut = 6,
        kOpponentHeroesOut = 7,
        kOpponentCommanderOut = 8,
        kTalk = 9,
        kContinueFTUE = 10,
        kTitanDragon = 11,
        kFirstDragon = 12,
        kFTUELogin = 13,
    };

    static StageStoryEvent* create();
    ~StageStoryEvent() override;

    // The type of a script key ("ph_in", "talk", ...), or kNone for any other.
    static int typeOfKey(const char* key);

    int type = kNone;
    // Retained while the event waits to run.
    cocos2d::CCString* getParam() const { return m_param; }
    void setParam(cocos2d::CCString* param);

private:
    StageStoryEvent() = default;
    cocos2d::CCString* m_param = nullptr;
};
