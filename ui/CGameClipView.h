#pragma once
// A layer that clips its children's drawing to its own rectangle, inside any clip a parent set.
#include "cocos2d.h"

class CGameClipView : public cocos2d::CCLayer {
public:
    static CGameClipView* create(const cocos2d::CCSize& size, cocos2d::CCNode* container);
    static CGameClipView* create();
    bool init() override;
    bool initWithSize(const cocos2d::CCSize& size, cocos2d::CCNode* container);

    cocos2d::CCNode* getContainer() const { return m_container; }
    // The clip in world points: the origin's world position, the size scaled by every ancestor.
    cocos2d::CCRect clipRect();
    // It takes no touches: its owner handles them.
    void registerWithTouchDispatcher() override {}
    void visit() override;

private:
    cocos2d::CCNode* m_container = nullptr;
    cocos2d::CCRect m_parentScissor;
    bool m_restore = false;
};
