// The PvP arena panel: the index replies of both arenas, the search's checks, the pass and the
// card reset, and the reward lists with their ranges and the claim of a tier reward.
#include "PvpScreenFixture.h"
#include "support/RecordingServices.h"
#include "gamedata/text/TranslationDirector.h"
#include "pvp/CGamePVPUnpackLayer.h"
#include "pvp/battleRecordScene.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameSwitchTab.h"
#include "ui/ChooseItemKnob.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using pvptest::PvpScreenTest;

namespace {

// Drives the arena panel by hand: a test opens a panel, passes a parsed reply straight to its
// handler and then reads labels, lists and player data. The request recorder keeps just the last
// request, so it has to be checked before the next one is sent.
class ArenaPanelTest : public PvpScreenTest {
protected:
    // The extra text is spliced in after pvp_group, inside the data object, so it must be empty or
    // start with a comma. The default of 15 cards is a finished draft, which keeps the card packs
    // from opening over the panel.
    CCDictionary* pvpIndex(const std::string& extra, unsigned cards = 15) {
        return parse(R"({"optcode":"true","data":{"total":"12","score":"1350","can_pk":"1","cardsPrice":"50",)"
                     R"("startTime":"1766800000","endTime":"1767400000","times":"3","pvp_group":)" +
                     idList(cards) + extra + "}}");
    }
    // A missing label reads as "(none)", so a failed comparison tells it apart from a label with
    // empty text.
    static std::string labelOf(CCLabelTTF* label) { return label ? label->getString() : "(none)"; }
    // The range and own-row mark of a bracket row of the table.
    std::pair<std::string, bool> bracketRow(PVPDungeonLayer* panel, unsigned index) {
        // The cell is built through the panel's own data source method, so the row is the one for
        // whichever list the panel shows now; switch the tab first. The own-row mark counts as set
        // when a child with its tag exists.
        CCTableViewCell* cell = panel->tableCellAtIndex(panel->getTable(), index);
        CCNode* row = cell->getChildByTag(PVPDungeonLayer::kRowTag);
        auto* range = row ? dynamic_cast<CCLabelTTF*>(row->getChildByTag(PVPDungeonLayer::kRangeLabelTag)) : nullptr;
        return {labelOf(range), row && row->getChildByTag(PVPDungeonLayer::kOwnRowTag)};
    }
};

TEST_F(ArenaPanelTest, OpeningBlocksTouchesAndAsksForTheArenasIndex) {
    PVPDungeonLayer* normal = openArena(PVPDungeonLayer::kNormalArena);
    EXPECT_FALSE(normal->isRanked());
    EXPECT_EQ(lastRequest(), "pvp/index");
    EXPECT_TRUE(blocked());
    EXPECT_NE(normal->getPassButton(), nullptr);
    // The first panel stays on the scene. The index request of this one replaces the first in the
    // recorder, which is why pvp/index was checked above.
    PVPDungeonLayer* ranked = openArena(PVPDungeonLayer::kRankedArena);
    EXPECT_TRUE(ranked->isRanked());
    EXPECT_EQ(lastRequest(), "rank/index");
    EXPECT_EQ(ranked->getPassButton(), nullptr);
    EXPECT_NE(ranked->getTable(), nullptr);
    EXPECT_EQ(PVPDungeonLayer::create(nullptr), nullptr);
}

// A price of "0" in the reply means the pass is already owned. The reply says times 3 in both
// cases, yet with the pass owned the panel reports 1 ticket and shows a text in place of the
// count.
TEST_F(ArenaPanelTest, ThePassPriceDecidesBetweenTicketsAndUnlimitedMatches) {
    struct Case {
        const char* price;
        bool owned;
        int tickets;
        const char* ticketsText;
    } cases[] = {{"100", false, 3, "3/5"}, {"0", true, 1, "MapScene.pvp.Icon.title.7"}};
    for (const Case& c : cases) {
        PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kNormalArena);
        // Read before the reply arrives, since handling it shifts the button 42 points left when
        // the pass is still for sale.
        const float resetX = panel->getResetButton()->getPositionX();
        panel->onPvpIndexReply(pvpIndex(std::string(R"(,"pirce":")") + c.price + "\""));
        EXPECT_EQ(player->isPvpEntryPaid(), c.owned) << c.price;
        EXPECT_EQ(panel->getTickets(), c.tickets);
        EXPECT_EQ(labelOf(panel->getTicketsLabel()), TranslationDirector::getText(c.ticketsText));
        EXPECT_EQ(panel->getPassButton()->isVisible(), !c.owned);
        // Three buttons close up in a row; with the pass owned two remain where they were.
        EXPECT_FLOAT_EQ(panel->getResetButton()->getPositionX(), resetX - (c.owned ? 0 : 42));
        EXPECT_EQ(labelOf(panel->getRankLabel()), "12");
        EXPECT_EQ(PVPDungeonLayer::currentRank, 12);
        EXPECT_FALSE(blocked());
        EXPECT_EQ(panel->getLoadingCircle(), nullptr);
        // The panel slides in to 10 points inside the tab switch's left edge.
        seconds(0.3f);
        // Half the width is taken off because the switch's position is its centre; the result is
        // its left edge.
        const float switchLeft = panel->getTabSwitch()->getPositionX() - panel->getTabSwitch()->getContentSize().width / 2;
        EXPECT_FLOAT_EQ(panel->getPanel()->getPositionX(), switchLeft + 10);
    }
}

