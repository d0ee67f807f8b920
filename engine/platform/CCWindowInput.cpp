#include "platform/CCWindowInput.h"

#include <cmath>
#include <cstdlib>

#include "GUI/CCEditBox/CCEditBox.h"
#include "platform/CCDevice.h"
#include "platform/CCEGLView.h"
#include "touch_dispatcher/CCTouchTaken.h"

NS_CC_BEGIN

namespace {
CCWindowInput::ClickObserver s_clickObserver;
}  // namespace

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

void CCWindowInput::wheel(CCEGLView* view, float x, float y, int notches) {
    // A finger is on the glass already: the wheel has nothing to add.
    if (m_bMouseDown) return;
    int id = kMouseTouchId;
    // A scroll view follows a finger only once it has moved past its slop (7/160 of an inch) and
    // does not scroll the slop itself: the first step goes just past it, the second one scrolls.
    // One short drag per notch keeps the finger near the pointer, inside the view under it.
    const float direction = notches > 0 ? 1.0f : -1.0f;
    const float slop = std::ceil(float(CCDevice::getDPI()) / 16);
    for (int i = 0; i < std::abs(notches); ++i) {
        float y0 = y, y1 = y + direction * slop, y2 = y1 + direction * kWheelNotchPixels;
        view->handleTouchesBegin(1, &id, &x, &y0);
        view->handleTouchesMove(1, &id, &x, &y1);
        view->handleTouchesMove(1, &id, &x, &y2);
        view->handleTouchesCancel(1, &id, &x, &y2);
    }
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
