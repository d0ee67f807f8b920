// A desktop's mouse and keyboard as the device's finger and keyboard.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "cocos-ext.h"
#include "platform/CCWindowInput.h"
#include "touch_dispatcher/CCTouchTaken.h"

USING_NS_CC;
USING_NS_CC_EXT;
using enginetest::DirectorTest;

namespace {

// Where each touch phase arrived, in design units from the top left.
class TouchLog : public CCLayer {
public:
    CREATE_FUNC(TouchLog);
    std::vector<std::string> log;
    bool ccTouchBegan(CCTouch* t, CCEvent*) override { return note("began", t), true; }
    void ccTouchMoved(CCTouch* t, CCEvent*) override { note("moved", t); }
    void ccTouchEnded(CCTouch* t, CCEvent*) override { note("ended", t); }
    void ccTouchCancelled(CCTouch* t, CCEvent*) override { note("cancelled", t); }
    void registerWithTouchDispatcher() override {
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
    }

private:
    void note(const char* phase, CCTouch* t) {
        CCPoint p = t->getLocationInView();
        log.push_back(std::string(phase) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

class Clicks : public CCObject {
public:
    int count = 0;
    void clicked(CCObject*) { ++count; }
};

class Typist : public CCEditBoxDelegate {
public:
    std::vector<std::string> log;
    void editBoxEditingDidEnd(CCEditBox* box) override { log.push_back(std::string("ended ") + box->getText()); }
    void editBoxReturn(CCEditBox*) override { log.push_back("return"); }
};

class WindowInputTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_TEST_FIXTURES "/engine");
    }
    void TearDown() override {
        DirectorTest::TearDown();
        CCTextureCache::purgeSharedTextureCache();
        CCFileUtils::purgeFileUtils();
    }
    CCEGLView* view() { return CCEGLView::sharedOpenGLView(); }
    CCWindowInput input;
};

// A frame of half the design size: the mouse's pixels are scaled to design units as touches are.
TEST_F(WindowInputTest, TheMouseIsOneFingerWhileItsButtonIsDown) {
    CCScene* scene = runScene();
    view()->setFrameSize(512, 384);
    view()->setDesignResolutionSize(1024, 768, kResolutionFixedHeight);
    TouchLog* layer = TouchLog::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);

    input.mouseMove(view(), 10, 10);  // hovering is no touch
    input.mouseUp(view(), 10, 10);
    input.mouseDown(view(), 100, 50);
    input.mouseDown(view(), 120, 60);  // one finger only
    EXPECT_TRUE(input.isMouseDown());
    input.mouseMove(view(), 110, 55);
    input.mouseUp(view(), 112, 56);
    input.mouseMove(view(), 200, 200);
    EXPECT_FALSE(input.isMouseDown());
    EXPECT_EQ(layer->log, (std::vector<std::string>{"began 200,100", "moved 220,110", "ended 224,112"}));
}

// Every press of the button tells the observer where it was and who claimed its touch, in the
// order they did; a press on nothing tells it of no one. A script's listener set at the time still
// hears of the touch.
TEST_F(WindowInputTest, EachClickTellsWhoTookItsTouch) {
    CCScene* scene = runScene();
    TouchLog* layer = TouchLog::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    std::vector<std::pair<CCPoint, std::vector<CCTouchDelegate*>>> clicks;
    CCWindowInput::setClickObserver([&](float x, float y, const std::vector<CCTouchDelegate*>& takers) {
        clicks.push_back({ccp(x, y), takers});
    });
    int scriptHeard = 0;
    setTouchTakenCallback([&](CCTouch*, CCTouchDelegate*) { ++scriptHeard; });
    input.mouseDown(view(), 30, 40);
    input.mouseUp(view(), 30, 40);
    setTouchTakenCallback(nullptr);
    layer->setTouchEnabled(false);
    input.mouseDown(view(), 50, 60);
    input.mouseUp(view(), 50, 60);
    CCWindowInput::setClickObserver(nullptr);
    input.mouseDown(view(), 70, 80);  // nobody listens
    input.mouseUp(view(), 70, 80);

    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].first, ccp(30, 40));
    EXPECT_EQ(clicks[0].second, (std::vector<CCTouchDelegate*>{layer}));
    EXPECT_EQ(clicks[1].first, ccp(50, 60));
    EXPECT_TRUE(clicks[1].second.empty());
    EXPECT_EQ(scriptHeard, 1);
}

