// The corps screens: the name and notice measures, the unlock table and the scene's tab rules,
// the member rows, and creating, searching, applying, answering, kicking, appointing and quitting
// against the game server.
#include "CorpsPeerTest.h"
#include "social/CGameCorpsInforLayer.h"
#include "social/CGameCorpsInviteFriendLayer.h"
#include "social/CGameFriendInforLayer.h"
#include "social/CGameFriendList.h"
#include "social/CGameNewCorpsList.h"
#include "social/CGameNewFriendList.h"
#include "social/CGameSearchCorpsInfoLayer.h"
#include "social/CorpsText.h"
#include "ui/PortraitProgress.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Drives the corps screens by calling their callbacks directly, against a peer game server, with
// single replies made up or failed where a test needs it. A scene starts either from a cached
// corps record, which cacheMember() prepares before openScene(), or from the server's corps/index
// reply. Requests finish later, so a test waits with replied() before it reads the result, and
// runs frames() where an animation or a page swap has to end. The text measures at the top need
// neither scene nor server.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string kHan = "\xE4\xB8\xAD";       // three bytes
const std::string kAccent = "\xC3\xA9";        // two bytes
const std::string kEmoji = "\xF0\x9F\x98\x80";  // four bytes

// One typed name and what checkName() must report. `kept` is the part read before the check
// stopped, so it is shorter than `typed` when a space or a leading digit ends the reading.
struct NameCase {
    std::string typed;
    bool valid;
    int width;
    int spaces;
    bool digit;
    std::string kept;
};

// A one-byte character is 1 wide and a longer one 2, whatever its byte count, so eight three-byte
// characters make exactly 16 and still pass; 17 is refused. Reading stops at the first space: "ab
// c" keeps "ab" with width 2 and is refused. A digit matters only in first place.
TEST(CorpsText, NamesAreMeasuredByCharacter) {
    const NameCase cases[] = {
        {repeat("a", 16), true, 16, 0, false, repeat("a", 16)},
        {repeat("a", 17), false, 17, 0, false, repeat("a", 17)},
        {repeat(kHan, 8), true, 16, 0, false, repeat(kHan, 8)},
        {repeat(kHan, 8) + "a", false, 17, 0, false, repeat(kHan, 8) + "a"},
        {"1abc", false, 0, 0, true, ""},
        {"a1", true, 2, 0, false, "a1"},
        {"ab c", false, 2, 1, false, "ab"},
        {" ab", false, 0, 1, false, ""},
        {"", false, 0, 0, false, ""},
        // A two-byte character takes two bytes, not three: the next letter stays its own.
        {kAccent + "a", true, 3, 0, false, kAccent + "a"},
        {kEmoji + "b", true, 3, 0, false, kEmoji + "b"},
        // A character cut short by the end is read no further than the end.
        {"ab" + kHan.substr(0, 2), true, 4, 0, false, "ab" + kHan.substr(0, 2)},
    };
    for (const NameCase& c : cases) {
        const corps::NameCheck check = corps::checkName(c.typed);
        EXPECT_EQ(c.valid, check.valid()) << c.typed;
        EXPECT_EQ(c.width, check.width) << c.typed;
        EXPECT_EQ(c.spaces, check.spaces) << c.typed;
        EXPECT_EQ(c.digit, check.leadingDigit) << c.typed;
        EXPECT_EQ(c.kept, check.name) << c.typed;
    }
}

// Sixty wide characters give 120 and fit; one more gives 122. Spaces are removed rather than
// refused, and are not counted: 6 for "wemeet", 2 for the accented letter and 3 for "at8" make 11.
TEST(CorpsText, NoticesDropSpacesAndFitIn120) {
    EXPECT_TRUE(corps::filterNotice(repeat(kHan, 60)).fits());
    EXPECT_EQ(120, corps::filterNotice(repeat(kHan, 60)).width);
    EXPECT_FALSE(corps::filterNotice(repeat(kHan, 61)).fits());
    const corps::NoticeText spaced = corps::filterNotice("we  meet " + kAccent + " at 8");
    EXPECT_EQ("wemeet" + kAccent + "at8", spaced.text);
    EXPECT_EQ(11, spaced.width);
    // A lone lead byte still measures 2, but its length is 1 because the read stops at the end of
    // the string.
    EXPECT_EQ(2, corps::filterNotice(kHan.substr(0, 1)).width);
    EXPECT_EQ(1u, corps::charLength(kHan.substr(0, 1), 0));
}

