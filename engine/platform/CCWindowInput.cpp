#include "platform/CCWindowInput.h"

#include <cmath>
#include <cstdlib>

#include "CCDirector.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "platform/CCDevice.h"
#include "platform/CCEGLView.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "touch_dispatcher/CCTouchTaken.h"

NS_CC_BEGIN

namespace {
CCWindowInput::ClickObserver s_clickObserver;
CCWindowInput::WheelObserver s_wheelObserver;
}  // namespace

void CCWindowInput::setWheelObserver(WheelObserver observer) {
    s_wheelObserver = std::move(observer);
}

void CCWindowInput::setClickObserver(ClickObserver observer) {
    s_clickObserver = std::move(observer);
}

void CCWindowInput::mouseDown(CCEGLView* view, float x, float y) {
    if (m_bMouseDown) return;
    int id = kMouseTouchId;
    m_bMouseDown = true;
    if (!s_clickObserver) {
        view->handleTouchesBegin(1, &id, &x, &y);
        return;
    }
    // Whoever listened before (a script's tap in the same frame) still hears of its touches.
    const TouchTakenCallback before = getTouchTakenCallback();
    std::vector<CCTouchDelegate*> takers;
    setTouchTakenCallback([&](CCTouch* touch, CCTouchDelegate* delegate) {
        takers.push_back(delegate);
        if (before) before(touch, delegate);
    });
    view->handleTouchesBegin(1, &id, &x, &y);
    setTouchTakenCallback(before);
    // A copy: the observer may replace itself.
    ClickObserver observer = s_clickObserver;
    observer(x, y, takers);
}

void CCWindowInput::mouseMove(CCEGLView* view, float x, float y) {
    if (!m_bMouseDown) return;
    int id = kMouseTouchId;
    view->handleTouchesMove(1, &id, &x, &y);
}

void CCWindowInput::mouseUp(CCEGLView* view, float x, float y) {
    if (!m_bMouseDown) return;
    int id = kMouseTouchId;
    m_bMouseDown = false;
    view->handleTouchesEnd(1, &id, &x, &y);
}

namespace {
bool shownAndRunning(CCNode* node) {
    if (!node->isRunning()) return false;
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The list a finger put down at the point would scroll: of the scroll views the dispatcher asks,
// the first that is shown and has the point in its view.
extension::CCScrollView* scrollViewAt(CCTouchDispatcher* dispatcher, const CCPoint& world) {
    for (CCTouchDelegate* delegate : dispatcher->targetedDelegates()) {
        auto* scroll = dynamic_cast<extension::CCScrollView*>(delegate);
        if (!scroll || scroll->getDirection() == extension::kCCScrollViewDirectionNone) continue;
        if (shownAndRunning(scroll) && scroll->getViewRect().containsPoint(world)) return scroll;
    }
    return nullptr;
}
}  // namespace

void CCWindowInput::wheel(CCEGLView* view, float x, float y, int notches) {
    scrollList(view, x, y, notches, false);
}

void CCWindowInput::wheelSideways(CCEGLView* view, float x, float y, int notches) {
    scrollList(view, x, y, notches, true);
}

void CCWindowInput::scrollList(CCEGLView* view, float x, float y, int notches, bool sidewaysOnly) {
    // A finger is on the glass already: the wheel has nothing to add.
    if (m_bMouseDown || notches == 0) return;
    // The view's touches go to the scene's dispatcher, whose delegates hold the lists.
    auto* dispatcher = dynamic_cast<CCTouchDispatcher*>(view->getTouchDelegate());
    if (!dispatcher) return;
    const CCRect& port = view->getViewPortRect();
    const CCPoint world = CCDirector::sharedDirector()->convertToGL(
        ccp((x - port.origin.x) / view->getScaleX(), (y - port.origin.y) / view->getScaleY()));
    extension::CCScrollView* scroll = scrollViewAt(dispatcher, world);
    // A sideways list is dragged sideways, any other up or down; the sideways buttons move only
    // a sideways list.
    const bool sideways = scroll && scroll->getDirection() == extension::kCCScrollViewDirectionHorizontal;
    if (scroll && sidewaysOnly && !sideways) scroll = nullptr;
    if (!scroll) {
        if (WheelObserver observer = s_wheelObserver) observer(x, y, nullptr);
        return;
    }
    int id = kMouseTouchId;
    // A scroll view follows a finger only once it has moved past its slop (7/160 of an inch) and
    // does not scroll the slop itself: the first step goes just past it, the second one scrolls.
    // The finger then rests and lifts, so the list does not coast on, and springs back where the
    // drag pulled it past an end.
    const float direction = notches > 0 ? 1.0f : -1.0f;
    const float slop = std::ceil(float(CCDevice::getDPI()) / 16);
    scroll->retain();
    dispatcher->retain();
    // Only the list hears these touches: nothing under it takes them for a tap or a drag.
    dispatcher->setOnlyDelegate(scroll);
    for (int i = 0; i < std::abs(notches); ++i) {
        float xs[3] = {x, x, x}, ys[3] = {y, y, y};
        float* along = sideways ? xs : ys;
        along[1] = along[0] + direction * slop;
        along[2] = along[1] + direction * kWheelNotchPixels;
        view->handleTouchesBegin(1, &id, &xs[0], &ys[0]);
        view->handleTouchesMove(1, &id, &xs[1], &ys[1]);
        view->handleTouchesMove(1, &id, &xs[2], &ys[2]);
        view->handleTouchesMove(1, &id, &xs[2], &ys[2]);
        view->handleTouchesEnd(1, &id, &xs[2], &ys[2]);
    }
    dispatcher->setOnlyDelegate(nullptr);
    if (WheelObserver observer = s_wheelObserver) observer(x, y, scroll);
    dispatcher->release();
    scroll->release();
}

void CCWindowInput::typeText(const std::string& text) {
    extension::CCEditBox* box = extension::CCEditBox::getFocusedEditBox();
    if (!box || text.empty()) return;
    box->typeText(std::string(box->getText()) + text);
}

void CCWindowInput::deleteBackward() {
    extension::CCEditBox* box = extension::CCEditBox::getFocusedEditBox();
    if (!box) return;
    std::string text = box->getText();
    if (text.empty()) return;
    // A whole UTF-8 character: its continuation bytes, then its lead byte.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
    box->typeText(text);
}

void CCWindowInput::insertReturn() {
    if (extension::CCEditBox* box = extension::CCEditBox::getFocusedEditBox()) box->closeKeyboard();
}

NS_CC_END
