// The category picker: option sets, the exchange passes of the sort, and choosing an option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/CategoryTab.h"
#include "home/model/HomeCardDelegate.h"
#include "ui/CGameNormalButton.h"
#include "support/RootSceneTest.h"
#include "ui/UiTestSupport.h"

// Tests the category picker in two parts. The sort is run on short lists of made-up cards and the
// resulting order is compared by name. The CategoryTab is then built on a scene, opened, tapped
// and switched to another category type, while a Chooser notes what the tab tells its owner.
USING_NS_CC;

namespace {

// Each Item puts itself in the autorelease pool, so it is made with a bare new and must never be
// deleted by hand. An array that holds it keeps it alive.
struct Item : HomeCardDelegate {
    Item(const char* name, int type, int staticId, int rarity, int cardId) : name(name) {
        m_itemType = type;
        m_staticId = staticId;
        m_rarity = rarity;
        m_cardId = cardId;
        autorelease();
    }
    std::string name;
};

CCArray* items(std::vector<Item*> list) {
    CCArray* a = CCArray::create();
    for (Item* i : list) a->addObject(i);
    return a;
}
// A null array gives an empty list. The cast is unchecked, so the array may hold nothing but
// Items.
std::vector<std::string> names(CCArray* a) {
    std::vector<std::string> out;
    for (unsigned i = 0; a && i < a->count(); ++i) out.push_back(static_cast<Item*>(a->objectAtIndex(i))->name);
    return out;
}

TEST(CategorySortTest, PassesExchangeEveryPairTheCompareDoesNotKeep) {
    auto gem5 = [] { return new Item("gem5", 2, 5, 3, 1); };
    auto gem9 = [] { return new Item("gem9", 2, 9, 3, 2); };
    auto mat7 = [] { return new Item("mat7", 4, 7, 1, 3); };
    // Category 1 puts the higher card id first, 2 the higher rarity, 3 gems with the higher static
    // id ahead, 5 materials, and 0 leaves the list alone. For 5, gem5 first gives way to mat7;
    // then gem5 and gem9 meet, neither is kept ahead, and they swap into gem9, gem5.
    struct Case {
        int category;
        std::vector<Item*> in;
        std::vector<std::string> out;
    } cases[] = {
        {3, {gem5(), mat7(), gem9()}, {"gem9", "gem5", "mat7"}},
        {5, {gem5(), mat7(), gem9()}, {"mat7", "gem9", "gem5"}},  // the gems compare false both ways
        // No gem at all: every visited pair swaps, which reverses the list.
        {3, {new Item("a", 4, 1, 1, 1), new Item("b", 4, 2, 1, 2), new Item("c", 4, 3, 1, 3)}, {"c", "b", "a"}},
        // Equal rarity and static id keep their order.
        {2, {new Item("x", 24, 4, 2, 1), new Item("y", 24, 4, 2, 2), new Item("z", 24, 9, 5, 3)}, {"z", "x", "y"}},
        {1, {new Item("old", 2, 1, 1, 10), new Item("new", 2, 1, 1, 30), new Item("mid", 2, 1, 1, 20)}, {"new", "mid", "old"}},
        {0, {gem5(), mat7()}, {"gem5", "mat7"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.category);
        CCArray* a = items(c.in);
        sortCardsByCategory(a, c.category);
        EXPECT_EQ(names(a), c.out);
    }
    // A null list and an empty one are both accepted.
    sortCardsByCategory(nullptr, 2);
    CCArray* empty = CCArray::create();
    sortCardsByCategory(empty, 2);
    EXPECT_EQ(empty->count(), 0u);
    // Neither is equipment or a weapon: neither goes first.
    Item* g = gem5();
    EXPECT_FALSE(compareCardsByCategory(g, g, 6));
    EXPECT_FALSE(compareCardsByCategory(g, g, 12));
    EXPECT_FALSE(compareCardsByCategory(g, g, 13));
}

struct Chooser : CCObject {
    std::vector<int> chosen;
    void onChosen(int id) { chosen.push_back(id); }
};

class CategoryTabTest : public uitest::UiTestOn<roottest::SceneTest> {};

TEST_F(CategoryTabTest, OptionSetsAndChoosing) {
    CategoryTab* tab = CategoryTab::create(2, -113);
    root->addChild(tab);
    // The width is 130 for each option: two give 260 here, and the five of type 1 give 650 below.
    EXPECT_EQ(tab->getContentSize(), CCSize(260, 60));
    ASSERT_EQ(tab->getOptions()->count(), 2u);
    EXPECT_EQ(static_cast<CCNode*>(tab->getOptions()->objectAtIndex(0))->getTag(), 2);
    EXPECT_EQ(static_cast<CCNode*>(tab->getOptions()->objectAtIndex(1))->getTag(), 1);
    // Type 3 has eight options; a type without a set, such as 9, gives an empty one.
    EXPECT_EQ(CategoryTab::optionsOf(3).size(), 8u);
    EXPECT_TRUE(CategoryTab::optionsOf(9).empty());

    Chooser owner;
    tab->setSelectCallback(&owner, int_selector(Chooser::onChosen));
    tab->onLabelTapped(nullptr);
    EXPECT_TRUE(tab->isOpen());
    auto* time = static_cast<CGameNormalButton*>(tab->getOptions()->objectAtIndex(1));
    EXPECT_TRUE(time->isVisible());
    tab->onOptionTapped(time);
    // The first tap has already closed the list, and the second still reports id 1, so the owner
    // hears it twice.
    tab->onOptionTapped(time);  // the same option again still tells the owner
    EXPECT_EQ(owner.chosen, (std::vector<int>{1, 1}));
    EXPECT_FALSE(tab->isOpen());
    EXPECT_EQ(tab->getSelectedId(), 1);
    // The texture cache returns the same object for the same path, so equal pointers mean that the
    // chosen option shows the mask picture.
    EXPECT_EQ(time->getNormalSprite()->getTexture(),
              CCTextureCache::sharedTextureCache()->addImage("AuctionUI/au_tab_mask.png"));

    // The same type again changes nothing; another type starts over at rarity.
    tab->setCategoryType(2);
    EXPECT_EQ(tab->getSelectedId(), 1);
    tab->setCategoryType(1);
    EXPECT_EQ(tab->getSelectedId(), 2);
    EXPECT_EQ(tab->getOptions()->count(), 5u);
    EXPECT_EQ(tab->getContentSize(), CCSize(650, 60));
    // The button belongs to the old set, so it must have been taken off the tab when the new
    // options were built.
    EXPECT_EQ(time->getParent(), nullptr);
}

}  // namespace