// Returns the first direct child of type T, or null; it does not search deeper. The pointer is
// borrowed, so it lasts only as long as something else retains the child.
template <typename T>
T* findChild(CCNode* node) {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(node->getChildren(), o) {
        if (auto* child = dynamic_cast<T*>(o)) return child;
    }
    return nullptr;
}

// Adds the shortcuts these tests share: a ready corps record, access to single rows and cards, and
// the multi-step paths to the player page and the applications window.
class CorpsTest : public socialtest::CorpsPeerTest {
protected:
    // A cached member record: the player 7 in a corps of a limit, with members after the player.
    void cacheMember(bool leader, int limit, const std::vector<std::string>& others, const std::string& notice = "") {
        std::string members = member(7, "Me", 100);
        // Ids run on from the player's 7, so the first of `others` is member 8. Login ages start
        // at 4000 seconds and grow by 90000, which puts the second at 94000. Names and notice go
        // into the JSON unescaped and must hold no quotes or backslashes.
        for (size_t i = 0; i < others.size(); ++i) members += "," + member(int(8 + i), others[i], int(4000 + i * 90000));
        const std::string json = R"({"TeamID":"301","CorpsInfo":{"TeamID":"301","TeamName":"Iron Wolves","LeaderID":")" +
                                 std::string(leader ? "7" : "8") + R"(","Rank":"3","TeamFight":"12000","Notice":")" +
                                 notice + R"(","MaxMembers":")" + std::to_string(limit) +
                                 R"(","OnlineMembers":"2","TeamMembers":[)" + members + "]}}";
        CGameFriendDataManger::getInstance()->setCorpsInfo(dict(json));
        me()->setCorpsId(301);
    }
    static std::string member(int id, const std::string& name, int lastLogin) {
        return R"({"MemberID":")" + std::to_string(id) + R"(","MemberName":")" + name +
               R"(","HeadId":"3","TeamID":"301","Exp":"300","rankScore":"1200","LastLoginTime":")" +
               std::to_string(lastLogin) + R"("})";
    }
    // Asks the page for the cell directly, so a row can be read wherever the table is scrolled.
    // Null means the cell is of another type.
    static CGameNewCorpsList* row(CGameCorpsInforLayer* page, unsigned i) {
        return dynamic_cast<CGameNewCorpsList*>(page->tableCellAtIndex(page->getTable(), i));
    }
    // Touches a member row and waits for the player page it opens.
    CGameFriendInforLayer* openMember(CGameCorpsInforLayer* page, unsigned i) {
        // Earlier requests of the same kind are counted first, so the wait below ends only with
        // the reply to this touch. A null return means no reply came or no page opened.
        int before = count("corps/showfriend");
        page->tableCellTouched(page->getTable(), row(page, i));
        if (!replied("corps/showfriend", before + 1)) return nullptr;
        frames(10);
        return findChild<CGameFriendInforLayer>(root);
    }
    // The player page's kick or appoint, confirmed.
    void confirm(CGameFriendInforLayer* playerPage, int button, const std::string& action) {
        // The button only opens a question; the request goes out from onConfirm(), which is called
        // here in place of a touch on the box.
        playerPage->onButton(playerPage->getButton(button));
        playerPage->onConfirm(nullptr);
        replied(action);
    }
    CGameCorpsInviteFriendLayer* openApplications(CGameCorpsScene* scene, CGameCorpsInforLayer* page) {
        // The row just after the last member is the first empty slot, and touching it opens the
        // applications. It exists only for a leader whose corps has room: with one member it is
        // row 1.
        page->tableCellTouched(page->getTable(), row(page, unsigned(page->getMemberCount())));
        if (!replied("corps/MyMessage")) return nullptr;
        return findChild<CGameCorpsInviteFriendLayer>(scene);
    }
    // Cards stand in columns of three, so card 4 is the second card of column 1. A column that is
    // not full gives null for its missing cards.
    static CGameFriendList* applicantCard(CGameCorpsInviteFriendLayer* window, unsigned i) {
        auto* column = dynamic_cast<CGameNewFriendList*>(window->tableCellAtIndex(window->getTable(), i / 3));
        return column && column->getCards().size() > i % 3 ? column->getCards()[i % 3] : nullptr;
    }
    // Types a name into the creation box and returns.
    static void typeName(CGameCorpsInforLayer* page, const std::string& name) {
        // The page takes over the text in its return callback, so setting the text alone would
        // leave the pending name as it was.
        page->getEditBox()->setText(name.c_str());
        page->editBoxReturn(page->getEditBox());
    }
};

