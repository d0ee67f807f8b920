// The wild and the boss dungeon panels on the hub: the checks before an exploration, a mop-up
// and a boss fight with the requests they send, the replies that build the opponent, the boss
// card and its tasks, task rewards, and the tab switch's loading. The HTTP manager records
// requests and answers none; replies are handed to the panels.
#include "HubFixture.h"
#include "economy/VIPNavigate.h"
#include "economy/tasks/TaskDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/Group.h"
#include "home/HomeCard.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/WildExploreRules.h"
#include "map/screens/BossDungeonLevelLayer.h"
#include "map/screens/BossDungeonUI.h"
#include "map/screens/CGameMopUpLayer.h"
#include "map/screens/WildeDungeonLevelLayer.h"
#include "player/CGameNotification.h"
#include "ui/CGameSwitchTab.h"
#include "ui/ChooseItemKnob.h"

using namespace cocos2d;

namespace {

// The two ids match the TargetID column of the task rows below. The energy cost is set on the
// dungeon by SetUp, so the tests do not depend on the map data's own value.
constexpr int kWild = 3, kBoss = 5, kEnergyCost = 8;

// Tests open a panel on the hub, press its buttons or call its handlers, look at the last recorded
// request, and then pass in a reply by hand. As no reply comes by itself, a test that sends
// something often has to lift the blocker or the loading itself before it goes on.
class WildPanelTest : public maptest::HubTest {
protected:
    // Wild tasks of dungeon 3 and boss tasks of dungeon 5, and the heroes monsters are drawn from.
    std::string extraSql() const override {
        // Each dungeon gets two tasks, which putTask loads by ID. The texture_id values matter as
        // well: the opponent's commander is named by them and not by the hero's id, so hero 103
        // gives 7103.
        return "CREATE TABLE TaskLibrary(ID INTEGER PRIMARY KEY, Type INTEGER, Column2 INTEGER, Kind INTEGER,"
               " Column4 INTEGER, Column5 INTEGER, Column6 INTEGER, TargetID INTEGER, RewardType INTEGER,"
               " RewardID INTEGER, RewardNum INTEGER);"
               "INSERT INTO TaskLibrary VALUES (3101,2,0,4,0,0,0,3,11,0,300),(3102,2,0,4,0,0,0,3,12,0,5),"
               "(5101,2,0,4,0,0,0,5,11,0,800),(5102,2,0,4,0,0,0,5,13,0,40);"
               "CREATE TABLE HeroStaticData(id INTEGER, texture_id INTEGER);"
               "INSERT INTO HeroStaticData VALUES (101,7101),(102,7102),(103,7103);";
    }
    void SetUp() override {
        HubTest::SetUp();
        hub = enterHub();
        // The wild dungeon must already be in the registry once the hub is entered, while the boss
        // dungeon is added only when its id is not yet taken.
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        wild = dynamic_cast<MapWildDungeon*>(registry->findDungeon(kWild));
        ASSERT_NE(wild, nullptr);
        wild->setEnergyCost(kEnergyCost);
        if (!registry->findDungeon(kBoss)) registry->registerDungeon(MapDungeonArea::create(kBoss, 1, 5, {}));
        player->buildDungeonProgress(1);
        // These values let every check pass: room in both bags, energy for three explorations at 8
        // each, gems and tickets. A test then spoils just the one it is about.
        player->setCardBagSize(60);
        player->setItemBagSize(80);
        player->setEnergy(30);
        player->setCash(10);
        player->getVipData().setBossTickets(2);
        setTeam({{1, 1}, {1, 1}, {1, 1}});
        // Monster draws ask for five until the second group opens at level 20.
        for (const char* key : {"second_group_index_1", "second_group_index_3"})
            CGameJsonHelper::getInstance()->setStaticValue(CCString::create("20"), key);
    }
    void TearDown() override {
        // Balances the retain made in open, before the base fixture takes the hub down.
        for (CCLayer* p : panels) p->release();
        VIPNavigate::purge();
        HubTest::TearDown();
    }
    // A panel of its dungeon on the hub, entered.
    template <class Panel>
    Panel* open(int dungeonId, int tab = 0) {
        Panel* panel = Panel::create(MapDungeonRegistry::getInstance()->findDungeon(dungeonId), tab);
        EXPECT_NE(panel, nullptr);
        // The extra reference keeps the returned pointer valid even if the panel leaves the hub
        // during the test. Panels are not closed by the next call, so several may stand on the hub
        // at once.
        panel->retain();
        panels.push_back(panel);
        hub->addChild(panel);
        return panel;
    }
    // The first group: one card per (level, skill level).
    void setTeam(const std::vector<std::pair<int, int>>& cards) {
        // Replaces whatever groups there were with a single one. Cards get ids from 901 up and all
        // use hero 101; the array and the group list hold their own references, hence the
        // releases.
        CCArray* list = CCArray::create();
        int id = 900;
        for (auto [level, skill] : cards) {
            auto* card = new HomeCard(++id, 101, level, skill, 0, 1);
            list->addObject(card);
            card->release();
        }
        auto* group = new Group(list);
        HomeData::getInstance()->getGroups()->removeAllObjects();
        HomeData::getInstance()->getGroups()->addObject(group);
        group->release();
    }
    void fillCardBag(int cards) {
        // Calls add up: 60 cards and then 1 more put the bag of 60 one over its size.
        for (int i = 0; i < cards; ++i) HomeData::getInstance()->gainItem(i + 1, 15, 44, 1, 1, 1, 0, 0);
    }
    template <class Fn>
    bool sends(Fn fn) {
        // A request is noticed by the recorded parameters being another dictionary than before.
        // The old one is retained meanwhile, because otherwise it could be freed and the new one
        // placed at the same address, and a request that was sent would look like none.
        CCDictionary* before = http->getLastParams();
        if (before) before->retain();
        fn();
        bool sent = http->getLastParams() != before;
        if (before) before->release();
        return sent;
    }
    // The task's fixed data comes from its TaskLibrary row; only the progress is set here, and
    // step equal to total makes it finished. The task goes into the shared manager, where the
    // panels find it.
    static void putTask(int id, int /*target: its row's*/, int step, int total) {
        TaskInfo* task = loadTaskInfo(id);
        task->step = step;
        task->total = total;
        TaskDataManager::getInstance()->putTask(task);
    }
    // Builds the answer to boss/current. Only the boss's health, its status and the task list
    // vary, and tasks are given as ready JSON objects joined by commas. Numbers are sent as quoted
    // strings, so the panel has to convert them.
    CCDictionary* bossStatus(int hp, int status, const char* tasks = "") {
        return parse(std::string(R"({"optcode":"true","data":{"bossId":"1001","status":")") +
                     std::to_string(status) + R"(","userCD":"0","costEnergy":"10","hp":")" + std::to_string(hp) +
                     R"(","up":"3","maxHP":"50000","userHitTotal":"7","startTime":"100","next_startTime":"900",)"
                     R"("refreshCD":"3600","battle_time":"90","taskList":[)" + tasks + "]}}");
    }
    bool blocked() const { return manager->isShowing(CGameSceneManager::kBlocker); }

