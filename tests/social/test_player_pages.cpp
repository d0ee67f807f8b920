// The player info page (its cards, its buttons by mode and their requests, the friend battle),
// the ranking screen, and the head chooser's unlock rules, tabs, marking, buying and confirming.
#include "FriendsPeerTest.h"
#include "home/EquipCard.h"
#include "home/HomeCard.h"
#include "social/CGameFriendInforLayer.h"
#include "social/CGameRankListLayer.h"
#include "social/CGameRankTableList.h"
#include "social/CGameUserHeadLayer.h"
#include "ui/CGameChannelRoomTableView.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Each fixture builds on socialtest::FriendsPeerTest and drives the real layers against a peer
// that answers game requests. A typical test sets a reply with answer or fail, calls the handler a
// touch would reach, waits with replied, then checks the layer, the recorded requests and what the
// player's services were told. The layers take their data from the shared CGameFriendDataManger or
// the player, so a helper fills these before it makes the layer. Because replies also write back
// to that shared state, the tests check it as well as the widgets. A layer that removes itself is
// retained first, so that it can still be asked for its parent.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

class PlayerPagesTest : public socialtest::FriendsPeerTest {
protected:
    // The page takes only a mode, so the record has to be in the manager before create runs. The
    // root owns the page once it is added; a failed create comes back as null.
    CGameFriendInforLayer* openInfo(const std::string& record, int mode = CGameFriendInforLayer::kFriendMode) {
        CGameFriendDataManger::getInstance()->setFriendInfo(dict(record));
        CGameFriendInforLayer* page = CGameFriendInforLayer::create(mode);
        if (page) root->addChild(page);
        frames(1);
        return page;
    }
    // The extra text goes in just before the closing brace, so it must start with a comma. It may
    // repeat a key already in the record: the later value is the one the page sees, which is how a
    // test turns is_can_pk to false.
    static std::string record(const std::string& extra = "") {
        return R"({"role_id":"55","user_name":"Bo","rankScore":"0","is_can_send_energy":"true",)"
               R"("is_can_get_energy":"false","is_can_pk":"true","fight_card_list":[)"
               R"({"id":"901","card_id":"11","card_level":"5","skill_level":"2","equip":{"1":"12","2":"0"}},)"
               R"({"id":"902","card_id":"12","card_level":"7","skill_level":"1"},)"
               R"({"id":"903","card_id":"13","card_level":"9","skill_level":"1"}])" +
               extra + "}";
    }
};

TEST_F(PlayerPagesTest, TheTeamFillsTenCardsAndTwoPagesOfFive) {
    CGameFriendInforLayer* page = openInfo(record());
    ASSERT_NE(nullptr, page);
    // The record names three fighters, yet the page holds ten cards: the seven spare places are
    // real cards with id 0, not null entries, so cardAt can be read for each index below ten.
    ASSERT_EQ(10u, page->getCards()->count());
    EXPECT_EQ(901, page->cardAt(0)->getCardId());
    EXPECT_EQ(11, page->cardAt(0)->getHeroId());
    EXPECT_EQ(903, page->cardAt(2)->getCardId());
    for (unsigned i = 3; i < 10; ++i) EXPECT_EQ(0, page->cardAt(i)->getCardId()) << i;
    CCArray* equipment = page->cardAt(0)->getEquipment();
    ASSERT_NE(nullptr, equipment);
    // The first fighter's equip has two entries, "1":"12" and "2":"0"; the zero one is dropped,
    // which leaves a single piece.
    ASSERT_EQ(1u, equipment->count()) << "slot 0 holds nothing";
    EXPECT_EQ(-1, static_cast<EquipCard*>(equipment->objectAtIndex(0))->getCardId());
    // The second fighter has no equip key at all, and either a null or an empty array is accepted
    // for that.
    CCArray* none = page->cardAt(1)->getEquipment();
    EXPECT_TRUE(!none || none->count() == 0);

    NewTableView* table = page->getCardTable();
    // Counts the cells among the first five that carry a child tagged 100. It reads the table
    // afresh on each call, so it can be used again after a page turn, and it skips an index for
    // which the table has no cell.
    auto cardsShown = [&] {
        int n = 0;
        for (unsigned i = 0; i < 5; ++i)
            if (CCTableViewCell* cell = table->cellAtIndex(i)) n += cell->getChildByTag(100) != nullptr;
        return n;
    };
    EXPECT_EQ(3, cardsShown());
    // The second page covers cards 5 to 9, all of them empty here, so no cell has a picture.
    // getCardPage then reads 2, so the number it gives is not the argument of onCardPage.
    page->onCardPage(1);
    EXPECT_EQ(2, page->getCardPage());
    EXPECT_EQ(0, cardsShown());
    page->onCardPage(0);
    EXPECT_EQ(3, cardsShown());
}

