/*
 * Makes a stretchable search frame of the asked size, or null when its picture cannot be loaded.
 */
#include "ui/SearchFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;

CCScale9Sprite* createSearchFrame(const CCSize& size, SearchFrameStretch stretch) {
    CCScale9Sprite* frame = CCScale9Sprite::create("SocialUI/s_search_rect_bg.png");
    if (!frame) return nullptr;
    if (stretch == SearchFrameStretch::kCentreCross) {
        const CCSize original = frame->getOriginalSize();
        // Only a one-point cross through the middle stretches: a 40 by 30 picture gets its inset
        // at 20, 15.
        frame->setCapInsets(CCRect(original.width / 2, original.height / 2, 1, 1));
    }
    frame->setPreferredSize(size);
    return frame;
}