// A total of 0 stands for no rank and gives a text instead of a number. With can_pk 0 and no
// matches left the knob's button is disabled.
TEST_F(ArenaPanelTest, AnUnrankedPlayerAndAClosedArena) {
    PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kNormalArena);
    panel->onPvpIndexReply(parse(R"({"optcode":"true","data":{"total":"0","score":"0","can_pk":"0",)"
                                 R"("show_time":"10,0,22,30","pirce":"100","times":"0"}})"));
    EXPECT_EQ(labelOf(panel->getRankLabel()), TranslationDirector::getText("Rank.score.zero"));
    EXPECT_FALSE(panel->getKnob()->getTopButton()->isEnabled());
    // The reply has no pvp_group, and the player's list is then null, not an empty array. Code
    // reading the group has to allow for that.
    EXPECT_EQ(player->getPvpGroup(), nullptr);
}

// Drafts of 25 and 20 cards still have packs to open. With 15 the draft is finished and with 0
// there is none, so neither opens them.
TEST_F(ArenaPanelTest, AnUnfinishedDraftOpensTheCardPacks) {
    for (unsigned cards : {25u, 20u, 15u, 0u}) {
        PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kNormalArena);
        panel->onPvpIndexReply(pvpIndex(R"(,"pirce":"100")", cards));
        CGamePVPUnpackLayer* packs = findOnRunningScene<CGamePVPUnpackLayer>();
        EXPECT_EQ(packs != nullptr, cards == 25 || cards == 20) << cards;
        EXPECT_EQ(player->getPvpGroup() ? player->getPvpGroup()->count() : 0u, cards);
        // Layers stay on the running scene between passes, and the search returns the first match.
        // Packs left from the 20-card pass would be found again in the 15-card one.
        if (packs) packs->removeFromParentAndCleanup(true);
        unblockTouches();
    }
}

// No network, no cards and no matches left are each refused with a message box. A group of 20 is
// refused as well, but without a box.
TEST_F(ArenaPanelTest, TheSearchStartsOnlyWithFifteenCardsAndAMatchLeft) {
    struct Case {
        unsigned cards;
        int tickets;
        bool network, starts, box;
    } cases[] = {
        {15, 3, true, true, false},  {15, 3, false, false, true}, {0, 3, true, false, true},
        {15, 0, true, false, true},  {20, 3, true, false, false},
    };
    for (const Case& c : cases) {
        PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kNormalArena);
        // The reply now holds times twice, first the 3 from pvpIndex and then the case's value.
        // The case with 0 tickets relies on the later one being taken.
        panel->onPvpIndexReply(pvpIndex(R"(,"pirce":"100","times":")" + std::to_string(c.tickets) + "\"", 15));
        if (CGamePVPUnpackLayer* packs = findOnRunningScene<CGamePVPUnpackLayer>()) packs->removeFromParentAndCleanup(true);
        // Set after the reply, not through it: a reply with 20 cards would open the packs before
        // the knob is tried.
        setPvpGroup(c.cards);
        DeviceInfo::getInstance()->setNetworkStatus(c.network ? 1 : 0);
        connection.requests.clear();
        // A manager left from an earlier case would make a refused start look like a successful
        // one, so it goes before the knob is started.
        PVPManager::destroyInstance();
        EXPECT_EQ(panel->onKnobStart(), c.starts) << c.cards << " " << c.tickets;
        EXPECT_EQ(messageBoxShown(), c.box) << c.cards << " " << c.tickets;
        resetMessageBoxFlag();
        // An assertion, because the checks below go through the instance, which is null when the
        // search was refused.
        ASSERT_EQ(PVPManager::getInstance() != nullptr, c.starts);
        if (c.starts) {
            EXPECT_TRUE(blocked());
            EXPECT_EQ(PVPManager::getInstance()->heroIds.size(), 15u);
            EXPECT_EQ(PVPManager::getInstance()->mode, 1);
        }
        // A started search leaves the touches blocked. The flag is cleared by hand so that the
        // next case does not inherit it.
        unblockTouches();
    }
}

