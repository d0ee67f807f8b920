// The chat screens over the store: the message cell, the hub's chat panel and the embedded rooms.
#include <set>

#include "SocialTestSupport.h"
#include "gamedata/text/TranslationDirector.h"
#include "social/CGameChannelRoomTableViewCell.h"
#include "social/CGameChatRoomLayer.h"
#include "social/CGameSingleChatRoomLayer.h"
#include "social/ChatMessage.h"
#include "ui/CGameRichTextLabel.h"
#include "ui/CGameChannelRoomTableView.h"
#include "ui/CGameNormalButton.h"
#include "ui/TimerLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

using socialtest::SocialTest;

// Builds a message the way the store holds it, with every value as text. The dictionary is
// autoreleased, so a test that wants it beyond the current frame has to retain it or put it in
// something that does.
CCDictionary* message(std::initializer_list<std::pair<const char*, const char*>> members) {
    CCDictionary* m = CCDictionary::create();
    for (const auto& [key, value] : members) ChatMessage::set(m, key, value);
    return m;
}

class ChatScreensTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        CCTextureCache::setPlaceholdersEnabled(true);
    }
    void TearDown() override {
        CCTextureCache::setPlaceholdersEnabled(false);
        // The texts a test loaded are dropped here; otherwise the next test would see them where
        // it expects bare keys.
        TranslationDirector::purge();
        SocialTest::TearDown();
    }
    // The texts of the sample's language for this test alone.
    void useTexts(const std::string& lines) {
        // The folder has to exist before writeResource, and the old director has to go before the
        // new one loads the file. Language 1 is the one that reads the file written here.
        std::filesystem::create_directories(root / "res" / "Localizable");
        writeResource("Localizable/Localizable_chs", lines);
        TranslationDirector::purge();
        TranslationDirector::getInstance()->loadLanguage(1);
    }
    // A touch down and up at two points of the screen (GL coordinates).
    static void touch(const CCPoint& down, const CCPoint& up) {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        int id = 0;
        // The view takes y from the top of the 768 high screen and GL from the bottom, so a point
        // at y 100 is passed as 668.
        float x = down.x, y = 768 - down.y;
        view->handleTouchesBegin(1, &id, &x, &y);
        x = up.x;
        y = 768 - up.y;
        // The move is sent even when both points are the same, so a still finger takes the same
        // way as a dragged one.
        view->handleTouchesMove(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
    }
    CGameChatRoomLayer* openPanel() {
        CGameChatRoomLayer* panel = CGameChatRoomLayer::create(-118, CCPointZero);
        director->getRunningScene()->addChild(panel, 1000);
        panel->toggleOpen();
        // Gives the panel time to finish sliding in before a test looks at it.
        frames(10);
        return panel;
    }
    // Keeps plain pointers to the cells, which are good only as long as the scene holds the cells.
    struct Receiver : CCObject {
        std::vector<CGameChannelRoomTableViewCell*> tapped;
        void onTap(CCNode* cell) { tapped.push_back(static_cast<CGameChannelRoomTableViewCell*>(cell)); }
    };
};

TEST_F(ChatScreensTest, HeadersNameTheRankTitleByItsKey) {
    // Without texts a key reads as itself, so the chosen key shows in the result.
    EXPECT_EQ("Social.Message.Type.2_4", CGameChannelRoomTableViewCell::formatHeader(2, 12, "Bo", "hi"));
    // The rank chooses the ending of the key: 7 has a key of its own, 12 shares the one ending in
    // 4, and 0 has no ending.
    EXPECT_EQ("Social.Message.Type.2_7", CGameChannelRoomTableViewCell::formatHeader(2, 7, "Bo", "hi"));
    EXPECT_EQ("Social.Message.Type.2", CGameChannelRoomTableViewCell::formatHeader(2, 0, "Bo", "hi"));
    // A message type without a header gives an empty text, not a key.
    EXPECT_EQ("", CGameChannelRoomTableViewCell::formatHeader(5, 0, "Bo", "hi"));

    useTexts("Social.Message.Type.2_4 = %s %s: %s\nSocial.Message.Type.3_4 = me to %s %s: %s\n"
             "Social.Message.Type.2 = %s: %s\npvp.Title.12 = Legend\npvp.Title.3 = Sergeant\n");
    // The key ending in 4 takes three texts, and the first is the title looked up by the exact
    // rank, pvp.Title.12.
    EXPECT_EQ("Legend Bo: hi", CGameChannelRoomTableViewCell::formatHeader(2, 12, "Bo", "hi"));
    // An own private message names the receiver and the receiver's rank.
    EXPECT_EQ("me to Sergeant Cy: psst", CGameChannelRoomTableViewCell::messageText(message(
                                            {{"MT", "1"}, {"F", "7"}, {"M", "psst"}, {"RS", "12"}, {"TRS", "3"},
                                             {"TN", "Cy"}, {"N", "Ayla"}})));
    // The brackets in the name are escaped, so a name can't act as markup. The message has no RS
    // and so gets the form without a title.
    EXPECT_EQ("Bo[lb]b[rb]: x", CGameChannelRoomTableViewCell::messageText(
                                    message({{"MT", "0"}, {"F", "5"}, {"M", "x"}, {"N", "Bo[b]"}})));
}

