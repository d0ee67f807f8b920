/*
 * Maps between frame pixels and the game's design units, and turns platform touches into CCTouch
 * objects for the delegate. Any change of frame size, design size or policy runs through
 * updateDesignResolution(), which recomputes the scale and the centred viewport that the scissor
 * and touch conversions read. Touches arrive directly through the handleTouches functions or wait
 * in m_queue until pollInputEvents() replays them. A finger holds one slot from begin to end or
 * cancel, and the slot number serves as its touch id.
 */
#include "platform/CCEGLView.h"

#include <algorithm>
#include <cmath>

#include "platform/CCPlatformWindow.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

namespace {
CCEGLView* s_pEglView = nullptr;
// Headless frame until the platform says otherwise: the game's design size.
constexpr float kDefaultFrameWidth = 1024, kDefaultFrameHeight = 768;

// Whole design units: a fixed-height design of 568 x 320 frame pixels is 1364 wide (1363.2 up).
float ceilUnits(double v) {
    // The small subtraction keeps floating-point noise from pushing a whole result up:
    // 1364.0000001 stays 1364 instead of becoming 1365.
    return float(std::ceil(v - 1e-6));
}
}  // namespace

CCEGLView* CCEGLView::sharedOpenGLView() {
    if (!s_pEglView) s_pEglView = new CCEGLView();
    return s_pEglView;
}

CCEGLView::CCEGLView() {
    m_szViewName = "qor";
    setFrameSize(kDefaultFrameWidth, kDefaultFrameHeight);
}

CCEGLView::~CCEGLView() {
    // Fingers still down at destruction hold a reference in their slot.
    for (CCTouch*& t : m_pTouches) CC_SAFE_RELEASE_NULL(t);
}

void CCEGLView::end() {
    // The shared pointer is cleared before the object goes, so it never dangles. Pointers that
    // callers kept are invalid after this call.
    if (s_pEglView == this) s_pEglView = nullptr;
    delete this;
}

void CCEGLView::setFrameSize(float width, float height) {
    m_obScreenSize = CCSize(width, height);
    // Until a policy is chosen the design size follows the frame, which gives a scale of 1.
    if (m_eResolutionPolicy == kResolutionUnKnown) m_obDesignResolutionSize = m_obScreenSize;
    updateDesignResolution();
}

void CCEGLView::setPlatformWindow(CCPlatformWindow* window) {
    m_pWindow = window;
    // Detaching with null keeps the last frame size.
    if (window) setFrameSize(float(window->getWidth()), float(window->getHeight()));
}

void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy) {
    // Rejected arguments leave the previous design size and policy in force.
    if (width <= 0 || height <= 0 || resolutionPolicy == kResolutionUnKnown) return;
    m_obDesignResolutionSize = CCSize(width, height);
    m_eResolutionPolicy = resolutionPolicy;
    updateDesignResolution();
}

void CCEGLView::updateDesignResolution() {
    const CCSize& frame = m_obScreenSize;
    // A reference on purpose: the fixed-height and fixed-width policies write the adjusted side
    // back into the stored design size.
    CCSize& design = m_obDesignResolutionSize;
    // An empty frame or design would mean dividing by zero here or in the later conversions, so
    // the scale falls back to 1.
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) {
        m_fScaleX = m_fScaleY = 1;
        m_obViewPortRect = CCRect(0, 0, frame.width, frame.height);
        return;
    }
    m_fScaleX = frame.width / design.width;
    m_fScaleY = frame.height / design.height;
    switch (m_eResolutionPolicy) {
        case kResolutionNoBorder:
            // The larger scale covers the frame. With a 1024x768 frame and a 480x320 design the
            // scales are 2.13 and 2.4; taking 2.4 makes the viewport 1152x768, with 64 pixels cut
            // off on the left and on the right.
            m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
            break;
        case kResolutionShowAll:
            // The smaller scale fits everything in. The same sizes give 2.13 and a viewport about
            // 683 high, leaving roughly 43 pixels free above and below.
            m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
            break;
        case kResolutionFixedHeight:
            m_fScaleX = m_fScaleY;
            design.width = ceilUnits(double(frame.width) * design.height / frame.height);
            break;
        case kResolutionFixedWidth:
            m_fScaleY = m_fScaleX;
            design.height = ceilUnits(double(frame.height) * design.width / frame.width);
            break;
        default:
            break;
    }
    float vpW = design.width * m_fScaleX, vpH = design.height * m_fScaleY;
    // Centres the viewport; its origin is negative on an axis where the design overhangs the
    // frame.
    m_obViewPortRect = CCRect((frame.width - vpW) / 2, (frame.height - vpH) / 2, vpW, vpH);
}

CCSize CCEGLView::getVisibleSize() const {
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return CCSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    return m_obDesignResolutionSize;
}

CCPoint CCEGLView::getVisibleOrigin() const {
    // Half the overhang, converted back to design units: 64 pixels at scale 2.4 put the visible
    // left edge at about 26.7.
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return CCPoint((m_obDesignResolutionSize.width * m_fScaleX - m_obScreenSize.width) / 2 / m_fScaleX,
                       (m_obDesignResolutionSize.height * m_fScaleY - m_obScreenSize.height) / 2 / m_fScaleY);
    return CCPointZero;
}

void CCEGLView::setViewPortInPoints(float x, float y, float w, float h) {
    CC_UNUSED_PARAM(x);
    CC_UNUSED_PARAM(y);
    CC_UNUSED_PARAM(w);
    CC_UNUSED_PARAM(h);
}

