// The item card's creation and its generic look (gems, potions, materials, recipes, equipment,
// weapons, currencies and capacity cards).
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"

#include "gamedata/text/LocalizedFormat.h"
#include "home/CardLabels.h"
#include "home/EquipCard.h"
#include "home/Gem.h"
#include "home/HomeCapacity.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/model/HomePotion.h"
#include "home/Recipe.h"
#include "home/RecipeMaterial.h"

// Turns an item into a picture card: create picks a look by the item's type code, keepItem retains
// the item, and a build step adds the pictures and texts as children. createByType makes a
// temporary item first, then goes the same way. The build steps read m_item, so keepItem has to
// come before them. For the generic look m_icon doubles as the sign of success: while it is null,
// create deletes the card and returns null. The later setters skip parts that a look didn't build.
USING_NS_CC;

namespace {

// Codes 2, 3, 4 and 20 to 22 stand in the switches as plain numbers. setDragState compares against
// 6, 15 and 16 directly, so a changed code must change there too.
constexpr int kRecipe = 6, kHero = 15, kCommander = 16, kEquipment = 24, kWeapon = 26;

// The kind badge's picture of an item code; null for codes without one.
const char* kindBadge(int itemType) {
    switch (itemType) {
        case 2: return "ItemUI/a_item_gem_icon";
        case 3: return "ItemUI/a_item_potion_icon";
        case 4: return "ItemUI/a_item_mat_icon";
        case kEquipment:
        case kWeapon: return "ItemUI/a_item_rune_icon";
        default: return nullptr;
    }
}

bool isCapacity(int itemType) {
    return itemType == 20 || itemType == 21 || itemType == 22;
}

// The item lives until the autorelease pool drains unless something retains it, which keepItem
// does for the card's lifetime.
template <class T>
HomeCardDelegate* owned(T* item) {
    item->autorelease();
    return item;
}

}  // namespace

// Only the generic look takes showCount; recipes, heroes and commanders ignore it. touchPriority
// is just stored, since the new card is neither on stage nor registered yet.
CGameItemCard* CGameItemCard::create(HomeCardDelegate* item, bool big, int touchPriority, bool showCount) {
    if (!item || item->getItemType() == 0) return nullptr;
    auto* card = new CGameItemCard();
    bool built = false;
    switch (item->getItemType()) {
        case kRecipe: built = card->initRecipeCard(item, big); break;
        case kHero: built = card->initHeroCard(item, big); break;
        case kCommander: built = card->initCommanderCard(item, big); break;
        default: built = card->initItemCard(item, big, showCount); break;
    }
    if (!built) {
        // The card isn't autoreleased yet, so it is deleted directly; the destructor gives back
        // the item if keepItem had already retained it.
        delete card;
        return nullptr;
    }
    card->m_touchPriority = touchPriority;
    card->autorelease();
    return card;
}

CGameItemCard* CGameItemCard::createByType(int itemType, int staticId, int count, bool big, int level,
                                           int skillLevel) {
    HomeCardDelegate* item = nullptr;
    switch (itemType) {
        case 2: item = owned(new Gem(staticId)); break;
        case 3: item = owned(new HomePotion(staticId)); break;
        case 4: item = owned(new RecipeMaterial(staticId, count)); break;
        case kRecipe: item = owned(new Recipe(-1, staticId)); break;
        case kHero: item = owned(new HomeCard(-1, staticId, level, skillLevel, 0, 0)); break;
        case kCommander: item = owned(new HomeCommander(-1, staticId, -1)); break;
        case 20: item = HeroCapacity::create(count); break;
        case 21: item = FriendCapacity::create(count); break;
        case 22: item = ItemCapacity::create(count); break;
        case kEquipment: item = owned(new EquipCard(-1, staticId, 0)); break;
        case kWeapon: item = owned(new WeaponCard(-1, staticId, 0)); break;
        default: return nullptr;
    }
    if (!item) return nullptr;
    // Has to precede create, because buildItemView decides from the count whether a badge is made
    // at all.
    item->setCount(count);
    return create(item, big, 0, true);
}

CGameItemCard::~CGameItemCard() {
    CC_SAFE_RELEASE(m_item);
}

int CGameItemCard::getLevel() const {
    auto* hero = dynamic_cast<HomeCard*>(m_item);
    return hero ? hero->getLevel() : 0;
}

