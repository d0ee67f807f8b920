/*
 * Makes the default track and thumb as separate sprites of one picture, so fading the track to 76
 * of 255 leaves the thumb opaque.
 */
#include "ui/NewTableViewDelegates.h"

USING_NS_CC;

namespace {
const char* const kSlideBar = "homeUI/j_slidebar_Y.png";
constexpr GLubyte kTrackOpacity = 76;
}  // namespace

CCNode* NewTableViewScrollBarDelegate::createScrollBar() {
    CCSprite* track = CCSprite::create(kSlideBar);
    if (track) track->setOpacity(kTrackOpacity);
    return track;
}

CCNode* NewTableViewScrollBarDelegate::createScrollThumb() {
    return CCSprite::create(kSlideBar);
}