TEST_F(PlayerPagesTest, FriendModeButtonsFollowTheRecordsFlags) {
    // The repeated is_can_pk overrides the record's "true", while the other flags keep their
    // values. Only the battle button should change.
    CGameFriendInforLayer* page = openInfo(record(R"(,"is_can_pk":"false")"));
    ASSERT_NE(nullptr, page->getButton(CGameFriendInforLayer::kDelete));
    EXPECT_TRUE(page->getButton(CGameFriendInforLayer::kDelete)->isEnabled());
    EXPECT_TRUE(page->getButton(CGameFriendInforLayer::kSendEnergy)->isEnabled());
    CGameNormalButton* battle = page->getButton(CGameFriendInforLayer::kBattle);
    EXPECT_FALSE(battle->isEnabled());
    // A button that does not belong to the mode is missing, so getButton gives null; one that the
    // flags forbid exists but is disabled. Callers have to tell the two apart.
    EXPECT_EQ(nullptr, page->getButton(CGameFriendInforLayer::kKick));
    // The black art marks a disabled button.
    EXPECT_NE(nullptr, battle->getNormalSprite());
}

TEST_F(PlayerPagesTest, SendingEnergyOnceDisablesTheButton) {
    CGameFriendInforLayer* page = openInfo(record());
    answer("friend", "SendSprit", "{}");
    page->onButton(page->getButton(CGameFriendInforLayer::kSendEnergy));
    ASSERT_TRUE(replied("friend/SendSprit"));
    // The request names its target by the record's role_id, 55.
    EXPECT_EQ("55", nettest::GameServerPeer::param(peer.requests()[0], "mubiao_id"));
    EXPECT_FALSE(page->canSendEnergy());
    EXPECT_FALSE(page->getButton(CGameFriendInforLayer::kSendEnergy)->isEnabled());
    EXPECT_EQ(std::vector<std::string>{"Social.Dialog.title.2"}, player.boxes);
    // The flag is cleared in the manager's record as well as on the page, so the two stay in
    // agreement.
    EXPECT_FALSE(social::flag(CGameFriendDataManger::getInstance()->getFriendInfo(), "is_can_send_energy"));
    // Calling onButton directly goes past the touch handling, so the handler itself has to refuse
    // a disabled button. The three frames give a wrongly sent request time to show up in the
    // count.
    page->onButton(page->getButton(CGameFriendInforLayer::kSendEnergy));
    frames(3);
    EXPECT_EQ(1, count("friend/SendSprit")) << "a disabled button sends nothing";
}

TEST_F(PlayerPagesTest, AFriendBattleStartsWithBothSides) {
    CGameFriendInforLayer* page = openInfo(record());
    answer("friend", "pvp", "{}");
    page->onButton(page->getButton(CGameFriendInforLayer::kBattle));
    ASSERT_TRUE(replied("friend/pvp"));
    ASSERT_EQ(1, player.battles);
    // The battle gets one dictionary for each side: "local" is the player and "remote" is built
    // from the page's record, whose user_name is Bo.
    EXPECT_STREQ("me", static_cast<CCDictionary*>(player.lastBattle->objectForKey("local"))->valueForKey("name")->getCString());
    EXPECT_STREQ("Bo", static_cast<CCDictionary*>(player.lastBattle->objectForKey("remote"))->valueForKey("name")->getCString());
    // A started battle uses up the chance, on the button and in the shared record alike.
    EXPECT_FALSE(page->getButton(CGameFriendInforLayer::kBattle)->isEnabled());
    EXPECT_FALSE(social::flag(CGameFriendDataManger::getInstance()->getFriendInfo(), "is_can_pk"));
}