// A list of `content` in a 200 x 200 view at (100, 100) of the design, scrolled to `offset`.
CCScrollView* addList(CCScene* scene, CCScrollViewDirection direction, CCSize content, CCPoint offset) {
    CCScrollView* scroll = CCScrollView::create(CCSizeMake(200, 200));
    scroll->setDirection(direction);
    scroll->setContentSize(content);
    scroll->setPosition(ccp(100, 100));
    scroll->setContentOffset(offset);
    scene->addChild(scroll);
    return scroll;
}
// The list's centre in window pixels, from the top (the frame is the design's size).
constexpr float kListX = 200, kListY = 768 - 200;

// One notch drags the content 40 pixels in the list's own direction, towards its start for a
// notch away from the person, and the list rests there: no coasting after a notch.
TEST_F(WindowInputTest, AWheelNotchScrollsTheListUnderThePointerInItsOwnDirection) {
    struct Case {
        const char* name;
        CCScrollViewDirection direction;
        CCSize content;
        int notches;
        CCPoint expected;
    };
    const float notch = CCWindowInput::kWheelNotchPixels;
    const Case cases[] = {
        {"vertical, away", kCCScrollViewDirectionVertical, CCSizeMake(200, 1000), 1, ccp(0, -400 - notch)},
        {"vertical, two towards", kCCScrollViewDirectionVertical, CCSizeMake(200, 1000), -2,
         ccp(0, -400 + 2 * notch)},
        {"sideways, away", kCCScrollViewDirectionHorizontal, CCSizeMake(1000, 200), 1, ccp(-400 + notch, 0)},
        {"sideways, towards", kCCScrollViewDirectionHorizontal, CCSizeMake(1000, 200), -1,
         ccp(-400 - notch, 0)},
    };
    CCScene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool sideways = c.direction == kCCScrollViewDirectionHorizontal;
        CCScrollView* scroll = addList(scene, c.direction, c.content, sideways ? ccp(-400, 0) : ccp(0, -400));
        input.wheel(view(), kListX, kListY, c.notches);
        EXPECT_EQ(scroll->getContentOffset(), c.expected);
        frames(30);
        EXPECT_EQ(scroll->getContentOffset(), c.expected);
        EXPECT_FALSE(scroll->isDragging());
        EXPECT_FALSE(scroll->isTouchMoved());
        scroll->removeFromParent();
    }
}

// The wheel's sideways buttons move a sideways list alone; each notch tells the observer which
// list it scrolled, or that none did.
TEST_F(WindowInputTest, TheSidewaysButtonsScrollOnlyASidewaysList) {
    CCScene* scene = runScene();
    std::vector<std::string> heard;
    CCWindowInput::setWheelObserver([&heard](float, float, CCTouchDelegate* list) {
        heard.push_back(list ? "list" : "none");
    });
    const float notch = CCWindowInput::kWheelNotchPixels;
    CCScrollView* sideways = addList(scene, kCCScrollViewDirectionHorizontal, CCSizeMake(1000, 200), ccp(-400, 0));
    input.wheelSideways(view(), kListX, kListY, 1);
    EXPECT_EQ(sideways->getContentOffset(), ccp(-400 + notch, 0));
    input.wheelSideways(view(), kListX, kListY, -2);
    EXPECT_EQ(sideways->getContentOffset(), ccp(-400 - notch, 0));
    sideways->removeFromParent();
    CCScrollView* vertical = addList(scene, kCCScrollViewDirectionVertical, CCSizeMake(200, 1000), ccp(0, -400));
    input.wheelSideways(view(), kListX, kListY, 1);
    EXPECT_EQ(vertical->getContentOffset(), ccp(0, -400));
    input.wheel(view(), kListX, kListY, 1);
    EXPECT_EQ(vertical->getContentOffset(), ccp(0, -400 - notch));
    CCWindowInput::setWheelObserver(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"list", "list", "none", "list"}));
}

