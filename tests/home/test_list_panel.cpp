// The list panel under every home screen: the badges of its cells, the comparison panel of
// equipment against the compared hero's with the level's exchange rates, the drag node, the gem
// tutorial's cell, locked items, the empty list with its auction shortcut and one popup at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipmentFixture.h"
#include "home/CGameItemCard.h"
#include "home/EquipCard.h"
#include "home/Gem.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeItemLayerDelegate.h"
#include "home/ItemCardInfoLayer.h"
#include "home/MaterialLayer.h"
#include "home/Recipe.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"
#include "ui/eye/PlayerEye.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

struct Line {
    std::string text;
    ccColor3B colour;
    float y;
};

// The texts below a node, depth first in child order, with their colours and heights.
void collectLabels(CCNode* node, std::vector<Line>& out) {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(node->getChildren(), o) {
        auto* child = static_cast<CCNode*>(o);
        if (auto* label = dynamic_cast<CCLabelProtocol*>(child)) {
            auto* rgba = dynamic_cast<CCRGBAProtocol*>(child);
            out.push_back({label->getString(), rgba ? rgba->getColor() : ccWHITE, child->getPositionY()});
        }
        collectLabels(child, out);
    }
}

std::vector<Line> labelsOf(CCNode* node) {
    std::vector<Line> lines;
    if (node) collectLabels(node, lines);
    return lines;
}

// What a player's eye finds amiss on the list's cards: a badge over a card's own texts, a badge's
// text running into them.
std::vector<std::string> cardFindings() {
    std::vector<std::string> lines;
    for (const eye::Finding& f : eye::PlayerEye().check(CCDirector::sharedDirector()->getRunningScene(), nullptr))
        if ((f.rule == "covered" || f.rule == "overlap") &&
            (f.node.find("HeroTableViewCell") != std::string::npos || f.node.find("CGameItemCard") != std::string::npos ||
             f.detail.find("HeroTableViewCell") != std::string::npos))
            lines.push_back(eye::PlayerEye::format(f));
    return lines;
}

