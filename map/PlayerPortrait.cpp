/*
 * Builds a 110 by 110 node from a head sprite and a name label. Creation sets the given head and
 * leaves the name empty; rebuildHeadAndName later takes both from the player manager, while
 * refreshHead replaces only the head.
 */
#include "map/PlayerPortrait.h"

#include "app/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {
// The name never takes more room than the portrait's frame.
constexpr float kNameWidth = 168;
}  // namespace

PlayerPortrait* PlayerPortrait::create(int headId) {
    auto* p = new PlayerPortrait();
    if (!p->initWithHead(headId)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool PlayerPortrait::initWithHead(int headId) {
    if (!CCNode::init()) return false;
    setContentSize(CCSizeMake(110, 110));
    setHead(headId);
    m_name = CCLabelTTF::create("", "Arial", 20);
    m_name->setPosition(ccp(120, 20));
    m_name->setAnchorPoint(ccp(0, 0.5f));
    addChild(m_name, 2);
    return true;
}

void PlayerPortrait::setHead(int headId) {
    if (m_head) m_head->removeFromParentAndCleanup(true);
    m_head = CCSprite::create(
        CCString::createWithFormat("HeroUI/a_hero_pic_%03d_small.png", headId)->getCString());
    // The sprite is null when its image cannot be loaded; the portrait then stays without a head.
    if (m_head) {
        m_head->setPosition(ccp(55, 0));
        addChild(m_head, 1);
    }
}

void PlayerPortrait::rebuildHeadAndName() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    setHead(player->getHeadId());
    CCString* name = player->getNickname();
    m_name->setString(name ? name->getCString() : "");
    float width = m_name->getContentSize().width;
    // The content size ignores the scale, so repeated calls do not add up. A name 210 wide gets
    // 168 / 210 = 0.8, and a short one returns to 1.
    m_name->setScale(width > kNameWidth ? kNameWidth / width : 1.0f);
}

void PlayerPortrait::refreshHead() {
    setHead(CGamePlayerInfoManager::getInstance()->getHeadId());
}
