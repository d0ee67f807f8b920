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

CCDictElement* CCDictionary::find(const std::string& key) const {
    if (m_indexed) {
        auto it = m_strIndex.find(key);
        return it == m_strIndex.end() ? nullptr : it->second;
    }
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext)
        if (e->m_strKey == key) return e;
    return nullptr;
}

CCDictElement* CCDictionary::find(intptr_t key) const {
    if (m_indexed) {
        auto it = m_intIndex.find(key);
        return it == m_intIndex.end() ? nullptr : it->second;
    }
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext)
        if (e->m_iKey == key) return e;
    return nullptr;
}

// A new element, linked last; the index is built once the dictionary outgrows the scan.
void CCDictionary::added(CCDictElement* e) {
    link(e);
    ++m_count;
    if (m_indexed) {
        if (m_eDictType == kCCDictStr) m_strIndex.emplace(e->m_strKey, e);
        else m_intIndex.emplace(e->m_iKey, e);
    } else if (m_count > kScanned) {
        m_indexed = true;
        for (CCDictElement* i = m_pHead; i; i = i->m_pNext) {
            if (m_eDictType == kCCDictStr) m_strIndex.emplace(i->m_strKey, i);
            else m_intIndex.emplace(i->m_iKey, i);
        }
    }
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
    if (m_eDictType != kCCDictStr) return nullptr;
    CCDictElement* e = find(key);
    return e ? e->m_pObject : nullptr;
}

CCObject* CCDictionary::objectForKey(intptr_t key) const {
    if (m_eDictType != kCCDictInt) return nullptr;
    CCDictElement* e = find(key);
    return e ? e->m_pObject : nullptr;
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
    if (CCDictElement* e = find(key)) {
        e->m_pObject->release();
        e->m_pObject = pObject;
        unlink(e);
        link(e);
        return;
    }
    added(new CCDictElement(key, pObject));
}

void CCDictionary::setObject(CCObject* pObject, intptr_t key) {
    if (!pObject) return;
    if (m_eDictType == kCCDictStr) {
        CCLog("CCDictionary: integer key %ld set on a dictionary with text keys", long(key));
        return;
    }
    m_eDictType = kCCDictInt;
    pObject->retain();
    if (CCDictElement* e = find(key)) {
        e->m_pObject->release();
        e->m_pObject = pObject;
        unlink(e);
        link(e);
        return;
    }
    added(new CCDictElement(key, pObject));
}

void CCDictionary::removeObjectForElememt(CCDictElement* e) {
    if (!e) return;
    if (m_indexed) {
        if (m_eDictType == kCCDictStr) m_strIndex.erase(e->m_strKey);
        else m_intIndex.erase(e->m_iKey);
    }
    unlink(e);
    --m_count;
    CCObject* obj = e->m_pObject;
    delete e;
    obj->release();
}

void CCDictionary::removeObjectForKey(const std::string& key) {
    if (m_eDictType == kCCDictStr) removeObjectForElememt(find(key));
}

void CCDictionary::removeObjectForKey(intptr_t key) {
    if (m_eDictType == kCCDictInt) removeObjectForElememt(find(key));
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
    m_indexed = false;
    m_count = 0;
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
