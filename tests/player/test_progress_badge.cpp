// The value box, the loading bar and the badge node.
#include "player/PlayerTestSupport.h"
#include "ui/UiTestSupport.h"
#include "gamedata/CGameJsonHelper.h"
#include "player/NotifyManager.h"
#include "ui/CGameNotification.h"
#include "ui/CGameNotificationNode.h"
#include "ui/CGameProgressBar.h"
#include "ui/PortraitProgress.h"

// Exercises three widgets: a value box with a label and a tap callback, a loading bar whose fill
// follows a percentage, and a badge that shows or hides on notifications for its key. The widgets
// are driven by direct calls, simulated touches and posted notifications, and checked through
// their child nodes and a Receiver that logs callbacks. Some tests change process-wide state, such
// as texture placeholders or the resource root, and undo it before they end.
USING_NS_CC;
using uitest::Receiver;

namespace {

class ProgressTest : public uitest::UiTestOn<playertest::SceneTest> {
protected:
    void SetUp() override {
        uitest::UiTestOn<playertest::SceneTest>::SetUp();
        receiver = new Receiver();
    }
    // The receiver came from new, so the fixture owns one reference and gives it up here.
    // NotifyManager is a singleton and is purged so that the counts loaded by the badge test do
    // not reach later tests.
    void TearDown() override {
        receiver->release();
        NotifyManager::purgeInstance();
        uitest::UiTestOn<playertest::SceneTest>::TearDown();
    }
    Receiver* receiver = nullptr;
};

// At width 200 the label's right edge sits 30 in from the right and the plus sign 10 in. Null
// texts and a scale of 0 leave the earlier value in place, while percentages are clamped to 0 to
// 1.
TEST_F(ProgressTest, ValueBoxLayoutAndClamp) {
    PortraitProgress* p = PortraitProgress::create("Map/m_gold.png", true);
    ASSERT_NE(nullptr, p);
    p->setWidth(200);
    EXPECT_FLOAT_EQ(170, p->getLabel()->getPositionX());  // the right edge (anchor x 1)
    EXPECT_FLOAT_EQ(190, p->getPlus()->getPositionX());
    EXPECT_FLOAT_EQ(200, p->getContentSize().width);
    p->setValueText("1234");
    p->setValueText(nullptr);
    p->setValueString(nullptr);
    EXPECT_STREQ("1234", p->getLabel()->getString());
    p->setLabelScaleX(0);
    EXPECT_FLOAT_EQ(1, p->getLabel()->getScaleX());
    p->setPercent(1.5f);
    EXPECT_FLOAT_EQ(1, p->getPercent());
    p->setPercent(-1);
    EXPECT_FLOAT_EQ(0, p->getPercent());

    // With placeholders on, a missing picture would still yield a texture. They are turned off to
    // make create return null, then on again because the switch is shared.
    CCTextureCache::setPlaceholdersEnabled(false);
    EXPECT_EQ(nullptr, PortraitProgress::create("Map/missing.png", false));
    CCTextureCache::setPlaceholdersEnabled(true);
}

TEST_F(ProgressTest, ValueBoxTaps) {
    PortraitProgress* p = PortraitProgress::create("Map/m_gold.png", false);
    p->setPosition(ccp(100, 400));
    p->setTouchPriority(-150);
    p->setTouchEnabled(true);
    root->addChild(p);
    tap(150, 400);  // no callback yet
    p->setTapCallback(receiver, menu_selector(Receiver::onMenu));
    tap(150, 400);
    EXPECT_EQ(1u, receiver->log.size());
    EXPECT_EQ(p, receiver->lastSender);
    // A press on the box that is released outside it, at x 600, must not count as a tap.
    touch(kCCTouchPhaseBegan, 150, 400);
    touch(kCCTouchPhaseEnded, 600, 400);
    EXPECT_EQ(1u, receiver->log.size());
    p->setTouchEnabled(false);
    tap(150, 400);
    EXPECT_EQ(1u, receiver->log.size());
}

TEST_F(ProgressTest, LoadingBarFill) {
    // The sizes expected below come from the fixture pictures, so the resource root must be set
    // before init loads them.
    CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) + "/ui/res/");
    CGameProgressBar* bar = new CGameProgressBar();
    ASSERT_TRUE(bar->init());
    ASSERT_FLOAT_EQ(400, bar->getBackground()->getContentSize().width);
    bar->setPercent(1.5f);
    EXPECT_FLOAT_EQ(340, bar->getFill()->getContentSize().width);
    EXPECT_FLOAT_EQ(10, bar->getFill()->getContentSize().height);
    bar->setPercent(0);
    EXPECT_FALSE(bar->getFill()->isVisible());
    // One percent of 340 would be 3.4, but a visible fill is never narrower than its height of 10.
    // Only exactly 0 hides it.
    bar->setPercent(0.01f);
    EXPECT_TRUE(bar->getFill()->isVisible());
    EXPECT_FLOAT_EQ(10, bar->getFill()->getContentSize().width);
    bar->release();
    CCFileUtils::purgeFileUtils();
}

TEST_F(ProgressTest, BadgeFollowsItsKeyOnlyOnStage) {
    // The count is loaded before the badge exists, so the badge has to pick it up on creation,
    // without any notification.
    NotifyManager::getInstance()->onNoticeCountsResponse(
        CGameJsonHelper::parseDictionary(R"({"optcode":"true","data":{"notify_request":"2"}})"));
    CGameNotificationNode* shown = CGameNotificationNode::create(NOTIFY_FRIEND);
    EXPECT_TRUE(shown->getMarker()->isVisible());
    CGameNotificationNode* a = CGameNotificationNode::create("notify_unknown");
    CGameNotificationNode* b = CGameNotificationNode::create("notify_unknown");
    EXPECT_FALSE(a->getMarker()->isVisible());
    EXPECT_TRUE(a->getContentSize().equals(a->getMarker()->getContentSize()));
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    nc->postNotification("notify_unknown", CGameNotification::create(3));
    EXPECT_FALSE(a->getMarker()->isVisible());  // off stage: not seen
    root->addChild(a);
    root->addChild(b);
    // Any positive count shows the marker; 0 and negative counts hide it.
    struct {
        int count;
        bool visible;
    } counts[] = {{1, true}, {0, false}, {5, true}, {-2, false}};
    for (const auto& c : counts) {
        nc->postNotification("notify_unknown", CGameNotification::create(c.count));
        EXPECT_EQ(c.visible, a->getMarker()->isVisible()) << c.count;
    }
    nc->postNotification("notify_unknown", CCString::create("not a badge"));  // ignored
    // The -2 above left both markers hidden, so the post of 1 separates them: a is still on stage
    // and shows, b no longer listens. The autorelease pool keeps b alive for the last check.
    b->removeFromParent();
    nc->postNotification("notify_unknown", CGameNotification::create(1));
    EXPECT_TRUE(a->getMarker()->isVisible());
    EXPECT_FALSE(b->getMarker()->isVisible());
}

}  // namespace