TEST_F(PlayerPagesTest, DeletingAsksFirstAndClosesThePage) {
    CGameFriendInforLayer* page = openInfo(record());
    page->onButton(page->getButton(CGameFriendInforLayer::kDelete));
    ASSERT_NE(nullptr, page->getConfirmBox());
    // The pending action is what onConfirm later carries out; until then nothing has been sent.
    EXPECT_EQ(CGameFriendInforLayer::kDeleteAction, page->getPendingAction());
    EXPECT_EQ(0, count("friend/DelFriend"));
    answer("friend", "DelFriend", "{}");
    // The reply takes the page off its parent, which may hold the last reference. Without this
    // retain the getParent check below could read a destroyed object.
    page->retain();
    page->onConfirm(nullptr);
    ASSERT_TRUE(replied("friend/DelFriend"));
    EXPECT_EQ(21, me()->getVipData().getFriendLimit());
    EXPECT_EQ(nullptr, page->getParent());
    // The record goes with the page, so the deleted friend is no longer held by the manager.
    EXPECT_EQ(nullptr, CGameFriendDataManger::getInstance()->getFriendInfo());
    page->release();
}

TEST_F(PlayerPagesTest, AFailedRequestLeavesTheButtons) {
    CGameFriendInforLayer* page = openInfo(record());
    fail("friend", "SendSprit", 30009);
    page->onButton(page->getButton(CGameFriendInforLayer::kSendEnergy));
    ASSERT_TRUE(replied("friend/SendSprit"));
    EXPECT_EQ(std::vector<int>{30009}, errors);
    // An error is reported but the button stays enabled, so the player can try again; only a
    // successful reply uses up the chance.
    EXPECT_TRUE(page->getButton(CGameFriendInforLayer::kSendEnergy)->isEnabled());
}

TEST_F(PlayerPagesTest, MemberModeOffersARequestOrABattleAndTheLeadersActions) {
    // IsFriend chooses between the two buttons: "false" gives a friend request in place of the
    // battle. With send_Friend already "true", that request button is shown but disabled.
    CGameFriendInforLayer* stranger = openInfo(record(R"(,"IsFriend":"false","send_Friend":"true")"),
                                               CGameFriendInforLayer::kMemberMode);
    ASSERT_NE(nullptr, stranger->getButton(CGameFriendInforLayer::kFriendRequest));
    EXPECT_FALSE(stranger->getButton(CGameFriendInforLayer::kFriendRequest)->isEnabled());
    EXPECT_EQ(nullptr, stranger->getButton(CGameFriendInforLayer::kBattle));
    EXPECT_EQ(nullptr, stranger->getButton(CGameFriendInforLayer::kKick));
    EXPECT_EQ(nullptr, stranger->getButton(CGameFriendInforLayer::kAppoint));
    stranger->removeFromParent();

    // The leader's flag is set before the page opens. The page above, opened without it, had
    // neither the kick nor the appoint button.
    me()->setCorpsLeader(true);
    // The corps record starts with leader 7 so that the change to 55 after the appointment can be
    // seen.
    CGameFriendDataManger::getInstance()->setCorpsInfo(dict(R"({"CorpsInfo":{"LeaderID":"7"}})"));
    CGameFriendInforLayer* member = openInfo(record(R"(,"IsFriend":"true")"), CGameFriendInforLayer::kMemberMode);
    EXPECT_TRUE(member->getButton(CGameFriendInforLayer::kBattle)->isEnabled());
    ASSERT_NE(nullptr, member->getButton(CGameFriendInforLayer::kAppoint));
    member->onButton(member->getButton(CGameFriendInforLayer::kAppoint));
    // The answer can be set after the press, because the request leaves only when the question is
    // confirmed.
    answer("corps", "appoint", "{}");
    member->onConfirm(nullptr);
    ASSERT_TRUE(replied("corps/appoint"));
    // Appointing another member hands the leadership over: the player's own flag falls, both
    // leader buttons leave the open page, and the cached corps record names the new leader.
    EXPECT_FALSE(me()->isCorpsLeader());
    EXPECT_EQ(nullptr, member->getButton(CGameFriendInforLayer::kAppoint));
    EXPECT_EQ(nullptr, member->getButton(CGameFriendInforLayer::kKick));
    CCDictionary* corps = static_cast<CCDictionary*>(CGameFriendDataManger::getInstance()->getCorpsInfo()->objectForKey("CorpsInfo"));
    EXPECT_STREQ("55", corps->valueForKey("LeaderID")->getCString());
}

