/*
 * Implements the string object and the boxed numbers. Formatted text is built by vformat, and the
 * string factories all end in create, which hands the new object's reference to the autorelease
 * pool; a caller that keeps the result must retain it. Copies made by copyWithZone are not pooled
 * and belong to the caller.
 */
#include "cocoa/CCString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cocoa/CCArray.h"
#include "cocoa/CCAutoreleasePool.h"
#include "support/CCFileUtils.h"

NS_CC_BEGIN

namespace {
__attribute__((format(printf, 1, 0))) std::string vformat(const char* format, va_list ap) {
    if (!format) return {};
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and ap stays fresh for the
    // second pass.
    va_copy(copy, ap);
    int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    // vsnprintf also writes a terminating zero: "%d" with 42 measures 2, needs 3 bytes, and is cut
    // back to 2.
    std::string out(size_t(n) + 1, '\0');
    vsnprintf(out.data(), out.size(), format, ap);
    out.resize(size_t(n));
    return out;
}
}  // namespace

bool CCString::initWithFormat(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    m_sString = vformat(format, ap);
    va_end(ap);
    return true;
}

int CCString::intValue() const { return atoi(m_sString.c_str()); }
// Parsed as signed and then converted, so "-1" gives the largest unsigned value.
unsigned int CCString::uintValue() const { return unsigned(atoi(m_sString.c_str())); }
float CCString::floatValue() const { return float(atof(m_sString.c_str())); }
double CCString::doubleValue() const { return atof(m_sString.c_str()); }

bool CCString::boolValue() const {
    if (m_sString.empty()) return false;
    // The match is exact: "FALSE" and "0.0" count as true.
    return !(m_sString == "0" || m_sString == "false");
}

CCObject* CCString::copyWithZone(CCZone*) { return new CCString(m_sString); }

bool CCString::isEqual(const CCObject* pObject) {
    // The cast gives null for a null pointer or an object of another type, so both compare
    // unequal.
    auto* other = dynamic_cast<const CCString*>(pObject);
    return other && other->m_sString == m_sString;
}

CCString* CCString::create(const std::string& str) {
    auto* p = new CCString(str);
    CCPoolManager::sharedPoolManager()->addObject(p);  // autorelease(), in line
    return p;
}

CCString* CCString::createWithFormat(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    auto* p = CCString::create(vformat(format, ap));
    va_end(ap);
    return p;
}

CCString* CCString::createWithData(const unsigned char* pData, unsigned long nLen) {
    if (!pData) return nullptr;
    // The length is passed on, so zero bytes inside the data are kept.
    return CCString::create(std::string(reinterpret_cast<const char*>(pData), nLen));
}

CCString* CCString::createWithContentsOfFile(const char* pszFileName) {
    std::string data;
    if (!CCFileUtils::sharedFileUtils()->getFileString(pszFileName ? pszFileName : "", data)) return nullptr;
    return CCString::create(data);
}

CCArray* CCString::componentsSeparatedByString(const char* separator) const {
    CCArray* result = CCArray::create();
    std::string sep = separator ? separator : "";
    // An empty separator is found at every position without moving start forward, so the loop
    // below would never end; the whole text is returned as one piece.
    if (sep.empty()) {
        result->addObject(CCString::create(m_sString));
        return result;
    }
    size_t start = 0;
    while (true) {
        // Empty pieces are kept: "a,,b" split at "," gives "a", "" and "b", and an empty text
        // gives one empty piece.
        size_t pos = m_sString.find(sep, start);
        if (pos == std::string::npos) {
            result->addObject(CCString::create(m_sString.substr(start)));
            break;
        }
        result->addObject(CCString::create(m_sString.substr(start, pos - start)));
        start = pos + sep.size();
    }
    return result;
}

CCInteger* CCInteger::create(int v) {
    auto* p = new CCInteger(v);
    p->autorelease();
    return p;
}
bool CCInteger::isEqual(const CCObject* o) {
    auto* other = dynamic_cast<const CCInteger*>(o);
    return other && other->m_nValue == m_nValue;
}
// CCFloat, CCDouble and CCBool keep the base isEqual, which compares addresses: two boxes holding
// the same value are not equal.
CCFloat* CCFloat::create(float v) {
    auto* p = new CCFloat(v);
    p->autorelease();
    return p;
}
CCDouble* CCDouble::create(double v) {
    auto* p = new CCDouble(v);
    p->autorelease();
    return p;
}
CCBool* CCBool::create(bool v) {
    auto* p = new CCBool(v);
    p->autorelease();
    return p;
}

NS_CC_END
