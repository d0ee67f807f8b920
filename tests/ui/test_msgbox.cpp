// The feature message box: owners' callbacks keep it open, buttons without close it, it swallows
// touches behind it unless an ancestor's gate is closed.
#include "UiTestSupport.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/ColorBGLayer.h"

// Opens message boxes above a full-screen layer that logs the touches it gets. Taps go through the
// dispatcher, so the receiver's log tells whether a button, the box or the layer behind took them.
// Time is advanced first where a test needs the opening to have finished. Whether the box still
// has a parent shows if it is open.
USING_NS_CC;
using uitest::Receiver;

namespace {

class MsgboxTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        receiver = new Receiver();
        under = ColorBGLayer::create(CCSize(1024, 768), ccc4(0, 0, 0, 0), 0);
        under->setTouchEndCallback(receiver, callfunc_selector(Receiver::onOther0));
        under->setTouchEnabled(true);
        root->addChild(under);
    }
    void TearDown() override {
        receiver->release();
        uitest::UiTest::TearDown();
    }
    void tapButton(CGameNormalButton* b) {
        // Taps the button's own origin, found wherever the box has placed it.
        CCPoint p = b->convertToWorldSpace(CCPointZero);
        tap(p.x, p.y);
    }
    Receiver* receiver = nullptr;
    ColorBGLayer* under = nullptr;
};

TEST_F(MsgboxTest, ACallbackKeepsTheBoxOpenUntilTheOwnerClosesIt) {
    // Text, selector and target are given per button, red first. Two buttons stand 170 either side
    // of the middle.
    CGameMsgboxLayer* box = CGameMsgboxLayer::create("text", "title", "red", menu_selector(Receiver::onMenu),
                                                     receiver, "green", nullptr, nullptr);
    box->setOpenedCallback(receiver, callfuncN_selector(Receiver::onNode));
    root->addChild(box);
    EXPECT_FLOAT_EQ(-170, box->getRedButton()->getPositionX());
    EXPECT_FLOAT_EQ(170, box->getGreenButton()->getPositionX());
    seconds(0.5);
    EXPECT_EQ((std::vector<std::string>{"node"}), receiver->log);
    tapButton(box->getRedButton());
    EXPECT_EQ((std::vector<std::string>{"node", "menu"}), receiver->log);
    // The callback gets the box as its sender, not the button, so an owner can close it from
    // there.
    EXPECT_EQ(box, receiver->lastSender);
    EXPECT_EQ(root, box->getParent());
    tap(5, 5);  // swallowed, does nothing
    EXPECT_EQ(2u, receiver->log.size());
    // The green button has no callback: it closes the box.
    tapButton(box->getGreenButton());
    EXPECT_EQ(nullptr, box->getParent());
    // One frame passes before the next tap, which must then reach the layer behind.
    frames(1);
    tap(5, 5);
    EXPECT_EQ("other0", receiver->log.back());
}

TEST_F(MsgboxTest, OneButtonBoxWithoutTitleKeepsItsCapHidden) {
    CGameMsgboxLayer* box =
        CGameMsgboxLayer::create("text", "", "ok", nullptr, nullptr, nullptr, nullptr, nullptr);
    root->addChild(box);
    // A null second text makes no green button, and the red one moves to the middle.
    EXPECT_EQ(nullptr, box->getGreenButton());
    EXPECT_FLOAT_EQ(0, box->getRedButton()->getPositionX());
    seconds(0.5);
    // The opening shows the message but must leave the cap hidden when the title is empty.
    EXPECT_FALSE(box->getCap()->isVisible());
    EXPECT_TRUE(box->getMessageLabel()->isVisible());
    tapButton(box->getRedButton());
    EXPECT_EQ(nullptr, box->getParent());
}

TEST_F(MsgboxTest, AClosedGateLetsTouchesThrough) {
    CCNode* holder = CCNode::create();
    root->addChild(holder);
    CGameMsgboxLayer* box =
        CGameMsgboxLayer::create("text", "t", "ok", nullptr, nullptr, nullptr, nullptr, nullptr);
    holder->addChild(box);
    // No time has passed since the box was added, so it swallows touches from the start of its
    // opening.
    tap(5, 5);
    EXPECT_TRUE(receiver->log.empty());
    // The gate is set on the parent, not on the box, which stays open and in the scene while its
    // touches pass to the layer behind.
    holder->setChildrenTouchEnabled(false);
    tap(5, 5);
    EXPECT_EQ((std::vector<std::string>{"other0"}), receiver->log);
}

}  // namespace
