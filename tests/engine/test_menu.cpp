// Menus: which item a touch reaches, activation, and the label item's looks.
#include "EngineTestSupport.h"

// Sends touches through the view to menus in a running scene and checks which items report a
// click, then checks how a label item reacts to being pressed and disabled. MenuTest::tap() makes
// a whole touch at one point, and Clicks lists the activated items in order, so one comparison
// covers both hits and misses.
USING_NS_CC;
using enginetest::DirectorTest;

namespace {

class Clicks : public CCObject {
public:
    void clicked(CCObject* sender) { senders.push_back(sender); }
    // Bare pointers for comparing; they keep no item alive.
    std::vector<CCObject*> senders;
};

// A minimal text node, as a label module provides.
class TextNode : public CCNodeRGBA, public CCLabelProtocol {
public:
    static TextNode* create() {
        TextNode* t = new TextNode();
        t->init();
        t->setContentSize(CCSize(40, 20));
        t->autorelease();
        return t;
    }
    void setString(const char* s) override {
        m_text = s;
        // Ten units a character, so "longer" is 60 wide and a test can see the item take over the
        // label's new size.
        setContentSize(CCSize(10.0f * m_text.size(), 20));
    }
    const char* getString() override { return m_text.c_str(); }
    std::string m_text;
};

class MenuTest : public DirectorTest {
protected:
    void tap(float x, float y) {
        // View coordinates from the top of the 768-high window.
        int id = 1;
        // Tests give y from the bottom, as nodes do: y = 409 is sent as 359.
        float vy = 768 - y;
        CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &x, &vy);
        CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &x, &vy);
    }
};

TEST_F(MenuTest, TapsActivateTheItemUnderThemOnly) {
    CCScene* scene = runScene();
    Clicks* clicks = new Clicks();
    CCMenuItem* a = CCMenuItem::create(clicks, menu_selector(Clicks::clicked));
    CCMenuItem* b = CCMenuItem::create(clicks, menu_selector(Clicks::clicked));
    a->setContentSize(CCSize(100, 40));
    b->setContentSize(CCSize(100, 40));
    CCMenu* menu = CCMenu::create(a, b, nullptr);
    // Two items of 40 with a gap of 10 are 90 high, so the centres lie at 45 - 20 = 25 and -25.
    menu->alignItemsVerticallyWithPadding(10);
    scene->addChild(menu);
    EXPECT_EQ(a->getPosition(), ccp(0, 25));
    EXPECT_EQ(b->getPosition(), ccp(0, -25));
    ASSERT_NE(director->getTouchDispatcher()->findHandler(menu), nullptr);
    EXPECT_EQ(director->getTouchDispatcher()->findHandler(menu)->getPriority(), kCCMenuHandlerPriority);

    tap(512, 384 + 25);  // the menu sits in the window's centre
    tap(512 + 49, 384 - 25);
    // b is 100 wide and reaches 50 to each side, so 49 hits and 51 misses. Vertically a covers 5
    // to 45 and b -45 to -5 around the menu, which leaves the next tap in the gap.
    tap(512 + 51, 384 - 25);  // just outside b
    tap(512, 384);            // between the two
    EXPECT_EQ(clicks->senders, (std::vector<CCObject*>{a, b}));

    b->setEnabled(false);
    a->setVisible(false);
    tap(512, 384 + 25);
    tap(512, 384 - 25);
    EXPECT_EQ(clicks->senders.size(), 2u);

    // A hidden ancestor hides the menu from touches.
    a->setVisible(true);
    CCNode* holder = CCNode::create();
    scene->addChild(holder);
    // Leaving the parent drops its reference, so the test holds one until the holder has taken the
    // menu over.
    menu->retain();
    menu->removeFromParent();
    holder->addChild(menu);
    menu->release();
    holder->setVisible(false);
    tap(512, 384 + 25);
    EXPECT_EQ(clicks->senders.size(), 2u);
    holder->setVisible(true);
    // b is still disabled, so the third click can come only from a.
    tap(512, 384 + 25);
    EXPECT_EQ(clicks->senders.size(), 3u);
    clicks->release();
}

TEST_F(MenuTest, LabelItemZoomsWhilePressedAndGreysWhenDisabled) {
    CCScene* scene = runScene();
    TextNode* text = TextNode::create();
    text->setColor(ccc3(10, 20, 30));
    CCMenuItemLabel* item = CCMenuItemLabel::create(text);
    CCMenu* menu = CCMenu::create(item, nullptr);
    scene->addChild(menu);
    EXPECT_EQ(item->getContentSize(), CCSize(40, 20));
    item->setString("longer");
    EXPECT_EQ(item->getContentSize(), CCSize(60, 20));

    item->selected();
    // Three frames are 0.1 s, enough for the zoom to reach its end value.
    frames(3);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->unselected();
    frames(3);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);

    item->setEnabled(false);
    EXPECT_TRUE(ccc3BEqual(text->getColor(), ccc3(126, 126, 126)));
    item->setEnabled(true);
    // Enabling restores the colour the label had before, not a default.
    EXPECT_TRUE(ccc3BEqual(text->getColor(), ccc3(10, 20, 30)));
}

}  // namespace
