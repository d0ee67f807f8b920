// The mail popup against the local game server (its layout with and without a waiting reward, the
// receive that applies the rewards or keeps the popup on a failure), the reward cell's icon or item
// card, and the reward list box's row, modality and closing.
#include "EconomyPeerTest.h"
#include "economy/CGameEmailRewardList.h"
#include "economy/CGameGetEmailRewardLayer.h"
#include "economy/CGameShowRewardMsgLayer.h"
#include "home/CGameItemCard.h"
#include "home/ItemCardInfoLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Runs the mail popup, the reward cell and the reward list box with real touch priorities and
// frames. The mail tests build a popup from a parsed mail, call its receive handler and wait for
// the server's reply, which either fills the player's holdings and fires the callback or leaves
// the popup in place. The cell and box tests feed rewards in directly and look at the nodes made
// from them. Holdings live in singletons shared by the whole process, so the player's is purged
// around each test. Waits come before checks, because replies and animations need frames to run.
USING_NS_CC;

namespace {

class RewardBoxTest : public economytest::EconomyPeerTest {
protected:
    // The extra row supplies the name "Brand", which the mailed hero's test expects to find on the
    // card that arrives.
    std::string databaseSql() override {
        return economytest::economySql() + "INSERT INTO Localizable VALUES ('hero_name_40','Brand');";
    }
    void SetUp() override {
        EconomyPeerTest::SetUp();
        // Purged after the base set-up, so the test starts with a fresh player. The exact 500
        // coins checked after a receive depend on a start from zero.
        CGamePlayerInfoManager::purge();
    }
    void TearDown() override {
        CGamePlayerInfoManager::purge();
        EconomyPeerTest::TearDown();
    }
    static CCDictionary* mail(const char* json) { return CGameJsonHelper::parseDictionary(json); }
    // Looks at direct children only and returns the first of the type. A node without children
    // gives null, as the loop macro skips a null array.
    template <class T>
    static T* findChild(CCNode* parent) {
        CCObject* child = nullptr;
        CCARRAY_FOREACH(parent->getChildren(), child) {
            if (T* t = dynamic_cast<T*>(child)) return t;
        }
        return nullptr;
    }
    // Counts the calls it gets. It is made with new and not autoreleased, so the test owns one
    // reference and has to release it.
    struct Callback : CCObject {
        int calls = 0;
        void onReceived() { ++calls; }
    };
};

TEST_F(RewardBoxTest, AMailWithoutAWaitingRewardShowsTheCloseButtonAlone) {
    CGameGetEmailRewardLayer* popup = CGameGetEmailRewardLayer::create(
        mail(R"({"title":"Welcome","content":"Hello","receive":"0","reward":[],"type":"1","emailId":"4"})"), -122);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(nullptr, popup->getRewardTable());
    EXPECT_EQ(nullptr, popup->getReceiveButton());
    const float w = popup->getPanel()->getContentSize().width;
    EXPECT_TRUE(popup->getCloseButton()->getPosition().equals(ccp(w / 2 - 20, 60)));
    // The popup is created at scale zero and stays unseen until popIn runs, so a caller that only
    // adds it to the tree shows nothing.
    EXPECT_FLOAT_EQ(0, popup->getScale());
    root->addChild(popup);
    CGameGetEmailRewardLayer::popIn(popup);
    seconds(0.3);
    EXPECT_FLOAT_EQ(1, popup->getScale());
    EXPECT_EQ(-122, priorityOf(popup));
    EXPECT_EQ(nullptr, CGameGetEmailRewardLayer::create(nullptr, -122));
}

TEST_F(RewardBoxTest, ReceivingAppliesTheRewardsOrKeepsThePopupOnAFailure) {
    CGameGetEmailRewardLayer* popup = CGameGetEmailRewardLayer::create(
        mail(R"({"title":"Gift","content":"For you","receive":"1","reward":[],"type":"2","emailId":"31"})"), -122);
    // The table follows the "receive" flag and not the number of rewards: this mail's list is
    // empty, yet the table exists with no cells.
    ASSERT_NE(nullptr, popup->getRewardTable());
    EXPECT_EQ(0u, popup->numberOfCellsInTableView(popup->getRewardTable()));
    Callback* callback = new Callback();
    popup->setReceiveCallback(callback, callfunc_selector(Callback::onReceived));
    root->addChild(popup);

    // The last argument turns the reply into a failure. The same popup is then used for a second
    // try, which shows that a failure leaves it able to ask again.
    answer("email", "receiveUserEmail", "{}", "false");
    popup->onReceive(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(root, popup->getParent()) << "a failure keeps the popup";
    EXPECT_EQ(0, callback->calls);

    peer.reset();
    // The rewards applied come from this reply, not from the mail, whose own list is empty: 500
    // coins and one item of type 2.
    answer("email", "receiveUserEmail", R"([{"type":"11","num":"500"},{"type":"2","id":"0","card_id":"5","num":"1"}])");
    popup->onReceive(nullptr);
    ASSERT_TRUE(waitUntil([&] { return callback->calls == 1; }));
    Json::Value seen = peer.requests();
    EXPECT_EQ("2", nettest::GameServerPeer::param(seen[0], "type"));
    EXPECT_EQ("31", nettest::GameServerPeer::param(seen[0], "emailId"));
    EXPECT_EQ(500, CGamePlayerInfoManager::getInstance()->getCoins());
    EXPECT_EQ(1u, HomeData::getInstance()->getItemList(2)->count());
    EXPECT_EQ(nullptr, findChild<CGameGetEmailRewardLayer>(root));
    EXPECT_EQ(loadingShown, loadingHidden);
    // One loading display for each of the two tries, and the failed one was hidden as well.
    EXPECT_EQ(2, loadingShown);
    callback->release();
}

TEST_F(RewardBoxTest, AMailedHeroArrivesWithTheCardIdTheServerGaveItAndItsHero) {
    const std::string id = peer.mail(R"({"to":"1001","title":"Gift","type":1,"reward":[{"type":15,"id":11,"num":1}]})");
    ASSERT_FALSE(id.empty());
    // The popup's mail is built around the id the server just gave, so the receive names a mail
    // the server really holds. The reward is written twice, with numbers for the server and with
    // strings for the client.
    CGameGetEmailRewardLayer* popup = CGameGetEmailRewardLayer::create(
        mail((R"({"title":"Gift","content":"","receive":"1","type":"1","emailId":")" + id +
              R"(","reward":[{"type":"15","id":"11","num":"1"}]})").c_str()),
        -122);
    ASSERT_NE(nullptr, popup);
    Callback* callback = new Callback();
    popup->setReceiveCallback(callback, callfunc_selector(Callback::onReceived));
    root->addChild(popup);
    popup->onReceive(nullptr);
    const bool received = waitUntil([&] { return callback->calls == 1; });
    // Released before the assertion, because a failing ASSERT returns from the test at once and
    // would skip a release placed below it.
    callback->release();
    ASSERT_TRUE(received) << (errors.empty() ? 0 : errors[0]);

    expectHeroCardArrived(11, "Brand");
}

TEST_F(RewardBoxTest, ACellShowsACurrencysIconOrAnItemsCardThatOpensItsDetails) {
    CGameEmailRewardList* cell = CGameEmailRewardList::create("SocialUI/s_email_list_bg.png", -123);
    root->addChild(cell);
    // One cell is filled three times in this test, as a table does when it reuses cells, so each
    // fill has to remove what the last one left.
    cell->setReward(mail(R"({"type":"11","num":"300"})"), 1);
    EXPECT_EQ(nullptr, cell->getUserObject());
    ASSERT_EQ(1u, cell->getBackground()->getChildrenCount());
    CCSprite* icon = static_cast<CCSprite*>(cell->getBackground()->getChildren()->objectAtIndex(0));
    auto* amount = dynamic_cast<CCLabelTTF*>(icon->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, amount);
    EXPECT_STREQ("300", amount->getString());

    // The two ids differ so that the check on 11 tells which one was read; with equal values a
    // mix-up would pass unseen.
    cell->setReward(mail(R"({"type":"15","id":"11","card_id":"99","num":"1"})"), 1);
    auto* card = findChild<CGameItemCard>(cell->getBackground());
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(card->getItem(), cell->getUserObject());
    EXPECT_EQ(11, card->getItem()->getStaticId()) << "mail reads the static id from \"id\"";
    EXPECT_FLOAT_EQ(0.65f, card->getScale());
    cell->onCardTapped(card);
    auto* detail = findChild<ItemCardInfoLayer>(director->getRunningScene());
    ASSERT_NE(nullptr, detail);
    // The cell was created with -123 and its details take -127. A lower number is asked first, so
    // the details get touches before the cell's own layer.
    EXPECT_EQ(-127, detail->getTouchPriority());

    // An unknown type leaves the background empty and clears the user object, so the item of the
    // previous fill cannot be opened from this cell.
    cell->setReward(mail(R"({"type":"99","num":"1"})"), 2);
    EXPECT_EQ(0u, cell->getBackground()->getChildrenCount());
    EXPECT_EQ(nullptr, cell->getUserObject());
}

TEST_F(RewardBoxTest, TheRewardRowIsCentredUpToTheScreensWidth) {
    // Each reward takes 140, so three give 420 and the row starts at (1024 - 420) / 2 = 302. Ten
    // would need 1400 and are held to the screen's 1024, starting at 0.
    const struct {
        int rewards;
        float width;
    } cases[] = {{3, 420}, {10, 1024}, {0, 0}};
    for (const auto& c : cases) {
        CCArray* rewards = CCArray::create();
        for (int i = 0; i < c.rewards; ++i) rewards->addObject(mail(R"({"type":"11","num":"5"})"));
        CGameShowRewardMsgLayer* box = CGameShowRewardMsgLayer::create(rewards, CCSizeMake(1024, 768 - 260), -101);
        ASSERT_NE(nullptr, box);
        EXPECT_FLOAT_EQ(c.width, box->getTable()->getViewSize().width) << c.rewards;
        EXPECT_FLOAT_EQ((1024 - c.width) / 2, box->getTable()->getPositionX()) << c.rewards;
        EXPECT_EQ(unsigned(c.rewards), box->numberOfCellsInTableView(box->getTable()));
    }
}

TEST_F(RewardBoxTest, TheBoxUnfoldsIsModalAndClosesWithItsButton) {
    CCArray* rewards = CGameJsonHelper::parseArray(
        R"([{"type":"11","num":"100"},{"type":"15","id":"301","card_id":"11","num":"1"}])");
    CGameShowRewardMsgLayer* box = CGameShowRewardMsgLayer::create(rewards, CCSizeMake(1024, 508), -101);
    root->addChild(box);
    // The button stays hidden while the box unfolds, so the player cannot close it halfway.
    EXPECT_FALSE(box->getCloseButton()->isVisible());
    seconds(0.5);
    EXPECT_TRUE(box->getCloseButton()->isVisible());
    EXPECT_TRUE(box->getTitle()->isVisible());
    EXPECT_TRUE(box->getTable()->isVisible());
    EXPECT_EQ(-101, priorityOf(box));
    // One below the box's own -101, so the button is asked before the modal box gets the touch.
    EXPECT_EQ(-102, director->getTouchDispatcher()->findHandler(box->getCloseButton())->getPriority());

    // A currency's cell opens nothing; an item's opens its details above the box.
    box->tableCellTouched(box->getTable(), box->getTable()->cellAtIndex(0));
    EXPECT_EQ(nullptr, findChild<ItemCardInfoLayer>(box));
    box->tableCellTouched(box->getTable(), box->getTable()->cellAtIndex(1));
    ItemCardInfoLayer* detail = findChild<ItemCardInfoLayer>(box);
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(100, detail->getZOrder());
    EXPECT_EQ(-121, detail->getTouchPriority());

    // The parent holds the box's only lasting reference and onClose removes it from there. Without
    // this retain the two checks below would read a freed object.
    box->retain();
    box->onClose(nullptr);
    EXPECT_EQ(nullptr, box->getParent());
    EXPECT_EQ(kNotRegistered, priorityOf(box));
    box->release();
}

}  // namespace
