// Group saves against the local game server: group/set and pvp/setgroups with their keys in
// order, the unchanged short cut, the reply applied to the cards, a reply after the screen has
// gone, and a refused PvP order put back.
#include <chrono>
#include <optional>
#include <set>
#include <thread>

#include "HttpScreenTest.h"
#include "home/HomeData.h"
#include "home/HomeRosters.h"
#include "net/GameServerPeer.h"
#include "player/CGamePlayerInfoManager.h"
#include "support/RecordingServices.h"

// Each test hands a group and a new order of cards to the home data's save and watches three
// sides: the request the server got, the cards and player state in memory, and the callback.
// Waiting comes in two kinds. One only sleeps until the request has arrived, so the state before
// the reply can be checked; the other runs frames until the reply has been handled. A home group
// changes its cards only after a success, while a PvP order is taken over at once and put back if
// refused.
USING_NS_CC;
using nettest::GameServerPeer;

namespace {

// The group editor's part: told when a save ends.
class Editor : public CCObject {
public:
    ~Editor() override { ++s_gone; }
    void onSaved() { ++s_saved; }
    // The counts are static so that they can still be read after the object is gone. SetUp clears
    // them, as they would otherwise run on from test to test.
    static inline int s_saved = 0;
    static inline int s_gone = 0;
};

// The same, as a screen on the stage.
class ScreenEditor : public CCNode {
public:
    ~ScreenEditor() override { ++s_gone; }
    void onSaved() { ++s_saved; }
    static inline int s_saved = 0;
    static inline int s_gone = 0;
};

// The array is autoreleased, so it has to be handed to an owner before frames run.
CCArray* heroIds(std::initializer_list<const char*> ids) {
    CCArray* a = CCArray::create();
    for (const char* id : ids) a->addObject(CCString::create(id));
    return a;
}

// The client and the server start with the same world: cards 1 to 10 of heroes 101 to 110, with
// the first five in one group. A card's hero is thus 100 plus its id, which lets the expected PvP
// lists be read off the card ids.
class GroupSavesTest : public hometest::HttpScreenTest {
protected:
    void SetUp() override {
        HttpScreenTest::SetUp();
        // When this fails the test body is skipped, but TearDown still runs, so it must cope with
        // members that were never set.
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        // The endpoints must point at the local server before any request is made.
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        start();
        Editor::s_saved = Editor::s_gone = 0;
        ScreenEditor::s_saved = ScreenEditor::s_gone = 0;
        CGamePlayerInfoManager::purge();
        fake.emplace();
        home = HomeData::getInstance();
        for (int cardId = 1; cardId <= 10; ++cardId) home->gainItem(cardId, 15, 100 + cardId, 1, 1, 1, 0, 0);
        CCArray* list = CCArray::create();
        for (const char* id : {"1", "2", "3", "4", "5", "0", "0", "0", "0", "0"}) list->addObject(CCString::create(id));
        CCDictionary* record = CCDictionary::create();
        // The record's id is 3 and its level 1. The cards carry the 1 as their group id, and the
        // save sends it as level.
        record->setObject(CCString::create("3"), "id");
        record->setObject(CCString::create("1"), "level");
        record->setObject(list, "list");
        CCArray* groups = CCArray::create();
        groups->addObject(record);
        home->setGroups(groups);
        // Neither pointer is owned here; both are invalid once TearDown has destroyed the home
        // data.
        group = static_cast<Group*>(home->getGroups()->objectAtIndex(0));
        for (int cardId = 1; cardId <= 5; ++cardId) home->findCard(cardId)->setGroupId(1);
        // The server's world holds the same ten heroes and the same group.
        std::string cards;
        for (int cardId = 1; cardId <= 10; ++cardId)
            cards += std::string(cardId > 1 ? "," : "") + R"({"id":")" + std::to_string(cardId) + R"(","cid":")" +
                     std::to_string(100 + cardId) + R"(","group_id":")" + (cardId <= 5 ? "1" : "0") + R"("})";
        peer.player(R"({"collection":{"cards":[)" + cards +
                    R"(],"groups":[{"id":"3","level":"1","list":["1","2","3","4","5","0","0","0","0","0"]}]}})");
    }
    void TearDown() override {
        HomeData::destroyInstance();
        fake.reset();
        CC_SAFE_RELEASE_NULL(heldPvpCards);
        HomeRosters::purge();
        CGamePlayerInfoManager::purge();
        HttpScreenTest::TearDown();
    }
    // The group's slots with the card at index from moved to index to.
    CCArray* moved(unsigned from, unsigned to) {
        // Works on a copy, so the group's own slots stay as they were and the save can see a
        // difference. The two entries change places: moved(3, 7) turns 1,2,3,4,5,0,0,0,0,0 into
        // 1,2,3,0,5,0,0,4,0,0.
        CCArray* cards = CCArray::createWithArray(group->getCards());
        CCObject* card = cards->objectAtIndex(from);
        CCObject* other = cards->objectAtIndex(to);
        // Replacing an entry releases the old object, so the card is held while it is out of the
        // array.
        card->retain();
        cards->replaceObjectAtIndex(from, other);
        cards->replaceObjectAtIndex(to, card);
        card->release();
        return cards;
    }
    // Runs no frames on purpose: the request reaches the server while its reply stays unhandled.
    // The count must match exactly, so an extra request fails as well. After ten seconds the wait
    // gives up.
    void waitForRequests(size_t count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (peer.requests().size() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(count, peer.requests().size());
    }
    // Frames until the condition holds (the reply has been handled).
    template <typename Done>
    void waitUntil(Done done) {
        // Unlike waitForRequests this runs frames, which is what lets the reply reach the game.
        // The deadline keeps a lost reply from hanging the test.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(done());
    }
    // The save's own keys in the order the request carried them.
    static std::vector<std::string> saveKeys(const Json::Value& request) {
        // The request also carries keys that are not the save's own; these are left out. The
        // params come as a list of pairs, which keeps their order, where a JSON object would lose
        // it.
        static const std::set<std::string> kOwn = {"level", "cards", "fight_score", "commander"};
        std::vector<std::string> keys;
        for (const Json::Value& pair : request["params"]) {
            if (kOwn.count(pair[0].asString())) keys.push_back(pair[0].asString());
        }
        return keys;
    }
    HomeCard* card(int cardId) { return home->findCard(cardId); }

    GameServerPeer peer{"abcdefghijkl123"};
    HomeData* home = nullptr;
    Group* group = nullptr;
    // The player state's PvP list of hero ids.
    static CCArray* pvpIds() { return CGamePlayerInfoManager::getInstance()->getPvpGroup(); }
    // Holds the PvP team's cards as they are now; then true once the rosters have dropped them.
    void holdPvpCards() {
        // Holding the old array keeps its address from being used again, so a different pointer
        // later really means a new array.
        CC_SAFE_RELEASE(heldPvpCards);
        heldPvpCards = HomeRosters::getInstance()->getPvpGroupCards();
        heldPvpCards->retain();
    }
    // Asking for the cards builds them anew when they have been dropped, so the call itself yields
    // the new array to compare.
    bool pvpCardsDropped() const { return HomeRosters::getInstance()->getPvpGroupCards() != heldPvpCards; }

    std::optional<RecordingServices> fake;
    CCArray* heldPvpCards = nullptr;
};