TEST_F(PlayerPagesTest, AKickTellsTheCorpsPageAndABackWithoutOneAsksForTheCorps) {
    struct CorpsPage : CCObject {
        std::vector<CCObject*> kicked;
        void onKicked(CCObject* page) { kicked.push_back(page); }
    };
    CorpsPage* corps = new CorpsPage();
    me()->setCorpsLeader(true);
    CGameFriendInforLayer* member = openInfo(record(R"(,"IsFriend":"true")"), CGameFriendInforLayer::kMemberMode);
    member->setKickCallback(corps, callfuncO_selector(CorpsPage::onKicked));
    member->retain();
    member->onButton(member->getButton(CGameFriendInforLayer::kKick));
    EXPECT_EQ(CGameFriendInforLayer::kKickAction, member->getPendingAction());
    answer("corps", "kick", "{}");
    member->onConfirm(nullptr);
    ASSERT_TRUE(replied("corps/kick"));
    EXPECT_EQ("55", nettest::GameServerPeer::param(peer.requests()[0], "FriendID"));
    EXPECT_EQ(std::vector<CCObject*>{member}, corps->kicked);
    // Without a corps page the kick closes as the back button does: once the corps is read again.
    ASSERT_TRUE(replied("corps/index"));
    EXPECT_EQ(nullptr, member->getParent());
    member->release();
    corps->release();

    // Starts the peer afresh, so that the corps/index awaited below belongs to the back button and
    // not to the kick above.
    peer.reset();
    CGameFriendInforLayer* other = openInfo(record(), CGameFriendInforLayer::kMemberMode);
    other->retain();
    other->onBack(nullptr);
    EXPECT_EQ(root, other->getParent()) << "it waits for the corps";
    ASSERT_TRUE(replied("corps/index"));
    EXPECT_EQ(nullptr, other->getParent());
    other->release();
}

class RankingsTest : public socialtest::FriendsPeerTest {
protected:
    // The rank goes in as a quoted string, and rows must already be a JSON array.
    static std::string board(int rank, const std::string& rows) {
        return R"({"rank":")" + std::to_string(rank) + R"(","list":)" + rows + "}";
    }
    // The five boards are listed in the order of the screen's indices: friends 0, fight 1, rank 2,
    // pvp 3, corps 4. Their ranks are 2, 0, 0, 9 and 0, which covers a placed and an unplaced
    // player, and the first two boards share the same two rows.
    static std::string rankData() {
        const std::string rows = R"([{"id":"3","name":"Al","exp":"1000","fight_score":"900"},)"
                                 R"({"id":"7","name":"Me","exp":"300","fight_score":"800"}])";
        return R"({"friend_rank":)" + board(2, rows) + R"(,"fight_rank":)" + board(0, rows) +
               R"(,"rank_rank":)" + board(0, "[]") + R"(,"pvp_rank":)" + board(9, "[]") +
               R"(,"corps_rank":)" + board(0, "[]") + "}";
    }
};

