// The splash's route: the retry box for a failed list, the welcome scene for a returning player,
// the first tutorial battle on the first-battle database for a new one.
#include "support/StartupTestSupport.h"
#include "app/SplashScene.h"
#include "app/WelcomeScene.h"
#include "battle/BattleSetup.h"
#include "battle/view/BattleScene.h"
#include "gamedata/CGameSceneDataManager.h"
#include "net/CGameHttpSettings.h"
#include "pvp/BattleRecord.h"

USING_NS_CC;
using apptest::StartupTest;

// Tests hand replies straight to the splash's response handler, then read the route taken from the
// running scene, the stored server list and the open database.
class SplashFlowTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        CGameHttpSettings::shared().setServerListUrl("http://127.0.0.1:9/serverlist");
        CCScene* scene = SplashScene::scene();
        // The cast is unchecked and relies on the splash being the scene's first child.
        splash = static_cast<SplashScene*>(scene->getChildren()->objectAtIndex(0));
        // Held past its scene: the tests speak to it after the route replaced it.
        splash->retain();
        manager = CGameSceneManager::getInstance();
        director->runWithScene(scene);
        // runWithScene only queues the scene; one frame makes it the running one.
        frames(1);
    }
    // Undoes SetUp from the inside out: the retain is balanced and the battle objects go while the
    // base fixture is still in place, and the base's own TearDown comes last.
    void TearDown() override {
        splash->release();
        BattleScene::purgeInstance();
        // the tutorial battle's settings, which the battle's own exit would purge a frame later
        BattleSetup::purge();
        CGameHttpSettings::reset();
        StartupTest::TearDown();
    }
    CCDictionary* firstPage() { return page({server("1", 4)}, 1, 1); }
    // Asks the open database which one it is, through a marker row. No row gives an empty string,
    // so a missing table or marker fails the comparison instead of reading past the array.
    std::string dbValue() {
        CCArray* rows = CCArray::create();
        CGameSceneDataManager::getInstance()->queryRows(
            "SELECT Value FROM Localizable WHERE Key = 'which.db'", rows);
        return rows->count() ? static_cast<CCString*>(rows->objectAtIndex(0))->m_sString : "";
    }
    SplashScene* splash = nullptr;
};

TEST_F(SplashFlowTest, FirstRequestCarriesPageAndVersion) {
    CCUserDefault::sharedUserDefault()->setIntegerForKey("NEAR_SELECT_SERVER_PAGE", 3);
    std::string url = SplashScene::serverListUrl();
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(url.rfind("http://127.0.0.1:9/serverlist?&channel=", 0), 0u) << url;
    EXPECT_NE(url.find("&page=3&version="), std::string::npos) << url;
}

TEST_F(SplashFlowTest, ARememberedPageBeyondTheListAsksForTheLastPage) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setIntegerForKey("NEAR_SELECT_SERVER_PAGE", 9);
    // Marks the tutorial battle as played, so the reply accepted at the end takes the returning
    // player's route and starts no battle.
    defaults->setIntegerForKey("FTUE_Battle_0", 1);
    int sent = CGameSceneHttpManager::getRequestCounter();
    // The reply has no servers and says page 9 of 2. The splash must not keep it: it stores page 2
    // and sends one more request, and the next URL carries that page.
    splash->onServerListResponse(reply("true", page({}, 2, 9)));
    EXPECT_FALSE(splash->hasServerList());
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), sent + 1);
    EXPECT_EQ(defaults->getIntegerForKey("NEAR_SELECT_SERVER_PAGE"), 2);
    EXPECT_NE(SplashScene::serverListUrl().find("&page=2&"), std::string::npos);
    // The last page's reply is taken.
    CCDictionary* last = page({server("7", 1)}, 2, 2);
    splash->onServerListResponse(reply("true", last));
    EXPECT_TRUE(splash->hasServerList());
    EXPECT_EQ(CGameLoginLogic::getInstance()->getServerList(), last);
}

TEST_F(SplashFlowTest, LogosThenBackgroundAndRequest) {
    EXPECT_EQ(splash->getBackground(), nullptr);
    // The counter is read before time runs, so the check below demands exactly one request by the
    // time the background is up.
    int sent = CGameSceneHttpManager::getRequestCounter();
    seconds(7.6);
    EXPECT_NE(splash->getBackground(), nullptr);
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), sent + 1);
}

TEST_F(SplashFlowTest, FailedListShowsRetryBoxAndKeepsTheSplash) {
    // The failed reply still carries a dictionary, so data being present must not be enough for
    // the list to be taken.
    splash->onServerListResponse(reply("false", CCDictionary::create(), "99998"));
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
    EXPECT_FALSE(splash->hasServerList());
    EXPECT_EQ(CGameLoginLogic::getInstance()->getServerList(), nullptr);
}