bool sameColour(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class ListPanelTest : public hometest::HomeSceneTest {
protected:
    std::string extraSql() override { return hometest::equipmentSql(); }
    void SetUp() override {
        HomeSceneTest::SetUp();
        HomeData* home = HomeData::getInstance();
        // Hero 4 (level 30) wears piece 9100 (part 1, hp 40) and stands in row 1, column 1.
        home->setCards(CGameJsonHelper::parseArray(
            R"([{"id":"1","cid":"11","level":"5"},
                {"id":"4","cid":"20","level":"30","group_id":"1","equip":{"9100":"811"}}])"));
        home->setGroups(CGameJsonHelper::parseArray(R"([{"id":"1","level":"1","list":["4"]}])"));
        homePopupFree = true;
        screen = open(0);
        list = screen->getListPanel();
        ASSERT_NE(nullptr, list);
    }
    void TearDown() override {
        homePopupFree = true;
        HomeSceneTest::TearDown();
    }
    void show(CCArray* items, int type, bool comparison) {
        list->setItemList(items, type, nullptr, nullptr, comparison);
        seconds(1);
    }
    HeroTableViewCell* cell(unsigned index) {
        list->getTable()->setContentOffset(list->getTable()->contentOffsetForIndex(index));
        return dynamic_cast<HeroTableViewCell*>(list->getTable()->cellAtIndex(index));
    }
    static EquipCard* piece(int cardId, int detailId) {
        auto* equip = new EquipCard(cardId, detailId, 0);
        equip->autorelease();
        return equip;
    }
    HomeScene* screen = nullptr;
    MaterialLayer* list = nullptr;
};

TEST_F(ListPanelTest, AGroupedHeroShowsItsPlaceAndWithTheComparisonOptionItsEquipment) {
    HomeData* home = HomeData::getInstance();
    CCArray* heroes = CCArray::create(home->findCard(1), home->findCard(4), nullptr);
    for (bool comparison : {false, true}) {
        SCOPED_TRACE(comparison ? "comparison option" : "plain");
        show(heroes, 15, comparison);
        HeroTableViewCell* grouped = cell(1);
        ASSERT_NE(nullptr, grouped);
        CCNode* badge = nullptr;
        CCNode* strip = nullptr;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(grouped->getChildren(), o) {
            auto* child = static_cast<CCNode*>(o);
            std::vector<Line> texts = labelsOf(child);
            if (texts.size() == 2 && texts[0].text == TranslationDirector::getText("HomeScene.Group.Name1") &&
                texts[1].text == "1")
                badge = child;
            // The strip: its background and the seven icons of the parts and the weapon.
            if (child->getChildrenCount() >= 7 && child->getPosition().equals(ccp(20, 20))) strip = child;
        }
        ASSERT_NE(nullptr, badge);
        EXPECT_FLOAT_EQ(badge->getPositionX(), comparison ? 94 : 74);
        EXPECT_FLOAT_EQ(badge->getPositionY(), 90);
        EXPECT_EQ(strip != nullptr, comparison);
        // The badge lies over the portrait's foot, clear of the skill name under it.
        const std::vector<std::string> findings = cardFindings();
        EXPECT_TRUE(findings.empty()) << findings.front();
        // The idle hero carries no place badge.
        EXPECT_TRUE(labelsOf(cell(0)).empty() || labelsOf(cell(0))[0].text !=
                                                     TranslationDirector::getText("HomeScene.Group.Name1"));
    }
}

// Each piece set against what hero 4 wears on its part (811, hp 40, on part 1; nothing elsewhere)
// with the exchange rates of level 30: res 2, spd 1.5, cri 1, hit 4.
TEST_F(ListPanelTest, TheComparisonPanelShowsSignedDifferencesInTheLevelsRates) {
    list->setCompareCard(HomeData::getInstance()->findCard(4));
    const float* rates = list->getExchangeRates();
    EXPECT_EQ((std::vector<float>{rates[0], rates[1], rates[2], rates[3]}), (std::vector<float>{2, 1.5f, 1, 4}));
    const struct {
        int detailId;
        std::vector<std::pair<std::string, bool>> values;  // bottom line first; true green
    } kPieces[] = {
        {818, {{"↓-5", false}}},                     // hp 35 against 40
        {817, {{"↑5", true}, {"↓-40", false}}},      // atk 5 and no hp: property 2 below 1
        {814, {{"↑2.00%", true}}},                   // spd 3 / (1.5 x 100) x 100
        {815, {{"↑2.00%", true}}},                   // cri 2 at rate 1
        {816, {{"↑1.50%", true}}},                   // res 3 at rate 2
        {820, {}},                                   // nothing differs: no line
    };
    CCArray* pieces = CCArray::create();
    for (const auto& p : kPieces) pieces->addObject(piece(9000 + p.detailId, p.detailId));
    show(pieces, 24, true);
    for (unsigned i = 0; i < pieces->count(); ++i) {
        SCOPED_TRACE(kPieces[i].detailId);
        HeroTableViewCell* c = cell(i);
        ASSERT_NE(nullptr, c);
        std::vector<std::pair<std::string, bool>> values;
        std::vector<float> heights;
        for (const Line& l : labelsOf(c)) {
            if (l.text.rfind("↑", 0) != 0 && l.text.rfind("↓", 0) != 0) continue;
            const bool green = sameColour(l.colour, ccGREEN);
            EXPECT_TRUE(green || sameColour(l.colour, ccRED)) << l.text;
            values.push_back({l.text, green});
            heights.push_back(l.y);
        }
        EXPECT_EQ(values, kPieces[i].values);
        for (size_t k = 0; k < heights.size(); ++k) EXPECT_FLOAT_EQ(heights[k], 15 + 30.0f * k);
    }
    // Without a compared card the rates are 1 again.
    list->setCompareCard(nullptr);
    EXPECT_FLOAT_EQ(list->getExchangeRates()[1], 1);
}

TEST_F(ListPanelTest, TheDragNodeCarriesOnePieceOfAStack) {
    HomeData::getInstance()->setGems(CGameJsonHelper::parseDictionary(R"({"1":"10"})"));
    show(HomeData::getInstance()->getItemList(2), 2, false);
    HeroTableViewCell* stack = cell(0);
    ASSERT_NE(nullptr, stack);
    ASSERT_EQ(10, stack->getItem()->getCount());
    auto* node = dynamic_cast<HeroTableViewCell*>(list->createDragNode(stack));
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, node->getCard()->getCountLabel());
    EXPECT_STREQ("1", node->getCard()->getCountLabel()->getString());
    EXPECT_EQ(10, stack->getItem()->getCount());
}

