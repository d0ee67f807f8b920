// Push buttons: when a touch is claimed, what a release does, the ancestor gate and the captions.
#include "UiTestSupport.h"
#include "ui/CGameButton.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

// Drives push buttons through touch events and checks them by three signs: the scale of the
// pressed part, the callbacks logged by a Receiver and the click sounds in the audio engine. The
// fixture puts a button under a parent node under the root, so that the tests can hide or close an
// ancestor as well as the button. The pictures come out 64 points wide here, which gives the edge
// positions used in the cases.
USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;
using uitest::Receiver;

namespace {

class ButtonTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        // The click sound's file must exist for the audio engine to play it.
        std::string dir = std::string(QOR_TEST_FIXTURES) + "/ui/res/";
        CCFileUtils::sharedFileUtils()->setResourceRoot(dir);
        receiver = new Receiver();
        parent = CCNode::create();
        root->addChild(parent);
    }
    void TearDown() override {
        receiver->release();
        uitest::UiTest::TearDown();
        CCFileUtils::purgeFileUtils();
    }
    CGameNormalButton* makeButton(const char* selected = nullptr, CCObject* target = nullptr) {
        CGameNormalButton* b = CGameNormalButton::create("a.png", selected, menu_selector(Receiver::onMenu),
                                                         target ? target : receiver, -10, true);
        // Centred on (200, 200) with 64 points a side, the button covers 168 to 232 both ways.
        b->setPosition(ccp(200, 200));
        parent->addChild(b);
        return b;
    }
    size_t clicks() {
        size_t n = 0;
        for (const auto& e : SimpleAudioEngine::sharedEngine()->getActiveEffects())
            if (e.second.path.find("button_click") != std::string::npos) ++n;
        return n;
    }
    Receiver* receiver = nullptr;
    CCNode* parent = nullptr;
};

TEST_F(ButtonTest, ReleaseOutcomes) {
    struct {
        const char* name;
        float endX;
        bool disableWhilePressed;
        bool hideParentWhilePressed;
        // The last two rows keep 0.95: a button disabled, or hidden through its parent, in
        // mid-press gets no callback and no sound, and its scale is not put back.
        float scaleAfter;
        size_t calls;
        size_t sounds;
    } cases[] = {
        {"release on it", 210, false, false, 1.0f, 1, 1},
        {"release on the edge", 232, false, false, 1.0f, 1, 1},
        {"release outside", 300, false, false, 1.0f, 0, 0},
        {"disabled while pressed", 200, true, false, 0.95f, 0, 0},
        {"parent hidden while pressed", 200, false, true, 0.95f, 0, 0},
    };
    for (const auto& c : cases) {
        CGameNormalButton* b = makeButton();
        receiver->log.clear();
        // Clicks from earlier rows may still be active, so a row is judged by the difference.
        size_t before = clicks();
        touch(kCCTouchPhaseBegan, 200, 200);
        EXPECT_FLOAT_EQ(0.95f, b->getContainer()->getScale()) << c.name;
        if (c.disableWhilePressed) b->setEnabled(false);
        if (c.hideParentWhilePressed) parent->setVisible(false);
        touch(kCCTouchPhaseEnded, c.endX, 200);
        EXPECT_FLOAT_EQ(c.scaleAfter, b->getContainer()->getScale()) << c.name;
        EXPECT_EQ(c.calls, receiver->log.size()) << c.name;
        EXPECT_EQ(c.sounds, clicks() - before) << c.name;
        if (c.calls) {
            EXPECT_EQ(b, receiver->lastSender);
        }
        // Takes the button away so that the next row's button is alone under the touch.
        b->removeFromParent();
        parent->setVisible(true);
    }
}

TEST_F(ButtonTest, TouchBeganConditions) {
    CGameNormalButton* b = makeButton();
    struct {
        const char* name;
        std::function<void()> arrange;
        bool claimed;
    } cases[] = {
        {"plain", [] {}, true},
        {"disabled", [&] { b->setEnabled(false); }, false},
        {"hidden", [&] { b->setVisible(false); }, false},
        {"parent hidden", [&] { parent->setVisible(false); }, false},
        {"parent gate closed", [&] { parent->setChildrenTouchEnabled(false); }, false},
        {"grandparent gate closed", [&] { root->setChildrenTouchEnabled(false); }, false},
        {"outside", [] {}, false},
    };
    for (const auto& c : cases) {
        b->setEnabled(true);
        b->setVisible(true);
        parent->setVisible(true);
        parent->setChildrenTouchEnabled(true);
        root->setChildrenTouchEnabled(true);
        // The scale is what tells a claimed touch from a declined one, so it must start at 1.0.
        b->getContainer()->setScale(1.0f);
        c.arrange();
        // (168, 232) is the top left corner of the button and still counts; 233 is one point past
        // its right edge.
        float x = std::string(c.name) == "outside" ? 233 : 168;
        touch(kCCTouchPhaseBegan, x, 232);
        EXPECT_FLOAT_EQ(c.claimed ? 0.95f : 1.0f, b->getContainer()->getScale()) << c.name;
        // Ends the touch even when it was declined, so the same touch id can begin again in the
        // next row.
        touch(kCCTouchPhaseEnded, x, 232);
    }
    // The gate opens again as soon as the flag is set.
    receiver->log.clear();
    parent->setChildrenTouchEnabled(false);
    tap(200, 200);
    EXPECT_TRUE(receiver->log.empty());
    parent->setChildrenTouchEnabled(true);
    tap(200, 200);
    EXPECT_EQ(1u, receiver->log.size());
}