    MapScene* hub = nullptr;
    MapWildDungeon* wild = nullptr;
    std::vector<CCLayer*> panels;
};

TEST_F(WildPanelTest, ExplorationAsksForTheTeamsAveragesOverTheMonsterCount) {
    // Sums are divided by the number of monsters asked for, not by the three cards of the team.
    // The first team sums to 3, and 3 / 5 is 0 in whole numbers, so it is lifted to 1. In the last
    // case level 20 is reached, ten monsters are asked for, and the same sums as before give 30 /
    // 10 = 3 and 10 / 10 = 1.
    struct Case {
        int maxCleared;
        std::vector<std::pair<int, int>> team;
        const char *level, *skill, *count;
    } cases[] = {
        {0, {{1, 1}, {1, 1}, {1, 1}}, "1", "1", "5"},      // sums below the count still ask for 1
        {5, {{10, 2}, {12, 3}, {8, 5}}, "6", "2", "5"},    // 30 / 5 and 10 / 5
        {20, {{10, 2}, {12, 3}, {8, 5}}, "3", "1", "10"},  // the second group divides by ten
    };
    for (const Case& c : cases) {
        player->setMaxClearedLevelId(c.maxCleared);
        setTeam(c.team);
        auto* panel = open<WildeDungeonLevelLayer>(kWild);
        EXPECT_TRUE(sends([&] { panel->getKnob()->onTopButton(); }));
        EXPECT_EQ(lastRequest(), "monster/randMonster");
        EXPECT_EQ(lastParam("dungeon_id"), "3");
        EXPECT_EQ(lastParam("average_level"), c.level) << c.maxCleared;
        EXPECT_EQ(lastParam("average_skill_level"), c.skill) << c.maxCleared;
        EXPECT_EQ(lastParam("monseter_num"), c.count) << c.maxCleared;
        EXPECT_EQ(panel->getKnob()->getState(), ChooseItemKnob::kSpinning);
        EXPECT_TRUE(blocked());
        // Nothing answers the request, so the blocker would otherwise still be up when the next
        // case presses its knob.
        manager->unblockTouches();
    }
}

