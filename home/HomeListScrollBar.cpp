/*
 * Builds the two sprites of a scroll bar from one picture, so that track and thumb differ only in
 * opacity.
 */
#include "home/HomeListScrollBar.h"

USING_NS_CC;

namespace homelist {

namespace {
const char* const kSlideBar = "homeUI/j_slidebar_Y.png";
constexpr GLubyte kTrackOpacity = 76;
}  // namespace

CCNode* createScrollTrack() {
    CCSprite* track = CCSprite::create(kSlideBar);
    if (track) track->setOpacity(kTrackOpacity);
    return track;
}

CCNode* createScrollThumb() {
    return CCSprite::create(kSlideBar);
}

}  // namespace homelist
