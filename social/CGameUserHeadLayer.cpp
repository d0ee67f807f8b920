#include "social/CGameUserHeadLayer.h"

USING_NS_CC;

CGameUserHeadLayer::~CGameUserHeadLayer() {
    CC_SAFE_RELEASE(m_list);
}

void CGameUserHeadLayer::setHeadList(CCObject* list) {
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(m_list);
    m_list = list;
}

void CGameUserHeadLayer::chooseHead(int headId) {
    if (m_owner) m_owner->onHeadSelected(headId);
}
