/*
 * Shows one group of heroes over a striped background and passes saving and dragging on to the
 * GroupListLayer inside it. The kind given to create decides the group: kind 10 has a PvP team
 * made for the screen, any other kind shows the first group of HomeData. If no group or list can
 * be had, the background still appears and the forwarding methods fall back to doing nothing,
 * refusing the drop or calling back at once.
 */
#include "home/HomeItemGroupLayer.h"

#include "home/Group.h"
#include "home/GroupListLayer.h"
#include "home/HomeData.h"
#include "home/HomeRosters.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {
constexpr int kPvpKind = 10;
constexpr int kListZ = 1000;
constexpr unsigned kGroupSlots = 10;
constexpr float kStripeHeight = 200;
constexpr float kSingleStripeHeight = 240;
}  // namespace

HomeItemGroupLayer* HomeItemGroupLayer::create(int kind) {
    auto* layer = new HomeItemGroupLayer();
    if (!layer->init(kind)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A missing group is no failure: the method returns false only if the base layer cannot start.
bool HomeItemGroupLayer::init(int kind) {
    if (!CCLayer::init()) return false;
    m_kind = kind;
    Group* group = nullptr;
    bool twoRows = true;
    if (kind == kPvpKind) {
        // The PvP team is made for this screen: the group list holds it from here on.
        group = HomeRosters::getInstance()->createPvpGroup();
        if (group) {
            group->autorelease();
            // A team of fewer than ten heroes: the places it lacks are empty slots, as in a group
            // read from the server, so that the rows show ten places and the save compares like
            // with like.
            CCArray* cards = group->getCards();
            while (cards && cards->count() < kGroupSlots) cards->addObject(Group::createPlaceholder(2, 0));
        }
    } else {
        CCArray* groups = HomeData::getInstance()->getGroups();
        group = groups && groups->count() > 0 ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
        const int unlock = getSecondGroupIndex(2);
        // The second stripe appears once the highest cleared level reaches the unlock level; the
        // PvP kind skips this test and keeps two rows.
        twoRows = CGamePlayerInfoManager::getInstance()->getMaxClearedLevelId() >= unlock;
    }
    if (group) {
        m_groupList = GroupListLayer::create(group, CCPointZero, kind);
        if (m_groupList) {
            m_groupList->setPosition(CCPointZero);
            addChild(m_groupList, kListZ);
        }
    }

    const CCSize size = CCDirector::sharedDirector()->getVisibleSize();
    if (CCSprite* bg = CCSprite::create("homeUI/h_group_bg_2.jpg")) {
        bg->setAnchorPoint(ccp(0.5f, 1));
        bg->setPosition(ccp(size.width / 2, size.height));
        addChild(bg, -1);
    }
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    if (CCTexture2D* line = cache->addImage("homeUI/h_group_bg_line.png")) {
        const float width = line->getContentSize().width;
        // Cuts the stripe from the top left of the texture at its full width, so one image serves
        // both heights.
        auto stripe = [&](float height, float y) {
            CCSprite* s = CCSprite::createWithTexture(line, CCRect(0, 0, width, height));
            s->setPosition(ccp(size.width / 2, y));
            addChild(s, -1);
        };
        if (twoRows) {
            stripe(kStripeHeight, size.height - 110);
            stripe(kStripeHeight, size.height / 2 + 70);
        } else {
            stripe(kSingleStripeHeight, size.height - 260);
        }
        // Only the cache's reference goes; the sprites retain the texture and keep it until they
        // are freed.
        cache->removeTexture(line);
    }
    return true;
}

// With no list there is nothing to save, so the callback runs right away and the caller is not
// left waiting.
void HomeItemGroupLayer::saveGroup(CCObject* target, SEL_CallFunc done) {
    if (m_groupList)
        m_groupList->saveGroup(target, done);
    else if (target && done)
        (target->*done)();
}

void HomeItemGroupLayer::dragMoved(NewTableView* table, CCNode* node, const CCPoint& point) {
    if (m_groupList) m_groupList->listDragMoved(table, node, point);
}

// False tells the caller that the drop was not taken, which is also the answer without a list.
bool HomeItemGroupLayer::dropped(NewTableView* table, CCNode* node, const CCPoint&) {
    return m_groupList && m_groupList->listDropped(table, node);
}

// Touches are refused only while the list is busy.
bool HomeItemGroupLayer::canTouch() {
    return !m_groupList || !m_groupList->isBusy();
}

// The dragged node belongs two levels up, in the parent of this layer's parent. The z order is
// written even when the result is null, so callers must test the pointer.
CCNode* HomeItemGroupLayer::getDragLayer(int* zOrder) {
    if (zOrder) *zOrder = 20;
    return getParent() ? getParent()->getParent() : nullptr;
}
