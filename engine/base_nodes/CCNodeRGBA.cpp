/*
 * Passes displayed colour and opacity from a parent to its children, and creates the node type
 * that carries them. A child reads white or 255 when its parent is null, lacks CCRGBAProtocol or
 * has that cascade turned off.
 */
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

ccColor3B ccParentCascadeColor(CCNode* parent) {
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(parent);
    if (rgba && rgba->isCascadeColorEnabled()) return rgba->getDisplayedColor();
    return ccWHITE;
}

GLubyte ccParentCascadeOpacity(CCNode* parent) {
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(parent);
    if (rgba && rgba->isCascadeOpacityEnabled()) return rgba->getDisplayedOpacity();
    return 255;
}

void ccCascadeColorToChildren(CCNode* node, const ccColor3B& color) {
    CCArray* children = node->getChildren();
    if (!children) return;
    for (CCObject* obj : children->items())
        if (CCRGBAProtocol* item = dynamic_cast<CCRGBAProtocol*>(obj)) item->updateDisplayedColor(color);
}

void ccCascadeOpacityToChildren(CCNode* node, GLubyte opacity) {
    CCArray* children = node->getChildren();
    if (!children) return;
    for (CCObject* obj : children->items())
        if (CCRGBAProtocol* item = dynamic_cast<CCRGBAProtocol*>(obj)) item->updateDisplayedOpacity(opacity);
}

CCNodeRGBA* CCNodeRGBA::create() {
    CCNodeRGBA* pRet = new CCNodeRGBA();
    // The node joins the autorelease pool only after init succeeds, so a failed one can be deleted
    // directly without the pool releasing it again later.
    if (pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return nullptr;
}

bool CCNodeRGBA::init() {
    if (!CCNode::init()) return false;
    resetRGBA();
    return true;
}

NS_CC_END