TEST_F(RankingsTest, BoardsShowTheOwnPositionAndTheOwnRowInGold) {
    answer("rank", "list", rankData());
    Services::overlays().showLoading();
    CGameFriendDataManger::getInstance()->openRankScene();
    ASSERT_TRUE(replied("rank/list"));
    ASSERT_EQ(1u, pushed.size());
    auto* screen = dynamic_cast<CGameRankListLayer*>(pushed[0]->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, screen);
    frames(1);
    EXPECT_STREQ("Rank.title.8 2", screen->getPositionLabel(0)->getString());
    // Rank 0 means no place, and the text for it depends on the board: the fight board and the
    // corps board both have 0 but show different captions.
    EXPECT_STREQ("Rank.score.zero", screen->getPositionLabel(1)->getString());
    EXPECT_STREQ("Rank.title.8 9", screen->getPositionLabel(3)->getString());
    EXPECT_STREQ("Rank.title.7", screen->getPositionLabel(4)->getString());
    EXPECT_EQ(std::vector<int>{17}, player.infoFrames);

    CGameRankTableList* friends = screen->getBoard(0);
    ASSERT_EQ(2u, friends->numberOfCellsInTableView(friends->getTable()));
    auto* first = dynamic_cast<CGameRankTableListCell*>(friends->getTable()->cellAtIndex(0));
    auto* own = dynamic_cast<CGameRankTableListCell*>(friends->getTable()->cellAtIndex(1));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, own);
    EXPECT_STREQ("Al", first->getNameLabel()->getString());
    // The row carries no level, so the 6 is worked out from its exp of 1000.
    EXPECT_STREQ("6", first->getLevelLabel()->getString());
    EXPECT_STREQ("900", first->getScoreLabel()->getString());
    // The place comes from the order of the rows, counted from one; the row itself holds no place.
    EXPECT_STREQ("1.", first->getPositionLabel()->getString());
    EXPECT_TRUE(ccc3BEqual(ccWHITE, first->getNameLabel()->getColor()));
    EXPECT_TRUE(ccc3BEqual(social::kGold, own->getNameLabel()->getColor()));
    EXPECT_EQ(0u, screen->getBoard(2)->numberOfCellsInTableView(screen->getBoard(2)->getTable()));

    screen->onClose(nullptr);
    EXPECT_EQ(std::vector<float>{0.5f}, player.pops);
    // The cached data goes only when the screen itself ends, so whatever may still hold the screen
    // is dropped first, and two frames let delayed releases happen.
    root->removeAllChildren();
    pushed.clear();
    frames(2);
    EXPECT_EQ(nullptr, CGameFriendDataManger::getInstance()->getRankData()) << "the screen's end clears the cache";
    // With the cache gone, opening the rankings must ask the server again and push one new scene.
    peer.reset();
    answer("rank", "list", rankData());
    CGameFriendDataManger::getInstance()->openRankScene();
    ASSERT_TRUE(replied("rank/list"));
    EXPECT_EQ(1u, pushed.size());
}

TEST_F(RankingsTest, AFailedListKeepsTheEarlierData) {
    CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
    data->setRankData(dict(rankData()));
    CCDictionary* earlier = data->getRankData();
    fail("rank", "list", 500);
    data->openRankScene();
    ASSERT_TRUE(replied("rank/list"));
    // Compares pointers: the very same dictionary must still be there, not an equal copy. Note
    // that openRankScene sends its request even when data is already held.
    EXPECT_EQ(earlier, data->getRankData());
    EXPECT_TRUE(pushed.empty());
    EXPECT_EQ(std::vector<int>{500}, errors);
}

TEST_F(RankingsTest, OverTheHubTheScreenTakesItselfAway) {
    // The data is put in by hand and the screen added to root, so it is a plain child of the
    // running scene. Closing must then remove the layer; popping would take the scene under it
    // away.
    CGameFriendDataManger::getInstance()->setRankData(dict(rankData()));
    CGameRankListLayer* screen = CGameRankListLayer::create();
    root->addChild(screen);
    frames(1);
    screen->onClose(nullptr);
    EXPECT_TRUE(player.pops.empty()) << "the hub itself stays";
    frames(1);
    EXPECT_EQ(nullptr, CGameFriendDataManger::getInstance()->getRankData());
}

class HeadChooserTest : public socialtest::FriendsPeerTest {
protected:
    // The owned heads are a JSON array of id strings, handed over before the chooser is added to
    // the scene.
    CGameUserHeadLayer* open(const std::string& owned = "[]") {
        CGameUserHeadLayer* chooser = CGameUserHeadLayer::create();
        chooser->setHeadList(array(owned));
        root->addChild(chooser);
        frames(2);
        return chooser;
    }
    // The first field of a head's row is its id.
    static std::vector<int> headIds(CCArray* rows) {
        std::vector<int> ids;
        for (unsigned i = 0; i < rows->count(); ++i)
            ids.push_back(static_cast<CCString*>(static_cast<CCArray*>(rows->objectAtIndex(i))->objectAtIndex(0))->intValue());
        return ids;
    }
    // Searches only the heads now on show, so it gives null for a head on another tab. A pointer
    // from here should be looked up again after the table changes.
    static CGameUserHeadList* head(CGameUserHeadLayer* chooser, int headId) {
        for (CGameUserHeadList* h : chooser->visibleHeads())
            if (h->getHeadId() == headId) return h;
        return nullptr;
    }
};

