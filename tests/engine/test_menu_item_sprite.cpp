/*
 * Checks that a menu item built from several pictures shows one picture per state, takes its size
 * from the normal picture and calls its target when activated. The first test drives one item
 * through a chain of states, so a step starts from the state the step before it left. The second
 * gives file names that cannot be loaded and checks which of them the item can do without.
 */
#include "ResourcesTestSupport.h"

USING_NS_CC;
using restest::ResourcesTest;

namespace {

// The target derives from CCObject because menu_selector casts the handler to a CCObject member
// taking the sender.
class Clicks : public CCObject {
public:
    int count = 0;
    CCObject* sender = nullptr;
    void clicked(CCObject* s) {
        ++count;
        sender = s;
    }
};

class MenuItemSpriteTest : public ResourcesTest {};

TEST_F(MenuItemSpriteTest, ImagesShowByStateAndTheItemTakesTheNormalSize) {
    Clicks clicks;
    CCMenuItemImage* item =
        CCMenuItemImage::create("images/rgb_7x4.png", "images/rgba_5x3.png", "images/photo_9x6.jpg", &clicks,
                                menu_selector(Clicks::clicked));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), CCSize(7, 4));
    CCNode* normal = item->getNormalImage();
    CCNode* pressed = item->getSelectedImage();
    CCNode* disabled = item->getDisabledImage();
    ASSERT_TRUE(normal && pressed && disabled);
    EXPECT_EQ(normal->getAnchorPoint(), CCPoint(0, 0));

    // The lambdas capture nothing, so they convert to plain function pointers.
    struct Step {
        void (*act)(CCMenuItemSprite*);
        bool normal, pressed, disabled;
    } steps[] = {
        {[](CCMenuItemSprite*) {}, true, false, false},
        {[](CCMenuItemSprite* i) { i->selected(); }, false, true, false},
        {[](CCMenuItemSprite* i) { i->unselected(); }, true, false, false},
        {[](CCMenuItemSprite* i) { i->setEnabled(false); }, false, false, true},
        {[](CCMenuItemSprite* i) { i->setEnabled(true); }, true, false, false},
    };
    for (const Step& s : steps) {
        s.act(item);
        EXPECT_EQ(normal->isVisible(), s.normal);
        EXPECT_EQ(pressed->isVisible(), s.pressed);
        EXPECT_EQ(disabled->isVisible(), s.disabled);
    }
    item->activate();
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(clicks.sender, item);

    // Replacing an image swaps the child.
    CCSprite* other = CCSprite::create("images/photo_9x6.jpg");
    item->setNormalImage(other);
    // The old image can still be read here: the autorelease pool holds it after the item has let
    // it go.
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), item);
    EXPECT_EQ(item->getContentSize(), CCSize(9, 6));
}

TEST_F(MenuItemSpriteTest, MissingImages) {
    // Without a normal image there is no item, while a missing pressed image is tolerated.
    EXPECT_EQ(CCMenuItemImage::create("images/absent.png", "images/rgb_7x4.png"), nullptr);
    CCMenuItemImage* noPressed = CCMenuItemImage::create("images/rgb_7x4.png", "images/absent.png");
    ASSERT_NE(noPressed, nullptr);
    noPressed->selected();
    EXPECT_TRUE(noPressed->getNormalImage()->isVisible());  // nothing else to show
    noPressed->setEnabled(false);
    EXPECT_TRUE(noPressed->getNormalImage()->isVisible());
    EXPECT_NE(CCMenuItemImage::create(), nullptr);
}

}  // namespace