TEST_F(ChatScreensTest, RowsAreAtLeastEightyAndBubbleTapsNeedAStillFinger) {
    // One short line would need less; 80 is the lower limit for a row.
    EXPECT_EQ(80, CGameChannelRoomTableViewCell::cellSizeFor(message({{"M", "hi"}}), 500, false).height);
    Receiver* receiver = new Receiver();
    CGameChannelRoomTableViewCell* cell = CGameChannelRoomTableViewCell::create(-119, 500);
    cell->setMessage(message({{"MT", "0"}, {"F", "5"}, {"M", "hi"}, {"N", "Bo"}, {"RS", "2"}}), false, false, 4);
    cell->setCallback(receiver, callfuncN_selector(Receiver::onTap));
    director->getRunningScene()->addChild(cell);
    frames(1);
    const CCPoint centre = cell->convertToWorldSpace(cell->getBubble()->getPosition());
    // A sideways move of 12 points is over the limit of 10 and counts as scrolling the list. The
    // next touch moves 3 both ways, about 4.2 points, and is a tap.
    touch(centre, ccp(centre.x + 12, centre.y));
    EXPECT_TRUE(receiver->tapped.empty()) << "a drag of 10 points or more";
    touch(centre, ccp(centre.x + 3, centre.y + 3));
    ASSERT_EQ(1u, receiver->tapped.size());
    EXPECT_EQ(5, receiver->tapped[0]->getSenderId());
    EXPECT_EQ(2, receiver->tapped[0]->getSenderRank());
    EXPECT_NE(nullptr, cell->getHeadButton());

    // The same cell is filled again, as a table does with its rows: the room mode has to take away
    // the head of the earlier message and switch off taps although the callback is still set.
    cell->setMessage(message({{"MT", "0"}, {"F", "5"}, {"M", "hi"}}), true, false, 0);
    EXPECT_EQ(nullptr, cell->getHeadButton()) << "no heads in a room";
    touch(centre, centre);
    EXPECT_EQ(1u, receiver->tapped.size()) << "no taps in a room";
    // The cell goes first because it still points at the receiver.
    cell->removeFromParent();
    receiver->release();
}