TEST_F(HeadChooserTest, UnlockRulesByType) {
    CCArray* owned = array(R"(["11"])");
    HeadUnlockState state;
    state.level = 10;
    state.vipLevel = 2;
    state.owned = owned;
    // Each type reads info in its own way. For type 1 it is a level: 10 passes at level 10 and 11
    // does not. For type 2 it is a VIP level: 2 passes, 5 does not. Type 3 ignores info and looks
    // in the owned list: head 11 opens although its 300 is more than head 12's 100. For type 4 it
    // is the worst arena place allowed: 7 is within 10, 11 is not, and 0 means no place. Type 5
    // does likewise with the pvp place, and the unknown type 9 is open.
    struct Case {
        int headId, type, info, arena, pvp;
        bool unlocked;
    } cases[] = {
        {1, 1, 10, 0, 0, true},  {2, 1, 11, 0, 0, false}, {13, 2, 2, 0, 0, true},  {14, 2, 5, 0, 0, false},
        {11, 3, 300, 0, 0, true}, {12, 3, 100, 0, 0, false}, {21, 4, 10, 7, 0, true}, {21, 4, 10, 0, 0, false},
        {21, 4, 10, 11, 0, false}, {31, 5, 1, 0, 1, true}, {31, 5, 1, 0, 0, false}, {40, 9, 99, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Only the two places vary by case; level, VIP level and owned heads stay as set above.
        state.arenaRank = c.arena;
        state.pvpRank = c.pvp;
        EXPECT_EQ(c.unlocked, isHeadUnlocked(c.headId, c.type, c.info, state))
            << "head " << c.headId << " type " << c.type << " arena " << c.arena;
    }
}

TEST_F(HeadChooserTest, TabsOrderTheirHeadsByNumber) {
    // The order follows a number in the rows, not the id, as head 2 comes after 4. The extra
    // parentheses keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<int>{1, 3, 4, 2, 5, 6, 7}), headIds(CGameUserHeadLayer::rowsForTab(1)));
    EXPECT_EQ((std::vector<int>{12, 11, 14, 13}), headIds(CGameUserHeadLayer::rowsForTab(2))) << "bought heads first";
    EXPECT_EQ((std::vector<int>{21, 22}), headIds(CGameUserHeadLayer::rowsForTab(3)));
    EXPECT_EQ((std::vector<int>{32, 31}), headIds(CGameUserHeadLayer::rowsForTab(4)));
}

TEST_F(HeadChooserTest, SevenHeadsFillThreeColumnsAndTheCurrentOneIsMarked) {
    CGameUserHeadLayer* chooser = open();
    EXPECT_EQ(1, chooser->getCurrentTab());
    // A table cell is a column of up to three heads, so seven heads make 3 + 3 + 1 and the last
    // column holds a single one.
    ASSERT_EQ(3u, chooser->numberOfCellsInTableView(chooser->getTable()));
    auto* last = dynamic_cast<CGameUserHeadListCell*>(chooser->getTable()->cellAtIndex(2));
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(1u, last->getHeads().size());
    EXPECT_EQ(1, chooser->getSelectedHeadId());
    EXPECT_EQ(1, chooser->getSelectedType()) << "the marked head gives its type";
    EXPECT_TRUE(head(chooser, 1)->isSelected());
    EXPECT_TRUE(head(chooser, 6)->isLocked()) << "level 30 for a level 20 player";
    EXPECT_FALSE(head(chooser, 5)->isLocked());

    chooser->onHeadPressed(head(chooser, 5));
    EXPECT_EQ(5, chooser->getSelectedHeadId());
    EXPECT_FALSE(head(chooser, 1)->isSelected());
    EXPECT_TRUE(head(chooser, 5)->isSelected());
    // Pressing a head above the player's level opens a message and must leave the mark on head 5.
    chooser->onHeadPressed(head(chooser, 6));
    EXPECT_EQ(5, chooser->getSelectedHeadId()) << "a locked head explains itself";
    EXPECT_EQ(std::vector<std::string>{"Account.error.dilog.des.1"}, player.boxes);
}

TEST_F(HeadChooserTest, TheColumnsStayCentredOnceTheOwnedHeadsArrive) {
    CGameUserHeadLayer* chooser = open(R"(["11"])");
    NewTableView* table = chooser->getTable();
    const float contentWidth = table->getContainer()->getContentSize().width;
    // Centring has a meaning only while the columns are narrower than the view. With a view of 600
    // and columns of 400, the offset would be (600 - 400) / 2 = 100.
    ASSERT_LT(contentWidth, table->getViewSize().width);
    EXPECT_FLOAT_EQ((table->getViewSize().width - contentWidth) / 2, table->getContentOffset().x);
}

TEST_F(HeadChooserTest, ConfirmingTheCurrentHeadClosesWithoutARequest) {
    CGameUserHeadLayer* chooser = open();
    chooser->retain();
    chooser->onConfirm(nullptr);
    // The frame takes some time to close, and the chooser leaves its parent only at the end of
    // that.
    frames(40);
    EXPECT_EQ(0, count("userhead/setUserHead"));
    EXPECT_EQ(nullptr, chooser->getParent()) << "the chooser goes with its frame";
    chooser->release();
}

TEST_F(HeadChooserTest, ConfirmingAnotherHeadSetsIt) {
    CGameUserHeadLayer* chooser = open();
    chooser->onHeadPressed(head(chooser, 3));
    answer("userhead", "setUserHead", "{}");
    chooser->onConfirm(nullptr);
    ASSERT_TRUE(replied("userhead/setUserHead"));
    EXPECT_EQ("3", nettest::GameServerPeer::param(peer.requests()[0], "headId"));
    // The type sent comes from the marked head: head 3 is of type 1.
    EXPECT_EQ("1", nettest::GameServerPeer::param(peer.requests()[0], "type"));
    EXPECT_EQ(3, me()->getHeadId());
}

TEST_F(HeadChooserTest, BuyingAHeadMarksItSetsItAndSpendsTheGems) {
    CGameUserHeadLayer* chooser = open(R"(["11"])");
    // The tab buttons count from 0 and the tabs from 1, so index 1 opens tab 2. The frames let the
    // switch finish before heads are looked up.
    chooser->getFrame()->onTabButton(chooser->getFrame()->getTabButtons()->objectAtIndex(1));
    frames(40);
    ASSERT_EQ(2, chooser->getCurrentTab());
    CGameUserHeadList* bought = head(chooser, 11);
    CGameUserHeadList* onSale = head(chooser, 12);
    ASSERT_NE(nullptr, onSale);
    EXPECT_FALSE(bought->isLocked());
    EXPECT_TRUE(onSale->isLocked());
    EXPECT_STREQ("100", onSale->getLockedLabel()->getString());
    // A head on sale is not marked when pressed; it opens the purchase box, and the request waits
    // for the box's OK.
    chooser->onHeadPressed(onSale);
    ASSERT_NE(nullptr, chooser->getPurchaseBox());
    answer("userhead", "buyHead", "{}");
    chooser->onBoxOk(nullptr);
    ASSERT_TRUE(replied("userhead/buyHead"));
    EXPECT_EQ("12", nettest::GameServerPeer::param(peer.requests()[0], "headId"));
    // The price on the label, 100, is taken from the player's 500.
    EXPECT_EQ(400, me()->getCash());
    EXPECT_EQ(12, me()->getHeadId());
    EXPECT_EQ(12, chooser->getSelectedHeadId());
    // Looked up again instead of using onSale, since the purchase may have rebuilt the table's
    // cells.
    CGameUserHeadList* nowOwned = head(chooser, 12);
    EXPECT_FALSE(nowOwned->isLocked());
    EXPECT_TRUE(nowOwned->isSelected());
    // The bought id joins the owned list, which held only head 11, and that is what unlocks the
    // head by the type 3 rule.
    EXPECT_EQ(2u, static_cast<CCArray*>(chooser->getHeadList())->count());
    chooser->onConfirm(nullptr);
    frames(3);
    EXPECT_EQ(0, count("userhead/setUserHead")) << "the bought head is already the player's";
}

TEST_F(HeadChooserTest, AVipHeadLeadsToTheVipPage) {
    CGameUserHeadLayer* chooser = open();
    chooser->getFrame()->onTabButton(chooser->getFrame()->getTabButtons()->objectAtIndex(1));
    frames(40);
    chooser->onHeadPressed(head(chooser, 13));
    ASSERT_NE(nullptr, chooser->getPurchaseBox());
    // The tag tells the boxes apart: with 2, OK opens the VIP page and no purchase is sent.
    EXPECT_EQ(2, chooser->getPurchaseBox()->getTag());
    chooser->onBoxOk(nullptr);
    EXPECT_EQ(std::vector<int>{5}, player.vipShops);
    EXPECT_EQ(0, count("userhead/buyHead"));
}

}  // namespace
