/*
 * Limits where a node's children appear by drawing a separate stencil node first. The stencil is
 * retained but is not a child, so the enter, exit and transition events are passed on to it by
 * hand. Each visit with a usable stencil draws it between beginStencil and endStencil, then the
 * children, then lifts the clip.
 */
#include "misc_nodes/CCClippingNode.h"

#include "CCDirector.h"
#include "CCRenderer.h"

NS_CC_BEGIN

CCClippingNode::~CCClippingNode() {
    CC_SAFE_RELEASE(m_pStencil);
}

CCClippingNode* CCClippingNode::create() {
    return create(nullptr);
}

CCClippingNode* CCClippingNode::create(CCNode* pStencil) {
    auto* node = new CCClippingNode();
    if (node->init(pStencil)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CCClippingNode::init() {
    return init(nullptr);
}

bool CCClippingNode::init(CCNode* pStencil) {
    if (!CCNode::init()) return false;
    setStencil(pStencil);
    m_fAlphaThreshold = 1;
    m_bInverted = false;
    return true;
}

void CCClippingNode::setStencil(CCNode* pStencil) {
    if (pStencil == m_pStencil) return;
    // The new stencil is retained before the old one is released, in case the old one holds the
    // last reference to it.
    CC_SAFE_RETAIN(pStencil);
    // A running stencil has to leave the scene before it is released, or it could go away while
    // still entered.
    if (m_pStencil && m_pStencil->isRunning()) m_pStencil->onExit();
    CC_SAFE_RELEASE(m_pStencil);
    m_pStencil = pStencil;
    // A stencil set after this node entered has missed onEnter, so it gets it now.
    if (m_pStencil && m_bRunning) m_pStencil->onEnter();
}

void CCClippingNode::onEnter() {
    CCNode::onEnter();
    if (m_pStencil) m_pStencil->onEnter();
}

void CCClippingNode::onEnterTransitionDidFinish() {
    CCNode::onEnterTransitionDidFinish();
    if (m_pStencil) m_pStencil->onEnterTransitionDidFinish();
}

void CCClippingNode::onExitTransitionDidStart() {
    if (m_pStencil) m_pStencil->onExitTransitionDidStart();
    CCNode::onExitTransitionDidStart();
}

void CCClippingNode::onExit() {
    if (m_pStencil) m_pStencil->onExit();
    CCNode::onExit();
}

void CCClippingNode::visit() {
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    if (!renderer) return CCNode::visit();
    if (!m_bVisible) return;
    // Without a stencil nothing is kept out: inverted it shows everything, else nothing.
    if (!m_pStencil || !m_pStencil->isVisible()) {
        if (m_bInverted) CCNode::visit();
        return;
    }
    // The stencil is drawn in this node's space. That transform is popped before the children are
    // visited, because CCNode::visit applies it again itself.
    renderer->pushNode(this);
    transform();
    renderer->beginStencil(m_fAlphaThreshold, m_bInverted);
    m_pStencil->visit();
    renderer->endStencil();
    renderer->popNode(this);
    CCNode::visit();
    // Lifted only after the children, so that siblings drawn later are not clipped.
    renderer->popStencil();
}

NS_CC_END
