/*
 * Shows a container through a rectangular window that follows the view's place and scale on
 * screen. Each visit computes the window with clipRect, narrows it to a clip already in force,
 * draws the children and puts the earlier scissor state back, so that clip views can be nested.
 */
#include "ui/CGameClipView.h"

#include <algorithm>

#include "support/ccCreate.h"

USING_NS_CC;

CGameClipView* CGameClipView::create(const CCSize& size, CCNode* container) {
    CGameClipView* view = new CGameClipView();
    return ccAutoreleased(view, view->initWithSize(size, container));
}

CGameClipView* CGameClipView::create() {
    CGameClipView* view = new CGameClipView();
    return ccAutoreleased(view, view->init());
}

bool CGameClipView::init() {
    return initWithSize(CCSizeMake(200, 200), nullptr);
}

bool CGameClipView::initWithSize(const CCSize& size, CCNode* container) {
    if (!CCLayer::init()) return false;
    setContentSize(size);
    if (container) {
        m_container = container;
    } else {
        m_container = CCLayer::create();
        m_container->ignoreAnchorPointForPosition(false);
        m_container->setAnchorPoint(CCPointZero);
    }
    // A container passed in loses its own position here as well.
    m_container->setPosition(CCPointZero);
    addChild(m_container);
    setTouchEnabled(true);
    return true;
}

CCRect CGameClipView::clipRect() {
    CCPoint origin = convertToWorldSpace(CCPointZero);
    float sx = getScaleX(), sy = getScaleY();
    for (CCNode* p = getParent(); p; p = p->getParent()) {
        sx *= p->getScaleX();
        sy *= p->getScaleY();
    }
    // The origin already includes all scales through the world conversion, but the size does not:
    // 200 wide at a scale of 0.5 under a parent scaled by 2 gives 200. Rotation is not taken into
    // account.
    return CCRectMake(origin.x, origin.y, getContentSize().width * sx, getContentSize().height * sy);
}

void CGameClipView::visit() {
    if (!isVisible()) return;
    CCEGLView* gl = CCEGLView::sharedOpenGLView();
    CCRect frame = clipRect();
    m_restore = gl->isScissorEnabled();
    if (m_restore) {
        m_parentScissor = gl->getScissorRect();
        // Without an overlap the parent's clip stays in force.
        if (frame.intersectsRect(m_parentScissor)) {
            // The overlap of both windows: 50 to 250 within a parent's 100 to 400 leaves 100 to
            // 250, a width of 150.
            float x = std::max(frame.getMinX(), m_parentScissor.getMinX());
            float y = std::max(frame.getMinY(), m_parentScissor.getMinY());
            float xx = std::min(frame.getMaxX(), m_parentScissor.getMaxX());
            float yy = std::min(frame.getMaxY(), m_parentScissor.getMaxY());
            gl->setScissorInPoints(x, y, xx - x, yy - y);
        }
    } else {
        gl->setScissorEnabled(true);
        gl->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
    CCLayer::visit();
    // Siblings drawn later still need the parent's window, so it is set again rather than switched
    // off.
    if (m_restore) {
        gl->setScissorInPoints(m_parentScissor.origin.x, m_parentScissor.origin.y, m_parentScissor.size.width,
                               m_parentScissor.size.height);
    } else {
        gl->setScissorEnabled(false);
    }
}
