// Battle records come from the server and from stored user defaults: the counts they carry bound
// the reader's loops, so a short record cannot make it build more than the text holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "battle/BattleSetup.h"
#include "cocos2d.h"
#include "pvp/BattleRecord.h"

// Feeds the record decoders short texts whose counts claim far more than they hold, and checks
// that the lists built stay as small as the text. A decode returns a dictionary tree and also
// fills the shared BattleSetup with commands, so the tests look at both, and the fixture empties
// the shared part after each test.
USING_NS_CC;

namespace {

class RecordCountsTest : public ::testing::Test {
protected:
    // The command lists live in the shared BattleSetup and would otherwise carry over into the
    // next test.
    void TearDown() override {
        BattleSetup::shared().replayCommands.clear();
        BattleSetup::shared().injectedCommands.clear();
        CCPoolManager::sharedPoolManager()->pop();
    }
    static CCArray* heroes(CCDictionary* battle, const char* side) {
        auto* s = static_cast<CCDictionary*>(battle->objectForKey(side));
        return static_cast<CCArray*>(s->objectForKey("fight_card_list"));
    }
    static CCDictionary* hero(CCDictionary* battle, const char* side, unsigned i) {
        return static_cast<CCDictionary*>(heroes(battle, side)->objectAtIndex(i));
    }
};

TEST_F(RecordCountsTest, CountsOfAShortRecordStayWithinIt) {
    // 14 bytes asking for a thousand million commands.
    CCDictionary* battle = decodeBattleRecord("boc:999999999,");
    ASSERT_NE(nullptr, battle);
    EXPECT_LE(BattleSetup::shared().replayCommands.size(), 1u);
    EXPECT_EQ(0u, heroes(battle, "local")->count());

    // Five pairs, so no list may pass five entries. 99999999999 also exceeds a 32-bit int, and the
    // negative counts -7 and -1 must give empty lists.
    battle = decodeBattleRecord("lhc:2000000000,lh0ec:2000000000,lh0bc:-7,rhc:99999999999,boc:-1,");
    ASSERT_NE(nullptr, battle);
    ASSERT_LE(heroes(battle, "local")->count(), 5u);
    EXPECT_LE(static_cast<CCArray*>(hero(battle, "local", 0)->objectForKey("equip"))->count(), 5u);
    EXPECT_EQ(0u, static_cast<CCArray*>(hero(battle, "local", 0)->objectForKey("fequip"))->count());
    EXPECT_LE(heroes(battle, "remote")->count(), 5u);
    EXPECT_TRUE(BattleSetup::shared().replayCommands.empty());
}

TEST_F(RecordCountsTest, AtMostTenHeroesPerSideAndEveryListedCommand) {
    // Twelve heroes get the ids 100 to 111 and ten are kept, so the last one, at index 9, has id
    // 109.
    std::string text = "lhc:12,";
    for (int i = 0; i < 12; ++i) text += "lh" + std::to_string(i) + "i:" + std::to_string(100 + i) + ",";
    // An entry reads side_slot_targetSide_targetSlot_frame, so boc1 aims at slot 3 on frame 45.
    text += "boc:2,boc0:0_1_1_2_30,boc1:1_0_0_3_45,";
    CCDictionary* battle = decodeBattleRecord(text.c_str());
    ASSERT_NE(nullptr, battle);
    ASSERT_EQ(10u, heroes(battle, "local")->count());
    EXPECT_EQ("109", hero(battle, "local", 9)->valueForKey("hero_id")->m_sString);
    const auto& commands = BattleSetup::shared().replayCommands;
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ(45, commands[1].frame);
    EXPECT_EQ(3, commands[1].targetSlot);
}

TEST_F(RecordCountsTest, IntroRecordCountsStayWithinIt) {
    char path[] = "/tmp/qor-record-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the decoder opens the path.
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>battleRecord</key><string>lh1rc:2147483647,tc:99999999,boc:88888888,"
                           "</string></dict></plist>\n";
    CCDictionary* battle = decodeIntroBattleRecord(path);
    // Removed before the result is asserted, so a failure there leaves no file behind.
    std::remove(path);
    ASSERT_NE(nullptr, battle);
    EXPECT_LE(static_cast<CCArray*>(hero(battle, "local", 0)->objectForKey("rune"))->count(), 3u);
    EXPECT_LE(BattleSetup::shared().replayCommands.size(), 3u);
    EXPECT_LE(BattleSetup::shared().injectedCommands.size(), 3u);
}

}  // namespace