// A long message, the player's own and another's, in a corps room's row (490 wide, text wrapped
// to 460) and in the chat panel's (1004, 750): every character is on the runs, in order, on
// several lines, all inside the row.
TEST_F(ChatScreensTest, ALongMessageShowsWholeWrappedInsideItsRow) {
    // The colour tags split the line into several runs and are not part of the shown text; the
    // test joins the runs again to compare.
    useTexts("Social.Message.Type.1 = [#1a5c1a]Me:[/#] %s\nSocial.Message.Type.2 = [#1a3c8c]%s:[/#] %s\n");
    CGameSceneHttpManager::getInstance()->userId = 7;
    // Starts with a single word of 36 letters, so the wrapping has to cope with a long stretch
    // without spaces. The panel is wider, so its cases use the text twice to get a second line.
    const std::string text = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ one two three four five six seven eight nine "
                             "ten eleven twelve";
    const struct {
        const char* sender;
        bool roomMode;
        float rowWidth, textWidth;
        std::string shown;
    } cases[] = {
        {"7", true, 490, 460, "Me: " + text},
        {"5", true, 490, 460, "Bo: " + text},
        {"7", false, 1004, 750, "Me: " + text + " " + text},
        {"5", false, 1004, 750, "Bo: " + text + " " + text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender + std::string(c.roomMode ? " in a room" : " in the panel"));
        CGameChannelRoomTableViewCell* cell = CGameChannelRoomTableViewCell::create(-119, c.textWidth);
        cell->setRowWidth(c.rowWidth);
        // "Me: " and "Bo: " are both four characters long, so cutting four leaves the bare message
        // for either sender. The temporary string lives until the call is over, which is long
        // enough for message() to read it.
        cell->setMessage(message({{"MT", "0"}, {"F", c.sender}, {"N", "Bo"}, {"M", c.shown.substr(4).c_str()}}),
                         c.roomMode, false, 0);
        director->getRunningScene()->addChild(cell);
        frames(1);
        std::string shown;
        std::set<float> lines;
        CCObject* o = nullptr;
        // The text is a sibling of the bubble and not its child, hence the search through the
        // parent's children.
        CCARRAY_FOREACH(cell->getBubble()->getParent()->getChildren(), o) {
            auto* rich = dynamic_cast<CGameRichTextLabel*>(o);
            if (!rich) continue;
            for (CCLabelTTF* run : rich->getRuns()) {
                shown += run->getString();
                // Both ends of a run are brought into the cell's own coordinates, where the row
                // reaches from 0 to rowWidth.
                const CCPoint left = cell->convertToNodeSpace(run->convertToWorldSpace(CCPointZero));
                const CCPoint right =
                    cell->convertToNodeSpace(run->convertToWorldSpace(ccp(run->getContentSize().width, 0)));
                EXPECT_GE(left.x, 0) << run->getString();
                EXPECT_LE(right.x, c.rowWidth) << run->getString();
                // Runs on one line share their height, so the size of the set is the number of
                // lines.
                lines.insert(left.y);
            }
        }
        EXPECT_EQ(c.shown, shown);
        EXPECT_GT(lines.size(), 1u);
        cell->removeFromParent();
    }
}

TEST_F(ChatScreensTest, ThePanelWaitsForTheHistoryThenShowsIt) {
    CGameChatRoomLayer* panel = openPanel();
    ASSERT_TRUE(panel->isOpen());
    // Nothing has loaded the history yet, so the open panel shows that it is waiting.
    EXPECT_TRUE(panel->getSpinner()->isVisible());
    EXPECT_EQ(1, store()->getOpenTab());
    // The entries are JSON objects here, while the connection test passes them as strings.
    store()->loadEntryHistory(
        (R"({"world":[)" + envelope("50", "A", R"({"M":"w1","MT":"0","CID":"1"})", 1) + R"(],"chat":[]})").c_str());
    frames(4);
    EXPECT_FALSE(panel->getSpinner()->isVisible());
    EXPECT_EQ(1u, panel->numberOfCellsInTableView(panel->getList()));

    // A push arrives while open: the next poll shows it.
    push(envelope("51", "B", R"({"M":"w2","MT":"0","CID":"1"})", 1));
    // The panel looks at the store at intervals and not in every frame, so a change needs a few
    // frames to show.
    frames(4);
    EXPECT_EQ(2u, panel->numberOfCellsInTableView(panel->getList()));
}

