#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCEGLView;
class CCTouchDelegate;

// A desktop's mouse and keyboard as the device's touch screen and keyboard, apart from any
// window system: points are frame pixels from the top left, as the window reports them.
// The mouse is one finger: pressed, moved while pressed, released. A wheel notch is a short
// drag of the list under the pointer in its own direction (sideways for a sideways list), that
// ends as a finger's drag ends, springing back at the list's ends; only the list hears it, so
// nothing on it is tapped or picked up. Keys type into the focused edit box.
class CCWindowInput {
public:
    // The touches go to the view given.
    void mouseDown(CCEGLView* view, float x, float y);
    void mouseMove(CCEGLView* view, float x, float y);
    void mouseUp(CCEGLView* view, float x, float y);
    // Positive notches roll the wheel away from the person: the content moves down (a sideways
    // list's to the right), towards its start, as when a finger drags it so. Where no list is
    // under the pointer nothing happens.
    void wheel(CCEGLView* view, float x, float y, int notches);
    // The wheel's sideways buttons (a tilted wheel, a touchpad's sideways swipe): only a
    // sideways list under the pointer scrolls. Positive notches move its content to the right.
    void wheelSideways(CCEGLView* view, float x, float y, int notches);
    bool isMouseDown() const { return m_bMouseDown; }

    // UTF-8 text typed while an edit box has the focus; ignored otherwise.
    static void typeText(const std::string& text);
    // The last character of the focused box goes.
    static void deleteBackward();
    // The keyboard's return key: editing ends, as the device's return key ends it.
    static void insertReturn();

    // Told of every press of the button, after the touch it begins went out: where it was (frame
    // pixels) and the delegates that claimed it, in the order they did (none: nothing took it),
    // so that a person's clicks can be followed as a script's taps are. Empty: nobody is told.
    using ClickObserver = std::function<void(float x, float y, const std::vector<CCTouchDelegate*>& takers)>;
    static void setClickObserver(ClickObserver observer);
    // Told of every wheel notch, after it went out: where the pointer was and the list that
    // scrolled (null: none under the pointer took it).
    using WheelObserver = std::function<void(float x, float y, CCTouchDelegate* list)>;
    static void setWheelObserver(WheelObserver observer);

    // The platform's touch id of the mouse, apart from the scripted touches' 0.
    static constexpr int kMouseTouchId = 1;
    // How far one notch drags, in frame pixels.
    static constexpr float kWheelNotchPixels = 40;

private:
    void scrollList(CCEGLView* view, float x, float y, int notches, bool sidewaysOnly);
    bool m_bMouseDown = false;
};

NS_CC_END