TEST_F(ListPanelTest, WhileTheGemTutorialRunsOnlyTheFirstSkillGemMayBeDragged) {
    tutorialOf({"kFTUE_Upgrade_Skill_1_Msg", "kFTUE_Upgrade_Skill_2_Drag"});
    HomeData::getInstance()->setGems(CGameJsonHelper::parseDictionary(R"({"1":"2","5":"1","11":"1"})"));
    CCArray* gems = HomeData::getInstance()->getItemList(2);
    int skillGem = -1;
    for (unsigned i = 0; i < gems->count(); ++i)
        if (skillGem < 0 && static_cast<Gem*>(gems->objectAtIndex(i))->gemType == 5) skillGem = int(i);
    ASSERT_GE(skillGem, 0);
    show(gems, 2, false);
    ASSERT_TRUE(FTUEManager::getInstance()->isRunning());
    EXPECT_TRUE(FTUEManager::getInstance()->isCurrentStep("kFTUE_Upgrade_Skill_1_Msg"));
    for (unsigned i = 0; i < gems->count(); ++i) {
        HeroTableViewCell* c = cell(i);
        ASSERT_NE(nullptr, c);
        c->setCardOpacity(255);
        list->shouldStartDrag(list->getTable(), c, CCPointZero);
        // A cell the panel lets go is dimmed before the operate panel decides.
        EXPECT_EQ(c->getCard()->getOpacity() == 70, int(i) == skillGem) << i;
    }
}

TEST_F(ListPanelTest, ALockedRecipeShowsItsLockAndStaysAndOneMissingMaterialsSaysSo) {
    HomeData::getInstance()->loadRecipes();
    HomeData::getInstance()->setProfession(6, 150);
    // The rune line's recipes: 202 waits for more profession experience, 201 for its materials.
    CCArray* recipes = HomeData::getInstance()->getRecipesByType(3);
    ASSERT_NE(nullptr, recipes);
    show(recipes, 6, false);
    int locked = -1, lacking = -1;
    for (unsigned i = 0; i < recipes->count(); ++i) {
        auto* r = static_cast<HomeCardDelegate*>(recipes->objectAtIndex(i));
        if (r->isLocked() && locked < 0) locked = int(i);
        if (!r->isLocked() && !HomeData::getInstance()->hasRecipeMaterials(static_cast<Recipe*>(r)) && lacking < 0)
            lacking = int(i);
    }
    ASSERT_GE(locked, 0) << recipes->count() << " recipes";
    ASSERT_GE(lacking, 0);
    HeroTableViewCell* lockedCell = cell(unsigned(locked));
    ASSERT_NE(nullptr, lockedCell);
    EXPECT_FALSE(list->shouldStartDrag(list->getTable(), lockedCell, CCPointZero));
    EXPECT_EQ(255, lockedCell->getCard()->getOpacity());
    bool lock = false;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(lockedCell->getChildren(), o) lock = lock || static_cast<CCNode*>(o)->getScale() == 1.2f;
    EXPECT_TRUE(lock);
    bool badge = false;
    for (const Line& l : labelsOf(cell(unsigned(lacking)))) badge = badge || l.text == TranslationDirector::getText("can_text");
    EXPECT_TRUE(badge);
    // The badge lies across the card, not over the recipe's name.
    const std::vector<std::string> findings = cardFindings();
    EXPECT_TRUE(findings.empty()) << findings.front();
}

TEST_F(ListPanelTest, AnEmptyListNamesItsTypeAndFromTheAuctionsLevelOpensItOnThatType) {
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        setLevel(level);
        show(CCArray::create(), 24, false);
        CCNode* empty = list->getTable()->getEmptyNode();
        ASSERT_NE(nullptr, empty);
        auto* label = dynamic_cast<CCLabelProtocol*>(empty);
        ASSERT_NE(nullptr, label);
        const std::string expected = CCString::createWithFormat(TranslationDirector::getText("home.table.nodata"),
                                                                TranslationDirector::getText("CATY_24"))
                                         ->m_sString;
        EXPECT_EQ(expected, label->getString());
        CGameNormalButton* auction = nullptr;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(empty->getChildren(), o) if (!auction) auction = dynamic_cast<CGameNormalButton*>(o);
        EXPECT_EQ(auction != nullptr, level >= 3);
    }
    list->onAuctionPressed(nullptr);
    EXPECT_TRUE(services->saw("openAuctionForItem:24"));
}

TEST_F(ListPanelTest, OnlyOnePopupOpensAtATime) {
    HomeData* home = HomeData::getInstance();
    show(CCArray::create(home->findCard(1), home->findCard(4), nullptr), 15, false);
    list->tableCellTouched(list->getTable(), cell(0));
    ItemCardInfoLayer* first = list->getPopup();
    ASSERT_NE(nullptr, first);
    EXPECT_FALSE(homePopupFree);
    list->tableCellTouched(list->getTable(), cell(1));
    EXPECT_EQ(first, list->getPopup());
    list->onPopupClosed();
    first->removeFromParent();
    EXPECT_TRUE(homePopupFree);
    list->tableCellTouched(list->getTable(), cell(1));
    EXPECT_NE(nullptr, list->getPopup());
}

}  // namespace
