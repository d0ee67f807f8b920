/*
 * Draws a label's text into a texture on the CPU. coverage() has FreeType render each glyph and
 * gathers them in one mask, a byte per pixel with rows from the top. renderLabel() then paints
 * that mask up to three times into a premultiplied RGBA buffer, from back to front: shifted in
 * black for the shadow, widened for the stroke, and as it is for the fill. The buffer becomes the
 * label's texture.
 */
#include "renderer/CCLabelRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {
// The label's own face wins, then the first fallback face that has the character. Where none has
// it the own face is returned, and FreeType loads its missing-glyph shape.
CCFontFace* faceFor(const CCTextLayout& layout, char32_t c) {
    if (layout.face && layout.face->hasGlyph(c)) return layout.face;
    for (CCFontFace* f : CCFontCache::sharedFontCache()->fallbackFaces())
        if (f && f->hasGlyph(c)) return f;
    return layout.face;
}

void blit(std::vector<unsigned char>& out, int width, int height, const FT_Bitmap& bm, int left, int top) {
    for (unsigned row = 0; row < bm.rows; ++row) {
        int y = top + int(row);
        if (y < 0 || y >= height) continue;
        for (unsigned col = 0; col < bm.width; ++col) {
            int x = left + int(col);
            if (x < 0 || x >= width) continue;
            // Rows lie pitch bytes apart, which can be more than the width.
            unsigned char v = bm.buffer[row * unsigned(std::abs(bm.pitch)) + col];
            unsigned char& d = out[size_t(y) * width + x];
            // The larger value is kept, so where glyphs overlap the coverage neither overflows a
            // byte nor wipes out what is there.
            d = std::max(d, v);
        }
    }
}

// The coverage grown by radius pixels (the stroke's outline).
std::vector<unsigned char> dilate(const std::vector<unsigned char>& a, int width, int height, int radius) {
    // Results go to a second buffer, or pixels already grown would grow again. The reach is a
    // disc: radius 1 takes in the four direct neighbours but not the diagonals (1 + 1 > 1). The
    // work rises with the square of the radius.
    std::vector<unsigned char> out(a.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (dx * dx + dy * dy > radius * radius || sx < 0 || sy < 0 || sx >= width ||
                        sy >= height)
                        continue;
                    best = std::max(best, a[size_t(sy) * width + sx]);
                }
            out[size_t(y) * width + x] = best;
        }
    return out;
}

// Source-over of a premultiplied colour of coverage a onto px.
void over(unsigned char* px, const ccColor3B& c, unsigned a) {
    // a must not exceed 255, or inv wraps. Adding 127 rounds to the nearest: white at a = 128 over
    // opaque black gives (255 * 128 + 127) / 255 = 128, and alpha stays 255.
    unsigned inv = 255 - a;
    px[0] = (unsigned char)((c.r * a + px[0] * inv + 127) / 255);
    px[1] = (unsigned char)((c.g * a + px[1] * inv + 127) / 255);
    px[2] = (unsigned char)((c.b * a + px[2] * inv + 127) / 255);
    px[3] = (unsigned char)((255 * a + px[3] * inv + 127) / 255);
}
}  // namespace

std::vector<unsigned char> CCLabelRasterizer::coverage(const CCTextLayout& layout, float fontSize, int width,
                                                       int height) {
    std::vector<unsigned char> alpha(size_t(width) * height, 0);
    // FreeType takes sizes in 64ths of a point: 12.5 becomes 800. At 72 dpi a point is a pixel.
    FT_F26Dot6 size = FT_F26Dot6(std::lround(fontSize * 64));
    for (const CCTextLine& line : layout.lines) {
        float pen = line.x;
        for (char32_t c : line.text) {
            CCFontFace* face = faceFor(layout, c);
            if (face && c >= 0x20) {
                FT_Face ft = face->getFTFace();
                // The size is set for each character because the face may change from one to the
                // next. A glyph that fails is left out, but the pen still moves on.
                if (FT_Set_Char_Size(ft, 0, size, 72, 72) == 0 && FT_Load_Char(ft, c, FT_LOAD_RENDER) == 0) {
                    FT_GlyphSlot g = ft->glyph;
                    // Only the drawing position is rounded, not the pen, so errors do not add up:
                    // advances of 7.4 draw at 0, 7, 15 and 22. bitmap_top counts upwards from the
                    // baseline, hence the minus.
                    blit(alpha, width, height, g->bitmap, int(std::lround(pen)) + g->bitmap_left,
                         int(std::lround(line.baseline)) - g->bitmap_top);
                }
            }
            pen += layout.advance(c, fontSize);
        }
    }
    return alpha;
}

CCTexture2D* CCLabelRasterizer::renderLabel(CCLabelTTF* label, const CCTextLayout& layout) {
    int width = int(std::ceil(layout.contentSize.width)), height = int(std::ceil(layout.contentSize.height));
    // Empty text or a missing face gives no texture, so callers must expect null.
    if (width <= 0 || height <= 0 || !layout.face) return nullptr;
    ccFontDefinition def = label->getTextDefinition();
    std::vector<unsigned char> alpha = coverage(layout, label->getFontSize(), width, height);
    std::vector<unsigned char> rgba(size_t(width) * height * 4, 0);
    if (def.m_shadow.m_shadowEnabled) {
        // Offsets are in points, y up.
        int ox = int(std::lround(def.m_shadow.m_shadowOffset.width));
        // Rows run downwards here, so the sign turns: an offset of (2, -3) moves the shadow 2
        // pixels right and 3 down. What falls outside the texture is cut off.
        int oy = -int(std::lround(def.m_shadow.m_shadowOffset.height));
        float opacity = std::clamp(def.m_shadow.m_shadowOpacity, 0.0f, 1.0f);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int sx = x - ox, sy = y - oy;
                if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                over(&rgba[(size_t(y) * width + x) * 4], ccBLACK,
                     unsigned(alpha[size_t(sy) * width + sx] * opacity + 0.5f));
            }
    }
    if (def.m_stroke.m_strokeEnabled && def.m_stroke.m_strokeSize > 0) {
        // A stroke of 0.3 would round to radius 0 and vanish, so the radius is at least 1.
        std::vector<unsigned char> outline =
            dilate(alpha, width, height, std::max(1, int(std::lround(def.m_stroke.m_strokeSize))));
        for (size_t i = 0; i < outline.size(); ++i)
            over(&rgba[i * 4], def.m_stroke.m_strokeColor, outline[i]);
    }
    // The widened mask also covers the letters themselves, so the fill has to come last.
    for (size_t i = 0; i < alpha.size(); ++i) over(&rgba[i * 4], def.m_fontFillColor, alpha[i]);
    auto* texture = new CCTexture2D();
    if (!texture->initWithData(rgba.data(), kCCTexture2DPixelFormat_RGBA8888, unsigned(width),
                               unsigned(height), CCSize(float(width), float(height)))) {
        texture->release();
        return nullptr;
    }
    // A label's texture is its own, outside the texture cache, and is made anew when its text
    // changes; once on the GPU nothing reads its pixels again.
    if (texture->getName()) texture->releasePixels();
    return texture;
}

NS_CC_END
