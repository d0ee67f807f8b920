/*
 * Builds a picker whose options wait tucked under a label button and slide out in a row, and
 * orders card lists by the category picked. The type selects the option ids from a fixed table,
 * and each option carries its id as its node tag, which a tap reads back, reports to the owner and
 * shows on the label. Opening and closing go through setOpen, whose slides end in onSlideFinished.
 * The sort uses no picker state, only the list and category id passed to it.
 */
#include "economy/CategoryTab.h"

#include <utility>

#include "gamedata/text/TranslationDirector.h"
#include "home/EquipCard.h"
#include "home/model/HomeCardDelegate.h"
#include "ui/CGameNormalButton.h"
#include "ui/ColorBGLayer.h"

USING_NS_CC;

namespace {
const char* const kOption = "AuctionUI/au_tab_btn.png";
const char* const kChosen = "AuctionUI/au_tab_mask.png";
const CCPoint kTucked(-50, 3);
const CCPoint kLabelOffset(-10, 8);
constexpr float kSlide = 0.3f;
constexpr float kOptionWidth = 130;

// Higher rarity first; equal rarity keeps the higher or equal static id in front.
bool rarityRule(HomeCardDelegate* l, HomeCardDelegate* r) {
    if (l->getRarity() != r->getRarity()) return l->getRarity() > r->getRarity();
    // Equal ids give true, so a sort pass leaves such a pair alone. It is therefore not the strict
    // ordering that std::sort requires.
    return l->getStaticId() >= r->getStaticId();
}
// True if l has the type and r either lacks it or has a lower static id. Two cards outside the
// type, or two of the type with the same id, give false in both directions.
bool typeFirst(HomeCardDelegate* l, HomeCardDelegate* r, int type) {
    return l->getItemType() == type && (r->getItemType() != type || l->getStaticId() > r->getStaticId());
}
bool equipPartFirst(HomeCardDelegate* l, HomeCardDelegate* r, int part) {
    auto* le = dynamic_cast<EquipCard*>(l);
    auto* re = dynamic_cast<EquipCard*>(r);
    if (!le || !re) return le && !re;
    if (le->getPart() != part) return false;
    if (re->getPart() != part) return true;
    return rarityRule(l, r);
}
bool weaponFirst(HomeCardDelegate* l, HomeCardDelegate* r) {
    auto* lw = dynamic_cast<WeaponCard*>(l);
    auto* rw = dynamic_cast<WeaponCard*>(r);
    if (!lw || !rw) return lw && !rw;
    if (lw->getLevelLimit() != rw->getLevelLimit()) return lw->getLevelLimit() > rw->getLevelLimit();
    return rarityRule(l, r);
}
}  // namespace

// The order of the ids is the order of the options along the row. Each non-empty set holds 2, the
// id that setCategoryType preselects.
const std::vector<int>& CategoryTab::optionsOf(int type) {
    static const std::vector<int> bags{2, 3, 4, 5, 12}, heroes{2, 1}, equipment{2, 6, 7, 8, 9, 10, 11, 12}, none;
    switch (type) {
        case 1:
            return bags;
        case 2:
            return heroes;
        case 3:
            return equipment;
        default:
            return none;
    }
}

const char* CategoryTab::textKeyOf(int category) {
    static const char* const keys[] = {"",
                                       "trade.Category.Time",
                                       "trade.Category.Rarity",
                                       "trade.Category.Gem",
                                       "trade.Category.Equip",
                                       "trade.Category.Material",
                                       "trade.Category.Equip.Head",
                                       "trade.Category.Equip.Chest",
                                       "trade.Category.Equip.Hand",
                                       "trade.Category.Equip.Foot",
                                       "trade.Category.Equip.Necklace",
                                       "trade.Category.Equip.Ring",
                                       "trade.Category.Equip.Weapon"};
    // The id is the index, so the empty entry at 0 keeps 1 on the Time key; ids outside 1 to 12
    // must not reach the array.
    return category >= 1 && category <= 12 ? keys[category] : "";
}

CategoryTab* CategoryTab::create(int type, int touchPriority) {
    auto* tab = new CategoryTab();
    tab->m_touchPriority = touchPriority;
    if (!tab->init(type)) {
        delete tab;
        return nullptr;
    }
    tab->autorelease();
    return tab;
}

CategoryTab::~CategoryTab() {
    CC_SAFE_RELEASE(m_options);
}

bool CategoryTab::init(int type) {
    if (!CCLayer::init()) return false;
    m_options = new CCArray();
    m_strip = ColorBGLayer::create(CCSize(kOptionWidth, 66), ccc4(0, 0, 0, 255), m_touchPriority);
    m_strip->setTouchEnabled(false);
    // A cocos2d layer ignores its anchor when positioned unless told otherwise. Anchored at the
    // middle of its left edge, the strip keeps that edge at x 40 and grows to the right when it is
    // scaled.
    m_strip->ignoreAnchorPointForPosition(false);
    m_strip->setAnchorPoint(ccp(0, 0.5f));
    m_strip->setPosition(ccp(40, -30));
    m_strip->setVisible(false);
    addChild(m_strip);
    m_label = CGameNormalButton::create("PublicUI/t_depot_label.png", nullptr,
                                        menu_selector(CategoryTab::onLabelTapped), this, m_touchPriority - 1, true);
    m_label->setLabel(TranslationDirector::getText("trade.Category.Rarity"),
                      TranslationDirector::getText("title.font"), 25, CCSizeZero, kLabelOffset);
    // Drawn above the options at 1 and the strip at 0, so the row comes out from beneath the
    // label.
    addChild(m_label, 2);
    setCategoryType(type);
    return true;
}

