#pragma once
#include <vector>

#include "label_nodes/CCLabelTTF.h"

NS_CC_BEGIN

// Draws a label's laid-out lines with FreeType into a premultiplied RGBA texture of the
// label's content size: the fill colour, then the stroke around and the shadow below it.
class CCLabelRasterizer : public CCLabelTextRenderer {
public:
    CCTexture2D* renderLabel(CCLabelTTF* label, const CCTextLayout& layout) override;

    // The glyphs' coverage, width x height bytes, rows from the top (used by the label texture).
    static std::vector<unsigned char> coverage(const CCTextLayout& layout, float fontSize, int width,
                                               int height);
};

NS_CC_END