TEST_F(ChatScreensTest, TappingAMessageAddressesItsSenderOnThePrivateTab) {
    CGameChatRoomLayer* panel = openPanel();
    // Only the title for an addressed message gets a text; the title without an addressee still
    // reads as its bare key further down.
    useTexts("Social.Say.title.1 = To %s: \n");
    CGameChannelRoomTableViewCell* cell = CGameChannelRoomTableViewCell::create(-119, 500);
    cell->setMessage(message({{"MT", "0"}, {"F", "55"}, {"M", "hi"}, {"N", "Bo"}}), false, false, 0);
    panel->onMessageTapped(cell);
    EXPECT_EQ(3, panel->getChannel());
    EXPECT_TRUE(panel->isPrivateMode());
    EXPECT_EQ(55, panel->getReceiverId());
    CCEditBox* box = panel->getEditBox();
    // The text ends in a space in the language file, but the box shows it without one.
    EXPECT_STREQ("To Bo:", box->getText());

    // The addressee line cannot be deleted.
    box->openKeyboard();
    // As if the last characters of the prefix had been deleted: the box puts the whole prefix
    // back.
    box->typeText("To B");
    EXPECT_STREQ("To Bo:", box->getText());
    // Closing the keyboard is what submits the text.
    box->closeKeyboard();
    EXPECT_TRUE(socialtest::sent().empty()) << "only the prefix: nothing is sent";

    box->openKeyboard();
    box->typeText("To Bo:[psst] darn");
    box->closeKeyboard();
    ASSERT_EQ(1u, socialtest::sent().size());
    EXPECT_EQ("chat.qor.send", socialtest::sent()[0].route);
    EXPECT_EQ("55", socialtest::sent()[0].to);
    CCDictionary* sentJson = CGameJsonHelper::parseDictionary(socialtest::sent()[0].msg);
    // The prefix has been cut off, the brackets escaped and the banned word replaced by one star.
    EXPECT_EQ("[lb]psst[rb] *", ChatMessage::text(sentJson, "M"));
    EXPECT_EQ("1", ChatMessage::text(sentJson, "MT"));
    EXPECT_EQ("3", ChatMessage::text(sentJson, "CID"));
    EXPECT_EQ("Ayla", ChatMessage::text(sentJson, "N"));
    // The server does not send a private message back to its author, so the store adds the
    // player's own copy, with the receiver's name in TN.
    EXPECT_EQ(std::vector<std::string>{"Bo"}, texts(store()->getPrivateMessages(), "TN"));
    EXPECT_EQ(1u, store()->getHistory()->count());
    EXPECT_STREQ("To Bo:", box->getText()) << "the addressee stays";

    // The private tab without an addressee sends nothing.
    panel->onMessageTapped(nullptr);
    box->openKeyboard();
    // The title without an addressee has no text loaded, so its key stands in the box as the
    // prefix and "hello" is the message.
    box->typeText("Social.Say.titlehello");
    box->closeKeyboard();
    EXPECT_EQ(1u, socialtest::sent().size());
}

TEST_F(ChatScreensTest, WorldMessagesAndTheCorpsTab) {
    CGameChatRoomLayer* panel = openPanel();
    CCEditBox* box = panel->getEditBox();
    box->openKeyboard();
    // The box already holds the channel's prefix; typing replaces the whole text, so the prefix
    // has to be typed along.
    box->typeText(std::string(box->getText()) + "hello all");
    box->closeKeyboard();
    ASSERT_EQ(1u, socialtest::sent().size());
    EXPECT_EQ("chat.qor.worldchat", socialtest::sent()[0].route);
    EXPECT_EQ(std::vector<std::string>{"hello all"}, texts(store()->getWorldMessages()));

    NotifyManager::getInstance()->setTeamChatBadge(1);
    NotifyManager::getInstance()->setPrivateChatBadge(1);
    panel->onTab(panel->getTabButton(2));
    EXPECT_EQ(2, panel->getChannel());
    // The store numbers the tabs in its own way: the panel's channel 2 is the store's tab 4, while
    // the world tab is 1 in both.
    EXPECT_EQ(4, store()->getOpenTab());
    EXPECT_EQ(0, NotifyManager::getInstance()->getBadgeCount("notify_chat_team"));
    // Opening a tab clears that tab's badge and leaves the others.
    EXPECT_EQ(1, NotifyManager::getInstance()->getBadgeCount("notify_chat_private"));

    me()->setCorpsId(0);
    panel->onTab(panel->getTabButton(1));
    panel->onTab(panel->getTabButton(2));
    // Leaving the corps is noticed at the next tap: the panel refuses the tab and stays on the
    // world channel.
    EXPECT_EQ(1, panel->getChannel()) << "no corps: the tab stays";
}