TEST_F(GroupSavesTest, AnUnchangedGroupSendsNothingAndEndsAtOnce) {
    auto* editor = new Editor();
    // A copy with the same cards counts as unchanged: the contents are compared, not the arrays.
    home->saveGroup(group, CCArray::createWithArray(group->getCards()), editor,
                    callfunc_selector(Editor::onSaved), 0);
    // The callback has already come when the call returns, before any frame has run. The loading
    // overlay is hidden here too, though nothing was sent.
    EXPECT_EQ(1, Editor::s_saved);
    EXPECT_EQ(1, fake->count("hideLoading"));
    editor->release();
    frames(2);
    EXPECT_EQ(0u, peer.requests().size());
}

TEST_F(GroupSavesTest, AMovedCardIsSentInTheNewOrderAndTakesItsRowOnSuccess) {
    auto* editor = new Editor();
    CCArray* newCards = moved(3, 7);
    home->saveGroup(group, newCards, editor, callfunc_selector(Editor::onSaved), 0);
    waitForRequests(1);
    Json::Value request = peer.requests()[0];
    EXPECT_EQ("group", request["module"].asString());
    EXPECT_EQ("set", request["action"].asString());
    EXPECT_EQ((std::vector<std::string>{"level", "cards", "fight_score", "commander"}), saveKeys(request));
    EXPECT_EQ("1", GameServerPeer::param(request, "level"));
    // Card 4 went from slot 3 to slot 7, and the empty places are sent as 0 so that every card
    // keeps its slot.
    EXPECT_EQ("1,2,3,0,5,0,0,4,0,0", GameServerPeer::param(request, "cards"));
    EXPECT_EQ(std::to_string(Group::getFightScoreOf(newCards)), GameServerPeer::param(request, "fight_score"));
    EXPECT_EQ("1", GameServerPeer::param(request, "commander"));
    EXPECT_EQ(1, card(4)->getRow()) << "nothing changes before the reply";
    waitUntil([] { return Editor::s_saved == 1; });
    // Slot 7 lies in the second row, which is slots 5 to 9.
    EXPECT_EQ(2, card(4)->getRow());
    EXPECT_EQ(1, card(4)->getGroupId());
    EXPECT_EQ(card(4), group->getCards()->objectAtIndex(7));
    EXPECT_EQ(1, fake->count("showLoading"));
    EXPECT_EQ(1, fake->count("hideLoading"));
    editor->release();
}