// The pairing notices are posted here in place of a real search. Observers run inside
// postNotification, so the panel can be checked right after it without running a frame.
TEST_F(ArenaPanelTest, PairingNoticesShowAndHideTheCancelButton) {
    PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kNormalArena);
    panel->onPvpIndexReply(pvpIndex(R"(,"pirce":"100")"));
    panel->getKnob()->onTopButton();
    EXPECT_EQ(panel->getKnob()->getState(), ChooseItemKnob::kSpinning);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_PVP_STARTPAIR");
    EXPECT_TRUE(panel->getCancelButton()->isVisible());
    // Cancelling has to undo three things together: the button hides, touches come back and the
    // knob leaves its spinning state. If one is missed the panel stays stuck in the search.
    panel->onCancelPairing();
    EXPECT_FALSE(panel->getCancelButton()->isVisible());
    EXPECT_FALSE(blocked());
    EXPECT_NE(panel->getKnob()->getState(), ChooseItemKnob::kSpinning);

    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_PVP_ERRORTOPAIR");
    EXPECT_TRUE(messageBoxShown());
}

// Prices come from the index reply: 100 for the pass and 50 for the reset. Cash goes from 500 to
// 400 to 350.
TEST_F(ArenaPanelTest, ThePassAndTheResetCostGems) {
    PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kNormalArena);
    panel->onPvpIndexReply(pvpIndex(R"(,"pirce":"100")"));
    // One gem short of the price: the tip for gems appears and no request leaves.
    player->setCash(99);
    EXPECT_FALSE(sends([&] { panel->onBuyPass(); }));
    EXPECT_TRUE(services.saw("showVipTip:" + std::to_string(int(VipTip::Gems))));
    player->setCash(500);
    // Buying takes two steps: this call asks in a message box, and the request goes out on the
    // confirmation.
    panel->onBuyPass();
    EXPECT_TRUE(messageBoxShown());
    resetMessageBoxFlag();
    panel->onBuyPassConfirmed();
    EXPECT_EQ(lastRequest(), "pvp/buypvp");
    // The reply's data is empty, so the 100 gems taken off are the price the panel already held.
    panel->onBuyPassReply(parse(R"({"optcode":"true","data":{}})"));
    EXPECT_EQ(player->getCash(), 400);
    EXPECT_TRUE(player->isPvpEntryPaid());
    EXPECT_FALSE(panel->getPassButton()->isVisible());

    panel->onResetCards();
    EXPECT_EQ(lastRequest(), "pvp/restcards");
    // The reset is charged at the old price of 50; the 80 in this reply is the price of the next
    // one. Taking over the new price before charging would leave 320 instead of 350.
    panel->onResetCardsReply(parse(R"({"optcode":"true","data":{"nextCardsProce":"80","cards":)" + idList(25) + "}}"));
    EXPECT_EQ(player->getCash(), 350);
    EXPECT_EQ(panel->getResetPrice(), 80);
    ASSERT_NE(player->getPvpGroup(), nullptr);
    EXPECT_EQ(player->getPvpGroup()->count(), 25u);
    CGamePVPUnpackLayer* packs = findOnRunningScene<CGamePVPUnpackLayer>();
    ASSERT_NE(packs, nullptr);
    packs->removeFromParentAndCleanup(true);
    // A refused reset leaves the list and the cash alone.
    panel->onResetCardsReply(parse(R"({"optcode":"false","errcode":"90002"})"));
    EXPECT_EQ(player->getCash(), 350);
}