// Rebuilds the row closed, with rarity selected. The label, strip and option array must exist, so
// init calls this last; an unchanged type returns early and keeps the current selection.
void CategoryTab::setCategoryType(int type) {
    if (type == m_type) return;
    m_label->setLabelString(TranslationDirector::getText("trade.Category.Rarity"), kLabelOffset);
    m_type = type;
    m_open = false;
    // Cleanup stops a slide still running, so its pending onSlideFinished cannot act on the new
    // options. The array's own reference keeps each button valid until the array is emptied.
    for (unsigned i = 0; i < m_options->count(); ++i)
        static_cast<CCNode*>(m_options->objectAtIndex(i))->removeFromParentAndCleanup(true);
    m_options->removeAllObjects();
    const std::vector<int>& ids = optionsOf(type);
    m_strip->setScaleX(float(ids.size()));
    m_strip->setVisible(false);
    m_selectedId = kCategoryRarity;
    float scale = type == 3 ? 0.8f : 1.0f;
    if (type == 3) m_strip->setScale(scale);
    for (int id : ids) {
        CGameNormalButton* option = CGameNormalButton::create(
            kOption, nullptr, menu_selector(CategoryTab::onOptionTapped), this, m_touchPriority - 1, true);
        option->setScale(scale);
        option->setPosition(kTucked);
        option->setTag(id);
        option->setLabel(TranslationDirector::getText(textKeyOf(id)),
                         TranslationDirector::getText("title.font"), 22, CCSizeZero, ccp(-1, -1));
        option->setVisible(false);
        addChild(option, 1);
        m_options->addObject(option);
    }
    setContentSize(CCSize(kOptionWidth * float(ids.size()), 60));
}

void CategoryTab::setSelectCallback(CCObject* target, SEL_IntHandler selector) {
    m_target = target;
    m_selector = selector;
}

void CategoryTab::setOpen(bool open) {
    if (open == m_open) return;
    m_open = open;
    if (!open) m_strip->setVisible(false);
    unsigned n = m_options->count();
    for (unsigned i = 0; i < n; ++i) {
        auto* option = static_cast<CCNode*>(m_options->objectAtIndex(i));
        option->stopAllActions();
        CCFiniteTimeAction* slide = CCMoveTo::create(kSlide, kTucked);
        if (open) {
            option->setVisible(true);
            // The move is relative. From kTucked at scale 1, option 0 travels 120 + 65 = 185 to x
            // 135 and option 1 travels 315 to x 265, one option width further.
            slide = CCMoveBy::create(kSlide, ccp(120 + (float(i) + 0.5f) * kOptionWidth * option->getScaleX(), 3));
        }
        // The slides all last kSlide, so one callback on the last option stands for the whole row.
        // With no options nothing runs and the strip stays hidden.
        if (i + 1 == n)
            option->runAction(
                CCSequence::createWithTwoActions(slide, CCCallFunc::create(this, callfunc_selector(CategoryTab::onSlideFinished))));
        else
            option->runAction(slide);
    }
}

void CategoryTab::onSlideFinished() {
    if (m_open) {
        m_strip->setVisible(true);
        return;
    }
    for (unsigned i = 0; i < m_options->count(); ++i) static_cast<CCNode*>(m_options->objectAtIndex(i))->setVisible(false);
}

void CategoryTab::onLabelTapped(CCObject*) {
    setOpen(!m_open);
}

void CategoryTab::onOptionTapped(CCObject* sender) {
    auto* tapped = static_cast<CGameNormalButton*>(sender);
    // Done before the new image is set, so tapping the selected option again still leaves it
    // marked.
    if (auto* previous = static_cast<CGameNormalButton*>(getChildByTag(m_selectedId))) previous->setNormalImage(kOption, 1);
    m_selectedId = tapped->getTag();
    tapped->setNormalImage(kChosen, 1);
    tapped->setLabelColor(ccWHITE, 255);
    if (m_target && m_selector) (m_target->*m_selector)(m_selectedId);
    setOpen(false);
    m_label->setLabelString(TranslationDirector::getText(textKeyOf(m_selectedId)), kLabelOffset);
}

bool compareCardsByCategory(HomeCardDelegate* l, HomeCardDelegate* r, int category) {
    switch (category) {
        case kCategoryNewest:
            return l->getCardId() > r->getCardId();
        case kCategoryRarity:
            return rarityRule(l, r);
        case kCategoryGem:
            return typeFirst(l, r, 2);
        case kCategoryEquip:
            return typeFirst(l, r, 24);
        case kCategoryMaterial:
            return typeFirst(l, r, 4);
        case kCategoryWeapon:
            return weaponFirst(l, r);
        default:
            if (category >= kCategoryEquipHead && category <= kCategoryEquipRing)
                return equipPartFirst(l, r, category - 5);
            return false;
    }
}

void sortCardsByCategory(CCArray* items, int category) {
    // Category 0 has to stop here: the compare returns false for it, so the passes would swap each
    // pair they visit.
    if (!items || items->count() == 0 || category == 0) return;
    unsigned n = items->count();
    // Bubble passes, each one neighbour pair shorter than the last. By newest, card ids 3, 5, 4
    // become 5, 3, 4 and then 5, 4, 3, and the second pass keeps 5, 4. Three cards A, B, C that
    // are not gems compare false under the gem category and end up as C, B, A.
    for (unsigned i = 0; i + 1 < n; ++i)
        for (unsigned j = 0; j + 1 < n - i; ++j) {
            auto* a = static_cast<HomeCardDelegate*>(items->objectAtIndex(j));
            auto* b = static_cast<HomeCardDelegate*>(items->objectAtIndex(j + 1));
            if (!compareCardsByCategory(a, b, category)) items->exchangeObjectAtIndex(j, j + 1);
        }
}