TEST_F(CorpsTest, UnlockListsKeepTableOrderAndReloadWithEveryScene) {
    // Loading twice must replace the lists instead of adding to them; otherwise the depot list
    // would hold eight entries.
    CGameCorpsScene::loadGuildUnlockInfo();
    CGameCorpsScene::loadGuildUnlockInfo();
    ASSERT_EQ(4u, CGameCorpsScene::depotUnlocks().size()) << "loaded once, not twice; lock type 3 left out";
    // The list keeps the table's order, so its first entry has index 3. Lookups must go by
    // LockIndex and not by position.
    EXPECT_EQ(3, CGameCorpsScene::depotUnlocks()[0].LockIndex);
    EXPECT_EQ(40001, CGameCorpsScene::findDepotUnlock(1)->LevelID);
    EXPECT_EQ(40004, CGameCorpsScene::findDepotUnlock(4)->LevelID);
    // The first row of an index wins.
    EXPECT_EQ(40002, CGameCorpsScene::findShopUnlock(2)->LevelID);
    // An index without a row gives null, which callers have to check before reading LevelID.
    EXPECT_EQ(nullptr, CGameCorpsScene::findShopUnlock(1));
    EXPECT_EQ(3u, CGameCorpsScene::shopUnlocks().size());
}

TEST_F(CorpsTest, FromTheMapTheShopTabOpensWithoutRecordAndTabOneAsksTheServer) {
    int shops = 0;
    // A plain layer stands in for the shop and the counter shows how often the scene asked for
    // one.
    services.corpsShop = [&shops]() -> CCLayer* {
        ++shops;
        return CCLayer::create();
    };
    CGameCorpsScene* scene = openScene(2);
    ASSERT_NE(nullptr, scene);
    // The shop tab needs no corps record, so the state stays unset and no index request goes out.
    // Until a state is known the tabs have no ground to refuse the player.
    EXPECT_EQ(CGameCorpsScene::kStateUnset, scene->getCorpsState());
    EXPECT_EQ(1, shops);
    EXPECT_EQ(scene->getShopPage(), scene->getShownPage());
    EXPECT_EQ(0, count("corps/index"));
    scene->onTabButton(scene->getTabButton(3));
    EXPECT_TRUE(corps.messages.empty()) << "state 0 refuses nothing";
    // Tab 1 is the one that fetches the record. With the state now known to be no corps, tab 2,
    // which had opened before, is refused with a message.
    scene->onTabButton(scene->getTabButton(1));
    ASSERT_TRUE(replied("corps/index"));
    EXPECT_EQ(CGameCorpsScene::kStateNoCorps, scene->getCorpsState());
    ASSERT_NE(nullptr, scene->getInfoPage());
    EXPECT_EQ(CGameCorpsInforLayer::kNoCorps, scene->getInfoPage()->getState());
    EXPECT_EQ(scene->getInfoPage(), scene->getShownPage());
    scene->onTabButton(scene->getTabButton(2));
    EXPECT_EQ(std::vector<std::string>{"Corps.mesageBox.title.6"}, corps.messages);
    // A refused tab must leave both the tab number and the highlighted button on the page still
    // shown.
    EXPECT_EQ(1, scene->getTab());
    scene->onTabButton(scene->getTabButton(4));
    EXPECT_EQ("MapScene.Level.Lock.title.1", corps.messages.back());
    EXPECT_EQ(scene->getTabButton(1), scene->getSelectedButton());
}

TEST_F(CorpsTest, AMemberArrivingOnTheShopTabGetsTheCoinBoxWithTheCorpsRecord) {
    http->userId = 9001;  // a member of the peer's corps 301
    // The coins are set before the scene opens, but the box that shows them is built only once the
    // index reply has made the player a member.
    me()->setCorpsCoins(75);
    services.corpsShop = []() -> CCLayer* { return CCLayer::create(); };
    CGameCorpsScene* scene = openScene(2);
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(nullptr, scene->getCoinBox()) << "no record yet";
    scene->onTabButton(scene->getTabButton(1));
    ASSERT_TRUE(replied("corps/index"));
    EXPECT_EQ(CGameCorpsScene::kStateMember, scene->getCorpsState());
    ASSERT_NE(nullptr, scene->getCoinBox());
    auto* box = dynamic_cast<PortraitProgress*>(scene->getCoinBox()->node);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(scene, box->getParent());
    EXPECT_STREQ("75", box->getLabel()->getString());
}

