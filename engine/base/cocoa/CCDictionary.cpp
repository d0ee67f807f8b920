#include "cocoa/CCDictionary.h"

#include <cstdlib>

#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "support/CCFileUtils.h"

NS_CC_BEGIN

CCDictionary::~CCDictionary() { removeAllObjects(); }

CCDictionary* CCDictionary::create() {
    auto* p = new CCDictionary();
    p->autorelease();
    return p;
}

CCDictionary* CCDictionary::createWithDictionary(CCDictionary* srcDict) {
    if (!srcDict) return nullptr;
    auto* p = static_cast<CCDictionary*>(srcDict->copy());
    if (p) p->autorelease();
    return p;
}

CCDictionary* CCDictionary::createWithContentsOfFile(const char* pFileName) {
    return CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(pFileName ? pFileName : "");
}

void CCDictionary::link(CCDictElement* e) {
    e->m_pPrev = m_pTail;
    e->m_pNext = nullptr;
    if (m_pTail) m_pTail->m_pNext = e;
    else m_pHead = e;
    m_pTail = e;
}

void CCDictionary::unlink(CCDictElement* e) {
    if (e->m_pPrev) e->m_pPrev->m_pNext = e->m_pNext;
    else m_pHead = e->m_pNext;
    if (e->m_pNext) e->m_pNext->m_pPrev = e->m_pPrev;
    else m_pTail = e->m_pPrev;
    e->m_pPrev = e->m_pNext = nullptr;
}

CCArray* CCDictionary::allKeys() {
    CCArray* keys = CCArray::createWithCapacity(count());
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext) {
        if (m_eDictType == kCCDictStr) keys->addObject(CCString::create(e->m_strKey));
        else keys->addObject(CCInteger::create(int(e->m_iKey)));
    }
    return keys;
}

CCArray* CCDictionary::allKeysForObject(CCObject* object) {
    CCArray* keys = CCArray::create();
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext) {
        if (e->m_pObject != object) continue;
        if (m_eDictType == kCCDictStr) keys->addObject(CCString::create(e->m_strKey));
        else keys->addObject(CCInteger::create(int(e->m_iKey)));
    }
    return keys;
}

CCObject* CCDictionary::objectForKey(const std::string& key) const {
    if (m_eDictType == kCCDictInt) return nullptr;
    auto it = m_strIndex.find(key);
    return it == m_strIndex.end() ? nullptr : it->second->m_pObject;
}

CCObject* CCDictionary::objectForKey(intptr_t key) const {
    if (m_eDictType == kCCDictStr) return nullptr;
    auto it = m_intIndex.find(key);
    return it == m_intIndex.end() ? nullptr : it->second->m_pObject;
}

const CCString* CCDictionary::valueForKey(const std::string& key) {
    if (auto* s = dynamic_cast<CCString*>(objectForKey(key))) return s;
    return CCString::create("");
}

const CCString* CCDictionary::valueForKey(intptr_t key) {
    if (auto* s = dynamic_cast<CCString*>(objectForKey(key))) return s;
    return CCString::create("");
}

void CCDictionary::setObject(CCObject* pObject, const std::string& key) {
    if (!pObject) return;
    if (m_eDictType == kCCDictInt) {
        CCLog("CCDictionary: text key '%s' set on a dictionary with integer keys", key.c_str());
        return;
    }
    m_eDictType = kCCDictStr;
    pObject->retain();  // before releasing the old value, which may be the same object
    auto it = m_strIndex.find(key);
    if (it != m_strIndex.end()) {
        CCDictElement* e = it->second;
        e->m_pObject->release();
        e->m_pObject = pObject;
        unlink(e);
        link(e);
        return;
    }
    auto* e = new CCDictElement(key, pObject);
    m_strIndex.emplace(key, e);
    link(e);
}

void CCDictionary::setObject(CCObject* pObject, intptr_t key) {
    if (!pObject) return;
    if (m_eDictType == kCCDictStr) {
        CCLog("CCDictionary: integer key %ld set on a dictionary with text keys", long(key));
        return;
    }
    m_eDictType = kCCDictInt;
    pObject->retain();
    auto it = m_intIndex.find(key);
    if (it != m_intIndex.end()) {
        CCDictElement* e = it->second;
        e->m_pObject->release();
        e->m_pObject = pObject;
        unlink(e);
        link(e);
        return;
    }
    auto* e = new CCDictElement(key, pObject);
    m_intIndex.emplace(key, e);
    link(e);
}

void CCDictionary::removeObjectForElememt(CCDictElement* e) {
    if (!e) return;
    if (m_eDictType == kCCDictStr) m_strIndex.erase(e->m_strKey);
    else m_intIndex.erase(e->m_iKey);
    unlink(e);
    CCObject* obj = e->m_pObject;
    delete e;
    obj->release();
}

void CCDictionary::removeObjectForKey(const std::string& key) {
    auto it = m_strIndex.find(key);
    if (it != m_strIndex.end()) removeObjectForElememt(it->second);
}

void CCDictionary::removeObjectForKey(intptr_t key) {
    auto it = m_intIndex.find(key);
    if (it != m_intIndex.end()) removeObjectForElememt(it->second);
}

void CCDictionary::removeObjectsForKeys(CCArray* pKeyArray) {
    if (!pKeyArray) return;
    for (CCObject* k : pKeyArray->items()) {
        if (auto* s = dynamic_cast<CCString*>(k)) removeObjectForKey(s->m_sString);
        else if (auto* i = dynamic_cast<CCInteger*>(k)) removeObjectForKey(intptr_t(i->getValue()));
    }
}

void CCDictionary::removeAllObjects() {
    CCDictElement* e = m_pHead;
    m_pHead = m_pTail = nullptr;
    m_strIndex.clear();
    m_intIndex.clear();
    while (e) {
        CCDictElement* next = e->m_pNext;
        CCObject* obj = e->m_pObject;
        delete e;
        obj->release();
        e = next;
    }
}

CCObject* CCDictionary::randomObject() {
    unsigned n = count();
    if (n == 0) return nullptr;
    unsigned idx = unsigned(double(rand()) / (double(RAND_MAX) + 1.0) * n);
    CCDictElement* e = m_pHead;
    while (idx-- > 0 && e->m_pNext) e = e->m_pNext;
    return e->m_pObject;
}

CCObject* CCDictionary::copyWithZone(CCZone*) {
    auto* copy = new CCDictionary();
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext) {
        CCObject* value = e->m_pObject->copy();
        if (!value) {
            value = e->m_pObject;
            value->retain();
        }
        if (m_eDictType == kCCDictStr) copy->setObject(value, e->m_strKey);
        else copy->setObject(value, e->m_iKey);
        value->release();
    }
    return copy;
}

bool CCDictionary::writeToFile(const char* fullPath) {
    return CCFileUtils::sharedFileUtils()->writeToFile(this, fullPath ? fullPath : "");
}

NS_CC_END
