// Both ends of a real-time match, each with its own battle, on a wire that holds moves back and
// with ends that run at different speeds: whatever reaches an end late, both execute the same
// commands at the same frames and end in the same state.
#include "PvpTwoEnds.h"
#include "pvp/BattleRecordManager.h"
#include "pvp/PVPDungeonLayer.h"
#include "pvp/battleRecordScene.h"

using namespace pvptest;

namespace {

TEST_P(PvpTwoEndsTest, BothEndsRunTheSameCommandsAtTheSameFrames) {
    const auto [host, guest] = play(GetParam());
    SCOPED_TRACE("host: " + describe(host));
    SCOPED_TRACE("guest: " + describe(guest));
    EXPECT_TRUE(host.over && guest.over);
    EXPECT_FALSE(host.lost || guest.lost);
    EXPECT_GT(host.commands.size(), 2u);
    EXPECT_EQ(host.commands, guest.commands);
    EXPECT_EQ(host.frame, guest.frame);
    EXPECT_EQ(host.hash, guest.hash);
    // Each end's finish and its answer to the other's reach the wire, whichever ends first:
    // a server that settles the match from both finishes sees both.
    for (const EndResult* end : {&host, &guest}) {
        EXPECT_EQ(end->finishes, 1);
        EXPECT_EQ(end->finishAnswers, 1);
    }
}

// {name, host {frames per tick, ticks between taps, first tap}, guest {...}, ticks on the wire}
const TwoEndCase kCases[] = {
    {"InStep", {1, 7, 3}, {1, 9, 5}, 0},
    {"HostTaps", {1, 7, 3}, {1, 0, 5}, 0},
    // Every move reaches the other end after it has left the frame the move names.
    {"LateWire", {1, 7, 3}, {1, 9, 5}, 12},
    // The host runs four frames to the guest's one and ends first: the guest's taps after the
    // host's finish can run on neither end. On time, and by a commander's fall.
    {"StarvedGuest", {4, 7, 3}, {1, 3, 5}, 2},
    {"StarvedHost", {1, 3, 3}, {4, 7, 5}, 2},
    {"StarvedGuestToAFall", {4, 7, 3}, {1, 3, 5}, 2, 90},
    // Taps every tick from both, on a slow wire.
    {"Crowded", {2, 1, 0}, {1, 1, 0}, 5},
};

INSTANTIATE_TEST_SUITE_P(Wires, PvpTwoEndsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TwoEndCase>& i) {
                             return std::string(i.param.name);
                         });

// The host keeps the match as its own record and plays it back from the record screen's own
// channel: the replay runs the same commands to the same end, frame, result and state.
using PvpRecordReplayTest = PvpTwoEndsTest;

TEST_F(PvpRecordReplayTest, AKeptMatchReplaysToItsOwnEnd) {
    const auto [host, guest] = play({"Recorded", {1, 7, 3}, {1, 9, 5}, 0});
    SCOPED_TRACE("host: " + describe(host));
    ASSERT_TRUE(host.over && guest.over);
    ASSERT_GT(host.commands.size(), 2u);
    ASSERT_FALSE(host.record.empty());

    CGameSceneHttpManager::getInstance()->userId = 42;
    BattleRecordManager* store = BattleRecordManager::getInstance();
    store->localRecords.clear();
    store->addLocalRecord(42, "Me", 77, "Rival", host.result == 1 ? 1 : 2, host.record.c_str());
    ASSERT_EQ(1u, store->localRecords.size());
    battleRecordScene* screen = battleRecordScene::create();
    ASSERT_NE(nullptr, screen);
    screen->retain();
    screen->onLocalTab();
    ASSERT_EQ(1u, screen->getRows().size());
    // The row's replay button carries the record's id (drawn buttons need pictures this binary
    // does not load).
    cocos2d::CCNode* replayButton = cocos2d::CCNode::create();
    replayButton->setTag(screen->getRows()[0]->id);
    screen->onReplay(replayButton);
    screen->release();
    ASSERT_EQ(1u, services.replays.size());
    const char* kept = services.replays[0].second.c_str();

    cocos2d::CCDictionary* description = decodeBattleRecord(kept);
    ASSERT_NE(nullptr, description);
    auto* info = static_cast<cocos2d::CCDictionary*>(description->objectForKey("battle_info"));
    ASSERT_NE(nullptr, info);
    info->setObject(cocos2d::CCString::create("true"), "is_replay");
    DataManager::loadBattleInfo(description, false);
    DataManager* replay = DataManager::create(battleParams().random_seed, false);
    ASSERT_NE(nullptr, replay);
    replay->beginFighting();
    for (int i = 0; i < kMostTicks && replay->getState() != DataManager::kEnded; ++i) replay->update(1.0f / 30);
    EXPECT_TRUE(replay->isBattleOver());
    EXPECT_EQ(host.frame, replay->getFrame());
    EXPECT_EQ(host.result, replay->getResult());
    std::vector<std::string> commands;
    for (const BattleCommand& b : pvpHostSideCommands())
        commands.push_back(std::to_string(b.side) + " " + std::to_string(b.slot) + " -> " + std::to_string(b.targetSide) +
                           " " + std::to_string(b.targetSlot) + " at " + std::to_string(b.frame));
    EXPECT_EQ(host.commands, commands);
    EXPECT_EQ(host.hash, pvpHostSideHash());
    // The screen wrote the record into the player's stored records: they go again.
    store->localRecords.clear();
    store->saveLocalRecords();
    CGameSceneHttpManager::getInstance()->userId = 0;
    PVPDungeonLayer::reopenRecords = false;
}

}  // namespace
