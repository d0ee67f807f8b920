#include "cocoa/CCObject.h"

#include "cocoa/CCAutoreleasePool.h"

NS_CC_BEGIN

// Objects that cannot copy answer null; containers then share the element instead.
CCObject* CCCopying::copyWithZone(CCZone*) { return nullptr; }

CCObject::CCObject() : m_nLuaID(0), m_uReference(1), m_uAutoReleaseCount(0) {
    static unsigned int uObjectCount = 0;
    m_uID = ++uObjectCount;
}

CCObject::~CCObject() {
    // An object deleted by hand while still in a pool must not be released again by the pool.
    if (m_uAutoReleaseCount > 0) CCPoolManager::sharedPoolManager()->removeObject(this);
}

CCObject* CCObject::copy() { return copyWithZone(nullptr); }

void CCObject::release() {
    CCAssert(m_uReference > 0, "reference count should be greater than 0");
    --m_uReference;
    if (m_uReference == 0) delete this;
}

void CCObject::retain() {
    CCAssert(m_uReference > 0, "reference count should be greater than 0");
    ++m_uReference;
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

NS_CC_END
