#pragma once
// The battle records this user keeps on the device: its own records and the ones it liked, a
// week long, in the user defaults.
#include "cocos2d.h"

class BattleRecordManager : public cocos2d::CCObject {
public:
    static constexpr unsigned kMaxLocalRecords = 3;

    static BattleRecordManager* getInstance();
    static void purgeInstance();

    // Reads "user%dBattleRecord" and "user%dLikeBattleRecord" for the HTTP manager's user;
    // records older than a week are dropped.
    void loadLocalRecords();
    cocos2d::CCArray* getRecords() const { return m_records; }
    cocos2d::CCArray* getLikedRecords() const { return m_liked; }

    // Writes both lists back for the HTTP manager's user; nothing while no user is logged in.
    void saveLocalRecords();
    // True while fewer than three local records exist or one of them is not locked.
    bool canAddLocalRecord() const;
    // A new local record; with three it replaces the first unlocked one (none when all are
    // locked). Then saves.
    void addLocalRecord(int firstUserId, const char* firstName, int secondUserId, const char* secondName,
                        int result, const char* recordText);
    // The records the server listed ({"id", ..., "liked"}), and the one with that id or null.
    void setServerRecords(cocos2d::CCArray* records);
    cocos2d::CCDictionary* findServerRecord(int id) const;
    static bool isLiked(cocos2d::CCDictionary* record);
    static void setLiked(cocos2d::CCDictionary* record);
    void addLikedId(int id);

private:
    BattleRecordManager();
    ~BattleRecordManager() override;
    cocos2d::CCArray* m_records;
    cocos2d::CCArray* m_liked;
    cocos2d::CCArray* m_server;
};
