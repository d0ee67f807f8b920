/*
 * Pairs one retain with one release of the row's data object, null allowed.
 */
#include "ui/CGameScrollBaseClass.h"

CGameScrollBaseClass::CGameScrollBaseClass(cocos2d::CCObject* data) : m_data(data) {
    CC_SAFE_RETAIN(m_data);
}

CGameScrollBaseClass::~CGameScrollBaseClass() {
    CC_SAFE_RELEASE(m_data);
}
