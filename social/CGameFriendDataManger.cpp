#include "social/CGameFriendDataManger.h"

USING_NS_CC;

namespace {
CGameFriendDataManger* s_instance = nullptr;
}

CGameFriendDataManger* CGameFriendDataManger::getInstance() {
    if (!s_instance) s_instance = new CGameFriendDataManger();
    return s_instance;
}

void CGameFriendDataManger::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

void CGameFriendDataManger::setFriendInfo(CCDictionary* info) {
    CC_SAFE_RETAIN(info);
    CC_SAFE_RELEASE(m_friendInfo);
    m_friendInfo = info;
}

CGameFriendDataManger::~CGameFriendDataManger() {
    CC_SAFE_RELEASE(m_friendInfo);
}
