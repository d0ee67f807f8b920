#include "ui/eye/PlayerEye.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "cocos-ext.h"
#include "gamedata/text/TranslationDirector.h"
#include "textures/CCPlaceholderImage.h"
#include "ui/CGameBaseScrollView.h"
#include "ui/CGameButton.h"
#include "ui/CGameClipView.h"
#include "ui/CGameInfoFrame.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameRichTextLabel.h"
#include "ui/CGameShadeLabel.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace eye {

namespace {

// A drawn node covering at least this much of a label hides it.
constexpr float kCoveredShare = 0.25f;
// Two labels whose boxes share this much of the smaller one run into each other.
constexpr float kOverlapShare = 0.15f;
// Points a label may stand past an edge (rounding, a glyph's side bearing).
constexpr float kSlack = 2;
// Opacities from which a node hides what lies under it, and from which a full-screen node is a
// modal's shade.
constexpr GLubyte kOpaque = 128, kShade = 60;
// The contrast a label's colour keeps with its ground, and the opacity from which it is measured
// (a label fading in or out is not).
constexpr double kMinContrast = 3.0;
constexpr GLubyte kMeasuredOpacity = 200;

std::string plainClassName(CCObject* object) {
    if (!object) return "";
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    std::string plain = status == 0 && name ? name : typeid(*object).name();
    std::free(name);
    size_t colons = plain.rfind("::");
    return colons == std::string::npos ? plain : plain.substr(colons + 2);
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

CCRect worldBox(CCNode* node, const CCRect& local) {
    return CCRectApplyAffineTransform(local, node->nodeToWorldTransform());
}

CCRect contentBox(CCNode* node) {
    const CCSize& size = node->getContentSize();
    return worldBox(node, CCRect(0, 0, size.width, size.height));
}

float area(const CCRect& r) {
    return std::max(0.f, r.size.width) * std::max(0.f, r.size.height);
}

CCRect intersection(const CCRect& a, const CCRect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return CCRect(0, 0, 0, 0);
    return CCRect(x0, y0, x1 - x0, y1 - y0);
}

bool isAncestor(CCNode* ancestor, CCNode* node) {
    for (CCNode* p = node ? node->getParent() : nullptr; p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}

CCNode* shownPart(CCNode* node);

// The box the label's glyphs take: the laid-out lines of a TTF label (an outlined or shaded
// label's own text label: a text set in a fixed box takes only its lines), else its content.
CCRect textBox(CCNode* node) {
    auto* ttf = dynamic_cast<CCLabelTTF*>(shownPart(node));
    if (!ttf || ttf->getTextLayout().lines.empty()) return contentBox(node);
    const CCTextLayout& layout = ttf->getTextLayout();
    const float height = ttf->getContentSize().height;
    const float lineHeight = layout.metrics.lineHeight > 0 ? layout.metrics.lineHeight : ttf->getFontSize();
    float x0 = 1e9f, x1 = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const CCTextLine& line : layout.lines) {
        if (line.width <= 0) continue;
        x0 = std::min(x0, line.x), x1 = std::max(x1, line.x + line.width);
        top = std::min(top, line.top), bottom = std::max(bottom, line.top + lineHeight);
    }
    if (x1 <= x0) return contentBox(node);
    return worldBox(ttf, CCRect(x0, height - bottom, x1 - x0, bottom - top));
}

// An outlined or shaded label shows, colours and fades its text label, not itself.
CCNode* shownPart(CCNode* node) {
    if (auto* stroked = dynamic_cast<CGameStrokeLabel*>(node); stroked && stroked->getTextLabel())
        return stroked->getTextLabel();
    if (auto* shaded = dynamic_cast<CGameShadeLabel*>(node); shaded && shaded->getFrontLabel())
        return shaded->getFrontLabel();
    return node;
}

GLubyte opacityOf(CCNode* node) {
    node = shownPart(node);
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(node);
    return rgba ? rgba->getDisplayedOpacity() : 255;
}

// Whether the node itself puts pixels on the screen that hide what lies under them.
bool drawsOpaque(CCNode* node) {
    if (dynamic_cast<CCLabelProtocol*>(node)) return false;
    if (auto* sprite = dynamic_cast<CCSprite*>(node))
        return sprite->getTexture() && opacityOf(node) >= kOpaque;
    if (dynamic_cast<CCLayerColor*>(node)) return opacityOf(node) >= kShade;
    return false;
}

// The share of the region (world points) that a picture hides with its own pixels: a frame's
// clear middle or an effect's clear ground hides nothing under it. Read where the sprite draws
// its texture rectangle; what cannot be read counts as hiding.
float opaqueShare(CCNode* node, const CCRect& region) {
    auto* sprite = dynamic_cast<CCSprite*>(node);
    CCTexture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || sprite->isTextureRectRotated()) return 1;
    const bool held = texture->holdsPixels();
    const std::vector<unsigned char>& pixels = texture->getPixels();
    const int tw = int(texture->getPixelsWide()), th = int(texture->getPixelsHigh());
    if (tw <= 0 || th <= 0 || pixels.size() != size_t(tw) * th * 4) return 1;
    const CCSize points = texture->getContentSize();
    const float sx = points.width > 0 ? tw / points.width : 1, sy = points.height > 0 ? th / points.height : 1;
    const CCRect& rect = sprite->getTextureRect();
    const CCPoint& offset = sprite->getOffsetPosition();
    // A stand-in's faint wash stands for art that may well be opaque; only its clear inside (a
    // frame's, an effect's) is known to hide nothing.
    const unsigned threshold = CCTextureCache::isPlaceholder(texture) ? 1 : kOpaque;
    int samples = 0, opaque = 0;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const CCPoint world(region.getMinX() + region.size.width * (i + 0.5f) / 5,
                                region.getMinY() + region.size.height * (j + 0.5f) / 5);
            const CCPoint local = sprite->convertToNodeSpace(world);
            float x = local.x - offset.x, y = local.y - offset.y;
            if (x < 0 || y < 0 || x >= rect.size.width || y >= rect.size.height) continue;
            if (sprite->isFlipX()) x = rect.size.width - x;
            if (sprite->isFlipY()) y = rect.size.height - y;
            const int px = std::clamp(int((rect.origin.x + x) * sx), 0, tw - 1);
            const int py = std::clamp(int((rect.origin.y + rect.size.height - y) * sy), 0, th - 1);
            ++samples;
            opaque += pixels[(size_t(py) * tw + px) * 4 + 3] >= threshold;
        }
    // Pixels made again from their source on demand are not kept for the check's sake.
    if (!held) texture->releasePixels();
    return samples == 0 ? 1.f : float(opaque) / samples;
}