TEST_F(CorpsTest, ARecordsTeamIdOverwritesThePlayersAndAFailedIndexShowsNoPage) {
    cacheMember(false, 5, {"Bo"});
    // The player's own id now disagrees with the cached record; opening the scene must bring it
    // back to the record's 301.
    me()->setCorpsId(12);
    CGameCorpsScene* scene = openScene(1);
    EXPECT_EQ(301, me()->getCorpsId());
    EXPECT_EQ(CGameCorpsScene::kStateMember, scene->getCorpsState());
    // The first scene is taken down and a frame run before the next one opens, so that the two do
    // not overlap.
    root->removeChild(scene, true);
    frames(1);
    fail("corps", "index", 600001);
    scene = openScene(1);
    EXPECT_EQ(nullptr, scene->getShownPage());
    EXPECT_EQ(std::vector<int>{600001}, errors);
    scene->onTabButton(scene->getTabButton(1));
    // One request covers both scenes: the first used the cached record and the second made the
    // call that failed. Touching the tab already selected does not try again.
    EXPECT_EQ(1, count("corps/index")) << "the selected tab does nothing";
}

TEST_F(CorpsTest, TheLeaderSeesEmptySlotsWithOneBadgeAndAMemberOnlyMembers) {
    cacheMember(true, 5, {"Bo"});
    CGameCorpsScene* scene = openScene(1);
    CGameCorpsInforLayer* page = scene->getInfoPage();
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(me()->isCorpsLeader());
    // A leader sees one row per place up to the limit: two members and three empty slots. The
    // applications badge sits on the first empty slot only, which is row 2 here.
    EXPECT_EQ(5u, page->numberOfCellsInTableView(page->getTable()));
    EXPECT_EQ(CGameNewCorpsList::kMember, row(page, 1)->getKind());
    EXPECT_EQ("Bo", std::string(row(page, 1)->getNameLabel()->getString()));
    EXPECT_NE(nullptr, row(page, 0)->getLeaderIcon());
    EXPECT_EQ(nullptr, row(page, 1)->getLeaderIcon());
    EXPECT_NE(nullptr, row(page, 0)->getTitle()) << "a rank score of 1200 has a title";
    for (unsigned i = 2; i < 5; ++i) {
        CGameNewCorpsList* slot = row(page, i);
        EXPECT_EQ(CGameNewCorpsList::kEmptySlot, slot->getKind());
        EXPECT_EQ(i == 2, slot->getChildByTag(CGameNewCorpsList::kBadgeTag) != nullptr) << i;
    }
    EXPECT_EQ("Iron Wolves", corpsName());
    EXPECT_NE(nullptr, page->getNoticeButton());
    // The cached notice is empty, so the label falls back to its prompt text.
    EXPECT_EQ("Corps.cue.title.2", std::string(page->getNoticeLabel()->getString()));
    root->removeChild(scene, true);
    frames(1);

    cacheMember(false, 5, {"Bo", "Cy"});
    page = openScene(1)->getInfoPage();
    EXPECT_FALSE(me()->isCorpsLeader());
    // The limit is still 5, but an ordinary member gets rows for the three members alone and no
    // button to edit the notice.
    EXPECT_EQ(3u, page->numberOfCellsInTableView(page->getTable()));
    EXPECT_EQ(nullptr, page->getNoticeButton());
}

TEST_F(CorpsTest, LastLoginTextsAndApplicantsBeyondTheLimit) {
    // Members 8 and 9 last logged in 4000 and 94000 seconds ago; the limit is below the count.
    cacheMember(true, 2, {"Bo", "Cy"});
    CGameCorpsInforLayer* page = openScene(1)->getInfoPage();
    EXPECT_EQ(3u, page->numberOfCellsInTableView(page->getTable())) << "every member keeps a row";
    // The player's 100 seconds are under an hour and carry no number. 4000 seconds hold one whole
    // hour and 94000 one whole day, so both show 1 but with different texts.
    EXPECT_EQ("Social.LastLoginTime.1", std::string(row(page, 0)->getLastLoginLabel()->getString()));
    EXPECT_EQ("1Social.LastLoginTime.2", std::string(row(page, 1)->getLastLoginLabel()->getString()));
    EXPECT_EQ("1Social.LastLoginTime.3", std::string(row(page, 2)->getLastLoginLabel()->getString()));
    CCDictionary* applicant = dict(member(20, "Dee", 10));
    // An accepted applicant is appended even when the corps is over its limit, and the count label
    // shows the plain numbers, "4/2".
    page->onApplicantAccepted(applicant);
    EXPECT_EQ(4u, page->numberOfCellsInTableView(page->getTable()));
    EXPECT_EQ("Dee", std::string(row(page, 3)->getNameLabel()->getString()));
    EXPECT_EQ("4/2", std::string(page->getCountLabel()->getString()));
}

