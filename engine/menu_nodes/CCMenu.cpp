/*
 * Turns touches into item selection and activation, and lays the items out in a centred column or
 * row. A touch is claimed in ccTouchBegan only while the menu is waiting; the menu then tracks
 * that touch until it ends or is cancelled. In between, m_pSelectedItem follows the item under the
 * finger and is null when there is none. Leaving the stage in mid-touch also returns the menu to
 * waiting.
 */
#include "menu_nodes/CCMenu.h"

#include <cstdarg>

#include "CCDirector.h"
#include "menu_nodes/CCMenuItem.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

namespace {
const float kDefaultPadding = 5;

template <class F>
void forEachItem(CCArray* children, F f) {
    if (!children) return;
    for (CCObject* obj : children->items())
        if (CCNode* node = dynamic_cast<CCNode*>(obj)) f(node);
}
}  // namespace

CCMenu* CCMenu::create() {
    return create(nullptr, nullptr);
}

// The list must end with a null pointer, since that is what stops the loop in createWithItems. A
// null first item gives an empty menu without reading the variable arguments.
CCMenu* CCMenu::create(CCMenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    CCMenu* p = createWithItems(item, args);
    va_end(args);
    return p;
}

CCMenu* CCMenu::createWithItems(CCMenuItem* item, va_list args) {
    CCArray* items = CCArray::create();
    for (CCMenuItem* i = item; i; i = va_arg(args, CCMenuItem*)) items->addObject(i);
    return createWithArray(items);
}

CCMenu* CCMenu::createWithItem(CCMenuItem* item) {
    return create(item, nullptr);
}

CCMenu* CCMenu::createWithArray(CCArray* pArrayOfItems) {
    CCMenu* p = new CCMenu();
    if (p->initWithArray(pArrayOfItems)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool CCMenu::init() {
    return initWithArray(nullptr);
}

// The touch fields are set directly, before the menu runs; registration with the dispatcher
// follows when it enters. A null array gives a menu without items.
bool CCMenu::initWithArray(CCArray* pArrayOfItems) {
    if (!CCLayerRGBA::init()) return false;
    m_nTouchPriority = kCCMenuHandlerPriority;
    m_eTouchMode = kCCTouchesOneByOne;
    m_bTouchEnabled = true;
    m_bEnabled = true;
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
    setContentSize(s);
    // Since the anchor is ignored, the menu's origin sits at the window centre: (240, 160) in a
    // 480 x 320 window. An item at (0, 0) therefore appears in the middle.
    setPosition(ccp(s.width / 2, s.height / 2));
    int z = 0;
    // Every element must be a CCNode, as the cast is unchecked. Rising z orders keep the items in
    // array order.
    if (pArrayOfItems)
        for (CCObject* obj : pArrayOfItems->items()) addChild(static_cast<CCNode*>(obj), z++);
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Other nodes are still added: itemForTouch skips them, but the align methods give them a place.
void CCMenu::addChild(CCNode* child, int zOrder, int tag) {
    if (!dynamic_cast<CCMenuItem*>(child))
        CCLogLevel(LogLevel::Warning, "CCMenu: a child that is not a menu item");
    CCLayerRGBA::addChild(child, zOrder, tag);
}

void CCMenu::removeChild(CCNode* child, bool cleanup) {
    // The selection must not outlast the child, or a later touch event would call into a removed
    // item.
    if (child && child == m_pSelectedItem) m_pSelectedItem = nullptr;
    CCLayerRGBA::removeChild(child, cleanup);
}

void CCMenu::onExit() {
    if (m_eState == kCCMenuStateTrackingTouch) {
        if (m_pSelectedItem) {
            m_pSelectedItem->unselected();
            m_pSelectedItem = nullptr;
        }
        // Without this reset, ccTouchBegan would refuse every touch after the menu is entered
        // again.
        m_eState = kCCMenuStateWaiting;
    }
    CCLayerRGBA::onExit();
}

// The priority is kept for the next registration and also passed on to the dispatcher for the
// current one.
void CCMenu::setHandlerPriority(int newPriority) {
    m_nTouchPriority = newPriority;
    if (CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher())
        d->setPriority(newPriority, this);
}

void CCMenu::registerWithTouchDispatcher() {
    // Swallowing is always requested here, whatever m_bSwallowsTouches holds.
    if (CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher())
        d->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(event);
    // The state test also turns away a second finger while the first is being tracked.
    if (m_eState != kCCMenuStateWaiting || !m_bVisible || !m_bEnabled) return false;
    // A hidden ancestor hides the menu without changing the menu's own flag, so the whole parent
    // chain is checked.
    for (CCNode* c = m_pParent; c; c = c->getParent())
        if (!c->isVisible()) return false;
    m_pSelectedItem = itemForTouch(touch);
    if (!m_pSelectedItem) return false;
    m_eState = kCCMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    retain();  // the item's callback may remove the menu
    CCMenuItem* item = m_pSelectedItem;
    // The state is reset before the callback runs, so the menu can already accept a new touch. The
    // item is retained as well, because its callback may remove it.
    m_eState = kCCMenuStateWaiting;
    if (item) {
        item->retain();
        // unselected() has to come before activate(): a label item starts its zoom back in the
        // first and cuts it short in the second.
        item->unselected();
        item->activate();
        item->release();
    }
    release();
}

void CCMenu::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_eState = kCCMenuStateWaiting;
}

// Sliding off an item unselects it and sliding onto another selects that one, so the touch may end
// on a different item than it began on.
void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(event);
    CCMenuItem* current = itemForTouch(touch);
    if (current == m_pSelectedItem) return;
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_pSelectedItem = current;
    if (m_pSelectedItem) m_pSelectedItem->selected();
}

// Where items overlap, the first match in child order wins.
CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
    CCPoint location = touch->getLocation();
    if (!m_pChildren) return nullptr;
    for (CCObject* obj : m_pChildren->items()) {
        CCMenuItem* item = dynamic_cast<CCMenuItem*>(obj);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        CCPoint local = item->convertToNodeSpace(location);
        CCRect r = item->rect();
        // rect() is in the parent's space but the point is in the item's own, so only the size is
        // kept. Converting the point also accounts for the item's scale and rotation.
        r.origin = CCPointZero;
        if (r.containsPoint(local)) return item;
    }
    return nullptr;
}

void CCMenu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void CCMenu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding leaves gaps only between items. Two items 40 high with padding
    // 5 give 85, so y starts at 42.5 and the centres land at 22.5 and -22.5, first child on top.
    float height = -padding;
    forEachItem(m_pChildren,
                [&](CCNode* n) { height += n->getContentSize().height * n->getScaleY() + padding; });
    float y = height / 2.0f;
    forEachItem(m_pChildren, [&](CCNode* n) {
        float h = n->getContentSize().height * n->getScaleY();
        n->setPosition(ccp(0, y - h / 2.0f));
        y -= h + padding;
    });
}

void CCMenu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void CCMenu::alignItemsHorizontallyWithPadding(float padding) {
    // Widths 100 and 60 with padding 10 give 170: x starts at -85 and the centres land at -35 and
    // 55. Scale is read here, so a later change of scale needs a new alignment.
    float width = -padding;
    forEachItem(m_pChildren,
                [&](CCNode* n) { width += n->getContentSize().width * n->getScaleX() + padding; });
    float x = -width / 2.0f;
    forEachItem(m_pChildren, [&](CCNode* n) {
        float w = n->getContentSize().width * n->getScaleX();
        n->setPosition(ccp(x + w / 2.0f, 0));
        x += w + padding;
    });
}

NS_CC_END