void CCEGLView::setScissorInPoints(float x, float y, float w, float h) {
    // Stored in frame pixels, with the viewport origin added; getScissorRect() undoes both steps
    // using the current scale and origin.
    m_obScissorBox = CCRect(x * m_fScaleX + m_obViewPortRect.origin.x,
                            y * m_fScaleY + m_obViewPortRect.origin.y, w * m_fScaleX, h * m_fScaleY);
}

CCRect CCEGLView::getScissorRect() const {
    const CCRect& b = m_obScissorBox;
    return CCRect((b.origin.x - m_obViewPortRect.origin.x) / m_fScaleX,
                  (b.origin.y - m_obViewPortRect.origin.y) / m_fScaleY, b.size.width / m_fScaleX,
                  b.size.height / m_fScaleY);
}

// --- Touches ---

void CCEGLView::setTouchFromFrame(CCTouch* touch, int slot, float x, float y) {
    // Frame pixels to design units, from the top left.
    touch->setTouchInfo(slot, (x - m_obViewPortRect.origin.x) / m_fScaleX,
                        (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

int CCEGLView::slotFor(int platformId) const {
    // The pointer test is essential: a freed slot keeps its old platform id, which would otherwise
    // still match.
    for (int i = 0; i < kMaxTouches; ++i)
        if (m_pTouches[i] && m_touchIds[i] == platformId) return i;
    return -1;
}

void CCEGLView::handleTouchesBegin(int num, int ids[], float xs[], float ys[]) {
    CCSet* set = new CCSet();
    for (int i = 0; i < num; ++i) {
        if (slotFor(ids[i]) >= 0) continue;  // already down
        int slot = -1;
        for (int s = 0; s < kMaxTouches && slot < 0; ++s)
            if (!m_pTouches[s]) slot = s;
        if (slot < 0) continue;  // more fingers than tracked
        CCTouch* touch = new CCTouch();
        setTouchFromFrame(touch, slot, xs[i], ys[i]);
        // The slot takes over the reference from new, and the set holds its own, so the touch
        // outlives the release of the set below.
        m_pTouches[slot] = touch;
        m_touchIds[slot] = ids[i];
        set->addObject(touch);
    }
    // Without a delegate the touches are still tracked, so a delegate set later receives their
    // moves and ends.
    if (set->count() > 0 && m_pDelegate) m_pDelegate->touchesBegan(set, nullptr);
    set->release();
}

void CCEGLView::handleTouchesMove(int num, int ids[], float xs[], float ys[]) {
    CCSet* set = new CCSet();
    for (int i = 0; i < num; ++i) {
        int slot = slotFor(ids[i]);
        if (slot < 0) continue;
        // The object created at begin is updated in place, so a delegate can recognise a finger by
        // its pointer.
        CCTouch* touch = m_pTouches[slot];
        setTouchFromFrame(touch, slot, xs[i], ys[i]);
        set->addObject(touch);
    }
    if (set->count() > 0 && m_pDelegate) m_pDelegate->touchesMoved(set, nullptr);
    set->release();
}

void CCEGLView::getSetOfTouchesEndOrCancel(CCSet& set, int num, int ids[], float xs[], float ys[]) {
    for (int i = 0; i < num; ++i) {
        int slot = slotFor(ids[i]);
        if (slot < 0) continue;
        CCTouch* touch = m_pTouches[slot];
        setTouchFromFrame(touch, slot, xs[i], ys[i]);
        // Must come before the release below, which would otherwise destroy the touch. An id
        // repeated in the same call is skipped, because its slot is already empty.
        set.addObject(touch);
        // The set keeps the touch for the dispatch; the slot is free for the next finger.
        touch->release();
        m_pTouches[slot] = nullptr;
    }
}

void CCEGLView::handleTouchesEnd(int num, int ids[], float xs[], float ys[]) {
    CCSet* set = new CCSet();
    getSetOfTouchesEndOrCancel(*set, num, ids, xs, ys);
    if (set->count() > 0 && m_pDelegate) m_pDelegate->touchesEnded(set, nullptr);
    set->release();
}

void CCEGLView::handleTouchesCancel(int num, int ids[], float xs[], float ys[]) {
    CCSet* set = new CCSet();
    getSetOfTouchesEndOrCancel(*set, num, ids, xs, ys);
    if (set->count() > 0 && m_pDelegate) m_pDelegate->touchesCancelled(set, nullptr);
    set->release();
}

void CCEGLView::queueTouch(CCTouchPhase phase, int id, float x, float y) {
    m_queue.push_back({phase, id, x, y});
}

void CCEGLView::pollInputEvents() {
    if (m_pWindow) m_pWindow->pollEvents(this);
    std::vector<QueuedTouch> queue;
    // Swapping empties m_queue before dispatch: a touch queued by a delegate callback waits for
    // the next poll and cannot disturb this loop.
    queue.swap(m_queue);
    for (QueuedTouch& q : queue) {
        switch (q.phase) {
            case kCCTouchPhaseBegan:
                // Events are replayed one by one in queue order, so a begin and an end of the same
                // finger within one poll both reach the delegate.
                handleTouchesBegin(1, &q.id, &q.x, &q.y);
                break;
            case kCCTouchPhaseMoved:
                handleTouchesMove(1, &q.id, &q.x, &q.y);
                break;
            case kCCTouchPhaseEnded:
                handleTouchesEnd(1, &q.id, &q.x, &q.y);
                break;
            case kCCTouchPhaseCancelled:
                handleTouchesCancel(1, &q.id, &q.x, &q.y);
                break;
        }
    }
}

NS_CC_END