TEST_F(WildPanelTest, FullBagsAndLowEnergyKeepTheKnobStill) {
    auto* panel = open<WildeDungeonLevelLayer>(kWild);
    fillCardBag(60);  // exactly the bag's size: exploration compares strictly
    EXPECT_TRUE(panel->onExploreStart());
    manager->unblockTouches();

    fillCardBag(1);
    // Now 61 cards stand against 60 places, and the refusal comes before the knob has begun to
    // turn.
    EXPECT_FALSE(sends([&] { panel->getKnob()->onTopButton(); }));
    EXPECT_EQ(panel->getKnob()->getState(), ChooseItemKnob::kIdle);
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
    manager->resetMessageBoxFlag();

    // Dropping the home data empties the card bag but takes the groups with it, so a team is set
    // again. Energy is then the only thing that can stop the exploration.
    HomeData::destroyInstance();
    setTeam({{1, 1}});
    // One point short of the cost. The tip it leads to is of the same kind as the one for a tap on
    // the status bar's energy.
    player->setEnergy(kEnergyCost - 1);
    EXPECT_FALSE(sends([&] { EXPECT_FALSE(panel->onExploreStart()); }));
    EXPECT_EQ(VIPNavigate::getInstance()->getTipKind(), 1);
    EXPECT_FALSE(blocked());
}

TEST_F(WildPanelTest, TheOpponentComesFromTheAnswer) {
    // With three cards the third one leads. Its hero id 103 is turned into texture 7103 through
    // HeroStaticData, and both the commander's id and the key of its name are made from that.
    // Without a leader the id stays empty and the name is "remote".
    struct Case {
        const char* data;
        bool tutorial;
        std::vector<std::string> heroes;
        const char* commanderId;  // "" for none
        const char* name;
    } cases[] = {
        {R"({"card_list":[{"card_id":"101","card_level":"3","skill_level":"2"},)"
         R"({"card_id":"102","card_level":"3","skill_level":"2"},{"card_id":"103","card_level":"4","skill_level":"1"}]})",
         false, {"101", "102", "103"}, "7103", "hero_name_7103"},
        // Fewer than three: the last one leads.
        {R"({"card_list":[{"card_id":"101","card_level":"3","skill_level":"2"},{"card_id":"102","card_level":"3","skill_level":"2"}]})",
         false, {"101", "102"}, "7102", "hero_name_7102"},
        {R"({"card_list":[]})", false, {}, "", "remote"},
        // The tutorial's exploration fights the fixed five whatever the server drew.
        {R"({"card_list":[{"card_id":"101","card_level":"9","skill_level":"9"}]})", true,
         {"164", "115", "201", "115", "164"}, "", "remote"},
    };
    for (const Case& c : cases) {
        std::string name;
        // The opponent is returned as a dictionary and its name also through the last argument;
        // the two must agree, as checked at the end of the loop.
        CCDictionary* remote = wildRemoteSide(parse(c.data), c.tutorial, name);
        auto* list = dynamic_cast<CCArray*>(remote->objectForKey("fight_card_list"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), c.heroes.size()) << c.data;
        for (unsigned i = 0; i < list->count(); ++i) {
            auto* card = static_cast<CCDictionary*>(list->objectAtIndex(i));
            EXPECT_EQ(card->valueForKey("hero_id")->m_sString, c.heroes[i]);
            // The rune list has to be there even though it is empty.
            EXPECT_EQ(dynamic_cast<CCArray*>(card->objectForKey("rune"))->count(), 0u);
            // The drawn card was level 9, so level 2 shows that the tutorial's cards take nothing
            // from the answer.
            if (c.tutorial) {
                EXPECT_EQ(card->valueForKey("hero_level")->m_sString, "2");
            }
        }
        auto* commander = static_cast<CCDictionary*>(remote->objectForKey("commander"));
        EXPECT_EQ(commander->valueForKey("commander_id")->m_sString, c.commanderId) << c.data;
        EXPECT_EQ(commander->valueForKey("commander_skill_level")->m_sString, "1");
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(commander->valueForKey("commander_name")->m_sString, c.name);
    }
    std::string name;
    // A boss id takes precedence over the card list: the opponent then carries the id and has no
    // fight_card_list at all, not even an empty one.
    CCDictionary* boss = wildRemoteSide(parse(R"({"boss_id":"4001","card_list":[]})"), false, name);
    EXPECT_EQ(boss->valueForKey("boss_id")->m_sString, "4001");
    EXPECT_EQ(boss->objectForKey("fight_card_list"), nullptr);
    EXPECT_STREQ(name.c_str(), TranslationDirector::getText("commander_name_4001"));
}