TEST_F(ArenaPanelTest, AReplayStartedFromTheRecordsOpensThemAgainOnce) {
    PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kNormalArena);
    PVPDungeonLayer::reopenRecords = true;
    // The scenes pushed, in place of the recording scenes; the other fakes stay.
    struct ScenePushes : recording::Scenes {
        using Scenes::Scenes;
        // Keeps a bare pointer and retains nothing, so a pushed scene has to be looked at while
        // something else still holds it.
        void pushScene(CCScene* scene, float) override { pushed.push_back(scene); }
        std::vector<CCScene*> pushed;
    };
    recording::Substitute<ScenePushes> scenes;
    const std::vector<CCScene*>& pushed = scenes->pushed;
    panel->onPvpIndexReply(pvpIndex(R"(,"pirce":"100")"));
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_NE(dynamic_cast<battleRecordScene*>(pushed[0]), nullptr);
    EXPECT_FALSE(PVPDungeonLayer::reopenRecords);
    // Once: the next index reply stays on the panel.
    panel->onPvpIndexReply(pvpIndex(R"(,"pirce":"100")"));
    EXPECT_EQ(pushed.size(), 1u);

    // A failed index clears the flag too and gives touches back.
    PVPDungeonLayer* again = openArena(PVPDungeonLayer::kNormalArena);
    // The flag is static and shared by panels, so one left set by a failed index would open the
    // records from whichever panel is answered next.
    PVPDungeonLayer::reopenRecords = true;
    again->onPvpIndexReply(parse(R"({"optcode":"false","errcode":"90013"})"));
    EXPECT_FALSE(PVPDungeonLayer::reopenRecords);
    EXPECT_FALSE(blocked());
    // Text that is not JSON: the handler has to cope with whatever the parser makes of it and
    // leave touches free.
    again->onPvpIndexReply(parse("not a reply"));
    EXPECT_FALSE(blocked());
}

// Back from a replay the hub is still fading in when the index reply lands, and a push then is
// dropped: the record screen waits for the fade to end, and opens once.
TEST_F(ArenaPanelTest, TheRecordsOpenAgainOnceTheSceneChangeHasEnded) {
    PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kNormalArena);
    struct FadingScenes : recording::Scenes {
        using Scenes::Scenes;
        void pushScene(CCScene* scene, float) override {
            // A push during the fade is lost here. A panel that pushed at once and did not try
            // again would fail the size check after the fade.
            if (!fading) pushed.push_back(scene);
        }
        bool transitionRunning() override { return fading; }
        bool fading = true;
        std::vector<CCScene*> pushed;
    };
    recording::Substitute<FadingScenes> substitute;
    FadingScenes& scenes = substitute.fake;
    PVPDungeonLayer::reopenRecords = true;
    panel->onPvpIndexReply(pvpIndex(R"(,"pirce":"100")"));
    // The flag is used up and touches return as soon as the reply is handled, though nothing is
    // pushed yet; from here the panel itself remembers the wait.
    EXPECT_FALSE(PVPDungeonLayer::reopenRecords);
    EXPECT_FALSE(blocked());
    // Called directly, as the scheduler would, so the test decides which frames fall inside the
    // fade.
    panel->openRecordsWhenFree(1 / 60.f);  // a frame of the fade
    EXPECT_TRUE(scenes.pushed.empty());
    scenes.fading = false;
    panel->openRecordsWhenFree(1 / 60.f);
    ASSERT_EQ(scenes.pushed.size(), 1u);
    EXPECT_NE(dynamic_cast<battleRecordScene*>(scenes.pushed[0]), nullptr);
    // The wait is over: later frames push nothing more.
    CCDirector::sharedDirector()->getScheduler()->update(1 / 60.f);
    EXPECT_EQ(scenes.pushed.size(), 1u);
}

// With 2000 players the cases fit (begin + 1) * total / 1000 to end * total / 1000: 5 and 10 give
// 12 and 20. A begin of 0 is the exception and starts at 1, not 2.
TEST_F(ArenaPanelTest, NormalRangesAreThousandthsOfTheRankedPlayers) {
    struct Case {
        int begin, end, total;
        const char* text;
    } cases[] = {
        {0, 5, 2000, "1--10"}, {5, 10, 2000, "12--20"}, {10, 20, 800, "11--20"}, {0, 5, 800, "5"},
        {10, 1000, 2000, "22--2000"}, {0, 1, 1001, "1"},
    };
    // With 800 players the bounds are not scaled: 10 and 20 give 11--20, while 0 and 5 give just
    // "5". A range whose ends meet is also one number: 1 * 1001 / 1000 rounds down to 1.
    for (const Case& c : cases)
        EXPECT_EQ(PVPDungeonLayer::normalRangeText(c.begin, c.end, c.total), c.text) << c.begin << "-" << c.end;
}