TEST_F(CorpsTest, ANoticeIsFilteredCheckedAndSent) {
    cacheMember(true, 5, {});
    CGameCorpsInforLayer* page = openScene(1)->getInfoPage();
    // The same button edits and sends. The first press opens the field with the text now shown,
    // and returning from the field turns the button to sending.
    page->onNoticeButton(page->getNoticeButton());
    EXPECT_EQ("Corps.cue.title.2", std::string(page->getEditBox()->getText()));
    EXPECT_TRUE(page->getEditBox()->isVisible());
    // 61 wide characters measure 122, over the limit of 120. Nothing stays pending, so the next
    // press warns and puts the button back to editing.
    page->getEditBox()->setText(repeat(kHan, 61).c_str());
    page->editBoxReturn(page->getEditBox());
    EXPECT_EQ(nullptr, page->getPendingText());
    EXPECT_EQ(CGameCorpsInforLayer::kSendNotice, page->getNoticeButton()->getButtonIndex());
    page->onNoticeButton(page->getNoticeButton());
    EXPECT_EQ(std::vector<std::string>{"Corps.warning.title.6"}, boxTexts(page));
    EXPECT_EQ(CGameCorpsInforLayer::kEditNotice, page->getNoticeButton()->getButtonIndex());

    // The field's return arms the button again, so one press is enough to reach the word check.
    // The banned word stops the notice before any request.
    page->getEditBox()->setText("no darn fights");
    page->editBoxReturn(page->getEditBox());
    page->onNoticeButton(page->getNoticeButton());
    EXPECT_EQ("Corps.warning.title.3", boxTexts(page).back());
    EXPECT_EQ(0, count("corps/notice"));

    // The peer's player 7 leads no corps of its own: the reply is made here.
    answer("corps", "notice", "{}");
    page->getEditBox()->setText("meet at 8");
    page->editBoxReturn(page->getEditBox());
    page->onNoticeButton(page->getNoticeButton());
    ASSERT_TRUE(replied("corps/notice"));
    // The filtered text is what gets sent and shown, without the spaces typed. Once the reply is
    // in, nothing stays pending.
    EXPECT_EQ("meetat8", param("corps/notice", "Notice"));
    EXPECT_EQ(nullptr, page->getPendingText());
    EXPECT_EQ("Corps.cue.title.1", boxTexts(page).back());
    EXPECT_EQ("meetat8", std::string(page->getNoticeLabel()->getString()));
}

TEST_F(CorpsTest, CreatingChecksTheNameThenSwapsInTheMemberPage) {
    // The server's founding price (its own "corps_gold"), held on the server; the client checks
    // its own table's 1000.
    peer.player(R"({"uid":"7","coins":100000})");
    CGameCorpsScene* scene = openScene(1);
    CGameCorpsInforLayer* page = scene->getInfoPage();
    ASSERT_NE(nullptr, page);
    // One coin short of the price of 1000 gives a tip and no box; exactly 1000 is enough.
    me()->setCoins(999);
    page->onCreateButton(nullptr);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 0}}), player.tips);
    EXPECT_EQ(nullptr, page->getCreateBox());
    me()->setCoins(1000);
    page->onCreateButton(nullptr);
    ASSERT_NE(nullptr, page->getCreateBox());
    EXPECT_FALSE(page->getEditBox()->isVisible()) << "the field waits for the box to open";
    frames(20);
    EXPECT_TRUE(page->getEditBox()->isVisible());

    // OK without a name and OK with a name of width 17 give the same warning, since neither leaves
    // a pending name or sets another flag.
    page->onCreateBoxOk(nullptr);
    EXPECT_EQ("Corps.warning.title.1", boxTexts(page).back());
    typeName(page, repeat("a", 17));
    page->onCreateBoxOk(nullptr);
    EXPECT_EQ("Corps.warning.title.1", boxTexts(page).back());
    // The valid name typed first must not hide the digit in the second. The warning follows the
    // most recent edit.
    typeName(page, "Wolfpack");
    typeName(page, "9lives");
    page->onCreateBoxOk(nullptr);
    EXPECT_EQ("Corps.warning.title.4", boxTexts(page).back()) << "the last edit's flags decide first";
    typeName(page, "Wolf pack");
    page->onCreateBoxOk(nullptr);
    EXPECT_EQ("Corps.warning.title.2", boxTexts(page).back());
    typeName(page, "darn");
    page->onCreateBoxOk(nullptr);
    EXPECT_EQ("Corps.warning.title.2", boxTexts(page).back()) << "a banned word";
    EXPECT_EQ(0, count("corps/create"));

    // A space stops the reading and refuses the name: nothing stays pending.
    typeName(page, "Iron Wolves");
    EXPECT_EQ(nullptr, page->getPendingText());
    // A refused name between two good ones leaves no trace: the flags of "x y" are cleared by the
    // edit that follows it.
    typeName(page, "Wolfpack");
    typeName(page, "x y");
    typeName(page, "Wolfpack");
    page->onCreateBoxOk(nullptr);
    // The box closes as soon as the name is accepted, before the server has answered.
    EXPECT_EQ(nullptr, page->getCreateBox());
    ASSERT_TRUE(replied("corps/create"));
    EXPECT_EQ("Wolfpack", param("corps/create", "TeamName"));
    // The client takes its own table's price from its own count, 1000 - 1000, whatever balance the
    // server holds.
    EXPECT_EQ(0, me()->getCoins());
    EXPECT_EQ("Wolfpack", corpsName());
    EXPECT_EQ(501, me()->getCorpsId());
    EXPECT_TRUE(me()->isCorpsLeader());
    frames(20);
    // The swap builds a new page, so `page` serves here only as an address to compare. Any further
    // use must fetch getInfoPage() again.
    ASSERT_NE(page, scene->getInfoPage());
    EXPECT_EQ(CGameCorpsInforLayer::kMember, scene->getInfoPage()->getState());
    EXPECT_EQ(scene->getInfoPage(), scene->getShownPage());
    EXPECT_EQ(CGameCorpsScene::kStateMember, scene->getCorpsState());
    EXPECT_EQ(0, blocked);
    ASSERT_FALSE(player.infoFrames.empty());
    EXPECT_EQ(24, player.infoFrames.back()) << "the member page keeps its help frame after the old page went";
}