bool isButton(CCNode* node) {
    return dynamic_cast<CCMenuItem*>(node) || dynamic_cast<CCControlButton*>(node) ||
           dynamic_cast<CGameButton*>(node) || dynamic_cast<CGameNormalButton*>(node);
}

// Where a button or frame is drawn: its pictures (not its texts), else its content box; a button
// may centre its picture on a box of another size.
CCRect drawnBox(CCNode* holder) {
    CCRect box;
    bool any = false;
    std::vector<CCNode*> todo{holder};
    while (!todo.empty()) {
        CCNode* node = todo.back();
        todo.pop_back();
        if (!node->isVisible() || dynamic_cast<CCLabelProtocol*>(node)) continue;
        auto* sprite = dynamic_cast<CCSprite*>(node);
        if ((sprite && sprite->getTexture()) || dynamic_cast<CCScale9Sprite*>(node)) {
            CCRect b = contentBox(node);
            if (area(b) > 0) {
                if (!any) {
                    box = b, any = true;
                } else {
                    float x0 = std::min(box.getMinX(), b.getMinX()), y0 = std::min(box.getMinY(), b.getMinY());
                    float x1 = std::max(box.getMaxX(), b.getMaxX()), y1 = std::max(box.getMaxY(), b.getMaxY());
                    box = CCRect(x0, y0, x1 - x0, y1 - y0);
                }
            }
            if (dynamic_cast<CCScale9Sprite*>(node)) continue;
        }
        if (CCArray* children = node->getChildren())
            for (unsigned i = 0; i < children->count(); ++i)
                if (auto* child = dynamic_cast<CCNode*>(children->objectAtIndex(i))) todo.push_back(child);
    }
    return any ? box : contentBox(holder);
}

bool isFrame(CCNode* node) {
    return dynamic_cast<CCScale9Sprite*>(node) || dynamic_cast<CGameInfoFrame*>(node);
}

