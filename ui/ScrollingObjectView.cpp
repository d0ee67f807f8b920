/*
 * Keeps items in a ring by moving each one inside a clipped container and shifting those that
 * leave the window by the whole ring length. addObject() only collects items; selectIndex() lays
 * them out, so it comes before any scrolling. Drags and update() both move the items through
 * scrollBy(). startSpin() sets a steady m_speed, stopAtIndex() replaces it with one that falls to
 * zero, and snapToCentre() then settles the reel.
 */
#include "ui/ScrollingObjectView.h"

#include <cmath>

#include "support/ccCreate.h"
#include "ui/CGameClipView.h"

USING_NS_CC;

ScrollingObjectView* ScrollingObjectView::create(int direction, const CCSize& itemSize,
                                                 const CCSize& viewSize) {
    ScrollingObjectView* view = new ScrollingObjectView();
    return ccAutoreleased(view, view->initWithDirection(direction, itemSize, viewSize));
}

ScrollingObjectView::ScrollingObjectView() {
    // Both are made with new and owned until the destructor. The container must exist before init,
    // which hands it to the clip view.
    m_items = new CCArray();
    m_container = new CCNode();
}

ScrollingObjectView::~ScrollingObjectView() {
    CC_SAFE_RELEASE(m_items);
    CC_SAFE_RELEASE(m_container);
}

bool ScrollingObjectView::initWithDirection(int direction, const CCSize& itemSize, const CCSize& viewSize) {
    if (!CCLayer::init() || direction == 0) return false;
    m_direction = direction;
    m_itemSize = itemSize;
    m_viewSize = viewSize;
    setAnchorPoint(CCPointZero);
    m_clipView = CGameClipView::create(viewSize, m_container);
    if (!m_clipView) return false;
    addChild(m_clipView);
    return true;
}

void ScrollingObjectView::addObject(CCNode* node) {
    if (!node) return;
    // The array keeps the ring order by index; the container draws the node.
    m_items->addObject(node);
    m_container->addChild(node);
}

void ScrollingObjectView::addCenteredObject(CCNode* node) {
    if (!node) return;
    CCNode* slot = CCNode::create();
    slot->setContentSize(m_itemSize);
    slot->setAnchorPoint(CCPointZero);
    node->setAnchorPoint(ccp(0.5f, 0.5f));
    // The reel's window is 20 points wider than its slots' art: the text sits 10 in.
    node->setPosition(ccp(m_itemSize.width / 2 + 10, 0));
    slot->addChild(node);
    addObject(slot);
}

CCNode* ScrollingObjectView::objectAtIndex(int index) {
    if (index < 0 || index >= count()) return nullptr;
    return static_cast<CCNode*>(m_items->objectAtIndex(index));
}

void ScrollingObjectView::selectIndex(int index) {
    const int n = count();
    if (n == 0) return;
    index = std::max(0, std::min(n - 1, index));
    if (m_direction == kVertical) {
        setContentSize(CCSizeMake(m_itemSize.width, m_itemSize.height * n));
    } else {
        setContentSize(CCSizeMake(m_itemSize.width * n, m_itemSize.height));
    }
    const float H = m_viewSize.height;
    setItemY(index, H / 2);
    if (m_direction != kVertical) return;
    for (int k = 0; k < n; ++k) {
        // With items 50 high, a window of 150 and 10 items, the ring is 500 long. For index 9,
        // item 9 sits at 75 and item 8 at 25; item 0 comes to 75 - 450 = -375 and wraps to 125, so
        // it follows 9.
        float y = H / 2 + m_itemSize.height * (k - index);
        if (y > H) {
            y -= ringLength();
        } else if (y < 0) {
            y += ringLength();
        }
        setItemY(k, y);
    }
}

void ScrollingObjectView::scrollBy(const CCPoint& delta) {
    const int n = count();
    if (m_direction == kHorizontal) {
        for (int i = 0; i < n; ++i) {
            CCNode* item = objectAtIndex(i);
            float x = item->getPositionX();
            if (x + m_itemSize.width / 2 > m_viewSize.width) {
                x -= m_itemSize.width * n;
            } else {
                x -= delta.x;
            }
            item->setPositionX(x);
        }
        return;
    }
    const float d = delta.y;
    for (int i = 0; i < n; ++i) {
        const float y = itemY(i);
        // Only the edge the items move towards wraps them; those waiting beyond the other edge
        // just move on. Going down by 10, an item at 4 goes to 4 + 500 - 10 = 494, which keeps the
        // overshoot and so the spacing.
        if (y - d < 0 && d > 0) {
            setItemY(i, y + ringLength() - d);
        } else if (y - d > m_viewSize.height && d < 0) {
            setItemY(i, y - ringLength() - d);
        } else {
            setItemY(i, y - d);
        }
    }
}

void ScrollingObjectView::startSpin(float speed) {
    if (speed <= 0) return;
    m_speed = speed;
    m_spinning = true;
    scheduleUpdate();
}

void ScrollingObjectView::stopAtIndex(int index, float time) {
    m_spinning = false;
    // Set before the snap below, which prefers this index when the reel holds it and otherwise
    // takes the nearest item.
    m_targetIndex = index;
    // An empty reel, an index it does not hold or no time to slow down in: rest at once.
    if (!objectAtIndex(index) || time <= 0) {
        m_stopping = false;
        snapToCentre();
        unscheduleUpdate();
        return;
    }
    m_stopping = true;
    // The way down to the centre plus one full ring. With the item at 175, centre 75, ring 500 and
    // time 2, the distance is 600, the deceleration 2 * 600 / 4 = 300 and the starting speed 600,
    // which reaches zero after 2 s and 600 points.
    const float distance = itemY(index) + ringLength() - m_viewSize.height / 2;
    m_deceleration = 2 * distance / (time * time);
    m_speed = time * m_deceleration;
}

void ScrollingObjectView::update(float dt) {
    if (m_spinning) {
        // Both parts carry the same distance, and scrollBy() uses the one for its direction.
        scrollBy(ccp(m_speed * dt, m_speed * dt));
    } else if (m_stopping) {
        if (m_speed > 0) {
            m_speed -= dt * m_deceleration;
            scrollBy(ccp(dt * m_speed, dt * m_speed));
        } else {
            // Frame steps only approximate the distance, so the snap puts the target exactly on
            // the centre.
            snapToCentre();
            m_stopping = false;
            unscheduleUpdate();
        }
    }
}

int ScrollingObjectView::snapToCentre() {
    const int n = count();
    if (n == 0) return -1;
    const float centre = m_viewSize.height / 2;
    int index = 0;
    for (int i = 1; i < n; ++i) {
        // The strict comparison lets the lower index win a tie.
        if (std::fabs(itemY(i) - centre) < std::fabs(itemY(index) - centre)) index = i;
    }
    if (m_targetIndex >= 0 && m_targetIndex < n) index = m_targetIndex;
    const float offset = itemY(index) - centre;
    for (int i = 0; i < n; ++i) {
        // All items shift by the same offset to keep their spacing: if the chosen one is 8 too
        // high, an item at 4 goes to -4 and wraps to 496 in a ring of 500.
        float y = itemY(i) - offset;
        if (y < 0) {
            y += ringLength();
        } else if (y > m_viewSize.height) {
            y -= ringLength();
        }
        setItemY(i, y);
    }
    return index;
}