TEST_F(GroupSavesTest, ACardTakenOutLeavesTheGroupOnlyAfterASuccess) {
    peer.override(R"({"module":"group","action":"set","reply":{"optcode":"false","errcode":"20013"}})");
    CCArray* newCards = CCArray::createWithArray(group->getCards());
    newCards->retain();  // the editor's working list outlives the frames
    newCards->replaceObjectAtIndex(0, card(6));
    auto* editor = new Editor();
    home->saveGroup(group, newCards, editor, callfunc_selector(Editor::onSaved), 0);
    // The callback marks the end of the save, not its success: it also comes after a refusal.
    waitUntil([] { return Editor::s_saved == 1; });
    EXPECT_EQ(1, card(1)->getGroupId()) << "a refused save changes no card";
    EXPECT_EQ(card(1), group->getCards()->objectAtIndex(0));

    peer.dropOverride("group", "set");
    // The refused save left the group as it was, so the same list still differs from it and is
    // sent again.
    home->saveGroup(group, newCards, editor, callfunc_selector(Editor::onSaved), 0);
    waitUntil([] { return Editor::s_saved == 2; });
    EXPECT_EQ(0, card(1)->getGroupId());
    // Row 0 marks a card that stands in no group.
    EXPECT_EQ(0, card(1)->getRow());
    EXPECT_EQ(1, card(6)->getGroupId());
    EXPECT_EQ(1, card(6)->getRow());
    newCards->release();
    editor->release();
}

// The editor's screen leaves the stage before the reply; an action still holds it, so only
// its leaving tells that it is gone.
TEST_F(GroupSavesTest, AReplyAfterTheEditorsScreenHasGoneCallsNobody) {
    auto* screen = new ScreenEditor();
    CCScene* stage = CCScene::create();
    CCDirector::sharedDirector()->pushScene(stage);
    // The pushed scene has to be running before the screen is added, as only then does the screen
    // enter the stage.
    frames(2);
    stage->addChild(screen);
    ASSERT_TRUE(screen->isRunning());
    home->saveGroup(group, moved(0, 9), screen, callfunc_selector(ScreenEditor::onSaved), 0);
    // The retained array stands in for the action and keeps the screen alive after it has left its
    // parent. A check on the screen's lifetime alone would thus still find it.
    CCArray* otherOwner = CCArray::create(screen, nullptr);
    otherOwner->retain();
    screen->removeFromParent();
    screen->release();
    // Card 1 was sent to slot 9, so row 2 shows that the reply was applied although nobody was
    // called.
    waitUntil([this] { return card(1)->getRow() == 2; });
    EXPECT_EQ(0, ScreenEditor::s_saved);
    EXPECT_EQ(1, fake->count("hideLoading"));
    otherOwner->release();
    // The array was the last owner, so the destructor can have run only if the save holds no
    // reference to the screen.
    EXPECT_EQ(1, ScreenEditor::s_gone) << "the save let go of its target";
    CCDirector::sharedDirector()->popScene();
    frames(2);

    // One still on the stage hears of the end.
    auto* shown = new ScreenEditor();
    stage = CCScene::create();
    CCDirector::sharedDirector()->pushScene(stage);
    frames(2);
    stage->addChild(shown);
    shown->release();
    // The group now has card 1 in slot 9, and this swap brings it back to slot 0, which makes it a
    // real change that is sent.
    home->saveGroup(group, moved(9, 0), shown, callfunc_selector(ScreenEditor::onSaved), 0);
    waitUntil([] { return ScreenEditor::s_saved == 1; });
    EXPECT_EQ(1, card(1)->getRow());
    CCDirector::sharedDirector()->popScene();
    frames(2);
}

