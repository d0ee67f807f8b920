#pragma once
// A touch counts as a move once it has travelled 7/160 inch, in every list of the toolkit.
#include "cocos2d.h"

constexpr float kTouchMoveInch = 7.0f / 160.0f;

// Design points on the GL view to inches on the device's screen.
inline float pointsToInches(float points) {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    return points * (view->getScaleX() + view->getScaleY()) / 2 / cocos2d::CCDevice::getDPI();
}