TEST_F(WildPanelTest, AnAnswerStopsTheKnobOnTheOpponentAndAFailureStartsNothing) {
    auto* panel = open<WildeDungeonLevelLayer>(kWild);
    panel->getKnob()->onTopButton();
    // A refusal has to let the knob run out rather than leave it spinning, and gives the touches
    // back at once since no battle will follow.
    panel->onExploreResponse(parse(R"({"optcode":"false","errcode":"10001"})"));
    EXPECT_EQ(panel->getKnob()->getState(), ChooseItemKnob::kStopping);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(panel->getRemoteSide(), nullptr);
    manager->resetErrorDialogFlag();
    // Long enough for the knob to come to rest, which is when a battle would have started.
    seconds(5);
    EXPECT_EQ(panel->getKnob()->getState(), ChooseItemKnob::kIdle);
    EXPECT_FALSE(player->isInBattle());

    panel->getKnob()->onTopButton();
    panel->onExploreResponse(parse(R"({"optcode":"true","data":{"drop_rate":"0.8","boss_id":"4001"}})"));
    ASSERT_NE(panel->getRemoteSide(), nullptr);
    EXPECT_FLOAT_EQ(panel->getDropRate(), 0.8f);
    // The name of the opponent is put on the knob's first item, as the first child of that item.
    auto* first = dynamic_cast<CCLabelTTF*>(panel->getKnob()->getItemAt(0)->getChildren()->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->getString(), TranslationDirector::getText("commander_name_4001"));
    EXPECT_TRUE(blocked());  // until the battle starts

    // A later spin that the server refuses does not fight the last opponent.
    seconds(2.6);
    manager->unblockTouches();
    // Drops the actions the panel still has running, so that the battle of the first answer does
    // not cut into the second spin.
    panel->stopAllActions();
    panel->getKnob()->onTopButton();
    // The old opponent is forgotten when the spin begins, before any answer, so a refusal finds
    // nothing left to fight.
    EXPECT_EQ(panel->getRemoteSide(), nullptr);
}