// A mail row of the mail tab opens the mail's reward popup on the panel, once; the popup's receive
// report takes the row out and says so.
TEST_F(ChatScreensTest, AMailRowOpensItsRewardPopupAndAReceivedMailLeavesTheTab) {
    CGameChatRoomLayer* panel = openPanel();
    for (const char* id : {"31", "32"})
        store()->getMailItems()->addObject(
            message({{"title", "Gift"}, {"content", "For you"}, {"receive", "1"}, {"emailId", id}}));
    panel->onTab(panel->getTabButton(4));
    ASSERT_EQ(2u, panel->numberOfCellsInTableView(panel->getList()));
    CCLayer* popup = CCLayer::create();
    // The recording mail service hands this layer out as the popup, so the test can follow it
    // without the real one.
    services.mail.popupAnswer = popup;
    auto* row = dynamic_cast<CGameChannelRoomTableViewCell*>(panel->tableCellAtIndex(panel->getList(), 1));
    ASSERT_NE(nullptr, row);
    panel->onMailTapped(row);
    // Row 1 is the second mail, so the id must be 32; opening the first mail whatever the row
    // would give 31.
    EXPECT_TRUE(services.saw("mailRewardPopup:32@-122")) << "the tapped row's mail at the popup's priority";
    EXPECT_EQ(panel, popup->getParent());
    panel->onMailTapped(row);
    EXPECT_EQ(1, services.count("mailRewardPopup")) << "one popup at a time";

    // The popup has to be gone before the report, as the panel allows one at a time and would
    // otherwise still hold it.
    popup->removeFromParent();  // as the popup closes itself after a receive
    CCObject* receiver = services.mail.receivedTarget;
    SEL_CallFunc received = services.mail.received;
    // The callback is called by hand here, so the panel must have left its target with the
    // service.
    ASSERT_NE(nullptr, receiver);
    (receiver->*received)();
    ASSERT_EQ(1u, store()->getMailItems()->count());
    // Exactly the mail that was opened is taken out, and the other stays.
    EXPECT_EQ("31", ChatMessage::text(static_cast<CCDictionary*>(store()->getMailItems()->objectAtIndex(0)), "emailId"));
    EXPECT_EQ(1u, panel->numberOfCellsInTableView(panel->getList()));
    EXPECT_EQ(1, services.count("showMessageBox"));
}

TEST_F(ChatScreensTest, TheAdvertWaitsForItsIntervalAndItsCountdownEnds) {
    // The arguments are the present time, the time of the last advert and the interval: 1059 -
    // 1000 = 59 is too early, 60 is enough.
    EXPECT_FALSE(CGameChatRoomLayer::advertReady(1059, 1000, 60));
    EXPECT_TRUE(CGameChatRoomLayer::advertReady(1060, 1000, 60)) << "at the interval's edge";
    // Fifty of the 60 seconds have passed, which leaves about ten for the checks below before the
    // button would be free.
    CCUserDefault::sharedUserDefault()->setIntegerForKey("W_ADDFRIEND_TIME", int(std::time(nullptr)) - 50);
    CGameChatRoomLayer* panel = openPanel();
    EXPECT_FALSE(panel->getAdvertButton()->isEnabled());
    ASSERT_NE(nullptr, panel->getCountdown());
    EXPECT_TRUE(panel->getCountdown()->isVisible());
    // Called directly, past the disabled button, so onAdvert has to check the interval itself.
    panel->onAdvert(nullptr);
    EXPECT_TRUE(socialtest::sent().empty()) << "within the interval";

    CCUserDefault::sharedUserDefault()->setIntegerForKey("W_ADDFRIEND_TIME", int(std::time(nullptr)) - 60);
    panel->refreshAdvertButton();
    EXPECT_TRUE(panel->getAdvertButton()->isEnabled());
    panel->onAdvert(nullptr);
    ASSERT_EQ(1u, socialtest::sent().size());
    EXPECT_EQ("chat.qor.worldchat", socialtest::sent()[0].route);
    // Sending an advert starts the next interval at once.
    EXPECT_FALSE(panel->getAdvertButton()->isEnabled());
    EXPECT_EQ(1u, store()->getWorldMessages()->count());
}

