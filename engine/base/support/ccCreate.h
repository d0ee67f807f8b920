#pragma once
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The tail of every static create: the new object, autoreleased when its init succeeded,
// otherwise deleted (create answers null).
template <class T>
T* ccAutoreleased(T* p, bool ok = true) {
    if (ok) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

NS_CC_END