int CGameItemCard::getSkillLevel() const {
    auto* hero = dynamic_cast<HomeCard*>(m_item);
    return hero ? hero->getSkillLevel() : 0;
}

// Meant to run once per card: it overwrites m_item without releasing an earlier one. Cascading
// makes a colour or opacity set on the card reach its children, so a fade applies to the whole
// card.
void CGameItemCard::keepItem(HomeCardDelegate* item, bool big) {
    item->retain();
    m_item = item;
    m_big = big;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

// buildItemView returns early when it finds no icon path, leaving m_icon null, and this result
// tells create to drop the card.
bool CGameItemCard::initItemCard(HomeCardDelegate* item, bool big, bool showCount) {
    if (!CCNodeRGBA::init()) return false;
    keepItem(item, big);
    buildItemView(showCount);
    return m_icon != nullptr;
}

bool CGameItemCard::initRecipeCard(HomeCardDelegate* item, bool big) {
    return initItemCard(item, big, false);
}

void CGameItemCard::buildItemView(bool showCount) {
    const int type = m_item->getItemType();
    std::string iconPath;
    // These three ask the item itself for its path; the others are looked up by type and static
    // id, where a null result leaves the path empty.
    if (type == kRecipe || type == kEquipment || type == kWeapon) {
        iconPath = m_item->getIconPath(m_big);
    } else if (CCString* path = HomeData::getItemIconPath(type, m_item->getStaticId(), m_big)) {
        iconPath = path->m_sString;
    }
    if (iconPath.empty()) return;
    const bool big = m_big;

    // Background, ring and icon share z 0, and cocos2d draws equal z in order of adding, so this
    // order puts the icon on top.
    m_background = CCSprite::create(big ? "ItemUI/ItemBG_Big.png" : "ItemUI/ItemBG_Small.png");
    m_background->setPosition(big ? ccp(0, -18) : CCPointZero);
    addChild(m_background, 0, kBackgroundTag);

    std::string rarity = CCString::createWithFormat(big ? "ItemUI/ItemRarity_%d_Big.png" : "ItemUI/ItemRarity_%d_Small.png",
                                                    m_item->getRarity())
                             ->m_sString;
    m_ring = CCSprite::create(rarity.c_str());
    m_ring->setPosition(big ? ccp(0, 125) : ccp(0, 30));
    addChild(m_ring);

    m_icon = CCSprite::create(iconPath.c_str());
    m_icon->setPosition(big ? ccp(0, 110) : ccp(0, 30));
    if (isCapacity(type)) m_icon->setScale(0.75f);
    addChild(m_icon);

    m_nameLabel = cardui::stroke(m_item->getName(), "text.font", big ? 36 : 24, 2);
    m_nameLabel->setPosition(big ? ccp(2, -120) : ccp(0, -58));
    if (!big) m_nameLabel->setScaleX(0.85f);
    addChild(m_nameLabel, kTextZ);

    if (big) {
        m_detailLabel = cardui::strokeBox(m_item->getDetail(), "text.font", 28, CCSizeMake(350, 500),
                                          kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, 1);
        // Anchored at its top left corner, so text grows downward from a fixed point: the 350 by
        // 500 box reaches from (-168, -154) to (182, -654).
        m_detailLabel->setAnchorPoint(ccp(0, 1));
        m_detailLabel->setPosition(ccp(-168, -154));
        addChild(m_detailLabel, kTextZ);
    } else {
        addNewBadge();
        // A count of 1 gets neither badge nor label, and setCountText can't bring them up later.
        if (m_item->getCount() > 1 && showCount) {
            m_countBadge = CCSprite::create("ItemUI/ItemNum_bg.png");
            m_countBadge->setPosition(ccp(55, -92));
            addChild(m_countBadge);
            m_countLabel = cardui::plain(CCString::createWithFormat("%d", m_item->getCount())->m_sString,
                                         "number.font", 26);
            m_countLabel->setColor(ccBLACK);
            m_countLabel->setPosition(ccp(57, -90));
            addChild(m_countLabel, kTextZ);
        }
    }

    // The banner goes in before the kind badge at the same height and z, so the badge lies over
    // its middle.
    if (type == kEquipment || type == kWeapon) addBanner(big);
    if (const char* badge = kindBadge(type)) {
        CCSprite* sprite = CCSprite::create((std::string(badge) + (big ? "_big.png" : ".png")).c_str());
        sprite->setPosition(ccp(0, big ? -60 : -30));
        addChild(sprite);
    }
    setContentSize(m_background->getContentSize());
}

// Multiples of 20 close a band instead of opening the next: 40 gives band 2 and 20, while 45 gives
// 45 / 20 + 1 = 3 and 5. The test for at least 20 keeps 0 out of the first branch, so 0 gives band
// 1 and 0.
void CGameItemCard::levelBand(int levelLimit, int& band, int& inBand) {
    if (levelLimit >= 20 && levelLimit % 20 == 0) {
        band = levelLimit / 20;
        inBand = 20;
    } else {
        band = levelLimit / 20 + 1;
        inBand = levelLimit % 20;
    }
}

void CGameItemCard::addBanner(bool big) {
    // Weapons aren't asked for a part and keep 7, so their text key is equip.type.7.
    int levelLimit = 0, part = 7;
    if (auto* equip = dynamic_cast<EquipCard*>(m_item)) {
        levelLimit = equip->getLevelLimit();
        part = equip->getPart();
    } else if (auto* weapon = dynamic_cast<WeaponCard*>(m_item)) {
        levelLimit = weapon->getLevelLimit();
    }
    const float y = big ? -60 : -30;
    CCSprite* banner = CCSprite::create(big ? "ItemUI/a_item_banner_big.png" : "ItemUI/a_item_banner.png");
    banner->setPosition(ccp(0, y));
    addChild(banner);
    int band = 0, inBand = 0;
    levelBand(levelLimit, band, inBand);
    const float size = big ? 32 : 16;
    m_bannerLevel = cardui::shaded(formatLocalized("equip.lv", band, inBand), size);
    m_bannerLevel->setPosition(ccp(big ? -100 : -38, y));
    addChild(m_bannerLevel, kTextZ);
    m_bannerPart = cardui::shaded(
        TranslationDirector::getText(CCString::createWithFormat("equip.type.%d", part)->getCString()), size);
    m_bannerPart->setPosition(ccp(big ? 100 : 35, y));
    addChild(m_bannerPart, kTextZ);
}

// Needs m_background placed first, as the badge goes 25 inside its top left corner: for a 160 by
// 200 background at (0, 0) that is (-55, 75). The badge is made even for an item that isn't new,
// just hidden, so setNewIconVisible can show it later.
void CGameItemCard::addNewBadge() {
    if (!m_background) return;
    m_newBadge = CCSprite::create("PublicUI/p_new_icon.png");
    const CCSize& bg = m_background->getContentSize();
    const CCPoint& at = m_background->getPosition();
    m_newBadge->setPosition(ccp(at.x - bg.width / 2 + 25, at.y + bg.height / 2 - 25));
    CCNode* label =
        cardui::strokeBox(TranslationDirector::getText("m_pNewIcon_text"), "text.font", 42,
                          CCSizeMake(300, 200), kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, 2);
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    label->setPosition(ccp(155, 27));
    m_newBadge->addChild(label);
    m_newBadge->setVisible(m_item->isNew());
    addChild(m_newBadge, 5);
}

void CGameItemCard::setContentVisible(bool visible) {
    if (visible == m_contentVisible) return;
    // The casts give the list one element type; parts this look lacks are null and skipped. The
    // ring and icon aren't listed and stay as they are.
    for (CCNode* part : {static_cast<CCNode*>(m_background), m_nameLabel, static_cast<CCNode*>(m_countLabel),
                         static_cast<CCNode*>(m_countBadge)}) {
        if (part) part->setVisible(visible);
    }
    m_contentVisible = visible;
}

void CGameItemCard::setCountText(int count) {
    if (m_countLabel) m_countLabel->setString(CCString::createWithFormat("%d", count)->getCString());
}

void CGameItemCard::setCountVisible(bool visible) {
    if (m_countLabel) m_countLabel->setVisible(visible);
    if (m_countBadge) m_countBadge->setVisible(visible);
    if (m_background) m_background->setVertexZ(visible ? 1.0f : 0.0f);
}

void CGameItemCard::setNewIconVisible(bool visible) {
    if (m_newBadge) m_newBadge->setVisible(visible);
}

// Children added without a tag have cocos2d's default of -1, so this reaches just a child
// explicitly tagged 0 and does nothing when there is none.
void CGameItemCard::hideTagZeroChild() {
    if (CCNode* child = getChildByTag(0)) child->setVisible(false);
}
