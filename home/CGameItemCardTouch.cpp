// The item card's taps, its drag decorations, and its answer as another node's listener.
// Taps: a targeted, swallowing handler at its priority while touch is enabled and the card is on
// stage; a touch that begins and ends on its background is reported to its listener.
#include "home/CGameItemCard.h"
#include "home/ItemCardInfoLayer.h"
#include "ui/CCParticleSystemQuadExt.h"

// Turns touches on the card into taps, opens a detail popup, and adds or removes drag effects. The
// card is registered with the dispatcher while m_touchEnabled is set and it is running;
// setTouchEnabled, setTouchPriority, onEnter and onExit together keep that rule. ccTouchBegan
// decides whether a touch is claimed, and a claimed one that also ends on the background reaches
// the listener.
USING_NS_CC;

namespace {

constexpr int kFirstDecorationTag = 1000, kLastDecorationTag = 1002;

CCTouchDispatcher* dispatcher() {
    return CCDirector::sharedDirector()->getTouchDispatcher();
}

}  // namespace

void CGameItemCard::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    // Off stage just the flag changes, and onEnter registers the card later.
    if (!isRunning()) return;
    if (enabled) registerWithTouchDispatcher();
    else dispatcher()->removeDelegate(this);
}

void CGameItemCard::setTouchPriority(int priority) {
    if (priority == m_touchPriority) return;
    m_touchPriority = priority;
    // The dispatcher orders handlers by the priority given at registration, so a live card has to
    // be removed and added again.
    if (m_touchEnabled && isRunning()) {
        dispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void CGameItemCard::registerWithTouchDispatcher() {
    dispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void CGameItemCard::onEnter() {
    CCNodeRGBA::onEnter();
    if (m_touchEnabled) registerWithTouchDispatcher();
}

void CGameItemCard::onExit() {
    // The dispatcher retains its delegates, so a card left registered would stay alive and keep
    // getting touches off stage.
    if (m_touchEnabled) dispatcher()->removeDelegate(this);
    CCNodeRGBA::onExit();
}

bool CGameItemCard::touchOnBackground(CCTouch* touch) {
    // Only a background that is the card's own child takes touches: big hero cards keep theirs
    // on the front layer, commander cards have none.
    CCNode* background = getChildByTag(kBackgroundTag);
    if (!background) return false;
    // Compared in the background's own space, so the position and scale of the card and its
    // parents are already accounted for.
    CCPoint p = background->convertToNodeSpace(touch->getLocation());
    const CCSize& size = background->getContentSize();
    return CCRect(0, 0, size.width, size.height).containsPoint(p);
}

bool CGameItemCard::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // The dispatcher doesn't look at visibility, so hidden ancestors are checked here; false lets
    // the touch go on to other handlers.
    for (CCNode* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return listener && touchOnBackground(touch);
}

void CGameItemCard::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (listener && touchOnBackground(touch)) listener->onCardTapped(this);
}

// The sender's user data must be null or hold a HomeCardDelegate pointer, as the cast from void
// can't check it. The popup goes to this card's grandparent, so nothing opens without one. Lower
// priorities are served first: with this card at 0 the popup gets -60 and is asked before it.
void CGameItemCard::onCardTapped(CCNode* sender) {
    auto* item = sender ? static_cast<HomeCardDelegate*>(sender->getUserData()) : nullptr;
    CCNode* holder = getParent() ? getParent()->getParent() : nullptr;
    if (!item || !holder) return;
    ItemCardInfoLayer* popup =
        ItemCardInfoLayer::create(item, sender->convertToWorldSpace(CCPointZero), m_touchPriority - 60);
    if (!popup) return;
    popup->setAnchorPoint(CCPointZero);
    holder->addChild(popup, 1001);
    if (auto* outer = dynamic_cast<ItemCardInfoLayer*>(holder)) popup->setInBattle(outer->isInBattle());
}

void CGameItemCard::setDragState(int state) {
    if (!m_item) return;
    // Stored before an effect loads, so the state holds even if a particle file yields null.
    m_dragState = state;
    const int type = m_item->getItemType();
    const bool cardShaped = type == 6 || type == 15 || type == 16;
    switch (state) {
        case 1:
            for (int tag = kFirstDecorationTag; tag <= kLastDecorationTag; ++tag) {
                if (CCNode* child = getChildByTag(tag)) child->removeFromParentAndCleanup(true);
            }
            break;
        case 2: {
            CCParticleSystemQuadExt* trail = CCParticleSystemQuadExt::create("Map/tuowei.plist");
            if (!trail) break;
            trail->setEmitterImage(type == 16                     ? "Map/a_comUI_drag.png"
                                   : type == 6 || type == 15 ? "Map/a_cardUI_drag.png"
                                                             : "Map/a_itemUI_drag.png");
            trail->setPosition(cardShaped ? ccp(0, -28) : ccp(-2, 2));
            // Grouped particles shift along with the emitter instead of staying behind, and z -1
            // below draws them behind the card's pictures.
            trail->setPositionType(kCCPositionTypeGrouped);
            trail->resetSystem();
            addChild(trail, -1, kDragTrailTag);
            break;
        }
        case 3: {
            CCParticleSystemQuadExt* fire = CCParticleSystemQuadExt::create("CommanderUI/h_group_fire_par.plist");
            if (!fire) break;
            fire->setPosition(ccp(0, 80));
            fire->resetSystem();
            addChild(fire, -1);
            m_fireEffect = fire;
            break;
        }
        default: break;
    }
}
