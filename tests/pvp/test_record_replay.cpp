// A battle written as a record text and read back replays to the battle it recorded: the same
// commands at the same frames, the same length, result and final state hash.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/headless/BattleDriver.h"
#include "pvp/BattleRecord.h"

USING_NS_CC;

namespace {

Json::Value jsonFromContainer(CCObject* o) {
    if (auto* s = dynamic_cast<CCString*>(o)) return s->m_sString;
    if (auto* a = dynamic_cast<CCArray*>(o)) {
        Json::Value out(Json::arrayValue);
        CCObject* item = nullptr;
        CCARRAY_FOREACH(a, item) out.append(jsonFromContainer(item));
        return out;
    }
    Json::Value out(Json::objectValue);
    if (auto* d = dynamic_cast<CCDictionary*>(o)) {
        CCDICT_FOREACH(d, e) out[e->getStrKey()] = jsonFromContainer(e->getObject());
    }
    return out;
}

Json::Value commandsJson(const std::vector<BattleCommand>& commands) {
    Json::Value list(Json::arrayValue);
    for (const BattleCommand& c : commands) {
        Json::Value v;
        v["side"] = c.side;
        v["slot"] = c.slot;
        v["target_side"] = c.targetSide;
        v["target_slot"] = c.targetSlot;
        v["frame"] = c.frame;
        list.append(v);
    }
    return list;
}

TEST(RecordReplayTest, ADecodedRecordReplaysToTheSameHash) {
    BattleCase played;
    std::string error;
    ASSERT_TRUE(BattleCase::load(std::string(QOR_TEST_FIXTURES) + "/battle/golden/scripted_casts_5v5.json",
                                 played, error))
        << error;
    // The record carries no hero uids (a replay numbers its heroes in order), and the state hash
    // takes in each hero's object id: the recorded battle numbers its heroes the same way.
    for (const char* side : {"local", "remote"})
        for (Json::Value& card : played.json["description"][side]["fight_card_list"]) card.removeMember("hero_uid");
    // A name from another player cannot end its pair early or pass for a later key.
    played.json["description"]["local"]["commander"]["commander_name"] = "Ann,boc:0,lhc:0:";
    std::string record;
    BattleOutcome first;
    {
        BattleDriver d(played);
        ASSERT_TRUE(d.setUp(&error)) << error;
        first = d.runToEnd();
        encodeBattleRecord(record);
    }
    ASSERT_GE(first.replayLog.size(), 3u);
    ASSERT_FALSE(record.empty());

    CCDictionary* description = decodeBattleRecord(record.c_str());
    ASSERT_NE(nullptr, description);
    auto* local = static_cast<CCDictionary*>(description->objectForKey("local"));
    EXPECT_EQ("Ann;boc;0;lhc;0;", static_cast<CCDictionary*>(local->objectForKey("commander"))
                                     ->valueForKey("commander_name")->m_sString);
    EXPECT_EQ(10u, static_cast<CCArray*>(local->objectForKey("fight_card_list"))->count());
    const std::vector<BattleCommand> decoded = BattleSetup::shared().replayCommands;
    ASSERT_EQ(first.replayLog.size(), decoded.size());
    for (size_t i = 0; i < decoded.size(); ++i) {
        EXPECT_EQ(first.replayLog[i].side, decoded[i].side) << i;
        EXPECT_EQ(first.replayLog[i].slot, decoded[i].slot) << i;
        EXPECT_EQ(first.replayLog[i].targetSide, decoded[i].targetSide) << i;
        EXPECT_EQ(first.replayLog[i].targetSlot, decoded[i].targetSlot) << i;
        EXPECT_EQ(first.replayLog[i].frame, decoded[i].frame) << i;
    }

    BattleCase replay = played;
    replay.script.clear();
    replay.json["description"] = jsonFromContainer(description);
    replay.json["description"]["battle_info"]["is_replay"] = "true";
    replay.json["replay_commands"] = commandsJson(decoded);
    CCPoolManager::sharedPoolManager()->pop();
    BattleDriver d(replay);
    ASSERT_TRUE(d.setUp(&error)) << error;
    BattleOutcome second = d.runToEnd();
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(BattleDriver::hashText(second.hash), BattleDriver::hashText(first.hash));
}

}  // namespace
