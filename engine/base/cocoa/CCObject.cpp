#include "cocoa/CCObject.h"

#include "cocoa/CCAutoreleasePool.h"

NS_CC_BEGIN

// Objects that cannot copy answer null; containers then share the element instead.
CCObject* CCCopying::copyWithZone(CCZone*) { return nullptr; }

void CCObject::leavePools() {
    CCPoolManager::sharedPoolManager()->removeObject(this);
}

void CCObject::referenceFault() {
    CCAssert(false, "reference count should be greater than 0");
}

CCObject* CCObject::copy() { return copyWithZone(nullptr); }

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

NS_CC_END