TEST_F(ChatScreensTest, ClosingThePanelTrimsTheLists) {
    CGameChatRoomLayer* panel = openPanel();
    for (int i = 0; i < 12; ++i) store()->getWorldMessages()->addObject(message({{"M", "x"}}));
    panel->toggleOpen();
    frames(10);
    EXPECT_FALSE(panel->isOpen());
    // Closing cuts a list of 12 to 10; shorter lists are not covered here.
    EXPECT_EQ(10u, store()->getWorldMessages()->count());
    EXPECT_EQ(0, store()->getOpenTab());
    // The closed panel is parked beyond the left edge of the screen.
    EXPECT_LT(panel->getPositionX(), 0);
}

TEST_F(ChatScreensTest, ThePrivateRoomTalksToTheChatPeerAndForgetsItOnClose) {
    CGameFriendDataManger* friends = CGameFriendDataManger::getInstance();
    // The room reads its peer from the friends manager, so both fields are set before it is
    // created.
    friends->chatPeerId = 55;
    friends->setChatPeerName(CCString::create("Bo"));
    CGameSingleChatRoomLayer* room =
        CGameSingleChatRoomLayer::create(CGameSingleChatRoomLayer::kPrivateRoom, CCSize(400, 300), -130);
    // Keeps the room alive through its removal, so that it is destroyed at the release below and
    // not at an unknown moment.
    room->retain();
    director->getRunningScene()->addChild(room);
    // The empty place leaves out the world member, which makes this a message to the player alone.
    push(envelope("55", "Bo", R"({"M":"hey","MT":"1","CID":"3"})", 1, ""));
    frames(4);
    EXPECT_EQ(1u, room->numberOfCellsInTableView(room->getList()));

    CCEditBox* box = room->getEditBox();
    box->openKeyboard();
    box->typeText(std::string(box->getText()) + "back");
    box->closeKeyboard();
    ASSERT_EQ(1u, socialtest::sent().size());
    EXPECT_EQ("55", socialtest::sent()[0].to);
    EXPECT_EQ("Bo", ChatMessage::text(CGameJsonHelper::parseDictionary(socialtest::sent()[0].msg), "TN"));
    // One message received and one sent; the sent one is added locally.
    EXPECT_EQ(2u, store()->getConversationMessages()->count());

    room->removeFromParent();
    room->release();
    // Only the conversation with this peer is emptied. The private list and the history keep both
    // messages, so the chat panel can still show them.
    EXPECT_EQ(0u, store()->getConversationMessages()->count());
    EXPECT_EQ(2u, store()->getPrivateMessages()->count());
    EXPECT_EQ(2u, store()->getHistory()->count());
    EXPECT_EQ(0, friends->chatPeerId);
    EXPECT_EQ(nullptr, friends->chatPeerName);
}

TEST_F(ChatScreensTest, TheCorpsRoomShowsWhatTheStoreHolds) {
    // Put into the store before the room exists, so the room has to read what is already there and
    // not just new arrivals.
    for (int i = 0; i < 3; ++i) store()->getTeamMessages()->addObject(message({{"M", "c"}, {"CID", "2"}}));
    CGameSingleChatRoomLayer* room =
        CGameSingleChatRoomLayer::create(CGameSingleChatRoomLayer::kCorpsRoom, CCSize(400, 300), -130);
    director->getRunningScene()->addChild(room);
    frames(4);
    EXPECT_EQ(3u, room->numberOfCellsInTableView(room->getList()));
    CCEditBox* box = room->getEditBox();
    box->openKeyboard();
    // Just the prefix, typed again: an empty message is not sent.
    box->typeText(box->getText());
    box->closeKeyboard();
    EXPECT_TRUE(socialtest::sent().empty());
    box->openKeyboard();
    box->typeText(std::string(box->getText()) + "rally");
    box->closeKeyboard();
    ASSERT_EQ(1u, socialtest::sent().size());
    EXPECT_EQ("chat.qor.worldchat", socialtest::sent()[0].route);
    // The corps id comes from the fixture's player and marks the message as the corps' own, since
    // it travels on the world route.
    EXPECT_EQ("12", ChatMessage::text(CGameJsonHelper::parseDictionary(socialtest::sent()[0].msg), "teamID"));
    // The three from the start and the player's own, added without waiting for the server.
    EXPECT_EQ(4u, store()->getTeamMessages()->count());
    room->removeFromParent();
}

}  // namespace
