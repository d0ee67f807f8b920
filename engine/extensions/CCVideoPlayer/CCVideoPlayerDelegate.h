#pragma once
#include "cocos2d.h"

NS_CC_EXT_BEGIN

// Told when a full-screen video ends. No video player exists here, so it is never called; screens
// that would have played one implement it all the same.
class CCVideoPlayerDelegate {
public:
    virtual ~CCVideoPlayerDelegate() = default;
    virtual void moviePlaybackFinished() {}
};

NS_CC_EXT_END