// The widget a node belongs to, for the findings: the nearest node of a class of the game's own.
std::string ownerOf(CCNode* node) {
    for (CCNode* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        std::string name = plainClassName(p);
        if (name.compare(0, 2, "CC") != 0) return PlayerEye::nodeName(p);
    }
    return "";
}

std::string describe(CCNode* node) {
    std::string owner = ownerOf(node);
    return PlayerEye::nodeName(node) + (owner.empty() ? "" : " in " + owner);
}

std::string textOf(CCNode* node) {
    auto* label = dynamic_cast<CCLabelProtocol*>(node);
    const char* text = label ? label->getString() : nullptr;
    return text ? text : "";
}

struct Item {
    CCNode* node;
    bool label;       // a label (the outermost: a label's own parts are the label)
    bool shade;       // an opaque node over the whole screen
    bool cover;       // an opaque node
    bool clipped;     // inside a clipping view
    CCRect box;       // the text's box (a label) or the node's (a cover), in world points
    CCRect visible;   // the box within every clip
    std::string text;
};

struct Walk {
    CCRect screen;
    std::vector<Item> items;

    void visit(CCNode* node, const CCRect& clip, bool clipped, bool inLabel) {
        if (!node || !node->isVisible()) return;
        CCRect inner = clip;
        bool innerClipped = clipped;
        if (auto* view = dynamic_cast<CGameClipView*>(node)) {
            inner = intersection(inner, view->clipRect()), innerClipped = true;
        } else if (auto* scroll = dynamic_cast<CCScrollView*>(node); scroll && scroll->isClippingToBounds()) {
            inner = intersection(inner, scroll->getViewRect()), innerClipped = true;
        } else if (auto* pager = dynamic_cast<CGameBaseScrollView*>(node)) {
            // Its content moves under the finger past the view's bounds (the screen's, where it
            // does not clip): what the bounds cut is scrolled out, as a list's rows are.
            const CCSize& view = pager->getViewSize();
            inner = intersection(inner, worldBox(pager, CCRect(0, 0, view.width, view.height))), innerClipped = true;
        }
        const bool label = !inLabel && dynamic_cast<CCLabelProtocol*>(node);
        node->sortAllChildren();
        CCArray* children = node->getChildren();
        const unsigned count = children ? children->count() : 0;
        unsigned i = 0;
        for (; i < count; ++i) {
            auto* child = dynamic_cast<CCNode*>(children->objectAtIndex(i));
            if (!child || child->getZOrder() >= 0) break;
            visit(child, inner, innerClipped, inLabel || label);
        }
        self(node, clip, clipped, inLabel, label);
        for (; i < count; ++i)
            visit(dynamic_cast<CCNode*>(children->objectAtIndex(i)), inner, innerClipped, inLabel || label);
    }

    void self(CCNode* node, const CCRect& clip, bool clipped, bool inLabel, bool label) {
        if (label) {
            std::string text = textOf(node);
            if (trim(text).empty() || opacityOf(node) == 0 || !shownPart(node)->isVisible()) return;
            CCRect box = textBox(node);
            items.push_back({node, true, false, false, clipped, box, intersection(box, clip), text});
            return;
        }
        if (inLabel || !drawsOpaque(node)) return;
        CCRect box = contentBox(node);
        CCRect visible = intersection(box, clip);
        if (area(visible) <= 0) return;
        // Over the whole screen it is a modal's shade, unless it stands in for a frame laid round
        // what is under it (the home screen's, round its panels).
        auto* sprite = dynamic_cast<CCSprite*>(node);
        const bool frame = sprite && CCPlaceholderImage::isFrame(sprite->getTexture());
        const bool shade = !frame && area(intersection(visible, screen)) >= 0.9f * area(screen);
        items.push_back({node, false, shade, true, clipped, box, visible, ""});
    }
};

