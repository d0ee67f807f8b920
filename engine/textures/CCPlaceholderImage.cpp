#include "textures/CCPlaceholderImage.h"

#include <algorithm>
#include <cctype>

#include "label_nodes/CCTextLayout.h"
#include "renderer/CCLabelRasterizer.h"

NS_CC_BEGIN

namespace {
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

// The first row whose word the path holds names the picture's kind; the order settles paths
// that hold two ("battleui/b_card_..." is a card, not the battle's interface).
struct KindColour {
    const char* word;
    ccColor3B outline;
};
constexpr KindColour kKinds[] = {
    {"hero", {240, 180, 60}},       // heroes, portraits, cards: amber
    {"card", {240, 180, 60}},
    {"portrait", {240, 180, 60}},
    {"commander", {240, 180, 60}},
    {"boss", {230, 70, 60}},        // bosses: red
    {"effect", {200, 110, 240}},    // battle effects: violet
    {"skill", {200, 110, 240}},
    {"battle", {90, 200, 230}},     // the battle's own interface: cyan
    {"map", {110, 210, 110}},       // world map: green
    {"town", {110, 210, 110}},
    {"home", {220, 150, 100}},      // home base: brown
    {"build", {220, 150, 100}},
    {"ui", {120, 160, 240}},        // every other interface: blue
    {"btn", {120, 160, 240}},
    {"button", {120, 160, 240}},
};
constexpr ccColor3B kOtherOutline = {170, 170, 170};

// Names of pictures that are mostly transparent where the real art is.
constexpr const char* kSeeThrough[] = {"effect", "mask", "glow", "light", "shadow", "flash", "_ani",
                                       "particle", "select", "target", "highlight", "shine"};
// Names ending so are frames drawn round something else ("l_commander_border",
// "s_chat_room_frame"): clear inside.
constexpr const char* kSeeThroughEndings[] = {"border", "_frame"};

// The inside is a faint wash of the outline's colour: the art may be an overlay with
// transparency of its own, so what lies under a missing picture still shows through it.
constexpr unsigned kFillAlpha = 40;
constexpr unsigned kHaloAlpha = 230;

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

std::string CCPlaceholderImage::baseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

CCPlaceholderStyle CCPlaceholderImage::styleForPath(const std::string& path) {
    std::string p = lower(path);
    CCPlaceholderStyle style;
    style.outline = kOtherOutline;
    for (const KindColour& k : kKinds)
        if (p.find(k.word) != std::string::npos) {
            style.outline = k.outline;
            break;
        }
    // The outline's own colour, laid faintly: quiet, yet different per kind.
    style.fill = style.outline;
    std::string name = lower(baseName(path));
    for (const char* word : kSeeThrough)
        if (name.find(word) != std::string::npos || p.find(std::string(word) + "/") != std::string::npos) {
            style.outlineOnly = true;
            break;
        }
    for (const char* end : kSeeThroughEndings)
        if (endsWith(name, end)) style.outlineOnly = true;
    // A blank picture is the clear ground of a box that draws its own content (an edit box's):
    // stretched, even its outline would be a slab over that content.
    style.clear = name == "blank";
    return style;
}

std::vector<unsigned char> CCPlaceholderImage::draw(const std::string& path, int width, int height, bool frame) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    CCPlaceholderStyle style = styleForPath(path);
    if (frame) style.outlineOnly = true;
    std::vector<unsigned char> rgba(size_t(width) * height * 4, 0);
    if (style.clear) return rgba;
    // Unpremultiplied "over": the colour at its alpha laid on what the pixel holds.
    auto over = [&](int x, int y, const unsigned char colour[3], unsigned alpha) {
        if (!alpha) return;
        unsigned char* px = &rgba[(size_t(y) * width + x) * 4];
        const unsigned below = px[3] * (255 - alpha) / 255;
        const unsigned out = alpha + below;
        for (int i = 0; i < 3; ++i) px[i] = GLubyte((colour[i] * alpha + px[i] * below + out / 2) / out);
        px[3] = GLubyte(out);
    };
    const unsigned char outline[3] = {style.outline.r, style.outline.g, style.outline.b};
    const unsigned char fill[3] = {style.fill.r, style.fill.g, style.fill.b};
    const int border = (width >= 16 && height >= 16) ? 2 : 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool edge = x < border || y < border || x >= width - border || y >= height - border;
            if (edge)
                over(x, y, outline, 255);
            else if (!style.outlineOnly)
                over(x, y, fill, kFillAlpha);
        }

    // The name, small, wrapped to the box in its top third and cut there: the middle is where the
    // art's own texts are laid (a value in its box, a caption on its button) and what a nine-slice
    // box stretches over its whole size, and a name there would stand in their way as the real art
    // never does.
    std::string name = baseName(path);
    const int inner = width - 2 * (border + 2), innerHigh = height / 3 - (border + 1);
    if (name.empty() || inner < 12 || innerHigh < 8) return rgba;
    for (float size = 9; size >= 7; size -= 1) {
        CCTextLayout layout = CCTextLayout::layout(name, "", size, CCSize(float(inner), 0),
                                                   kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
        int textHigh = int(layout.contentSize.height + 0.5f);
        if (textHigh > innerHigh && size > 7) continue;
        int w = inner, h = std::min(textHigh, innerHigh);
        if (h <= 0) break;
        std::vector<unsigned char> alpha = CCLabelRasterizer::coverage(layout, size, w, h);
        int left = border + 2, top = border + 1;
        auto coverageAt = [&](int x, int y) -> unsigned {
            return x < 0 || y < 0 || x >= w || y >= h ? 0u : alpha[size_t(y) * w + x];
        };
        // Whatever lies under the picture shows through it, so the text carries a dark halo of
        // its own: a light name on a dark rim reads over bright and dark art alike.
        const unsigned char halo[3] = {16, 16, 20};
        const unsigned char tint[3] = {GLubyte((style.outline.r + 255) / 2), GLubyte((style.outline.g + 255) / 2),
                                       GLubyte((style.outline.b + 255) / 2)};
        for (int y = -1; y <= h; ++y)
            for (int x = -1; x <= w; ++x) {
                int px = left + x, py = top + y;
                if (px < border || py < border || px >= width - border || py >= height - border) continue;
                unsigned rim = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) rim = std::max(rim, coverageAt(x + dx, y + dy));
                over(px, py, halo, rim * kHaloAlpha / 255);
                over(px, py, tint, coverageAt(x, y));
            }
        break;
    }
    return rgba;
}

NS_CC_END
