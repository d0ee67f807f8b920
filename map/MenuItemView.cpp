/*
 * Moves items between two lists: pending ones wait hidden, shown ones form the row. A plain show
 * places the pending items at once and does not call the owner. A replacing show drops the old
 * row; the last item to leave starts the slide-in, and the last to arrive triggers the done
 * callback. While sliding in, an item is in both lists.
 */
#include "map/MenuItemView.h"

#include <climits>

USING_NS_CC;

MenuItemView* MenuItemView::create(const CCSize& itemSize) {
    auto* view = new MenuItemView();
    if (!view->initWithItemSize(itemSize)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool MenuItemView::initWithItemSize(const CCSize& itemSize) {
    if (!CCNode::init()) return false;
    m_itemSize = itemSize;
    m_pending = CCArray::create();
    m_pending->retain();
    m_shown = CCArray::create();
    m_shown->retain();
    return true;
}

MenuItemView::~MenuItemView() {
    CC_SAFE_RELEASE(m_pending);
    CC_SAFE_RELEASE(m_shown);
}

void MenuItemView::setDoneCallback(CCObject* target, SEL_CallFunc selector) {
    // An incomplete pair is ignored and keeps the earlier callback.
    if (!target || !selector) return;
    m_target = target;
    m_selector = selector;
}

void MenuItemView::addItem(CCNode* item) {
    if (!item) return;
    item->setVisible(false);
    CCSize size = item->getContentSize();
    item->setContentSize(CCSizeMake(size.width, size.height * 1.5f));
    m_pending->addObject(item);
    addChild(item);
}

// The window width in the bar's parent's units.
float MenuItemView::rowWidth() const {
    float width = CCDirector::sharedDirector()->getWinSize().width;
    CCNode* parent = const_cast<MenuItemView*>(this)->getParent();
    // A parent scaled to 0.5 makes a 960-point window 1920 units wide; a scale of 0 falls back to
    // the plain width to avoid the division.
    float scale = parent ? parent->getScaleX() : 1.0f;
    return scale != 0 ? width / scale : width;
}

float MenuItemView::layoutX(int k, int n) const {
    float w = m_itemSize.width;
    // Items are spaced by half an item width. With w = 100, n = 3 and a row width of 960 the span
    // is 400, so the centres are at 330, 480 and 630.
    float span = n * w + (n - 1) * w / 2;
    return w / 2 + (rowWidth() / 2 - span / 2) + k * 1.5f * w;
}

void MenuItemView::show(bool replace) {
    if (!replace) {
        int n = int(m_pending->count());
        for (int k = 0; k < n; ++k) {
            auto* item = static_cast<CCNode*>(m_pending->objectAtIndex(k));
            item->setVisible(true);
            item->setPosition(ccp(layoutX(k, n), kRowY));
            m_shown->addObject(item);
        }
        m_pending->removeAllObjects();
        return;
    }
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_shown, object) {
        auto* item = static_cast<CCNode*>(object);
        // The item stays in the shown list until its own drop ends; onItemLeft counts the row down
        // from there.
        item->runAction(CCSequence::create(
            CCMoveBy::create(kLeaveSeconds, ccp(0, -kLeaveDrop)),
            CCCallFuncN::create(this, callfuncN_selector(MenuItemView::onItemLeft)), nullptr));
    }
}

void MenuItemView::onItemLeft(CCNode* item) {
    // The list and the parent both drop their references below, so this one keeps the item alive
    // until the work on it is done.
    item->retain();
    m_shown->removeObject(item);
    item->removeFromParentAndCleanup(true);
    item->release();
    if (m_shown->count() == 0) slideInPending();
}

void MenuItemView::slideInPending() {
    int n = int(m_pending->count());
    float w = m_itemSize.width;
    float width = rowWidth();
    m_arriving = n;
    for (int k = 0; k < n; ++k) {
        auto* item = static_cast<CCNode*>(m_pending->objectAtIndex(k));
        item->setVisible(true);
        // Items start beyond the right edge: with a width of 960 and w = 100 the first is at 1110
        // and the second at 1210. All take the same time to reach their places.
        item->setPosition(ccp(width + w / 2 + w * (k + 1), kRowY));
        m_shown->addObject(item);
        item->runAction(CCSequence::create(
            CCMoveTo::create(kArriveSeconds, ccp(layoutX(k, n), kRowY)),
            CCCallFuncN::create(this, callfuncN_selector(MenuItemView::onItemArrived)), nullptr));
    }
}

void MenuItemView::onItemArrived(CCNode* item) {
    // The shown list still holds the item. The callback waits for the pending list to empty, so it
    // comes once per row and not once per item.
    m_pending->removeObject(item);
    if (m_pending->count() == 0 && m_target && m_selector) (m_target->*m_selector)();
}

void MenuItemView::clear() {
    // The cleanup also stops the items' running moves, so no leave or arrive callback comes for a
    // cleared row.
    removeAllChildrenWithCleanup(true);
    m_pending->removeAllObjects();
    m_shown->removeAllObjects();
}

CCPoint MenuItemView::getItemWorldPosition(int index) {
    if (index < 0 || index >= int(m_shown->count())) return CCPointZero;
    auto* item = static_cast<CCNode*>(m_shown->objectAtIndex(unsigned(index)));
    // Item positions are relative to the bar, so the bar itself does the conversion.
    return convertToWorldSpace(item->getPosition());
}

void MenuItemView::replaceItem(CCNode* oldItem, CCNode* newItem) {
    if (!oldItem || !newItem) return;
    unsigned index = m_shown->indexOfObject(oldItem);
    // CCArray reports an object it does not hold as UINT_MAX; the new item is then not added at
    // all.
    if (index == UINT_MAX) return;
    addChild(newItem, newItem->getZOrder(), newItem->getTag());
    m_shown->replaceObjectAtIndex(index, newItem);
}
