#pragma once
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCNode;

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
};

NS_CC_END