// Whether the label lies on stand-ins for missing pictures: going back from it through what is
// drawn before it, stand-ins (a box's nine slices count together) cover most of it before a
// picture or layer of the game's own does.
bool onStandIn(const std::vector<Item>& items, size_t labelIndex) {
    const Item& label = items[labelIndex];
    const float labelArea = area(label.visible);
    float standIn = 0;
    for (size_t j = labelIndex; j-- > 0;) {
        const Item& under = items[j];
        if (!under.cover) continue;
        const float common = area(intersection(label.visible, under.visible));
        if (common <= 0) continue;
        auto* sprite = dynamic_cast<CCSprite*>(under.node);
        if (sprite && CCTextureCache::isPlaceholder(sprite->getTexture())) {
            // A frame's stand-in, clear where the label lies, is not its ground: what is under it is.
            if (opaqueShare(under.node, intersection(label.visible, under.visible)) <= 0) continue;
            if ((standIn += common) >= 0.5f * labelArea) return true;
        } else if (common >= 0.5f * labelArea) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool PlayerEye::Pattern::matches(CCNode* node, const std::string& nodeText) const {
    if (any) return true;
    if (hasText && nodeText != text) return false;
    for (CCNode* n = node; n; n = n->getParent())
        if (plainClassName(n) == className && (!tagged || n->getTag() == tag)) return true;
    return false;
}

void PlayerEye::addKeysFromText(const std::string& fileText) {
    size_t start = 0;
    while (start < fileText.size()) {
        size_t end = fileText.find('\n', start);
        if (end == std::string::npos) end = fileText.size();
        std::string key, value;
        if (TranslationDirector::parseLine(fileText.substr(start, end - start), key, value) && !key.empty())
            m_keys.insert(key);
        start = end + 1;
    }
}

void PlayerEye::addKeysFromFiles() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    for (int language = 1; language <= 3; ++language) {
        std::string text;
        const std::string path = files->fullPathForFilename(TranslationDirector::fileNameForLanguage(language).c_str());
        if (files->getFileString(path, text)) addKeysFromText(text);
    }
}

bool PlayerEye::loadAccepted(const std::string& tableText, std::string* error) {
    auto parsePattern = [](const std::string& field, Pattern& p) {
        std::string s = trim(field);
        if (s == "*") return p.any = true;
        size_t quote = s.find('"');
        if (quote != std::string::npos) {
            size_t close = s.rfind('"');
            if (close == quote) return false;
            p.hasText = true;
            p.text = s.substr(quote + 1, close - quote - 1);
            s = trim(s.substr(0, quote));
        }
        size_t hash = s.find('#');
        if (hash != std::string::npos) {
            char* end = nullptr;
            std::string digits = s.substr(hash + 1);
            long tag = std::strtol(digits.c_str(), &end, 10);
            if (digits.empty() || *end) return false;
            p.tagged = true, p.tag = int(tag);
            s = s.substr(0, hash);
        }
        p.className = s;
        return !s.empty() && s.find(' ') == std::string::npos;
    };
    std::vector<Accepted> table;
    size_t start = 0;
    int line = 0;
    while (start < tableText.size()) {
        size_t end = tableText.find('\n', start);
        if (end == std::string::npos) end = tableText.size();
        std::string text = trim(tableText.substr(start, end - start));
        start = end + 1, ++line;
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> fields;
        for (size_t at = 0;;) {
            size_t bar = text.find('|', at);
            fields.push_back(trim(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at)));
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        Accepted a;
        if (fields.size() != 4 || fields[0].empty() || fields[3].empty() || !parsePattern(fields[1], a.node) ||
            !parsePattern(fields[2], a.other)) {
            if (error) *error = "line " + std::to_string(line) + ": needs SCREEN | NODE | OTHER | REASON";
            return false;
        }
        a.screen = fields[0];
        table.push_back(a);
    }
    m_accepted.insert(m_accepted.end(), table.begin(), table.end());
    return true;
}

bool PlayerEye::accepted(const std::string& screen, CCNode* a, const std::string& textA, CCNode* b,
                         const std::string& textB) const {
    for (const Accepted& entry : m_accepted) {
        if (entry.screen != "*" && entry.screen != screen) continue;
        if (entry.node.matches(a, textA) && entry.other.matches(b, textB)) return true;
        if (b && entry.node.matches(b, textB) && entry.other.matches(a, textA)) return true;
    }
    return false;
}

std::string PlayerEye::nodeName(CCNode* node) {
    if (!node) return "";
    std::string name = plainClassName(node);
    if (node->getTag() != kCCNodeTagInvalid) name += "#" + std::to_string(node->getTag());
    return name;
}

double PlayerEye::luminance(unsigned char r, unsigned char g, unsigned char b) {
    auto channel = [](unsigned char c) {
        double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double PlayerEye::contrast(double l1, double l2) {
    if (l1 < l2) std::swap(l1, l2);
    return (l1 + 0.05) / (l2 + 0.05);
}

std::string PlayerEye::format(const Finding& f) {
    std::string line = "player's eye: " + f.rule + " " + f.screen + " " + f.node + " \"" + f.text + "\"";
    if (!f.detail.empty()) line += " (" + f.detail + ")";
    return line;
}

std::vector<Finding> PlayerEye::check(CCNode* scene, const Frame* frame, CCSize screenSize) const {
    std::vector<Finding> findings;
    if (!scene) return findings;
    // Mid-transition two screens are drawn at once, each in motion.
    const bool transition = dynamic_cast<CCTransitionScene*>(scene) != nullptr;
    if (screenSize.width <= 0 || screenSize.height <= 0) screenSize = CCDirector::sharedDirector()->getVisibleSize();
    const std::string screen = plainClassName(scene);
    Walk walk;
    walk.screen = CCRect(0, 0, screenSize.width, screenSize.height);
    walk.visit(scene, walk.screen, false, false);
    std::vector<Item>& items = walk.items;

    std::set<std::string> missing = TranslationDirector::missingKeys();
    size_t lastShade = 0;
    bool anyShade = false;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].shade) lastShade = i, anyShade = true;

    auto add = [&](const char* rule, const Item& item, const std::string& detail) {
        findings.push_back({rule, screen, describe(item.node), item.text, detail});
    };
    auto name = [](const Item& item) { return describe(item.node); };

    for (size_t i = 0; i < items.size(); ++i) {
        const Item& label = items[i];
        if (!label.label) continue;
        const float labelArea = area(label.visible);
        // Out of every clip, or off the screen whole: nobody sees it.
        if (labelArea <= 0 || area(intersection(label.visible, walk.screen)) <= 0) continue;
        if (m_keys.count(label.text) || missing.count(label.text)) add("key", label, "");
        if (transition || (anyShade && lastShade > i)) continue;

        // Covered by a node drawn after it.
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item& other = items[j];
            if (!other.cover || isAncestor(label.node, other.node)) continue;
            const CCRect common = intersection(label.visible, other.visible);
            if (area(common) < kCoveredShare * labelArea) continue;
            if (area(common) * opaqueShare(other.node, common) < kCoveredShare * labelArea) continue;
            if (accepted(screen, label.node, label.text, other.node, "")) continue;
            add("covered", label, "under " + name(other));
            break;
        }
        // Two labels running into each other; the later one names both.
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item& other = items[j];
            if (!other.label || other.text == label.text) continue;
            if (isAncestor(label.node, other.node) || isAncestor(other.node, label.node)) continue;
            CCNode* parent = label.node->getParent();
            if (parent == other.node->getParent() && dynamic_cast<CGameRichTextLabel*>(parent)) continue;
            CCRect common = intersection(label.visible, other.visible);
            if (common.size.width < kSlack || common.size.height < kSlack) continue;
            if (area(common) < kOverlapShare * std::min(labelArea, area(other.visible))) continue;
            if (accepted(screen, label.node, label.text, other.node, other.text)) continue;
            add("overlap", label, "with " + name(other) + " \"" + other.text + "\"");
        }
        // The screen's edges; a list's rows are cut by their view as they scroll.
        if (!label.clipped) {
            const CCRect& b = label.box;
            float past = std::max({walk.screen.getMinX() - b.getMinX(), b.getMaxX() - walk.screen.getMaxX(),
                                   walk.screen.getMinY() - b.getMinY(), b.getMaxY() - walk.screen.getMaxY()});
            if (past > kSlack && !accepted(screen, label.node, label.text, nullptr, "")) {
                char detail[64];
                std::snprintf(detail, sizeof detail, "%.0f points past the edge", past);
                add("edge", label, detail);
            }
        }
        // The button or frame that holds it.
        CCNode* holder = label.node->getParent();
        CCRect frameBox = holder && (isButton(holder) || isFrame(holder)) ? drawnBox(holder) : CCRect();
        if (area(frameBox) > 0 && !accepted(screen, label.node, label.text, holder, "")) {
            const CCRect& b = label.box;
            CCPoint centre(b.getMidX(), b.getMidY());
            float past = std::max({frameBox.getMinX() - b.getMinX(), b.getMaxX() - frameBox.getMaxX(),
                                   frameBox.getMinY() - b.getMinY(), b.getMaxY() - frameBox.getMaxY()});
            if (isButton(holder) && !frameBox.containsPoint(centre)) {
                add("outside", label, "caption off its button " + nodeName(holder));
            } else if (past > kSlack) {
                char detail[160];
                std::snprintf(detail, sizeof detail, "%.0f points out of %s", past, nodeName(holder).c_str());
                add("outside", label, detail);
            }
        }
        // Contrast with the pixels under it, where the game draws them: a label laid on a stand-in
        // for missing art (its plate, its button) has a ground nobody knows yet, which the real art
        // gives it; the stand-in's faint wash shows what lies under it, not what the art would.
        auto* colour = dynamic_cast<CCRGBAProtocol*>(label.node);
        if (!frame || !frame->pixels || !colour || opacityOf(label.node) < kMeasuredOpacity) continue;
        if (onStandIn(items, i)) continue;
        ccColor3B ink = colour->getDisplayedColor();
        if (auto* front = dynamic_cast<CCRGBAProtocol*>(shownPart(label.node))) ink = front->getDisplayedColor();
        if (auto* stroked = dynamic_cast<CGameStrokeLabel*>(label.node); stroked && stroked->getTextLabel()) {
            // The node is the outline's holder: the text has the colour of its own label, and an
            // outline that stands apart from it is the ground it is read against, wherever it stands.
            ink = stroked->getTextLabel()->getDisplayedColor();
            const ccColor3B& rim = stroked->getStrokeColour();
            if (stroked->getStroke() && stroked->getStroke()->isVisible() && stroked->getStrokeWidth() >= 1 &&
                contrast(luminance(ink.r, ink.g, ink.b), luminance(rim.r, rim.g, rim.b)) >= kMinContrast)
                continue;
        }
        CCRect seen = intersection(label.visible, walk.screen);
        int px0 = int(std::floor(frame->viewport.origin.x + seen.getMinX() * frame->scaleX));
        int px1 = int(std::ceil(frame->viewport.origin.x + seen.getMaxX() * frame->scaleX));
        int pyBottom = int(std::floor(frame->viewport.origin.y + seen.getMinY() * frame->scaleY));
        int pyTop = int(std::ceil(frame->viewport.origin.y + seen.getMaxY() * frame->scaleY));
        px0 = std::clamp(px0, 0, frame->width), px1 = std::clamp(px1, 0, frame->width);
        int row0 = std::clamp(frame->height - pyTop, 0, frame->height);
        int row1 = std::clamp(frame->height - pyBottom, 0, frame->height);
        if (px1 <= px0 || row1 <= row0) continue;
        const int step = std::max(1, int(std::sqrt(double(px1 - px0) * (row1 - row0) / 4096.0)));
        std::vector<double> ground;
        size_t samples = 0;
        for (int y = row0; y < row1; y += step)
            for (int x = px0; x < px1; x += step) {
                const unsigned char* p = frame->pixels + (size_t(y) * frame->width + x) * 4;
                ++samples;
                // The glyphs' own pixels are not their ground.
                if (std::abs(p[0] - ink.r) <= 40 && std::abs(p[1] - ink.g) <= 40 && std::abs(p[2] - ink.b) <= 40)
                    continue;
                ground.push_back(luminance(p[0], p[1], p[2]));
            }
        const double inkLuminance = luminance(ink.r, ink.g, ink.b);
        double groundLuminance = inkLuminance;  // a ground of the text's own colour
        if (ground.size() * 10 >= samples) {
            std::nth_element(ground.begin(), ground.begin() + ground.size() / 2, ground.end());
            groundLuminance = ground[ground.size() / 2];
        }
        const double ratio = contrast(inkLuminance, groundLuminance);
        if (ratio < kMinContrast && !accepted(screen, label.node, label.text, nullptr, "")) {
            char detail[96];
            std::snprintf(detail, sizeof detail, "contrast %.1f : 1 of #%02x%02x%02x", ratio, ink.r, ink.g, ink.b);
            add("contrast", label, detail);
        }
    }
    return findings;
}

}  // namespace eye
