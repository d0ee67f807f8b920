#pragma once
// Where the captions and icons of the game's buttons are drawn. A button keeps its container,
// and so (0, 0), at its centre: a part placed as if the origin were the button's corner (at half
// the button's size) lands half a button up and to the right, off the button. Header only; the
// tests of the screens walk their trees with it.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"

namespace buttontest {

// The parts (the button's own children and its container's, but for the container, the button's
// images and the red count badges, which sit on a corner) of every shown button under root whose centre lies off the button. A part
// centred on the button's vertical axis may stand over or under it, as a caption does; any other
// part must have its centre inside the button. Each entry names the button's caption and the
// part's place on the button.
inline std::vector<std::string> partsOffTheirButtons(cocos2d::CCNode* root) {
    std::vector<std::string> off;
    if (!root || !root->isVisible()) return off;
    if (auto* button = dynamic_cast<CGameNormalButton*>(root)) {
        const cocos2d::CCSize size = button->getButtonSize();
        std::string name = "button";
        if (button->getLabel()) name += " \"" + std::string(button->getLabel()->getString()) + "\"";
        auto check = [&](cocos2d::CCNode* holder) {
            if (!holder || !holder->getChildren()) return;
            cocos2d::CCObject* o = nullptr;
            CCARRAY_FOREACH(holder->getChildren(), o) {
                auto* part = static_cast<cocos2d::CCNode*>(o);
                if (part == button->getContainer() || part == button->getNormalSprite() ||
                    part == button->getSelectedSprite() || dynamic_cast<CGameNotificationNode*>(part) ||
                    !part->isVisible())
                    continue;
                const cocos2d::CCRect box = part->boundingBox();
                const cocos2d::CCPoint centre = button->convertToNodeSpace(
                    holder->convertToWorldSpace(cocos2d::CCPoint(box.getMidX(), box.getMidY())));
                const bool inside = std::fabs(centre.x) < size.width / 2 && std::fabs(centre.y) < size.height / 2;
                const bool onAxis = std::fabs(centre.x) < 1;
                if (!inside && !onAxis)
                    off.push_back(name + " " + std::to_string(int(size.width)) + "x" +
                                  std::to_string(int(size.height)) + ": part at (" +
                                  std::to_string(int(std::lround(centre.x))) + ", " +
                                  std::to_string(int(std::lround(centre.y))) + ")");
            }
        };
        check(button);
        check(button->getContainer());
    }
    cocos2d::CCObject* o = nullptr;
    CCARRAY_FOREACH(root->getChildren(), o) {
        for (std::string& entry : partsOffTheirButtons(static_cast<cocos2d::CCNode*>(o))) off.push_back(entry);
    }
    return off;
}

// The placeholder pictures at the sizes of the game's art listing while it lives, so that buttons
// have their own sizes (a bare placeholder is 64 points square); the texture cache starts afresh
// on both ends.
class ListedPictureSizes {
public:
    ListedPictureSizes() {
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        std::ifstream listing(QOR_SOURCE_DIR "/data/resources/image_sizes.txt");
        std::stringstream sizes;
        sizes << listing.rdbuf();
        cocos2d::CCTextureCache::addPlaceholderSizes(sizes.str(), nullptr);
    }
    ~ListedPictureSizes() {
        cocos2d::CCTextureCache::clearPlaceholderSizes();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
    }
    ListedPictureSizes(const ListedPictureSizes&) = delete;
    ListedPictureSizes& operator=(const ListedPictureSizes&) = delete;
};

}  // namespace buttontest
