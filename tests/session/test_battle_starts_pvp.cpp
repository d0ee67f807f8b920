// Battle starts that take a finished description: real-time PvP with its start request, ranked
// PvP, the friend duel and the replay of a stored record.
#include "BattleStartFixture.h"
#include "session/CGameBattleFlow.h"
#include "net/CGamePVPPomeloManager.h"
#include "net/CGameSceneHttpManager.h"

// The fixture builds a description whose own side comes from the player's group and whose enemy
// side holds two bare hero ids. Real-time PvP works in two steps: the start loads the description,
// sets the context and sends a request, and the server's reply then either changes the scene or
// calls the waiting screen back. Ranked PvP, the duel and the replay change the scene at once. The
// replay differs in its input, as it parses a text record into the same dictionary shape and also
// fills the commands and formations of BattleSetup.
USING_NS_CC;

namespace {

// Stands in for the screen that waits for the start. It keeps each value it is called with, so a
// test can check both the value and the number of calls.
class PvpScreen : public CCObject {
public:
    void onStarted(int value) { values.push_back(value); }
    std::vector<int> values;
};

class PvpStartTest : public apptest::BattleStartTest {
protected:
    // The base fixture goes first, since the player used below is set up there. Three entries are
    // left so that a spent one shows as 2.
    void SetUp() override {
        BattleStartTest::SetUp();
        CCArray* group = CCArray::create();
        group->addObject(CCString::create("501"));
        group->addObject(CCString::create("502"));
        player->setPvpGroup(group);
        player->getVipData().setRtPvpLeft(3);
        screen = new PvpScreen();
        CGamePVPPomeloManager::getInstance()->setCallback(screen, callfuncInt_selector(PvpScreen::onStarted));
    }
    void TearDown() override {
        // The manager that holds the callback goes before the screen's reference is given up, so
        // it cannot call a deleted screen.
        CGamePVPPomeloManager::purgeInstance();
        screen->release();
        BattleStartTest::TearDown();
    }
    // The enemy cards carry only "hero_id", which is enough for the opponent's id list. The
    // dictionary is autoreleased, so it must be handed to a start before a frame runs.
    CCDictionary* battle() {
        CCDictionary* b = CCDictionary::create();
        b->setObject(CGameBattleFlow::getInstance()->createLocalSideInfo(), "local");
        CCDictionary* remote = CCDictionary::create();
        CCArray* cards = CCArray::create();
        for (const char* id : {"2001", "2005"}) {
            CCDictionary* card = CCDictionary::create();
            card->setObject(CCString::create(id), "hero_id");
            cards->addObject(card);
        }
        remote->setObject(cards, "fight_card_list");
        b->setObject(remote, "remote");
        return b;
    }
    // Leaving out "errcode" gives the shape of an accepted start; a refusal carries "false" and a
    // code.
    static CCDictionary* reply(const char* optcode, const char* errcode) {
        CCDictionary* r = CCDictionary::create();
        r->setObject(CCString::create(optcode), "optcode");
        if (errcode) r->setObject(CCString::create(errcode), "errcode");
        return r;
    }
    PvpScreen* screen = nullptr;
};

TEST_F(PvpStartTest, RealTimeStartAsksTheServerBeforeShowingTheBattle) {
    CCDictionary* b = battle();
    CGameBattleFlow::getInstance()->startPvpBattle(7, true, b);
    // The same object is expected, not an equal one: the start hands the caller's dictionary on as
    // it is.
    EXPECT_EQ(b, loaded());
    EXPECT_TRUE(player->isInBattle());
    EXPECT_EQ(3, player->getBattleKind());
    EXPECT_EQ(0, player->getBattleLevelId());
    EXPECT_EQ(7, player->getBattleDungeonId());
    // The own ids are those of the PvP group set in SetUp, turned from strings into integers. The
    // opponent's come from the description.
    EXPECT_EQ((std::vector<int>{501, 502}), player->getOwnHeroIds());
    EXPECT_EQ((std::vector<int>{2001, 2005}), player->getOpponentHeroIds());
    EXPECT_EQ(3, battleParams().battle_type);
    EXPECT_EQ(180, battleParams().total_game_time);
    EXPECT_EQ(1, battleParams().enemy_type);
    // The request is out, but the scene must wait for the reply.
    EXPECT_EQ(90015, CGameSceneHttpManager::getInstance()->getLastOptcode());
    EXPECT_FALSE(manager->isTransitionRunning());

    // An entry is spent when the server accepts, not when the request is sent: 3 becomes 2 only
    // here. The screen is not called, because the battle replaces it.
    CGameBattleFlow::getInstance()->onPvpStartResponse(reply("true", nullptr));
    EXPECT_EQ(2, player->getVipData().getRtPvpLeft());
    EXPECT_TRUE(manager->isTransitionRunning());
    EXPECT_TRUE(screen->values.empty());
}

TEST_F(PvpStartTest, PaidEntryKeepsTheCount) {
    player->setPvpEntryPaid(true);
    CGameBattleFlow::getInstance()->startPvpBattle(7, false, battle());
    // The second argument selects the battle type: true gives 3, as in the test above, and false
    // gives 4.
    EXPECT_EQ(4, battleParams().battle_type);
    CGameBattleFlow::getInstance()->onPvpStartResponse(reply("true", nullptr));
    EXPECT_EQ(3, player->getVipData().getRtPvpLeft());
}

TEST_F(PvpStartTest, RefusedStartCallsTheScreenBackOnceAndStays) {
    CGameBattleFlow::getInstance()->startPvpBattle(7, true, battle());
    CGameBattleFlow::getInstance()->onPvpStartResponse(reply("false", "110019"));
    ASSERT_EQ(1u, screen->values.size());
    // A refusal reports 0 to the screen and leaves the count at 3, since nothing was spent.
    EXPECT_EQ(0, screen->values[0]);
    EXPECT_EQ(3, player->getVipData().getRtPvpLeft());
    EXPECT_FALSE(manager->isTransitionRunning());
    // A reply that is not a dictionary is a failure too, and the callback is gone.
    CGameBattleFlow::getInstance()->onPvpStartResponse(CCString::create("garbage"));
    EXPECT_EQ(1u, screen->values.size());
    EXPECT_FALSE(manager->isTransitionRunning());
}

// No server reply is needed here, so the transition runs straight after the call. The own id list
// stays empty even though a PvP group is set.
TEST_F(PvpStartTest, RankedStartShowsAtOnceWithoutOwnHeroes) {
    CGameBattleFlow::getInstance()->startRankedPvpBattle(19, false, battle());
    EXPECT_EQ(11, player->getBattleKind());
    EXPECT_EQ(19, player->getBattleDungeonId());
    EXPECT_TRUE(player->getOwnHeroIds().empty());
    EXPECT_EQ((std::vector<int>{2001, 2005}), player->getOpponentHeroIds());
    EXPECT_EQ(4, battleParams().battle_type);
    EXPECT_TRUE(manager->isTransitionRunning());
}

// The duel sets a kind and loads its description like the others, but leaves the in-battle flag
// off. Code that relies on this flag alone would miss a duel.
TEST_F(PvpStartTest, FriendDuelIsNotMarkedInBattle) {
    CCDictionary* b = battle();
    CGameBattleFlow::getInstance()->startFriendBattle(b);
    EXPECT_EQ(6, player->getBattleKind());
    EXPECT_FALSE(player->isInBattle());
    EXPECT_EQ(5, battleParams().battle_type);
    EXPECT_EQ(b, loaded());
    EXPECT_TRUE(manager->isTransitionRunning());
}

// Null must be caught before the context is set, otherwise the kind would no longer be 0. For the
// replay, the null is the record text.
TEST_F(PvpStartTest, StartsWithoutADescriptionChangeNothing) {
    CGameBattleFlow::getInstance()->startPvpBattle(7, true, nullptr);
    CGameBattleFlow::getInstance()->startRankedPvpBattle(19, true, nullptr);
    CGameBattleFlow::getInstance()->startFriendBattle(nullptr);
    CGameBattleFlow::getInstance()->startReplayBattle(3, nullptr);
    EXPECT_FALSE(player->isInBattle());
    EXPECT_EQ(0, player->getBattleKind());
    EXPECT_FALSE(manager->isTransitionRunning());
}

// Own heroes started in cells 5 and 0 (the first with its card id), the enemy's one hero in cell 2;
// two commands.
const char* const kRecord =
    "lp:0,lhs:1.000000,lcv:0.000000,lcn:Ann,lci:12,lch:-1,lhc:2,"
    "lh0i:1001,lh0l:10,lh0s:3,lh0h:-1,lh0ec:2,lh0e0:11,lh0e1:12,lh0bc:0,lh0w:0,lh0o:5,lh0u:77,"
    "lh1i:1002,lh1l:5,lh1s:1,lh1h:-1,lh1ec:0,lh1bc:1,lh1b0:7,lh1w:33,lh1o:0,"
    "rp:0,rhs:1.500000,rcv:0.250000,rcn:Bob,rci:7,rch:900,rhc:1,"
    "rh0i:2001,rh0l:3,rh0s:1,rh0h:-1,rh0ec:0,rh0bc:0,rh0w:0,rh0o:2,"
    "rs:12345.000000,di:1,dri:1,dmi:1,li:101,bt:1,et:1,userID:9,drop_rate:0.250000,drop_chest:false,"
    "boss_id:0,boss_maxhp:-1,boss_hp:-1,boss_damage:0,boc:2,boc0:0_1_1_0_30,boc1:1_0_0_4_61,"
    "win:true,dc:0,ttc:400,ebp:true,sab:false,stb:true,eewsf:true,sb:false,dgs:1.000000,at:false,"
    "srg:false,ti:-1,rcm:0,fs:-1,eid:true,tgt:90,story:Data/DefaultStageStory.dat,";

// The record is a list of key:value pairs. A count such as lhc:2 says how many numbered entries
// follow, here lh0 and lh1, and the "o" field of an entry gives its starting cell.
TEST_F(PvpStartTest, ReplayLoadsTheRecordBack) {
    CGameBattleFlow::getInstance()->startReplayBattle(42, kRecord);
    EXPECT_EQ(12, player->getBattleKind());
    EXPECT_EQ(7, player->getBattleDungeonId());
    EXPECT_EQ(0, player->getBattleLevelId());
    EXPECT_EQ(42, player->getReplayRecordId());
    EXPECT_TRUE(battleParams().is_replay);
    EXPECT_TRUE(manager->isTransitionRunning());
    CCDictionary* b = loaded();
    // The own list has ten cells because a hero began in cell 5, in the second row of five. The
    // enemy's only hero began in cell 2, so one row of five is enough. The hero with id 1002 has
    // no "lh1u" entry, and its uid is left out instead of being set to 0. Flags such as ebp:true
    // come back as "1" and "0".
    const std::pair<const char*, const char*> expected[] = {
        {"local/commander/commander_name", "Ann"},
        // One card a cell of the rows the heroes began in, in cell order, the others empty.
        {"local/fight_card_list", "<array:10>"},
        {"local/fight_card_list/0/hero_id", "1002"},
        {"local/fight_card_list/0/fequip/0", "7"},
        {"local/fight_card_list/0/weapon", "33"},
        {"local/fight_card_list/0/hero_uid", "<none>"},
        {"local/fight_card_list/1/hero_id", "0"},
        {"local/fight_card_list/5/hero_id", "1001"},
        {"local/fight_card_list/5/equip", "<array:2>"},
        {"local/fight_card_list/5/equip/1", "12"},
        {"local/fight_card_list/5/hero_uid", "77"},
        {"remote/fight_card_list", "<array:5>"},
        {"remote/fight_card_list/2/hero_id", "2001"},
        {"remote/hp_scale", "1.500000"},
        {"remote/cv_offset", "0.250000"},
        {"remote/commander/commander_init_hp", "900"},
        {"battle_info/enable_battle_prepare", "1"},
        {"battle_info/slow_after_battle", "0"},
        {"battle_info/battle_type", "1"},
        {"battle_info/level_id", "101"},
        {"battle_info/random_seed", "12345.000000"},
        {"battle_info/total_game_time", "90"},
        {"battle_info/story", "Data/DefaultStageStory.dat"},
    };
    for (const auto& [path, value] : expected) EXPECT_EQ(value, at(b, path)) << path;
    const BattleSetup& setup = BattleSetup::shared();
    // Stops before the indexing below if the record's two commands did not both arrive.
    ASSERT_EQ(2u, setup.replayCommands.size());
    // The second command is 1_0_0_4_61. Its first part is the side, its fourth the target slot and
    // its last the frame.
    EXPECT_EQ(1, setup.replayCommands[1].side);
    EXPECT_EQ(4, setup.replayCommands[1].targetSlot);
    EXPECT_EQ(61, setup.replayCommands[1].frame);
    // Every card already stands in its starting cell.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), setup.replayFormations[0]);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), setup.replayFormations[2]);
    // Five cells are numbered here and the other five hold -1, so the formation keeps its length
    // of ten.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, -1, -1, -1, -1, -1}), setup.replayFormations[3]);
}

}  // namespace
