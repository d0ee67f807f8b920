/*
 * Exercises the nine-slice sprite, the button and the edit box in a running scene. Touches go in
 * through the window's own handlers, so hit testing and dispatch are covered along with the
 * controls, and the outcome is read from the control or from small recorder objects that keep
 * callbacks in order. Zoom animations need frames to be run before their result can be checked.
 * The fixture loads its images from the engine fixture folder and purges the texture cache and
 * file utilities after each test.
 */
#include <gtest/gtest.h>

#include "cocos-ext.h"
#include "engine/EngineTestSupport.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The 32 x 16 sheet of the sprite-frame fixtures.
const char* kSheet = "sheets/sheet.png";

class ControlsTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_TEST_FIXTURES "/engine");
        scene = runScene();
    }
    void TearDown() override {
        DirectorTest::TearDown();
        CCTextureCache::purgeSharedTextureCache();
        CCFileUtils::purgeFileUtils();
    }
    // A touch at a GL point of the 1024 x 768 window.
    void touch(void (CCEGLView::*phase)(int, int[], float[], float[]), CCPoint at) {
        // The same id for begin, move and end makes them one touch. The view counts y from the top
        // while GL counts from the bottom, so a point at y 200 is sent as 768 - 200 = 568.
        int id = 1;
        float x = at.x, y = 768 - at.y;
        (CCEGLView::sharedOpenGLView()->*phase)(1, &id, &x, &y);
    }
    void tap(CCPoint at) {
        touch(&CCEGLView::handleTouchesBegin, at);
        touch(&CCEGLView::handleTouchesEnd, at);
    }
    CCScene* scene = nullptr;
};

TEST_F(ControlsTest, NineSliceKeepsItsCornersAndStretchesItsMiddle) {
    // The inset rectangle is the stretchable middle, x 8..24 and y 4..12 of the 32 x 16 sheet,
    // which leaves borders 8 wide and 4 high on all sides.
    CCScale9Sprite* box = CCScale9Sprite::create(kSheet, CCRectZero, CCRectMake(8, 4, 16, 8));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getOriginalSize().equals(CCSizeMake(32, 16)));
    box->setPreferredSize(CCSizeMake(100, 40));
    EXPECT_TRUE(box->getContentSize().equals(CCSizeMake(100, 40)));

    // At 100 x 40 the middle gets 100 - 16 = 84 by 40 - 8 = 32 points, so its 16 x 8 texels scale
    // by 5.25 and 4. The right column starts at 8 + 84 = 92 and the top row at 4 + 32 = 36.
    // Texture rectangles count y from the top and positions from the bottom, which is why the
    // bottom row has texture y 12 but position y 0.
    struct Piece {
        CCScale9Sprite::Piece piece;
        CCRect textureRect;
        CCPoint position;
        float scaleX, scaleY;
    } pieces[] = {
        {CCScale9Sprite::kBottomLeft, CCRectMake(0, 12, 8, 4), ccp(0, 0), 1, 1},
        {CCScale9Sprite::kBottom, CCRectMake(8, 12, 16, 4), ccp(8, 0), 5.25f, 1},
        {CCScale9Sprite::kCentre, CCRectMake(8, 4, 16, 8), ccp(8, 4), 5.25f, 4},
        {CCScale9Sprite::kRight, CCRectMake(24, 4, 8, 8), ccp(92, 4), 1, 4},
        {CCScale9Sprite::kTopLeft, CCRectMake(0, 0, 8, 4), ccp(0, 36), 1, 1},
        {CCScale9Sprite::kTopRight, CCRectMake(24, 0, 8, 4), ccp(92, 36), 1, 1},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.piece);
        CCSprite* sprite = box->getPiece(p.piece);
        EXPECT_TRUE(sprite->getTextureRect().equals(p.textureRect));
        EXPECT_EQ(sprite->getPosition(), p.position);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), p.scaleX);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), p.scaleY);
    }

    // No insets: the middle third both ways.
    CCScale9Sprite* thirds = CCScale9Sprite::create(kSheet);
    ASSERT_NE(thirds, nullptr);
    EXPECT_TRUE(thirds->getPiece(CCScale9Sprite::kCentre)
                    ->getTextureRect()
                    .equals(CCRectMake(32.0f / 3, 16.0f / 3, 32.0f / 3, 16.0f / 3)));
    // Smaller than its corners: the middle shrinks to nothing instead of mirroring.
    box->setContentSize(CCSizeMake(10, 6));
    EXPECT_EQ(box->getPiece(CCScale9Sprite::kCentre)->getScaleX(), 0);
    // The width left for the middle, 10 - 16, is held at 0, and so is the height, 6 - 8. The far
    // corners then sit directly against the near ones at (8, 4) and reach past the 10 x 6 box.
    EXPECT_EQ(box->getPiece(CCScale9Sprite::kTopRight)->getPosition(), ccp(8, 4));

    box->setOpacity(100);
    box->setColor(ccc3(10, 20, 30));
    EXPECT_EQ(box->getPiece(CCScale9Sprite::kTop)->getOpacity(), 100);
    EXPECT_EQ(box->getPiece(CCScale9Sprite::kTop)->getColor().g, 20);

    EXPECT_EQ(CCScale9Sprite::create("sheets/missing.png"), nullptr);
    EXPECT_EQ(CCScale9Sprite::createWithSpriteFrameName("no such frame"), nullptr);
}