TEST_F(CorpsTest, ARefusedOrEmptiedNameDropsTheOneAcceptedBefore) {
    CGameCorpsInforLayer* page = openScene(1)->getInfoPage();
    page->onCreateButton(nullptr);
    frames(20);
    // One name too wide at 20 and one empty: both must clear the accepted "Wolfpack", or OK would
    // create a corps under a name the field no longer shows.
    for (const std::string& refused : {repeat("b", 20), std::string()}) {
        SCOPED_TRACE(refused);
        typeName(page, "Wolfpack");
        ASSERT_NE(nullptr, page->getPendingText());
        typeName(page, refused);
        EXPECT_EQ(nullptr, page->getPendingText()) << "the field no longer shows the accepted name";
        page->onCreateBoxOk(nullptr);
        EXPECT_EQ("Corps.warning.title.1", boxTexts(page).back());
        EXPECT_EQ(0, count("corps/create"));
    }
    // The box is still open after the refusals, and a good name typed into it goes through as
    // usual.
    typeName(page, "Wolfpack");
    page->onCreateBoxOk(nullptr);
    ASSERT_TRUE(replied("corps/create"));
    EXPECT_EQ("Wolfpack", param("corps/create", "TeamName"));
}

TEST_F(CorpsTest, SearchingByNumberOrNameAndApplyingFromTheResult) {
    CGameCorpsInforLayer* page = openScene(1)->getInfoPage();
    page->onSearchButton(nullptr);
    EXPECT_EQ(std::vector<std::string>{"Corps.Dialog.title.2"}, corps.messages);
    // The middle character is a letter O. Only the first character decides between number and
    // name, so the text goes out unconverted as TeamID and the search finds nothing.
    page->getSearchField()->setText("3O1");
    page->onSearchButton(nullptr);
    ASSERT_TRUE(replied("corps/search"));
    EXPECT_TRUE(hasParam("corps/search", "TeamID")) << "a leading digit sends the whole text as a number";
    EXPECT_EQ("3O1", param("corps/search", "TeamID"));
    EXPECT_EQ("Corps.Dialog.title.3", corps.messages.back());

    // Unlike a name for a new corps, a search text may contain a space. The second reply is
    // awaited by its count because one search has already been answered.
    page->getSearchField()->setText("Iron Wolves");
    page->onSearchButton(nullptr);
    ASSERT_TRUE(replied("corps/search", 2));
    EXPECT_FALSE(hasParam("corps/search", "TeamID"));
    CGameSearchCorpsInfoLayer* popup = findChild<CGameSearchCorpsInfoLayer>(page);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("", std::string(page->getSearchField()->getText()));
    EXPECT_EQ("Iron Wolves", std::string(popup->getNameLabel()->getString()));
    EXPECT_EQ("2/10", std::string(popup->getCountLabel()->getString()));
    EXPECT_EQ("Garrow", std::string(popup->getLeaderLabel()->getString()));
    // The buttons appear only when the opening animation has ended, which the frames below wait
    // for.
    EXPECT_FALSE(popup->getButtons()[0]->isVisible()) << "hidden until the frame has opened";
    frames(20);
    EXPECT_TRUE(popup->isOpened());
    EXPECT_TRUE(popup->getButtons()[0]->isVisible());
    popup->onApplyButton(nullptr);
    ASSERT_TRUE(replied("corps/invite"));
    EXPECT_EQ("301", param("corps/invite", "TeamID"));
    EXPECT_EQ("Corps.Dialog.title.1", corps.messages.back());
    // The reply takes the popup off the page, so `popup` must not be used from here on.
    EXPECT_EQ(nullptr, findChild<CGameSearchCorpsInfoLayer>(page)) << "the popup closes after the reply";
}