TEST_F(ArenaPanelTest, RankedRangesAndTheOwnRow) {
    // An end of 0 marks an open bracket when begin is above 0. When both are 0 the row is the one
    // for players without a rank.
    EXPECT_EQ(PVPDungeonLayer::rankedRangeText(5000, 0), "5000 - 5000+");
    EXPECT_EQ(PVPDungeonLayer::rankedRangeText(1, 10), "1 - 10");
    EXPECT_EQ(PVPDungeonLayer::rankedRangeText(0, 0), TranslationDirector::getText("Rank.score.zero"));
    // The open bracket includes its begin and has no upper limit, so 5000 and 90000 are in and
    // 4999 is out.
    for (int position : {5000, 5001, 90000}) EXPECT_TRUE(PVPDungeonLayer::rankedRowHolds(5000, 0, position));
    EXPECT_FALSE(PVPDungeonLayer::rankedRowHolds(5000, 0, 4999));
    // The row for the unranked must hold position 0 alone. Read as an open bracket from 0 it would
    // also take position 3.
    EXPECT_TRUE(PVPDungeonLayer::rankedRowHolds(0, 0, 0));
    EXPECT_FALSE(PVPDungeonLayer::rankedRowHolds(0, 0, 3));
    // Both ends of a closed bracket belong to it: 10 is inside 1 to 10, and 11 is the first
    // outside.
    EXPECT_TRUE(PVPDungeonLayer::rankedRowHolds(1, 10, 10));
    EXPECT_FALSE(PVPDungeonLayer::rankedRowHolds(1, 10, 11));
}

// The cases fit groups of three ids: stars are 3 - (id - 1) % 3 and the colour is 5 - (id - 1) /
// 3. Id 6 gives 3 - 2 = 1 star and colour 5 - 1 = 4.
TEST_F(ArenaPanelTest, BracketStarsFollowTheRowId) {
    struct Case {
        int id, stars, colour;
    } cases[] = {{4, 3, 4}, {6, 1, 4}, {3, 1, 5}, {5, 2, 4}};
    for (const Case& c : cases) {
        // Both are output parameters, reset for each case so that a value left from the previous
        // one cannot pass.
        int stars = 0, colour = 0;
        PVPDungeonLayer::bracketStars(c.id, stars, colour);
        EXPECT_EQ(stars, c.stars) << c.id;
        EXPECT_EQ(colour, c.colour) << c.id;
    }
}

TEST_F(ArenaPanelTest, RankedTierRowsFollowTheirStatuses) {
    PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kRankedArena);
    panel->onRankIndexReply(parse(R"({"optcode":"true","data":{"total":"5200","score":"650","can_pk":"1",)"
                                  R"("rankRewardInfo":[{"id":"3","begin":"5000","end":"0"}],)"
                                  R"("rewardInfo":{"3":"1","4":"0","2":"2"}}})"));
    EXPECT_EQ(player->getRankScore(), 650);
    EXPECT_EQ(panel->getRankedPosition(), 5200);
    // Rows of level 0 and without a reward type are left out; claimable first, claimed gone.
    CCArray* rows = panel->getTierRows();
    // Of the five rows in the fixture's table, 1 has level 0, 5 has no reward type and 2 has
    // status 2, claimed. That leaves 3, claimable with status 1, ahead of 4 with status 0.
    ASSERT_EQ(rows->count(), 2u);
    auto column = [&](unsigned row, unsigned col) {
        // A row is an array of strings: column 0 holds the reward id and column 5 its status. The
        // casts are unchecked, so a change of the row layout has to be followed here.
        return static_cast<CCString*>(static_cast<CCArray*>(rows->objectAtIndex(row))->objectAtIndex(col))->m_sString;
    };
    EXPECT_EQ(column(0, 0), "3");
    EXPECT_EQ(column(0, 5), "1");
    EXPECT_EQ(column(1, 0), "4");
    EXPECT_EQ(column(1, 5), "0");
    EXPECT_EQ(panel->getShownList(), rows);
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->getTable()), 2u);

    panel->onTabChanged(1);
    EXPECT_EQ(panel->getShownList(), panel->getBracketRows());
    // The bracket list came with the index reply, so the tab has its rows at once. Position 5200
    // falls into the open bracket from 5000, hence the own-row mark.
    EXPECT_EQ(bracketRow(panel, 0), std::make_pair(std::string("5000 - 5000+"), true));
}

