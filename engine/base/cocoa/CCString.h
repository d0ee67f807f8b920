#pragma once
#include <string>

#include "cocoa/CCFreeList.h"
#include "cocoa/CCObject.h"
#include "cocoa/CCTextCopy.h"

NS_CC_BEGIN

class CCArray;

class CCString : public CCObject {
public:
    CCString() = default;
    CCString(const char* str) : m_sString(str ? str : "") {}
    CCString(const std::string& str) : m_sString(ccCopyOfText(str)) { ccCutToLength(m_sString, str); }
    CCString(const char* data, size_t length) : m_sString(data, length) {}
    // The same, where readable bytes from data on may be read (a short text is copied faster).
    CCString(const char* data, size_t length, size_t readable) : m_sString(ccCopyOfText(data, length, readable)) {}
    CCString(const CCString& str) : CCObject(), m_sString(str.m_sString) {}

    // Strings are made and dropped by the hundred with every request and reply: their blocks
    // are kept for reuse (a class derived from this one, of another size, goes to the allocator).
    static void* operator new(size_t n) { return n == sizeof(CCString) ? CCFreeList<sizeof(CCString)>::take() : ::operator new(n); }
    static void operator delete(void* p, size_t n) {
        if (n == sizeof(CCString)) CCFreeList<sizeof(CCString)>::give(p);
        else ::operator delete(p);
    }

    CCString& operator=(const CCString& other) {
        m_sString = other.m_sString;
        return *this;
    }
    bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Conversions follow the C library: intValue is atoi, floatValue atof.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for the empty text, "0" and "false"; true for anything else.
    bool boolValue() const;

    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return unsigned(m_sString.length()); }
    int compare(const char* other) const { return m_sString.compare(other ? other : ""); }

    CCObject* copyWithZone(CCZone* pZone) override;
    bool isEqual(const CCObject* pObject) override;

    static CCString* create(const std::string& str);
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static CCString* createWithData(const unsigned char* pData, unsigned long nLen);
    static CCString* createWithContentsOfFile(const char* pszFileName);

    CCArray* componentsSeparatedByString(const char* separator) const;

    std::string m_sString;
};

#define CCStringMake(str) cocos2d::CCString::create(str)
#define ccs CCStringMake

class CCInteger : public CCObject {
public:
    explicit CCInteger(int v) : m_nValue(v) {}
    int getValue() const { return m_nValue; }
    void setValue(int v) { m_nValue = v; }
    static CCInteger* create(int v);
    bool isEqual(const CCObject* o) override;
    CCObject* copyWithZone(CCZone*) override { return new CCInteger(m_nValue); }

private:
    int m_nValue;
};

class CCFloat : public CCObject {
public:
    explicit CCFloat(float v) : m_fValue(v) {}
    float getValue() const { return m_fValue; }
    static CCFloat* create(float v);
    CCObject* copyWithZone(CCZone*) override { return new CCFloat(m_fValue); }

private:
    float m_fValue;
};

class CCDouble : public CCObject {
public:
    explicit CCDouble(double v) : m_dValue(v) {}
    double getValue() const { return m_dValue; }
    static CCDouble* create(double v);
    CCObject* copyWithZone(CCZone*) override { return new CCDouble(m_dValue); }

private:
    double m_dValue;
};

class CCBool : public CCObject {
public:
    explicit CCBool(bool v) : m_bValue(v) {}
    bool getValue() const { return m_bValue; }
    static CCBool* create(bool v);
    CCObject* copyWithZone(CCZone*) override { return new CCBool(m_bValue); }

private:
    bool m_bValue;
};

NS_CC_END