TEST_F(CorpsTest, RecommendedCorpsFillColumnsOfTwoAndApply) {
    answer("corps", "index",
           R"({"TeamID":"0","recommend":[{"TeamID":"301","name":"A","maxMember":"10"},)"
           R"({"TeamID":"302","name":"B","maxMember":"5"},{"TeamID":"303","name":"C","maxMember":"5"}]})");
    CGameCorpsInforLayer* page = openScene(1)->getInfoPage();
    // Three corps in columns of two need two cells. The second holds the third corps, 303, at
    // place 0 and nothing at place 1.
    EXPECT_EQ(2u, page->numberOfCellsInTableView(page->getTable()));
    EXPECT_FALSE(page->getEmptyLabel()->isVisible());
    auto* second = dynamic_cast<CGameNewCorpsList*>(page->tableCellAtIndex(page->getTable(), 1));
    ASSERT_NE(nullptr, second->cardAt(0));
    EXPECT_EQ(nullptr, second->cardAt(1));
    // Touching a card only remembers its corps and opens the question; the request waits for
    // onApplyConfirm(), which closes the box first.
    page->onRecommendTouched(second->cardAt(0));
    EXPECT_EQ(303, page->getChosenTeamId());
    ASSERT_NE(nullptr, page->getBox());
    page->onApplyConfirm(nullptr);
    EXPECT_EQ(nullptr, page->getBox());
    ASSERT_TRUE(replied("corps/invite"));
    EXPECT_EQ("303", param("corps/invite", "TeamID"));
    EXPECT_EQ(std::vector<int>{600230}, errors) << "the peer knows no corps 303";
    EXPECT_TRUE(corps.messages.empty());

    // Changing the page tab slides the panels, and input stays blocked until the slide ends. The
    // list then rests at x 0 and the search panel to the left of it.
    page->onPageTab(page->getPageTabButton(2));
    EXPECT_EQ(1, blocked);
    frames(20);
    EXPECT_EQ(0, blocked);
    EXPECT_FLOAT_EQ(0, page->getListNode()->getPositionX());
    EXPECT_LT(page->getSearchPanel()->getPositionX(), 0);
    EXPECT_EQ(page->getPageTabButton(2), page->getSelectedPageTab());
}

// An empty list is a valid reply: the table has no cells and the label takes its place.
TEST_F(CorpsTest, AnEmptyRecommendListShowsItsLabel) {
    answer("corps", "index", R"({"TeamID":"0","recommend":[]})");
    CGameCorpsInforLayer* page = openScene(1)->getInfoPage();
    EXPECT_EQ(0u, page->numberOfCellsInTableView(page->getTable()));
    EXPECT_TRUE(page->getEmptyLabel()->isVisible());
}

