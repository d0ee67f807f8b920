#pragma once
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

// Shows its children only where its stencil node draws (or only where it does not, inverted).
// Pixels of the stencil with alpha at or below the threshold do not count; a threshold of 1
// counts every drawn pixel. The stencil follows the clipping node's enter and exit.
class CCClippingNode : public CCNode {
public:
    ~CCClippingNode() override;
    static CCClippingNode* create();
    static CCClippingNode* create(CCNode* pStencil);
    bool init() override;
    virtual bool init(CCNode* pStencil);

    CCNode* getStencil() const { return m_pStencil; }
    void setStencil(CCNode* pStencil);
    GLfloat getAlphaThreshold() const { return m_fAlphaThreshold; }
    void setAlphaThreshold(GLfloat fAlphaThreshold) { m_fAlphaThreshold = fAlphaThreshold; }
    bool isInverted() const { return m_bInverted; }
    void setInverted(bool bInverted) { m_bInverted = bInverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    // Drawn, the stencil marks where the children show; headless it is a plain visit.
    void visit() override;

private:
    CCNode* m_pStencil = nullptr;
    GLfloat m_fAlphaThreshold = 1;
    bool m_bInverted = false;
};

NS_CC_END
