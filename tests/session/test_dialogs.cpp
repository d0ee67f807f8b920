// The scene manager's dialog, error dialog and float notices, driven through real touches.
#include "support/SceneTestSupport.h"
#include "ui/UiTestSupport.h"
#include "ui/CGameDialogLayer.h"
#include "ui/CGameErrDialogLayer.h"
#include "ui/CGameFloatNoticeLayer.h"
#include "ui/CGameNormalButton.h"

// The tests open a box or push a notice through the scene manager, let game time pass, then tap at
// world positions and look at what closed or was called. A box layer outlives its box: closing
// removes the inner node and the callbacks, while the layer stays with the manager for the next
// message. Contents appear only after a short opening time, so most tests wait 0.3 or 0.5 seconds
// before they tap. Touch priorities decide whether a tap reaches a box or the screen under it.
USING_NS_CC;
using uitest::Receiver;

namespace {

// The receiver is created with one reference owned by the test, so a retain count above 1 means a
// box still holds it.
class DialogTest : public uitest::UiTestOn<apptest::SceneTest> {
protected:
    void SetUp() override {
        uitest::UiTestOn<apptest::SceneTest>::SetUp();
        receiver = new Receiver();
    }
    void TearDown() override {
        receiver->release();
        uitest::UiTestOn<apptest::SceneTest>::TearDown();
    }
    CGameDialogLayer* box() { return manager->getMessageBox(); }
    CCPoint buttonAt(int index) {
        CGameNormalButton* b = box()->getButton(index);
        // A missing button gives a point outside the screen's origin instead of a null access, so
        // tapping it hits no button.
        return b ? b->convertToWorldSpace(CCPointZero) : ccp(-1, -1);
    }
    void tapButton(int index) {
        CCPoint p = buttonAt(index);
        tap(p.x, p.y);
    }
    Receiver* receiver = nullptr;
};

TEST_F(DialogTest, ATextOnlyMessageClosesOnAReleaseAnywhere) {
    ASSERT_TRUE(manager->showTextMessage("Saved."));
    ASSERT_NE(nullptr, box()->getBox());
    CCNode* label = box()->getBox()->getChildByTag(CGameDialogLayer::kTagMessage);
    // The text is created hidden and shows once the box has opened, within 0.3 seconds.
    EXPECT_FALSE(label->isVisible());
    seconds(0.3);
    EXPECT_TRUE(label->isVisible());
    // Far from the box on purpose: without buttons, the place of the release does not matter.
    tap(5, 760);
    EXPECT_FALSE(box()->isOpen());
    EXPECT_EQ(nullptr, box()->getBox());
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kMessageBox));
}

TEST_F(DialogTest, AnEmptyMessageHasNoFrameButStillCloses) {
    ASSERT_TRUE(manager->showTextMessage(""));
    // The box node itself exists even for an empty text; only its background child is missing.
    EXPECT_EQ(nullptr, box()->getBox()->getChildByTag(CGameDialogLayer::kTagBackground));
    seconds(0.3);
    tap(500, 400);
    EXPECT_FALSE(box()->isOpen());
}

TEST_F(DialogTest, ButtonsWorkOnlyOnceTheyAppearAndReleasesElsewhereDoNothing) {
    ASSERT_TRUE(manager->showMessageBoxTwoButtons("msg", "title", "yes", menu_selector(Receiver::onMenu),
                                                  receiver, "no", menu_selector(Receiver::onOther), receiver,
                                                  30));
    // The first button sits on the right and the second on the left, at equal distances from the
    // centre.
    EXPECT_FLOAT_EQ(170, box()->getButton(0)->getPositionX());
    EXPECT_FLOAT_EQ(-170, box()->getButton(1)->getPositionX());
    // A tap at the hidden button's place must neither call back nor close the box.
    tapButton(0);  // still hidden
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_TRUE(box()->isOpen());
    seconds(0.5);
    EXPECT_TRUE(box()->getBox()->getChildByTag(CGameDialogLayer::kTagTitle)->isVisible());
    tap(5, 5);
    EXPECT_TRUE(box()->isOpen());
    tapButton(1);
    EXPECT_EQ((std::vector<std::string>{"other"}), receiver->log);
    // The callback receives the dialog layer as sender, not the button that was tapped.
    EXPECT_EQ(box(), receiver->lastSender);
    EXPECT_FALSE(box()->isOpen());
    EXPECT_EQ(1u, receiver->retainCount());  // every callback let go
}