// The list must be an empty array, not null, even though the reward table itself has rows that
// could be shown.
TEST_F(ArenaPanelTest, AnEmptyRewardInfoLeavesNoTierRows) {
    PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kRankedArena);
    panel->onRankIndexReply(parse(R"({"optcode":"true","data":{"total":"0","score":"0","rewardInfo":{}}})"));
    ASSERT_NE(panel->getTierRows(), nullptr);
    EXPECT_EQ(panel->getTierRows()->count(), 0u);
}

TEST_F(ArenaPanelTest, AClaimedTierRowLeavesTheListWhetherTheServerNamesTheRewardOrNot) {
    for (const char* data : {R"({"RewardInfo":{"ItemType":"12","ID":"-1","ItemID":"0"}})", "{}"}) {
        PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kRankedArena);
        panel->onRankIndexReply(parse(R"({"optcode":"true","data":{"rewardInfo":{"3":"1","4":"1"}}})"));
        // Row 2 is listed although rewardInfo does not name it; a partly filled rewardInfo leaves
        // unnamed rows in. The claimable rows 3 and 4 come first, so index 1 is one of them.
        ASSERT_EQ(panel->getTierRows()->count(), 3u);
        // The button is never added to a parent. Keeping it holds it through the frames run below,
        // after which it is used again.
        auto* claim =
            keep(CGameNormalButton::create("Map/LayerItemUI/m_task_btn_bg.png", nullptr, nullptr, nullptr, 0, true));
        // The panel finds the row to claim by the button's index in the list shown.
        claim->setButtonIndex(1);
        panel->onClaimReward(claim);
        EXPECT_EQ(lastRequest(), "rank/reward");
        // The id is copied while the row is still there, since the reply to the claim removes it.
        const std::string claimed =
            static_cast<CCString*>(static_cast<CCArray*>(panel->getTierRows()->objectAtIndex(1))->objectAtIndex(0))
                ->m_sString;
        EXPECT_EQ(lastParam("reward_id"), claimed);
        panel->onClaimRewardReply(parse(std::string(R"({"optcode":"true","data":)") + data + "}"));
        ASSERT_EQ(panel->getTierRows()->count(), 2u) << data;
        seconds(10);  // the flight, when there is a status bar
        EXPECT_FALSE(blocked()) << data;
        // A refused claim keeps the row.
        panel->onClaimReward(claim);
        panel->onClaimRewardReply(parse(R"({"optcode":"false","errcode":"900071"})"));
        EXPECT_EQ(panel->getTierRows()->count(), 2u);
    }
}

// The normal arena's brackets are not in the index reply: the first visit to the tab asks for
// them, and later visits use the list already held.
TEST_F(ArenaPanelTest, TheNormalRewardTabLoadsOnceAndMarksTheOwnRow) {
    PVPDungeonLayer* panel = openArena(PVPDungeonLayer::kNormalArena);
    panel->onPvpIndexReply(pvpIndex(R"(,"pirce":"100")"));
    EXPECT_TRUE(sends([&] { panel->onTabChanged(1); }));
    EXPECT_EQ(lastRequest(), "pvp/PvpReward");
    EXPECT_TRUE(blocked());
    panel->onPvpRewardReply(parse(
        R"({"optcode":"true","data":{"pvpTotal":"2000","MyScore":"2","pvpRewardInfo":[)"
        R"({"id":"1","begin":"0","end":"5","rewardType":"12","rewardId":"0","rewardCount":"300"},)"
        R"({"id":"2","begin":"5","end":"10","rewardType":"11","rewardId":"0","rewardCount":"8000"},)"
        R"({"id":"3","begin":"0","end":"0","rewardType":"11","rewardId":"0","rewardCount":"0"}]}})"));
    EXPECT_FALSE(blocked());
    // MyScore is matched as a row number starting at 1, so 2 marks the table row at index 1 below.
    EXPECT_EQ(panel->getOwnRow(), 2);
    EXPECT_EQ(panel->getPlayerTotal(), 2000);
    ASSERT_EQ(panel->numberOfCellsInTableView(panel->getTable()), 3u);
    EXPECT_EQ(bracketRow(panel, 0), std::make_pair(std::string("1--10"), false));
    EXPECT_EQ(bracketRow(panel, 1), std::make_pair(std::string("12--20"), true));
    EXPECT_EQ(bracketRow(panel, 2).first, TranslationDirector::getText("Rank.score.zero"));

    panel->onTabChanged(0);
    // A repeated request would have the same opcode, so the helper compares the parameter
    // dictionary too.
    EXPECT_FALSE(sends([&] { panel->onTabChanged(1); }));
    EXPECT_EQ(panel->getShownList(), panel->getBracketRows());
}

}  // namespace
