#include "home/CGameItemCard.h"

#include "home/HomeData.h"

USING_NS_CC;

CGameItemCard* CGameItemCard::createByType(int type, int id, int count, bool big, int level, int skillLevel) {
    auto* card = new CGameItemCard();
    if (!card->initWithType(type, id, count, big, level, skillLevel)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

CGameItemCard* CGameItemCard::create(HomeCardDelegate* item, bool big, int touchPriority, bool showCount) {
    if (!item) return nullptr;
    CGameItemCard* card = createByType(item->getItemType(), item->getStaticId(), item->getCount(), big, 1, 1);
    if (!card) return nullptr;
    item->retain();
    card->m_item = item;
    card->setCountVisible(showCount);
    card->m_touchPriority = touchPriority;
    // The item's picture is the card's background and its touch area.
    std::string icon = item->getIconPath(big);
    if (icon.empty()) {
        if (CCString* path = HomeData::getItemIconPath(item->getItemType(), item->getStaticId(), big))
            icon = path->m_sString;
    }
    if (CCSprite* background = icon.empty() ? nullptr : CCSprite::create(icon.c_str())) {
        card->addChild(background, 0, kBackgroundTag);
        card->setContentSize(background->getContentSize());
    }
    return card;
}

CGameItemCard::~CGameItemCard() {
    CC_SAFE_RELEASE(m_item);
}

bool CGameItemCard::initWithType(int type, int id, int count, bool big, int level, int skillLevel) {
    if (!CCNodeRGBA::init()) return false;
    m_type = type;
    m_id = id;
    m_count = count;
    m_big = big;
    m_level = level;
    m_skillLevel = skillLevel;
    setCascadeOpacityEnabled(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
    return true;
}

void CGameItemCard::setSkillInfo(const SkillLevelInfo& skill) {
    m_skill = skill;
    m_hasSkill = true;
}

void CGameItemCard::hideTagZeroChild() {
    if (CCNode* child = getChildByTag(0)) child->setVisible(false);
}
