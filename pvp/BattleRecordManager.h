#pragma once
// The battle records this user keeps on the device: its own records and the ones it liked, a
// week long, in the user defaults.
#include "cocos2d.h"

class BattleRecordManager : public cocos2d::CCObject {
public:
    static BattleRecordManager* getInstance();
    static void purgeInstance();

    // Reads "user%dBattleRecord" and "user%dLikeBattleRecord" for the HTTP manager's user;
    // records older than a week are dropped.
    void loadLocalRecords();
    cocos2d::CCArray* getRecords() const { return m_records; }
    cocos2d::CCArray* getLikedRecords() const { return m_liked; }

private:
    BattleRecordManager();
    ~BattleRecordManager() override;
    cocos2d::CCArray* m_records;
    cocos2d::CCArray* m_liked;
};