TEST_F(ControlsTest, NineSliceOfARotatedFrameCutsTheTextureTurned) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(kSheet);
    ASSERT_NE(texture, nullptr);
    // A 16 x 8 image packed turned a quarter: it fills 8 x 16 texels of the sheet.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRectMake(0, 0, 16, 8), true,
                                                            CCPointZero, CCSizeMake(16, 8));
    CCScale9Sprite* box = CCScale9Sprite::createWithSpriteFrame(frame, CCRectMake(4, 2, 8, 4));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getOriginalSize().equals(CCSizeMake(16, 8)));
    CCSprite* topLeft = box->getPiece(CCScale9Sprite::kTopLeft);
    EXPECT_TRUE(topLeft->isTextureRectRotated());
    // Piece sizes stay those of the upright image; only the origin is turned. The upright top edge
    // lies along the right side of the 8 x 16 area, so the top left piece, 2 high, starts at x 8 -
    // 2 = 6. The bottom right piece begins 12 along the image's width, which becomes y 12 in the
    // texture, at x 0.
    EXPECT_TRUE(topLeft->getTextureRect().equals(CCRectMake(6, 0, 4, 2)));
    EXPECT_TRUE(
        box->getPiece(CCScale9Sprite::kBottomRight)->getTextureRect().equals(CCRectMake(0, 12, 4, 2)));
}

// Keeps control events in the order they arrive, so a test can compare a whole gesture with one
// list.
class Events : public CCObject {
public:
    std::vector<CCControlEvent> seen;
    void on(CCObject*, CCControlEvent e) { seen.push_back(e); }
};

TEST_F(ControlsTest, ButtonReportsTouchEventsAndShowsItsStates) {
    CCLabelTTF* title = CCLabelTTF::create("OK", "Arial", 20);
    CCControlButton* button = CCControlButton::create(title, CCScale9Sprite::create(kSheet));
    ASSERT_NE(button, nullptr);
    button->setPreferredSize(CCSizeMake(120, 50));
    EXPECT_TRUE(button->getContentSize().equals(CCSizeMake(120, 50)));
    button->setPosition(ccp(200, 200));  // anchored at its centre: 140..260 x 175..225
    scene->addChild(button);
    button->setTitleForState(CCString::create("Pressed"), CCControlStateHighlighted);
    button->setTitleColorForState(ccc3(255, 0, 0), CCControlStateDisabled);
    Events* events = new Events();
    // Only events in this mask are recorded. Others that a gesture may raise must not show up in
    // the expected lists.
    button->addTargetWithActionForControlEvents(events, cccontrol_selector(Events::on),
                                                CCControlEventTouchDown | CCControlEventTouchUpInside |
                                                    CCControlEventTouchUpOutside |
                                                    CCControlEventTouchDragExit);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "OK");

    touch(&CCEGLView::handleTouchesBegin, ccp(200, 200));
    EXPECT_TRUE(button->isHighlighted());
    // The button writes the state's text into the label it was created with, so the test can read
    // it from its own pointer.
    EXPECT_STREQ(title->getString(), "Pressed");
    frames(3);
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);  // zoomed while pressed
    // x 400 is past the right edge at 260, so the drag leaves the button and the later release
    // counts as outside.
    touch(&CCEGLView::handleTouchesMove, ccp(400, 200));
    EXPECT_FALSE(button->isHighlighted());
    touch(&CCEGLView::handleTouchesEnd, ccp(400, 200));
    frames(3);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // Near the lower left corner but still inside 140..260 x 175..225, which shows the whole
    // preferred size takes touches. The scale is back to 1 by now, so the zoom does not widen the
    // area.
    tap(ccp(150, 180));
    EXPECT_EQ(events->seen,
              (std::vector<CCControlEvent>{CCControlEventTouchDown, CCControlEventTouchDragExit,
                                           CCControlEventTouchUpOutside, CCControlEventTouchDown,
                                           CCControlEventTouchUpInside}));

    events->seen.clear();
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), CCControlStateDisabled);
    EXPECT_EQ(title->getColor().g, 0);
    EXPECT_STREQ(title->getString(), "OK");  // no disabled title: the normal one
    tap(ccp(200, 200));
    EXPECT_TRUE(events->seen.empty());

    button->setEnabled(true);
    // A null action matches whatever action was registered for this target. Only the
    // touch-up-inside bit is taken away, so the next tap still reports its touch down.
    button->removeTargetWithActionForControlEvents(events, nullptr, CCControlEventTouchUpInside);
    tap(ccp(200, 200));
    EXPECT_EQ(events->seen, std::vector<CCControlEvent>{CCControlEventTouchDown});
    // Gives back the reference from new, after the last tap that can call into the recorder.
    events->release();
}

