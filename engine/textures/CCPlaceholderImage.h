#pragma once
#include <string>
#include <vector>

#include "cocoa/ccTypes.h"

NS_CC_BEGIN

// What a missing picture is drawn as, so a screen without its art still shows which element is
// which: a quiet fill with a thin outline in its folder's colour and its base name in small
// text. Pictures that look transparent (effects, masks, glows, shadows) draw the outline only,
// so they do not cover what lies under them. Everything follows from the path alone, so the
// same file looks the same on every run.
struct CCPlaceholderStyle {
    ccColor3B fill;
    ccColor3B outline;
    bool outlineOnly = false;
};

class CCPlaceholderImage {
public:
    static CCPlaceholderStyle styleForPath(const std::string& path);
    // The file's name without its folders and extension ("b_card_frame" for "CardUI/b_card_frame.png").
    static std::string baseName(const std::string& path);
    // RGBA8 pixels, width x height, rows from the top.
    static std::vector<unsigned char> draw(const std::string& path, int width, int height);
};

NS_CC_END
