/*
 * Buffers come back autoreleased, so a caller keeping one must retain it.
 */
#include "cocoa/CCData.h"

NS_CC_BEGIN

CCData* CCData::create(const unsigned char* pBytes, unsigned long nSize) {
    auto* p = new CCData(pBytes, nSize);
    p->autorelease();
    return p;
}

NS_CC_END
