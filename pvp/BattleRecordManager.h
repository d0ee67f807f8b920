#pragma once
// The battle records the player can replay: the server's recommended list with its three pick
// lists, the player's own records (at most three, kept a week on the device per user) and the
// identifiers of the records the player liked.
#include <string>
#include <vector>

#include "cocos2d.h"

struct BattleRecordEntry {
    int id = 0;  // a local record's creation time
    int firstUserId = -1;
    int secondUserId = -1;
    int likeCount = 0;
    std::string firstName;
    int firstRank = -1;
    std::string secondName;
    int secondRank = -1;
    int timestamp = 0;
    bool shown = false;
    bool locked = false;
    bool uploaded = false;
    bool liked = false;
    int result = 0;  // 1 won, 2 lost, 3 both lost
    std::string recordData;
};

class BattleRecordManager {
public:
    static constexpr unsigned kMaxLocalRecords = 3;
    // A record lives a week, its last second excluded.
    static constexpr long kMaxAge = 604799;

    static BattleRecordManager* getInstance();
    // Empties every list (a new session in tests).
    static void purgeInstance();

    // Reads "user%dBattleRecord" and "user%dLikeBattleRecord" for the HTTP manager's user;
    // records older than a week are dropped, the rest sorted oldest first.
    void loadLocalRecords();
    // Writes both lists back for the HTTP manager's user; nothing while no user is logged in.
    void saveLocalRecords();
    bool canAddLocalRecord() const;
    // A new local record; with three it replaces the first unlocked one in place (none when all
    // are locked). Then saves.
    void addLocalRecord(int firstUserId, const char* firstName, int secondUserId, const char* secondName,
                        int result, const char* recordText);
    BattleRecordEntry* findLocalRecord(int id);
    const char* getLocalRecordData(int id);
    void setLocalRecordUploaded(int id, bool uploaded);

    // The "battle_records" of the record screen's reply, sorted by likes and split in three.
    void setServerRecords(cocos2d::CCArray* records);
    BattleRecordEntry* findServerRecord(int id);
    void addLikedId(int id);
    // The first not yet shown entry of that pick list, a random one once all were shown, null
    // for an empty list. The caller marks it shown.
    BattleRecordEntry* pickFromList1() { return pick(pickList1); }
    BattleRecordEntry* pickFromList2() { return pick(pickList2); }
    BattleRecordEntry* pickFromList3() { return pick(pickList3); }

    std::vector<int> likedIds;
    std::vector<BattleRecordEntry> serverRecords;
    std::vector<BattleRecordEntry> localRecords;
    std::vector<BattleRecordEntry*> pickList1;
    std::vector<BattleRecordEntry*> pickList2;
    std::vector<BattleRecordEntry*> pickList3;

private:
    static BattleRecordEntry* pick(const std::vector<BattleRecordEntry*>& list);
};
