// The device's record store: a week's expiry to the second, replacement that respects locks,
// per-user lists, and the three pick lists of the server's recommendations.
#include <gtest/gtest.h>

#include <string>

#include "cocos2d.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/BattleRecordManager.h"
#include "support/TestClock.h"

// Drives the record store through a clock the tests move by hand and a user id they switch. Local
// records and liked ids go out to the user defaults under keys that hold the user id and come back
// through loadLocalRecords, which is where expiry and order are checked. Server records take a
// separate path: setServerRecords sorts them by likes and splits them into three lists to pick
// from.
USING_NS_CC;

namespace {

// In seconds. It is shared by the tests and not reset between them, so they count from its current
// value.
long s_now = 1000000000;
long fixedClock() {
    return s_now;
}

class RecordStoreTest : public ::testing::Test {
protected:
    // The manager is purged so that each test starts with a new one, and the stored texts are
    // emptied because the user defaults outlive it.
    void SetUp() override {
        // The installed clock reports milliseconds, hence the factor.
        testsupport::installClock([] { return fixedClock() * 1000.0; });
        BattleRecordManager::purgeInstance();
        setUser(901);
        for (int user : {901, 902}) {
            CCUserDefault::sharedUserDefault()->setStringForKey(key("user%dBattleRecord", user).c_str(), "");
            CCUserDefault::sharedUserDefault()->setStringForKey(key("user%dLikeBattleRecord", user).c_str(), "");
        }
    }
    void TearDown() override {
        testsupport::uninstallClock();
        BattleRecordManager::purgeInstance();
        setUser(0);
        CCPoolManager::sharedPoolManager()->pop();
    }
    // Changes the id only: the lists in memory stay those of the former user until
    // loadLocalRecords runs.
    static void setUser(int id) { CGameSceneHttpManager::getInstance()->userId = id; }
    static std::string key(const char* format, int user) {
        return CCString::createWithFormat(format, user)->getCString();
    }
    static BattleRecordManager& store() { return *BattleRecordManager::getInstance(); }
    static CCArray* serverList(std::initializer_list<std::pair<int, int>> idLikes) {
        CCArray* list = CCArray::create();
        for (auto [id, likes] : idLikes) {
            CCDictionary* d = CCDictionary::create();
            d->setObject(CCString::createWithFormat("%d", id), "id");
            d->setObject(CCString::createWithFormat("%d", likes), "like_num");
            list->addObject(d);
        }
        // Not a dictionary, so the store has to skip it: four pairs must give four records, not
        // five.
        list->addObject(CCString::create("not a record"));
        return list;
    }
};

TEST_F(RecordStoreTest, RecordsExpireAfterAWeekToTheSecond) {
    const long made = s_now;
    store().addLocalRecord(901, "Ann", 5, "Bo", 1, "lp:1,");
    s_now = made + 1;
    store().addLocalRecord(901, "Ann", 6, "Cy", 2, "lp:2,");
    // The clock now stands at made + 604800. The first record is exactly a week old and goes; the
    // second is 604799 seconds old and stays.
    s_now = made + 1 + 604799;  // the first is a second too old, the second just in time
    store().loadLocalRecords();
    ASSERT_EQ(1u, store().localRecords.size());
    EXPECT_EQ("Cy", store().localRecords[0].secondName);
    EXPECT_EQ(2, store().localRecords[0].result);
    // A local record's id is the second it was made, so the creation times serve as ids here.
    ASSERT_NE(nullptr, store().getLocalRecordData(int(made + 1)));
    EXPECT_STREQ("lp:2,", store().getLocalRecordData(int(made + 1)));
    EXPECT_EQ(nullptr, store().getLocalRecordData(int(made)));
    s_now = 1000000000;
}

TEST_F(RecordStoreTest, ALockedRecordIsNeverReplaced) {
    for (int i = 0; i < 3; ++i) {
        // The step keeps the ids apart, since they come from the clock.
        s_now += 10;
        store().addLocalRecord(901, "Ann", i, "Bo", 1, "x");
    }
    store().localRecords[0].locked = true;
    store().localRecords[2].locked = true;
    ASSERT_TRUE(store().canAddLocalRecord());
    s_now += 10;
    // The list is full at three, so the new record takes the place of the only unlocked one, at
    // index 1.
    store().addLocalRecord(901, "Ann", 77, "New", 3, "y");
    ASSERT_EQ(3u, store().localRecords.size());
    EXPECT_EQ(0, store().localRecords[0].secondUserId);
    EXPECT_EQ(77, store().localRecords[1].secondUserId);
    EXPECT_EQ(2, store().localRecords[2].secondUserId);

    store().localRecords[1].locked = true;
    EXPECT_FALSE(store().canAddLocalRecord());
    // With all three locked the call must change nothing, so user 77 stays at index 1.
    store().addLocalRecord(901, "Ann", 88, "Newer", 1, "z");
    EXPECT_EQ(77, store().localRecords[1].secondUserId);

    // The flags and texts survive a save and a new login, which lists the newest last.
    const int id = store().localRecords[1].id;
    store().setLocalRecordUploaded(id, true);
    store().saveLocalRecords();
    store().loadLocalRecords();
    ASSERT_EQ(3u, store().localRecords.size());
    // Loading sorts by age: the record made last moves from index 1 to index 2, which is why it is
    // looked up by the id taken before.
    EXPECT_EQ(id, store().localRecords[2].id);
    EXPECT_TRUE(store().localRecords[2].locked);
    EXPECT_TRUE(store().localRecords[2].uploaded);
    EXPECT_EQ("New", store().localRecords[2].secondName);
}

TEST_F(RecordStoreTest, EachUserHasItsOwnListsAndBadTextLoadsNothing) {
    store().addLocalRecord(901, "Ann", 5, "Bo", 1, "x");
    store().addLikedId(41);
    store().saveLocalRecords();
    setUser(902);
    CCUserDefault::sharedUserDefault()->setStringForKey(key("user%dBattleRecord", 902).c_str(), "{not json");
    store().loadLocalRecords();
    EXPECT_TRUE(store().localRecords.empty());
    EXPECT_TRUE(store().likedIds.empty());
    // SetUp left this text empty, so the load itself wrote the empty list.
    EXPECT_EQ("[]", CCUserDefault::sharedUserDefault()->getStringForKey(key("user%dLikeBattleRecord", 902).c_str()));
    setUser(901);
    store().loadLocalRecords();
    EXPECT_EQ(1u, store().localRecords.size());
    EXPECT_EQ(std::vector<int>{41}, store().likedIds);

    setUser(0);  // nobody logged in: nothing is read or written
    store().loadLocalRecords();
    // The one record is still user 901's from the load before: with id 0 the call returns without
    // clearing the lists.
    EXPECT_EQ(1u, store().localRecords.size());
}

TEST_F(RecordStoreTest, ServerListSplitsInThreeAndPicksUnshownFirst) {
    // Set before the server list arrives, so that record 3 comes out marked as liked.
    store().likedIds = {3};
    // By likes the order is 2, 3, 1, 4, split two, one, one: the first list holds records 2 and 3.
    store().setServerRecords(serverList({{1, 5}, {2, 9}, {3, 7}, {4, 1}}));
    ASSERT_EQ(4u, store().serverRecords.size());
    EXPECT_EQ(2, store().serverRecords[0].id);  // most liked first
    EXPECT_EQ(2u, store().pickList1.size());
    EXPECT_EQ(1u, store().pickList2.size());
    EXPECT_EQ(1u, store().pickList3.size());
    EXPECT_TRUE(store().findServerRecord(3)->liked);
    EXPECT_FALSE(store().findServerRecord(1)->liked);

    BattleRecordEntry* first = store().pickFromList1();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(2, first->id);
    first->shown = true;
    BattleRecordEntry* second = store().pickFromList1();
    EXPECT_EQ(3, second->id);
    second->shown = true;
    // Once both are shown either may come back, so several draws are checked against the pair.
    for (int i = 0; i < 5; ++i) {
        BattleRecordEntry* again = store().pickFromList1();
        EXPECT_TRUE(again == first || again == second);
    }

    // Five records split two, one, two: the remainder goes to the last list.
    store().setServerRecords(serverList({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    EXPECT_EQ(2u, store().pickList1.size());
    EXPECT_EQ(1u, store().pickList2.size());
    EXPECT_EQ(2u, store().pickList3.size());
    // An empty list replaces the former one, so a pick finds nothing and gives null.
    store().setServerRecords(CCArray::create());
    EXPECT_EQ(nullptr, store().pickFromList3());
}

}  // namespace