TEST_F(WildPanelTest, MopUpOfAWonDungeonPaysAGemWithoutFreeSweepsAndChargesOneSweep) {
    EXPECT_EQ(open<WildeDungeonLevelLayer>(kWild)->getKnob()->getChildByTag(WildeDungeonLevelLayer::kMopUpLabelTag),
              nullptr);  // not won: no mop-up area
    // The mop-up area depends on the dungeon being won when the panel is built, hence a second
    // panel after the progress has changed.
    player->findDungeonProgress(kWild)->wildValue = 3;
    auto* panel = open<WildeDungeonLevelLayer>(kWild);
    ASSERT_NE(panel->getKnob()->getChildByTag(WildeDungeonLevelLayer::kMopUpLabelTag), nullptr);

    // The player's VIP level does not yet allow mop-ups, so a tip is offered and nothing is sent.
    EXPECT_FALSE(sends([&] { panel->onMopUp(); }));
    EXPECT_EQ(VIPNavigate::getInstance()->getTipKind(), 16);
    // Mop-ups are now allowed with two free ones a level, but none of them is left, which leads to
    // payment by gem.
    CGameVIPData row;
    row.setEnableDungeonMopUp(true);
    row.setFreeMopUpTimes(2);
    player->getVipData().setLevelRow(row);
    player->getVipData().setFreeMopUpsLeft(0);
    EXPECT_FALSE(sends([&] { panel->onMopUp(); }));  // the gem prompt first
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
    manager->resetMessageBoxFlag();
    EXPECT_TRUE(sends([&] { panel->onMopUpGemsConfirmed(); }));
    EXPECT_EQ(lastRequest(), "monster/PkRush");
    // The team's sums of 3 over 5 monsters give 0 and are sent as they are, unlike an
    // exploration's.
    EXPECT_EQ(lastParam("average_level"), "0");  // the mop-up's averages are not lifted to 1
    EXPECT_EQ(lastParam("monseter_num"), "5");
    // The gem is only noted here. It is taken when the server agrees, so the refusal below costs
    // neither energy nor gems.
    EXPECT_EQ(panel->getGemsToPay(), 1);

    panel->onMopUpResponse(parse(R"({"optcode":"false","errcode":"10001"})"));
    EXPECT_EQ(player->getEnergy(), 30);
    EXPECT_EQ(player->getCash(), 10);
    manager->resetErrorDialogFlag();
    // Success charges one sweep: 30 - 8 = 22 energy and 10 - 1 = 9 gems. The noted gem outlived
    // the refusal and is cleared now, so it cannot be charged again. The free count stays at 0
    // instead of going below it, as this sweep was paid for.
    panel->onMopUpResponse(parse(R"({"optcode":"true","data":{"coins":"50","exp":"0","dust":"0"}})"));
    EXPECT_EQ(player->getEnergy(), 30 - kEnergyCost);
    EXPECT_EQ(player->getCash(), 9);
    EXPECT_EQ(panel->getGemsToPay(), 0);
    EXPECT_EQ(player->getVipData().getFreeMopUpsLeft(), 0);
    auto* label = static_cast<CCLabelTTF*>(panel->getKnob()->getChildByTag(WildeDungeonLevelLayer::kMopUpLabelTag));
    EXPECT_STREQ(label->getString(),
                 CCString::createWithFormat(TranslationDirector::getText("dungeon.levels.mopuptimes"), 0, 2)
                     ->getCString());
    // The box is put on the hub and not on the panel, so it is looked for among the hub's
    // children. The answer held a single record rather than a list, and it still becomes one
    // result.
    CGameMopUpLayer* box = nullptr;
    for (unsigned i = 0; i < hub->getChildren()->count() && !box; ++i)
        box = dynamic_cast<CGameMopUpLayer*>(hub->getChildren()->objectAtIndex(i));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getResults().size(), 1u);
}

TEST_F(WildPanelTest, TheBossStatusBuildsTheCardAndTheSortedBossTasks) {
    auto* panel = open<WildeDungeonLevelLayer>(kWild);
    // The unfinished task (1 of 3) is sent first and the finished one (2 of 2) second, so the
    // order checked below can only come from sorting.
    panel->onBossStatusResponse(bossStatus(
        1200, 1, R"({"TaskID":"5101","Step":"1","Total":"3"},{"TaskID":"5102","Step":"2","Total":"2"})"));
    const WorldBossStatus& s = panel->getBossStatus();
    EXPECT_EQ(s.bossId, 1001);
    EXPECT_EQ(s.hp, 1200);
    EXPECT_EQ(s.maxHp, 50000);
    EXPECT_EQ(s.up, 3);
    EXPECT_EQ(s.battleTime, 90);
    // The answer names no dungeon; this id is the panel's own.
    EXPECT_EQ(s.dungeonId, kWild);
    EXPECT_EQ(s.nextStartTime, 900);
    EXPECT_TRUE(wild->hasActiveBoss());
    BossDungeonUI* card = panel->getBossCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), panel->getTabSwitch());
    ASSERT_EQ(panel->getBossTasks()->count(), 2u);
    EXPECT_EQ(static_cast<TaskInfo*>(panel->getBossTasks()->objectAtIndex(0))->id, 5102);  // finished first
    EXPECT_NE(TaskDataManager::getInstance()->findTask(5101), nullptr);

    panel->onBossStatusResponse(parse(R"({"optcode":"false","errcode":"1"})"));
    EXPECT_EQ(panel->getBossCard(), card);  // a failed status keeps what was shown
    EXPECT_EQ(panel->getBossTasks()->count(), 2u);

    // Either condition is enough to end the boss: no health left although the status is 1, or
    // status 2 with 500 health remaining.
    for (auto [hp, status] : {std::pair{0, 1}, std::pair{500, 2}}) {
        panel->onBossStatusResponse(bossStatus(hp, status));
        EXPECT_FALSE(wild->hasActiveBoss()) << hp << "," << status;
    }
}

