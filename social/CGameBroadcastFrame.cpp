#include "social/CGameBroadcastFrame.h"

USING_NS_CC;

CGameBroadcastFrame* CGameBroadcastFrame::create(int kind) {
    auto* frame = new CGameBroadcastFrame();
    if (!frame->initWithKind(kind)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool CGameBroadcastFrame::initWithKind(int kind) {
    if (!CCNode::init()) return false;
    m_kind = kind;
    return true;
}

void CGameBroadcastFrame::showNextIfIdle() {
    // The broadcast store holds no messages yet: nothing is ever pending, so the banner stays idle.
    if (m_busy) return;
}