TEST_F(ButtonTest, ClickSoundIsEffect37AndANullTargetCallsNothing) {
    EXPECT_EQ(37, CGameNormalButton::kClickSound);
    CGameNormalButton* b = CGameNormalButton::create("a.png", nullptr, nullptr, nullptr, -10, true);
    b->setPosition(ccp(200, 200));
    parent->addChild(b);
    tap(200, 200);
    EXPECT_EQ(1u, clicks());
    EXPECT_TRUE(receiver->log.empty());
}

TEST_F(ButtonTest, SelectedImageStaysShownAfterRelease) {
    CGameNormalButton* b = makeButton("a.png");
    // The icon is given (10, 10), but after the tap it is expected at the origin.
    b->setIcon("i.png", ccp(10, 10), 0.5f);
    tap(200, 200);
    EXPECT_FALSE(b->getNormalSprite()->isVisible());
    EXPECT_TRUE(b->getSelectedSprite()->isVisible());
    EXPECT_TRUE(b->getIcon()->getPosition().equals(CCPointZero));
    EXPECT_FLOAT_EQ(1.0f, b->getContainer()->getScale());
    // Showing the button again, even though it was not hidden, brings back the normal picture.
    b->setVisible(true);
    EXPECT_TRUE(b->getNormalSprite()->isVisible());
}

TEST_F(ButtonTest, Captions) {
    CGameNormalButton* b = makeButton();
    b->setLabelString("nothing", ccp(1, 1));  // no label yet: nothing happens
    b->setLabelColor(ccRED, 100);
    // (-1, -1) stands for no position of its own and gives the origin; (-1, 0) below is used as it
    // is, so both parts must be -1.
    b->setLabel("OK", "font", 20, CCSizeZero, ccp(-1, -1));
    EXPECT_TRUE(b->getLabel()->getPosition().equals(CCPointZero));
    b->setLabel("OK", "font", 20, CCSizeZero, ccp(-1, 0));
    EXPECT_TRUE(b->getLabel()->getPosition().equals(ccp(-1, 0)));
    b->setStrokeLabel("one", "font", 20, CCSizeZero, ccp(-1, -1), 2);
    b->setStrokeLabel("two", "font", 20, CCSize(100, 40), ccp(3, 4), 2);
    // A second stroke label must not sit beside the first, so the children are counted.
    int strokes = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(b->getContainer()->getChildren(), o) {
        if (dynamic_cast<CGameStrokeLabel*>(o)) ++strokes;
    }
    EXPECT_EQ(1, strokes);
    EXPECT_STREQ("two", b->getStrokeLabel()->getString());
    EXPECT_EQ(b->getStrokeLabel(), b->getContainer()->getChildByTag(1));
    // The stroke label takes string and colour when there is one.
    b->setLabelString("three", ccp(5, 5));
    EXPECT_STREQ("three", b->getStrokeLabel()->getString());
    EXPECT_STREQ("OK", b->getLabel()->getString());
    // The opacity loses its fraction: 100.7 becomes 100.
    b->setLabelColor(ccRED, 100.7f);
    EXPECT_EQ(100, b->getStrokeLabel()->getOpacity());
}

TEST_F(ButtonTest, ThreeImageButton) {
    // The second callback answers a release outside; the press and a release inside both log
    // "menu" here.
    CGameButton* b = CGameButton::createWithCallbacks(
        "n.png", "s.png", "d.png", menu_selector(Receiver::onMenu), menu_selector(Receiver::onOther),
        menu_selector(Receiver::onMenu), receiver, -10, true);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(nullptr, CGameButton::create("n.png", nullptr, "d.png", nullptr, receiver, -10, true));
    b->setPosition(ccp(100, 100));  // anchor (0, 0): covers 100..164
    parent->addChild(b);
    touch(kCCTouchPhaseBegan, 110, 110);
    EXPECT_FLOAT_EQ(0.9f, b->getScale());
    EXPECT_TRUE(b->getSelectedSprite()->isVisible());
    touch(kCCTouchPhaseEnded, 110, 110);
    EXPECT_FLOAT_EQ(1.0f, b->getScale());
    EXPECT_EQ((std::vector<std::string>{"menu", "menu"}), receiver->log);

    receiver->log.clear();
    // With scaleOnPress off the press leaves the scale at 0.5, yet the release sets it to 1.0
    // rather than back to 0.5. At half size the button still covers 100 to 132, so (110, 110) hits
    // it.
    b->scaleOnPress = false;
    b->setScale(0.5f);
    touch(kCCTouchPhaseBegan, 110, 110);
    EXPECT_FLOAT_EQ(0.5f, b->getScale());
    touch(kCCTouchPhaseEnded, 400, 400);
    EXPECT_FLOAT_EQ(1.0f, b->getScale());
    EXPECT_EQ((std::vector<std::string>{"menu", "other"}), receiver->log);

    receiver->log.clear();
    // A closed gate on the parent stops the press callback too, so the log stays empty.
    parent->setChildrenTouchEnabled(false);
    tap(110, 110);
    EXPECT_TRUE(receiver->log.empty());
}

}  // namespace
