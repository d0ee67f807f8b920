#pragma once
#include <vector>

#include "cocoa/ccTypes.h"
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCNode;
class CCTexture2D;

// Where the director's frame meets the drawing code. Headless there is none (the director's
// renderer is null) and visiting the scene only walks the tree; a drawing back end implements
// these to keep its matrix stack and to draw each node.
class CCRenderer {
public:
    virtual ~CCRenderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Around a node's visit: save the current matrix, then restore it.
    virtual void pushNode(CCNode* node) = 0;
    virtual void popNode(CCNode* node) = 0;
    // Multiplies the current matrix by the node's transform (and its camera).
    virtual void applyTransform(CCNode* node) = 0;

    // Vertices in the current node's space, coloured and (with a texture) textured; a null
    // texture draws plain colour. mode is GL_TRIANGLES, GL_TRIANGLE_STRIP or GL_TRIANGLE_FAN.
    virtual void drawTriangles(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F* vertices,
                               unsigned int count, GLenum mode) {
        CC_UNUSED_PARAM(texture), CC_UNUSED_PARAM(blend), CC_UNUSED_PARAM(vertices), CC_UNUSED_PARAM(count),
            CC_UNUSED_PARAM(mode);
    }
    virtual void drawQuads(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads,
                           unsigned int count) {
        CC_UNUSED_PARAM(texture), CC_UNUSED_PARAM(blend), CC_UNUSED_PARAM(quads), CC_UNUSED_PARAM(count);
    }

    // Stencil clipping: what is drawn between beginStencil and endStencil only marks where the
    // following draws show (or, inverted, where they do not) until popStencil. Pixels of alpha
    // at or below the threshold mark nothing; clips nest.
    virtual void beginStencil(float alphaThreshold, bool inverted) {
        CC_UNUSED_PARAM(alphaThreshold), CC_UNUSED_PARAM(inverted);
    }
    virtual void endStencil() {}
    virtual void popStencil() {}

    // Draws go into the texture (w x h pixels, bottom row first) until endTarget, which leaves
    // the drawn pixels in pixels (rows from the top). Targets nest.
    virtual void beginTarget(CCTexture2D* texture, int width, int height) {
        CC_UNUSED_PARAM(texture), CC_UNUSED_PARAM(width), CC_UNUSED_PARAM(height);
    }
    virtual void clearTarget(const ccColor4F& color, float depth, int stencil) {
        CC_UNUSED_PARAM(color), CC_UNUSED_PARAM(depth), CC_UNUSED_PARAM(stencil);
    }
    virtual void endTarget(std::vector<unsigned char>* pixels) { CC_UNUSED_PARAM(pixels); }
    // What a texture drawn into holds now, as endTarget would have left it; false when the
    // texture is not this renderer's.
    virtual bool readTarget(CCTexture2D* texture, int width, int height, std::vector<unsigned char>& pixels) {
        CC_UNUSED_PARAM(texture), CC_UNUSED_PARAM(width), CC_UNUSED_PARAM(height), CC_UNUSED_PARAM(pixels);
        return false;
    }

    // The last frame drawn, RGBA8 rows from the top; false when there is none.
    virtual bool readFrame(std::vector<unsigned char>& pixels, int& width, int& height) {
        CC_UNUSED_PARAM(pixels), CC_UNUSED_PARAM(width), CC_UNUSED_PARAM(height);
        return false;
    }
};

NS_CC_END