TEST_F(CorpsTest, TheLeaderAnswersApplicationsKicksAppointsAndQuits) {
    peer.player(R"({"uid":"7","coins":100000})");
    CGameCorpsScene* scene = openScene(1);
    CGameCorpsInforLayer* page = scene->getInfoPage();
    page->onCreateButton(nullptr);
    frames(20);
    typeName(page, "Wolfpack");
    page->onCreateBoxOk(nullptr);
    ASSERT_TRUE(replied("corps/create"));
    frames(20);
    // Creating the corps replaced the page, so the pointer is fetched again. The new corps has
    // five places and one member, hence five rows.
    page = scene->getInfoPage();
    ASSERT_EQ(CGameCorpsInforLayer::kMember, page->getState());
    EXPECT_EQ(5, page->getRowCount());

    CGameCorpsInviteFriendLayer* window = openApplications(scene, page);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(2u, window->getApplications()->count());
    // An answered card leaves the window and the rest move up, so card 0 is Rook here and the
    // other applicant at the reject below. Accepting also adds a member row at once; rejecting
    // changes no row.
    window->onAccept(applicantCard(window, 0));
    ASSERT_TRUE(replied("corps/feedback"));
    EXPECT_EQ("9101", param("corps/feedback", "mubiaoId"));
    EXPECT_EQ("1", param("corps/feedback", "Accept"));
    EXPECT_EQ(2, page->getMemberCount());
    EXPECT_EQ("Rook", std::string(row(page, 1)->getNameLabel()->getString()));
    window->onReject(applicantCard(window, 0));
    ASSERT_TRUE(replied("corps/feedback", 2));
    EXPECT_EQ("0", param("corps/feedback", "Accept"));
    EXPECT_EQ(0u, window->getApplications()->count());
    EXPECT_EQ("Corps.apply.title", std::string(window->getStatusLabel()->getString()));
    EXPECT_EQ(2, page->getMemberCount());
    window->onCloseButton(nullptr);

    // Rook leaves by the leader's hand.
    CGameFriendInforLayer* playerPage = openMember(page, 1);
    ASSERT_NE(nullptr, playerPage);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(nullptr, page->getParent()) << "detached while the player page covers it";
    // The kick takes the player page off its parent, which could free it. The extra reference
    // keeps the pointer usable for the check below and is given back right after.
    playerPage->retain();
    confirm(playerPage, CGameFriendInforLayer::kKick, "corps/kick");
    EXPECT_EQ("9101", param("corps/kick", "FriendID"));
    EXPECT_EQ(1, page->getMemberCount());
    EXPECT_EQ("1/5", std::string(page->getCountLabel()->getString()));
    EXPECT_EQ(nullptr, playerPage->getParent());
    playerPage->release();
    // The corps page was detached while covered, so it needs its parent, its visibility and its
    // place as the scene's shown page back.
    EXPECT_EQ(scene, page->getParent()) << "the kick closes the player page as the back button does";
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page, scene->getShownPage());

    // The server's list is asked again only when the window opens again: Mira was rejected.
    window = openApplications(scene, page);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0u, window->getApplications()->count());
}

TEST_F(CorpsTest, AnAppointedLeaderIsListedFirstAndTheFormerLosesTheSlots) {
    // Corps 301 of the peer: its leader 9001 is the player here.
    http->userId = 9001;
    CGameCorpsScene* scene = openScene(1);
    CGameCorpsInforLayer* page = scene->getInfoPage();
    ASSERT_EQ(CGameCorpsInforLayer::kMember, page->getState());
    EXPECT_TRUE(me()->isCorpsLeader());
    // Two members and a limit of 10 give the leader ten rows. After the appointment the empty
    // slots go and two rows remain.
    EXPECT_EQ(10, page->getRowCount());
    CGameFriendInforLayer* playerPage = openMember(page, 1);
    ASSERT_NE(nullptr, playerPage);
    confirm(playerPage, CGameFriendInforLayer::kAppoint, "corps/appoint");
    EXPECT_EQ("9002", param("corps/appoint", "FriendID"));
    EXPECT_FALSE(me()->isCorpsLeader());
    EXPECT_EQ(2, page->getRowCount());
    // The button was made while the player led the corps, so it is hidden rather than absent, as
    // it is for someone who opens the page as an ordinary member.
    EXPECT_FALSE(page->getNoticeButton()->isVisible());
    EXPECT_EQ("Tess", std::string(row(page, 0)->getNameLabel()->getString()));
    EXPECT_NE(nullptr, row(page, 0)->getLeaderIcon());

    page->setPageShown(true);
    page->onQuitButton(nullptr);
    ASSERT_NE(nullptr, page->getBox());
    page->onQuitConfirm(nullptr);
    ASSERT_TRUE(replied("corps/quit"));
    // Quitting changes this same page to the state without a corps, where creating one builds a
    // new page, so `page` stays valid here.
    EXPECT_EQ(CGameCorpsInforLayer::kNoCorps, page->getState());
    EXPECT_EQ(CGameCorpsScene::kStateNoCorps, scene->getCorpsState());
    EXPECT_EQ(0, me()->getCorpsId());
    EXPECT_EQ("", corpsName());
    EXPECT_EQ(0, blocked);
    // The peer now recommends two corps, which fill a single column.
    EXPECT_EQ(1u, page->numberOfCellsInTableView(page->getTable())) << "one column of the two corps";
}

}  // namespace