TEST_F(WildPanelTest, BossFightsCheckBagsAsTheirPanelDoesAndNeedATicket) {
    auto* wildPanel = open<WildeDungeonLevelLayer>(kWild);
    auto* bossPanel = open<BossDungeonLevelLayer>(kBoss);
    wildPanel->onBossStatusResponse(bossStatus(1200, 1));
    bossPanel->onBossStatusResponse(bossStatus(1200, 1));
    // At 60 of 60 the panels differ: the wild one refuses only above the size and lets the fight
    // through, the boss one refuses as soon as the bag is full.
    fillCardBag(60);  // the card bag exactly full

    EXPECT_TRUE(sends([&] { wildPanel->onBossFight(); }));
    EXPECT_EQ(lastRequest(), "boss/hitBossBefore");
    EXPECT_EQ(lastParam("bossId"), "1001");
    EXPECT_EQ(lastParam("dungeon_id"), "3");
    // The request went out and stays unanswered, so its loading is taken away before the other
    // panel is tried.
    manager->hideLoading();
    EXPECT_FALSE(sends([&] { bossPanel->onBossFight(); }));
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
    manager->resetMessageBoxFlag();

    fillCardBag(1);
    // With 61 cards the wild panel refuses too, but through the error dialog, where the boss panel
    // uses a message box.
    EXPECT_FALSE(sends([&] { wildPanel->onBossFight(); }));
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kErrorDialog));
    manager->resetErrorDialogFlag();

    // Empties the bag again, so the missing ticket is the only reason left for the refusal.
    HomeData::destroyInstance();
    setTeam({{1, 1}});
    player->getVipData().setBossTickets(0);
    EXPECT_FALSE(sends([&] { bossPanel->onBossFight(); }));
    EXPECT_EQ(VIPNavigate::getInstance()->getTipKind(), 6);
}

TEST_F(WildPanelTest, ARefusedRewardKeepsItsTaskAndAGrantedOneLeavesTheList) {
    // One finished task and one at 0 of 4, so that only the first can be claimed.
    putTask(3101, kWild, 1, 1);
    putTask(3102, kWild, 0, 4);
    auto* panel = open<WildeDungeonLevelLayer>(kWild);
    // The answer lists no tasks; the two rows come from those already held by the shared manager.
    panel->onTaskListResponse(parse(R"({"optcode":"true","data":[]})"));
    ASSERT_NE(panel->getTable(), nullptr);
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->getTable()), 2u);
    // The cell is built outside the table to get at its claim button. The handler is given that
    // button and finds the task through it.
    CCNode* row = CCNode::create();
    TaskDataManager::buildTaskCell(row, TaskDataManager::getInstance()->findTask(3101), panel, nullptr, panel, 0);
    CCNode* claim = row->getChildByTag(TaskDataManager::kClaimTag);
    ASSERT_NE(claim, nullptr);

    EXPECT_TRUE(sends([&] { panel->onTaskReward(claim); }));
    EXPECT_EQ(lastRequest(), "task/WildReward");
    EXPECT_EQ(lastParam("TaskID"), "3101");
    // The id is remembered because the refusal carries no task id. Either answer is matched to it,
    // and -1 means that no claim is waiting.
    EXPECT_EQ(panel->getPendingTask(), 3101);
    panel->onTaskRewardResponse(parse(R"({"optcode":"false","errcode":"10001"})"));
    manager->resetErrorDialogFlag();
    EXPECT_EQ(panel->getPendingTask(), -1);
    EXPECT_NE(TaskDataManager::getInstance()->findTask(3101), nullptr);

    panel->onTaskReward(claim);
    panel->onTaskRewardResponse(parse(R"({"optcode":"true","RewardInfo":{"ID":"77"},"data":{}})"));
    EXPECT_EQ(TaskDataManager::getInstance()->findTask(3101), nullptr);
    // The task that is left stands at 0 of 4, so the dungeon has nothing more to claim and its
    // badge goes to 0.
    EXPECT_EQ(NotifyManager::getInstance()->getMapPayload()->wildBadges[kWild], 0);
    EXPECT_TRUE(blocked());  // while the reward flies into the status bar
    seconds(3);
    EXPECT_FALSE(blocked());
    // The row count is checked after the flight; the task itself left the manager as soon as the
    // reward was granted.
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->getTable()), 1u);
}

