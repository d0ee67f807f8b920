/*
 * Keeps its own copy of the bytes given, as a reference-counted object.
 */
#pragma once
#include <vector>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCData : public CCObject {
public:
    /* Null pBytes gives an empty buffer, whatever nSize is. */
    CCData(const unsigned char* pBytes, unsigned long nSize) : m_bytes(pBytes, pBytes + (pBytes ? nSize : 0)) {}
    /* The base starts afresh: the source's reference count is not copied. */
    CCData(const CCData& other) : CCObject(), m_bytes(other.m_bytes) {}
    static CCData* create(const unsigned char* pBytes, unsigned long nSize);
    unsigned char* getBytes() { return m_bytes.data(); }
    unsigned long getSize() const { return m_bytes.size(); }

private:
    std::vector<unsigned char> m_bytes;
};

NS_CC_END
