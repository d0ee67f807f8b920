// A record from another player's replay: commands outside the field are dropped, starting cells
// outside it read as empty, no record yields more commands than the setting allows nor longer
// lists than the writer emits, and a large record is read once.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleSetup.h"
#include "cocos2d.h"
#include "pvp/BattleRecord.h"
#include "ui/KeyValueString.h"

USING_NS_CC;

namespace {

class RecordHostileTest : public ::testing::Test {
protected:
    void TearDown() override {
        BattleRecordLimits::setMostCommands(BattleRecordLimits::kDefaultMostCommands);
        BattleSetup::shared().replayCommands.clear();
        CCPoolManager::sharedPoolManager()->pop();
    }
};

TEST_F(RecordHostileTest, CommandsOutsideTheFieldAreDropped) {
    const char* entries[] = {
        "0_1_1_2_30",   // kept
        "2_1_1_2_30",   // side
        "0_10_1_2_30",  // slot
        "0_1_-2_2_30",  // target side
        "0_1_1_99_30",  // target slot
        "0_1_1_2_-1",   // frame
        "1_-1_-1_-1_40",  // kept: no target
    };
    std::string text = "boc:7,";
    for (int i = 0; i < 7; ++i) text += "boc" + std::to_string(i) + ":" + entries[i] + ",";
    ASSERT_NE(nullptr, decodeBattleRecord(text.c_str()));
    const auto& commands = BattleSetup::shared().replayCommands;
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ(30, commands[0].frame);
    EXPECT_EQ(1, commands[1].side);
    EXPECT_EQ(-1, commands[1].targetSide);
}

TEST_F(RecordHostileTest, CommandCountFollowsTheSetting) {
    BattleRecordLimits::setMostCommands(3);
    std::string text = "boc:5,";
    for (int i = 0; i < 5; ++i) text += "boc" + std::to_string(i) + ":0_0_-1_-1_" + std::to_string(i) + ",";
    decodeBattleRecord(text.c_str());
    EXPECT_EQ(3u, BattleSetup::shared().replayCommands.size());
}

TEST_F(RecordHostileTest, StartingCellsOutsideTheFieldReadAsEmpty) {
    decodeBattleRecord("lhc:3,lh0o:4,lh1o:77,lh2o:-9,");
    const BattleSetup& setup = BattleSetup::shared();
    EXPECT_EQ((std::vector<int>{4, -1, -1, -1, -1, -1, -1, -1, -1, -1}), setup.replayFormations[0]);
    EXPECT_EQ(0, setup.replayFormations[2][4]);
    EXPECT_EQ(-1, setup.replayFormations[2][0]);
}

TEST_F(RecordHostileTest, RealsReadInTheCLocaleAndForgedKeysStayInTheirPair) {
    CCDictionary* battle = decodeBattleRecord("dgs:1.500000,rs:777.000000,story:a;boc;9,boc:0,");
    auto* info = static_cast<CCDictionary*>(battle->objectForKey("battle_info"));
    EXPECT_EQ("1.500000", info->valueForKey("default_game_speed")->m_sString);
    EXPECT_EQ("777.000000", info->valueForKey("random_seed")->m_sString);
    EXPECT_TRUE(BattleSetup::shared().replayCommands.empty());
}

TEST_F(RecordHostileTest, ALargeRecordIsReadOnceWithItsListsCapped) {
    // About 2 MB: each side claims a million heroes, each hero a million equipment entries of
    // which it holds thousands, and the record more commands than the limit.
    std::string text;
    for (const char* s : {"l", "r"}) {
        text += std::string(s) + "hc:1000000,";
        for (int i = 0; i < 12; ++i) {
            const std::string h = std::string(s) + "h" + std::to_string(i);
            text += h + "i:1," + h + "ec:1000000," + h + "bc:1000000,";
            for (int j = 0; j < 2000; ++j)
                text += h + "e" + std::to_string(j) + ":7," + h + "b" + std::to_string(j) + ":8,";
        }
    }
    text += "boc:1000000,";
    for (int i = 0; i < 30000; ++i) text += "boc" + std::to_string(i) + ":0_0_-1_-1_" + std::to_string(i) + ",";

    const unsigned long long before = KeyValueIndex::charactersRead();
    CCDictionary* battle = decodeBattleRecord(text.c_str());
    ASSERT_NE(nullptr, battle);
    EXPECT_EQ(text.size(), KeyValueIndex::charactersRead() - before);
    for (const char* side : {"local", "remote"}) {
        auto* cards = static_cast<CCArray*>(
            static_cast<CCDictionary*>(battle->objectForKey(side))->objectForKey("fight_card_list"));
        ASSERT_EQ(10u, cards->count()) << side;
        for (CCObject* o : cards->items()) {
            auto* card = static_cast<CCDictionary*>(o);
            EXPECT_EQ(unsigned(BattleRecordLimits::kMostEquip), static_cast<CCArray*>(card->objectForKey("equip"))->count());
            EXPECT_EQ(unsigned(BattleRecordLimits::kMostEquip), static_cast<CCArray*>(card->objectForKey("fequip"))->count());
        }
    }
    EXPECT_EQ(size_t(BattleRecordLimits::kDefaultMostCommands), BattleSetup::shared().replayCommands.size());
}

}  // namespace
