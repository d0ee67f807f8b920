#include "misc_nodes/CCClippingNode.h"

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
    CC_SAFE_RETAIN(pStencil);
    if (m_pStencil && m_pStencil->isRunning()) m_pStencil->onExit();
    CC_SAFE_RELEASE(m_pStencil);
    m_pStencil = pStencil;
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

NS_CC_END
