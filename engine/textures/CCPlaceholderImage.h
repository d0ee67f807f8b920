#pragma once
#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"
#include "cocoa/ccTypes.h"

NS_CC_BEGIN

class CCTexture2D;

// What a missing picture is drawn as, so a screen without its art still shows which element is
// which: a thin outline in its folder's colour round a faint wash of it, and its base name in
// small light text on a dark rim in its top left corner, clear of the middle where the screen's
// own texts lie. The wash lets what lies under the picture show, as it would through art with
// transparency of its own (a stamp over a result, a title bar over its header). Pictures that
// look transparent (effects, masks, glows, shadows) draw the outline only. Everything follows
// from the path alone, so the same file looks the same on every run.
struct CCPlaceholderStyle {
    ccColor3B fill;  // laid faintly, see draw
    ccColor3B outline;
    bool outlineOnly = false;
    bool clear = false;  // a picture meant to draw nothing ("blank"): nothing at all
};

class CCPlaceholderImage {
public:
    static CCPlaceholderStyle styleForPath(const std::string& path);
    // The file's name without its folders and extension ("b_card_frame" for "CardUI/b_card_frame.png").
    static std::string baseName(const std::string& path);
    // RGBA8 pixels, width x height, rows from the top; a frame (as its listing names it) draws
    // its outline only.
    static std::vector<unsigned char> draw(const std::string& path, int width, int height, bool frame = false);
    // The placeholder texture of a missing picture drawn at the given size, for a caller that uses
    // more of the picture than its usual placeholder holds (a nine-slice box cut from a rectangle
    // of it); one per path and size, kept for the process. Null with placeholders off.
    static CCTexture2D* texture(const std::string& path, const CCSize& size);
    // Whether the texture is the stand-in of a picture the sizes listing names a frame: a rim
    // round what lies under it, over the whole screen no shade of a modal.
    static bool isFrame(CCTexture2D* texture);
};

NS_CC_END