TEST_F(GroupSavesTest, ThePvpTeamSendsTheNewOrderThenTheRestOfItsList) {
    // The player's list is longer than the team and names hero 101 twice. Only its first three
    // places belong to the three cards saved below.
    CGamePlayerInfoManager::getInstance()->setPvpGroup(heroIds({"103", "101", "102", "109", "101"}));
    CCArray* team = CCArray::create();
    for (int cardId : {1, 2, 3}) team->addObject(card(cardId));
    auto* pvp = new Group(team);

    holdPvpCards();
    // Unchanged is judged against the group's own cards, 1, 2, 3, and not against the player's
    // list, which starts with 103. The roster cards are dropped even so.
    home->saveGroup(pvp, CCArray::createWithArray(team), nullptr, nullptr, 10);
    EXPECT_TRUE(pvpCardsDropped());
    frames(2);
    EXPECT_EQ(0u, peer.requests().size()) << "the same order sends nothing";

    CCArray* order = CCArray::create();
    // Cards 3, 1, 2 give 103,101,102 for the first three places. The rest, 109 and 101, follows
    // untouched, without removing the repeated hero.
    for (int cardId : {3, 1, 2}) order->addObject(card(cardId));
    holdPvpCards();
    home->saveGroup(pvp, order, nullptr, nullptr, 10);
    EXPECT_TRUE(pvpCardsDropped()) << "the new order drops the cards at once";
    // Held again, because the cards are dropped a second time when the reply comes.
    holdPvpCards();
    waitForRequests(1);
    Json::Value request = peer.requests()[0];
    EXPECT_EQ("pvp", request["module"].asString());
    EXPECT_EQ("setgroups", request["action"].asString());
    EXPECT_EQ((std::vector<std::string>{"cards"}), saveKeys(request));
    EXPECT_EQ("103,101,102,109,101", GameServerPeer::param(request, "cards"));
    ASSERT_NE(nullptr, pvpIds());
    // No frame has run since the save, so the player state took the new order before any reply.
    ASSERT_EQ(5u, pvpIds()->count());
    EXPECT_STREQ("103", static_cast<CCString*>(pvpIds()->objectAtIndex(0))->getCString());
    EXPECT_STREQ("101", static_cast<CCString*>(pvpIds()->objectAtIndex(4))->getCString());
    waitUntil([this] { return pvpCardsDropped(); });
    EXPECT_EQ(0, fake->count("showErrorCode"));
    EXPECT_EQ(0, fake->count("showLoading") + fake->count("hideLoading"))
        << "the PvP save leaves the overlay alone";
    pvp->release();
}

TEST_F(GroupSavesTest, ARefusedPvpOrderIsReportedAndPutBack) {
    peer.override(R"({"module":"pvp","action":"setgroups","reply":{"optcode":"false","errcode":"90001"}})");
    CCArray* before = heroIds({"101", "102"});
    CGamePlayerInfoManager::getInstance()->setPvpGroup(before);
    CCArray* team = CCArray::create();
    for (int cardId : {1, 2}) team->addObject(card(cardId));
    auto* pvp = new Group(team);
    CCArray* order = CCArray::create();
    for (int cardId : {2, 1}) order->addObject(card(cardId));
    home->saveGroup(pvp, order, nullptr, nullptr, 10);
    // The new order is in place before the refusal arrives, which is why there must be something
    // to put back.
    EXPECT_NE(before, pvpIds());
    waitUntil([this] { return fake->count("showErrorCode") > 0; });
    EXPECT_EQ(1, fake->count("showErrorCode"));
    EXPECT_TRUE(fake->saw("showErrorCode:90001"));
    // The very same array object returns, not a copy with equal contents.
    EXPECT_EQ(before, pvpIds()) << "the player keeps the order the server kept";
    pvp->release();
}

}  // namespace