TEST_F(SplashFlowTest, ReturningPlayerGoesToTheWelcomeScene) {
    CCUserDefault::sharedUserDefault()->setIntegerForKey("FTUE_Battle_0", 1);
    CCDictionary* data = firstPage();
    splash->onServerListResponse(reply("true", data));
    EXPECT_EQ(CGameLoginLogic::getInstance()->getServerList(), data);
    // The new scene takes over on a later frame, so frames must run before the running scene is
    // read.
    frames(2);
    CCScene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    bool welcome = false;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(running->getChildren(), child) welcome |= dynamic_cast<WelcomeScene*>(child) != nullptr;
    EXPECT_TRUE(welcome);
    EXPECT_EQ(dbValue(), "resource");

    // A later reply is ignored.
    splash->onServerListResponse(reply("true", firstPage()));
    // The second page has equal content but is another object, so comparing pointers shows whether
    // the stored list was replaced.
    EXPECT_EQ(CGameLoginLogic::getInstance()->getServerList(), data);
}

TEST_F(SplashFlowTest, FirstRunPlaysTheTutorialBattleOnTheOriginDatabase) {
    // No FTUE_Battle_0 value is set here, which is what makes this a first run. The database has
    // changed by the time the handler returns, before the fade ends.
    splash->onServerListResponse(reply("true", firstPage()));
    EXPECT_EQ(dbValue(), "origin");
    EXPECT_TRUE(manager->isTransitionRunning()) << "the battle comes in with a fade";
    // During the fade the running scene is the transition itself, so time must pass until the
    // battle scene has taken its place.
    seconds(1.5);
    EXPECT_EQ(director->getRunningScene(), BattleScene::getInstance());
}

TEST_F(SplashFlowTest, FirstBattleRecordIsReadInItsOlderForm) {
    // Comma-separated key:value pairs. lp:3 becomes the local potion, lh1i:101 the first local
    // hero and rh2i:202 the second remote one, as heroes count from 1. Runes, battle commands and
    // talks give a count first and then entries numbered from 0, such as lh1rc:2 with lh1r0 and
    // lh1r1.
    const std::string record =
        "lp:3,lcn:Ayla,lci:42,lcs:2,lh1i:101,lh1l:5,lh1s:1,lh1rc:2,lh1r0:7,lh1r1:9,rh2i:202,rci:43,"
        "rs:12345,boc:2,boc0:0_1_1_3_30,boc1:1_0_0_2_61,tc:1,tc0:0_2_5_90,";
    std::string path = res() + "Data/BattleRecord.txt";
    std::filesystem::create_directories(res() + "Data");
    // The record is wrapped in a property list under battleRecord. The temporary stream closes at
    // the end of the statement, so the file is complete before it is decoded.
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>battleRecord</key><string>"
                        << record << "</string></dict></plist>\n";
    EXPECT_EQ(decodeIntroBattleRecord((res() + "Data/missing.txt").c_str()), nullptr);
    CCDictionary* battle = decodeIntroBattleRecord(path.c_str());
    ASSERT_NE(battle, nullptr);
    auto side = [&](const char* name) { return static_cast<CCDictionary*>(battle->objectForKey(name)); };
    auto text = [](CCDictionary* d, const char* key) { return d->valueForKey(key)->m_sString; };
    EXPECT_EQ(text(side("local"), "potion_id"), "3");
    EXPECT_EQ(text(static_cast<CCDictionary*>(side("local")->objectForKey("commander")), "commander_name"),
              "Ayla");
    CCArray* heroes = static_cast<CCArray*>(side("local")->objectForKey("fight_card_list"));
    // The list has five entries though the record names one local hero, so a slot's index holds
    // even when others are absent. That is why remote hero 2 is found at index 1 without a hero 1.
    ASSERT_EQ(heroes->count(), 5u);
    CCDictionary* first = static_cast<CCDictionary*>(heroes->objectAtIndex(0));
    EXPECT_EQ(text(first, "hero_id"), "101");
    EXPECT_EQ(static_cast<CCArray*>(first->objectForKey("rune"))->count(), 2u);
    EXPECT_EQ(
        text(static_cast<CCDictionary*>(
                 static_cast<CCArray*>(side("remote")->objectForKey("fight_card_list"))->objectAtIndex(1)),
             "hero_id"),
        "202");
    // Decoding does more than return the dictionary: it also fills the shared battle parameters
    // and the shared setup, which are read from here on.
    EXPECT_EQ(battleParams().random_seed, 12345);
    const BattleSetup& setup = BattleSetup::shared();
    ASSERT_EQ(setup.replayCommands.size(), 2u);
    // From boc1:1_0_0_2_61: the first field is the side, the fourth the target slot and the last
    // the frame.
    EXPECT_EQ(setup.replayCommands[1].side, 1);
    EXPECT_EQ(setup.replayCommands[1].targetSlot, 2);
    EXPECT_EQ(setup.replayCommands[1].frame, 61);
    ASSERT_EQ(setup.injectedCommands.size(), 1u);
    EXPECT_EQ(setup.injectedCommands[0].kind, BattleCommand::kScriptedTalk);
    // From tc0:0_2_5_90: the third field ends up in extra and the last is the frame.
    EXPECT_EQ(setup.injectedCommands[0].extra, 5);
    EXPECT_EQ(setup.injectedCommands[0].frame, 90);
    // Comes last because setup above refers to the shared object.
    BattleSetup::purge();
}