// A callback needs both a selector and a target. "yes" has no target here, so its button closes
// the box without a call.
TEST_F(DialogTest, IncompleteCallbacksAreNotKeptAndActionsClearTheOthers) {
    ASSERT_TRUE(manager->showMessageBoxTwoButtons("msg", "title", "yes", menu_selector(Receiver::onMenu),
                                                  nullptr, "no", menu_selector(Receiver::onOther), receiver,
                                                  30));
    seconds(0.5);
    tapButton(0);
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_FALSE(box()->isOpen());
    // The cancel callback went with the action: a later box without callbacks calls nothing.
    ASSERT_TRUE(manager->showMessageBox("msg", "title", "ok", nullptr, nullptr, "no", nullptr, nullptr,
                                        nullptr, nullptr, nullptr, 30));
    seconds(0.5);
    // If the old "no" callback had survived, this tap would log "other".
    tapButton(1);
    EXPECT_TRUE(receiver->log.empty());
}

TEST_F(DialogTest, ThreeButtonsAreSpreadAroundTheCentre) {
    ASSERT_TRUE(manager->showMessageBox("msg", "title", "a", nullptr, nullptr, "b", nullptr, nullptr, "c",
                                        nullptr, nullptr, 30));
    float w = box()->getButton(0)->getButtonSize().width;
    // The outer buttons stand half a button width plus 170 from the centre; a width of 200 would
    // give 270.
    EXPECT_FLOAT_EQ(w / 2 + 170, box()->getButton(0)->getPositionX());
    EXPECT_FLOAT_EQ(0, box()->getButton(1)->getPositionX());
    EXPECT_FLOAT_EQ(-(w / 2 + 170), box()->getButton(2)->getPositionX());
    float bh = box()->getBox()->getContentSize().height;
    // The box is centred on its origin, so -bh / 2 is its lower edge and the buttons sit 20 above
    // it.
    EXPECT_FLOAT_EQ(-bh / 2 + 20, box()->getButton(2)->getPositionY());
}

// An owner whose action tears the whole scene manager down, as a return to the login screen does.
class Purger : public CCObject {
public:
    CGameDialogLayer* seen = nullptr;
    unsigned held = 0;
    void onButton(CCObject* sender) {
        seen = static_cast<CGameDialogLayer*>(sender);
        CGameSceneManager::purge();
        // Read after the purge, when the manager has given up the dialog. A count of at least 1
        // shows that something still holds it while its own touch handling is on the call stack.
        held = seen->retainCount();
        seen->getText();  // still a live object
    }
};

TEST_F(DialogTest, AnActionThatPurgesTheManagerLeavesTheDialogAliveToTheEndOfTheFrame) {
    Purger purger;
    ASSERT_TRUE(manager->showMessageBox("msg", "title", "ok", menu_selector(Purger::onButton), &purger,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 30));
    seconds(0.5);
    // The purge happens inside this tap. From here on the test must not use the manager pointer or
    // box(), which goes through it.
    tapButton(0);
    ASSERT_NE(nullptr, purger.seen);
    EXPECT_GE(purger.held, 1u);
    EXPECT_EQ(nullptr, CGameSceneManager::existingInstance());
    // Runs the frame to its end, the point up to which the dialog has to live.
    frames(1);
}

TEST_F(DialogTest, TheErrorBoxShowsTheCodeAndItsText) {
    ASSERT_TRUE(manager->showErrorCode(1001));
    CGameErrDialogLayer* err = manager->getErrorDialog();
    CCLabelTTF* code = dynamic_cast<CCLabelTTF*>(err->getBox()->getChildByTag(CGameDialogLayer::kTagCode));
    // The cast gives null both for a missing child and for one that is not a label, so this covers
    // both cases.
    ASSERT_NE(nullptr, code);
    EXPECT_STREQ("#CODE 1001", code->getString());
    EXPECT_EQ(100, code->getOpacity());
    EXPECT_EQ("error.1001", err->getText());  // no localised text: the key
    // An error box has a single button, so index 1 is empty.
    EXPECT_EQ(nullptr, err->getButton(1));
    seconds(0.5);
    CCPoint ok = err->getButton(0)->convertToWorldSpace(CCPointZero);
    tap(ok.x, ok.y);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kErrorDialog));
}