TEST_F(WildPanelTest, ABossDungeonsRewardIsAskedUnderItsBoss) {
    auto* panel = open<BossDungeonLevelLayer>(kBoss);
    EXPECT_EQ(lastRequest(), "boss/current");  // asked at once
    // At 3 of 3 the task is finished, which gives its cell the claim button used below.
    panel->onBossStatusResponse(bossStatus(1200, 1, R"({"TaskID":"5101","Step":"3","Total":"3"})"));
    ASSERT_NE(panel->getTable(), nullptr);
    ASSERT_EQ(panel->numberOfCellsInTableView(panel->getTable()), 1u);
    EXPECT_FLOAT_EQ(panel->cellSizeForIndex(panel->getTable(), 0).height, 300);
    CCNode* row = CCNode::create();
    TaskDataManager::buildTaskCell(row, TaskDataManager::getInstance()->findTask(5101), panel, nullptr, panel, 0);
    panel->onTaskReward(row->getChildByTag(TaskDataManager::kClaimTag));
    EXPECT_EQ(lastRequest(), "task/wildBossReward");
    // The dungeon_id parameter carries the boss's id from the last status, 1001, and not the
    // dungeon's 5. A status must therefore have arrived before a reward is claimed.
    EXPECT_EQ(lastParam("dungeon_id"), "1001");
    EXPECT_EQ(lastParam("TaskID"), "5101");
    panel->onBossRewardResponse(parse(R"({"optcode":"true","data":{}})"));
    EXPECT_EQ(TaskDataManager::getInstance()->findTask(5101), nullptr);
    EXPECT_EQ(lastRequest(), "boss/current");  // the card is asked for again
}

TEST_F(WildPanelTest, TabsOpenOnceTheirListArrivedAndTheBossTabOfTheBossPanelHasNoRows) {
    auto* panel = open<WildeDungeonLevelLayer>(kWild);
    EXPECT_EQ(lastRequest(), "task/wild");
    EXPECT_FALSE(panel->getTabSwitch()->isEnabled());
    // Even a failed answer has to unlock the tabs and hide the loading circle, or the player would
    // be stuck on this tab.
    panel->onTaskListResponse(parse(R"({"optcode":"false","errcode":"1"})"));
    EXPECT_TRUE(panel->getTabSwitch()->isEnabled());
    EXPECT_FALSE(panel->getLoadingCircle()->isVisible());

    panel->onTabChanged(1);
    // The tabs are locked again until the answer for the new tab arrives, so two lists cannot be
    // loading at once.
    EXPECT_FALSE(panel->getTabSwitch()->isEnabled());
    seconds(0.5);  // the rows go, then the boss is asked for
    EXPECT_EQ(lastRequest(), "boss/current");
    panel->onBossStatusResponse(bossStatus(1200, 1, R"({"TaskID":"5101","Step":"0","Total":"3"})"));
    EXPECT_TRUE(panel->getTabSwitch()->isEnabled());
    // The boss tab of the wild panel lists the boss's tasks, here the single one from the answer.
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->getTable()), 1u);
    seconds(0.5);
    EXPECT_LT(panel->getKnob()->getPositionY(), -900);  // the knob has left

    auto* boss = open<BossDungeonLevelLayer>(kBoss);
    // This answers the request the panel made on opening; the same status is given again after the
    // tab change, as that tab waits for its own.
    boss->onBossStatusResponse(bossStatus(1200, 1, R"({"TaskID":"5101","Step":"0","Total":"3"})"));
    boss->onTabChanged(1);
    seconds(0.5);
    boss->onBossStatusResponse(bossStatus(1200, 1, R"({"TaskID":"5101","Step":"0","Total":"3"})"));
    EXPECT_NE(boss->getBossCard(), nullptr);
    // The answer did bring a task, but on this tab the boss panel shows just the card, so the row
    // count must not follow the task list.
    EXPECT_EQ(boss->numberOfCellsInTableView(boss->getTable()), 0u);
}

}  // namespace