// Pulled past either end by a notch, the list springs back as after a finger's drag.
TEST_F(WindowInputTest, AWheelNotchPastAnEndBouncesBack) {
    struct Case {
        const char* name;
        CCScrollViewDirection direction;
        CCSize content;
        CCPoint end;
        int notches;
    };
    const Case cases[] = {
        {"the top of a vertical list", kCCScrollViewDirectionVertical, CCSizeMake(200, 1000), ccp(0, -800), 1},
        {"its bottom", kCCScrollViewDirectionVertical, CCSizeMake(200, 1000), ccp(0, 0), -1},
        {"the start of a sideways list", kCCScrollViewDirectionHorizontal, CCSizeMake(1000, 200), ccp(0, 0), 1},
        {"its end", kCCScrollViewDirectionHorizontal, CCSizeMake(1000, 200), ccp(-800, 0), -1},
    };
    CCScene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCScrollView* scroll = addList(scene, c.direction, c.content, c.end);
        input.wheel(view(), kListX, kListY, c.notches);
        EXPECT_NE(scroll->getContentOffset(), c.end);  // pulled past it, with a gap
        frames(30);
        EXPECT_EQ(scroll->getContentOffset(), c.end);
        scroll->removeFromParent();
    }
}

// Only the list hears the wheel: a button on it is not tapped and a layer that takes every touch
// before the list does not hear of it; where no list is under the pointer nothing is touched.
TEST_F(WindowInputTest, TheWheelPicksUpNothingUnderIt) {
    CCScene* scene = runScene();
    CCScrollView* scroll = addList(scene, kCCScrollViewDirectionVertical, CCSizeMake(200, 1000), ccp(0, -400));
    Clicks clicks;
    CCMenuItem* item = CCMenuItem::create(&clicks, menu_selector(Clicks::clicked));
    item->setContentSize(CCSizeMake(100, 40));
    CCMenu* menu = CCMenu::create(item, nullptr);
    menu->setPosition(ccp(200, 200));  // on the list, under the pointer
    scene->addChild(menu);
    TouchLog* layer = TouchLog::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);

    input.wheel(view(), kListX, kListY, 1);
    EXPECT_EQ(scroll->getContentOffset(), ccp(0, -400 - CCWindowInput::kWheelNotchPixels));
    input.wheel(view(), 700, 768 - 600, 1);  // no list there
    frames(10);
    EXPECT_EQ(clicks.count, 0);
    EXPECT_TRUE(layer->log.empty());
    // Hidden, the list takes no wheel either.
    scroll->setVisible(false);
    input.wheel(view(), kListX, kListY, 1);
    EXPECT_EQ(scroll->getContentOffset(), ccp(0, -400 - CCWindowInput::kWheelNotchPixels));
    // The wheel is ignored while the button is down; the click itself lands.
    input.mouseDown(view(), kListX, kListY);
    input.wheel(view(), kListX, kListY, 1);
    input.mouseUp(view(), kListX, kListY);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(scroll->getContentOffset(), ccp(0, -400 - CCWindowInput::kWheelNotchPixels));
}

TEST_F(WindowInputTest, KeysTypeIntoTheFocusedEditBoxOnly) {
    CCScene* scene = runScene();
    CCWindowInput::typeText("lost");  // no box has the focus
    CCWindowInput::deleteBackward();
    CCWindowInput::insertReturn();
    CCEditBox* box = CCEditBox::create(CCSizeMake(200, 40), CCScale9Sprite::create("sheets/sheet.png"));
    ASSERT_NE(box, nullptr);
    Typist typist;
    box->setDelegate(&typist);
    box->setMaxLength(4);
    scene->addChild(box);
    CCWindowInput::typeText("x");
    EXPECT_STREQ(box->getText(), "");

    box->openKeyboard();
    for (const char* key : {"A", "y", "\xc3\xa9", "l", "a"}) CCWindowInput::typeText(key);
    EXPECT_STREQ(box->getText(), "Ay\xc3\xa9l");  // the box's limit of four characters holds
    CCWindowInput::deleteBackward();
    CCWindowInput::deleteBackward();  // the accented letter goes whole
    EXPECT_STREQ(box->getText(), "Ay");
    CCWindowInput::insertReturn();
    EXPECT_EQ(CCEditBox::getFocusedEditBox(), nullptr);
    EXPECT_EQ(typist.log, (std::vector<std::string>{"ended Ay", "return"}));
}

}  // namespace