// Counts the touches that reach the screen under the overlays.
class Catcher : public CCLayer {
public:
    int began = 0;
    // Counts the touch and then returns true, which claims it.
    bool ccTouchBegan(CCTouch*, CCEvent*) override { return ++began, true; }
};

TEST_F(DialogTest, BoxesTakeTouchesAtTheirOwnersPriorityAcrossScenesAndNoneWhileClosed) {
    Catcher* screen = new Catcher();
    // Registered at priority 0 and swallowing touches. The dispatcher serves lower numbers first,
    // so an open box with a negative priority comes before this layer.
    director->getTouchDispatcher()->addTargetedDelegate(screen, 0, true);
    // A closed layer reports touch as enabled and yet has no entry in the dispatcher, so
    // isTouchEnabled alone does not tell whether it takes touches.
    for (CGameDialogLayer* layer : {box(), static_cast<CGameDialogLayer*>(manager->getErrorDialog())}) {
        EXPECT_TRUE(layer->isTouchEnabled());
        EXPECT_EQ(priorityOf(layer), kNotRegistered);
    }
    tap(500, 400);
    EXPECT_EQ(screen->began, 1) << "closed boxes take nothing";

    ASSERT_TRUE(manager->showTextMessage("moved along"));
    EXPECT_TRUE(box()->isTouchEnabled());
    // The change is made at once, with the box still open, to see that the box is registered again
    // in the new scene at its own priority.
    manager->replaceScene(CCScene::create(), -1);
    frames(1);
    EXPECT_EQ(priorityOf(box()), -600070);
    seconds(0.3);
    tap(500, 400);
    EXPECT_FALSE(box()->isOpen());
    // The count stays at 1: the tap that closed the box was swallowed and did not fall through to
    // the screen.
    EXPECT_EQ(screen->began, 1);

    ASSERT_TRUE(manager->showErrorCode(1001));
    EXPECT_TRUE(manager->getErrorDialog()->isTouchEnabled());
    // Lower than the message box's -600070, so the error box gets a touch first when both are
    // open.
    EXPECT_EQ(priorityOf(manager->getErrorDialog()), -600120);
    // The dispatcher lets go of the layer before the test drops its own reference.
    director->getTouchDispatcher()->removeDelegate(screen);
    screen->release();
}

// A notice stays in the queue while it is on screen and leaves after about two seconds, so
// queuedCount includes the visible one.
TEST_F(DialogTest, FloatNoticesAreDeduplicatedAndComeUpEveryTwoSeconds) {
    CGameFloatNoticeLayer* notices = manager->getFloatNoticeLayer();
    notices->pushNotice("saved", 0);
    frames(1);  // on screen now, still queued
    // Dropped, because the same text is still queued. The two pushes with -1 below skip that check
    // and bring the count to 3.
    notices->pushNotice("saved", 0);
    EXPECT_EQ(1u, notices->queuedCount());
    notices->pushNotice("saved", -1);
    notices->pushNotice("saved", -1);
    EXPECT_EQ(3u, notices->queuedCount());
    // Three notices of two seconds take 6 seconds, plus the frames between them.
    seconds(7);
    EXPECT_EQ(0u, notices->queuedCount());

    for (int i = 0; i < 10; ++i) notices->pushNotice(std::to_string(i).c_str(), 0);
    EXPECT_EQ(10u, notices->queuedCount());
    seconds(2.2);
    EXPECT_EQ(9u, notices->queuedCount());
    // In all 10.5 seconds have passed, enough for five notices at two seconds each, so five of the
    // ten remain.
    seconds(8.3);  // a frame goes between one notice leaving and the next coming up
    EXPECT_EQ(5u, notices->queuedCount());
    // The total is now 21.5 seconds, which covers the 20 that ten notices need and the gaps
    // between them.
    seconds(11);
    EXPECT_EQ(0u, notices->queuedCount());
}

}  // namespace
