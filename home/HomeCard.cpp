#include "home/HomeCard.h"

USING_NS_CC;

HomeItem* HomeItem::create(int type, int cardId, int staticId, int count) {
    auto* item = new HomeItem();
    item->m_type = type;
    item->m_cardId = cardId;
    item->m_staticId = staticId;
    item->m_count = count;
    item->autorelease();
    return item;
}

HomeCard::HomeCard(int cardId, int heroId, int level, int skillLevel, int status, int groupId)
    : m_level(level), m_skillLevel(skillLevel), m_status(status), m_groupId(groupId) {
    m_cardId = cardId;
    m_staticId = heroId;
}

HomeCard::~HomeCard() {
    CC_SAFE_RELEASE(m_boundEquipment);
}

void HomeCard::setBoundEquipment(CCDictionary* bound) {
    CC_SAFE_RETAIN(bound);
    CC_SAFE_RELEASE(m_boundEquipment);
    m_boundEquipment = bound;
}

HomeCommander::HomeCommander(int cardId, int commanderId, int groupId) : m_groupId(groupId) {
    m_cardId = cardId;
    m_staticId = commanderId;
}

Group::Group(CCArray* cards) : m_cards(CCArray::create()) {
    m_cards->retain();
    if (cards) m_cards->addObjectsFromArray(cards);
}

Group::~Group() {
    m_cards->release();
}