// Logs the delegate calls as text, in order. The end entry includes the box's text at that moment,
// which shows the typed text is already in place when editing ends.
class Typist : public CCEditBoxDelegate {
public:
    std::vector<std::string> log;
    void editBoxEditingDidBegin(CCEditBox*) override { log.push_back("began"); }
    void editBoxEditingDidEnd(CCEditBox* box) override {
        log.push_back(std::string("ended ") + box->getText());
    }
    void editBoxTextChanged(CCEditBox*, const std::string& text) override {
        log.push_back("changed " + text);
    }
    void editBoxReturn(CCEditBox*) override { log.push_back("return"); }
};

TEST_F(ControlsTest, EditBoxTakesTypedTextWhileFocusedAndReportsToItsDelegate) {
    CCEditBox* box = CCEditBox::create(CCSizeMake(200, 40), CCScale9Sprite::create(kSheet));
    ASSERT_NE(box, nullptr);
    Typist typist;
    box->setDelegate(&typist);
    box->setPlaceHolder("Say something");
    box->setMaxLength(5);
    box->setReturnType(kKeyboardReturnTypeDone);
    box->setInputMode(kEditBoxInputModeSingleLine);
    box->setPosition(ccp(300, 300));
    scene->addChild(box);
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_EQ(box->getReturnType(), kKeyboardReturnTypeDone);

    box->typeText("ignored");  // not editing yet
    EXPECT_STREQ(box->getText(), "");
    tap(ccp(300, 300));
    EXPECT_EQ(CCEditBox::getFocusedEditBox(), box);
    // The limit of 5 counts characters, not bytes: the text kept is six bytes long because the
    // accented letter takes two.
    box->typeText("h\xc3\xa9llo world");  // five characters kept, the accented one whole
    EXPECT_STREQ(box->getText(), "h\xc3\xa9llo");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    EXPECT_STREQ(box->getLabel()->getString(), "h\xc3\xa9llo");
    box->closeKeyboard();
    EXPECT_EQ(CCEditBox::getFocusedEditBox(), nullptr);
    // One typeText call gives one change report, already cut to the limit. The text typed before
    // the tap left no entry, and the end of editing comes before the return.
    EXPECT_EQ(typist.log,
              (std::vector<std::string>{"began", "changed h\xc3\xa9llo", "ended h\xc3\xa9llo", "return"}));

    // A second box taking the keyboard ends the first; a box leaving the screen drops focus.
    CCEditBox* other = CCEditBox::create(CCSizeMake(100, 40), CCScale9Sprite::create(kSheet));
    scene->addChild(other);
    typist.log.clear();
    box->openKeyboard();
    other->openKeyboard();
    // Only the first box has this delegate, so its end and return come from the other box taking
    // focus, with no closeKeyboard call.
    EXPECT_EQ(typist.log, (std::vector<std::string>{"began", "ended h\xc3\xa9llo", "return"}));
    other->removeFromParentAndCleanup(true);
    EXPECT_EQ(CCEditBox::getFocusedEditBox(), nullptr);

    box->setInputFlag(kEditBoxInputFlagPassword);
    // One star per character, so five for the six bytes, and the label changes as soon as the flag
    // is set.
    EXPECT_STREQ(box->getLabel()->getString(), "*****");
    box->setText("");
    // Clearing the text from code brings the placeholder back, even though the box is not being
    // edited.
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
}

}  // namespace
