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

namespace {

// FNV-1a over the key's bytes: keys are short names, for which it beats a general hash.
inline size_t hashOf(const char* key, size_t length) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < length; ++i) h = (h ^ (unsigned char)key[i]) * 1099511628211ull;
    return size_t(h ^ (h >> 29));
}

inline size_t hashOf(intptr_t key) {
    uint64_t h = uint64_t(key) * 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 32));
}

}  // namespace

CCDictElement* CCDictionary::find(const std::string& key) const {
    return find(key, m_indexed ? hashOf(key.data(), key.size()) : 0);
}

// The hash is the key's when the dictionary is indexed (unread otherwise).
CCDictElement* CCDictionary::find(const std::string& key, size_t h) const {
    if (m_indexed) {
        const size_t mask = m_index.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            CCDictElement* e = m_index[i];
            if (!e) return nullptr;
            if (e->m_hash == h && e->m_strKey == key) return e;
        }
    }
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext)
        if (e->m_strKey == key) return e;
    return nullptr;
}

CCDictElement* CCDictionary::find(intptr_t key) const {
    if (m_indexed) {
        const size_t mask = m_index.size() - 1;
        for (size_t i = hashOf(key) & mask;; i = (i + 1) & mask) {
            CCDictElement* e = m_index[i];
            if (!e) return nullptr;
            if (e->m_iKey == key) return e;
        }
    }
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext)
        if (e->m_iKey == key) return e;
    return nullptr;
}

void CCDictionary::indexInsert(CCDictElement* e) {
    if ((m_count + 1) * 2 > m_index.size()) {
        // four times the slots: a dictionary filled one key at a time is re-indexed half as often
        indexRebuild(m_index.size() * 4);
        return;  // the rebuild took every linked element, e among them
    }
    const size_t mask = m_index.size() - 1;
    size_t i = e->m_hash & mask;
    while (m_index[i]) i = (i + 1) & mask;
    m_index[i] = e;
}

// Removes e and moves up the elements after it in its run that would no longer be found.
void CCDictionary::indexErase(CCDictElement* e) {
    const size_t mask = m_index.size() - 1;
    size_t i = e->m_hash & mask;
    while (m_index[i] != e) i = (i + 1) & mask;
    for (size_t j = (i + 1) & mask; m_index[j]; j = (j + 1) & mask) {
        const size_t home = m_index[j]->m_hash & mask;
        // the element at j stays unless its home lies cyclically outside (i, j]
        if ((j > i && (home <= i || home > j)) || (j < i && home <= i && home > j)) {
            m_index[i] = m_index[j];
            i = j;
        }
    }
    m_index[i] = nullptr;
}

void CCDictionary::indexRebuild(size_t slots) {
    m_index.assign(slots, nullptr);
    const size_t mask = slots - 1;
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext) {
        size_t i = e->m_hash & mask;
        while (m_index[i]) i = (i + 1) & mask;
        m_index[i] = e;
    }
}

// A new element, linked last; the index is built once the dictionary outgrows the scan.
void CCDictionary::added(CCDictElement* e, size_t hash) {
    e->m_hash = hash;
    link(e);
    if (m_indexed) {
        indexInsert(e);
    } else if (m_count + 1 > kScanned) {
        m_indexed = true;
        indexRebuild(64);
    }
    ++m_count;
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
    // the hash of every key is kept, for the index the dictionary may build later
    const size_t hash = hashOf(key.data(), key.size());
    if (CCDictElement* e = find(key, hash)) {
        e->m_pObject->release();
        e->m_pObject = pObject;
        unlink(e);
        link(e);
        return;
    }
    added(new CCDictElement(key, pObject), hash);
}

void CCDictionary::setNewObject(CCObject* pObject, const char* key, size_t length) {
    if (!pObject) return;
    if (m_eDictType == kCCDictInt) {
        setObject(pObject, std::string(key, length));  // refused there, and logged
        pObject->release();
        return;
    }
    const size_t hash = hashOf(key, length);
#ifndef NDEBUG
    // the caller's promise, checked where it costs nothing that is measured
    if (m_count > 0 && find(std::string(key, length), hash)) {
        setObject(pObject, std::string(key, length));
        pObject->release();
        return;
    }
#endif
    m_eDictType = kCCDictStr;
    added(new CCDictElement(key, length, pObject), hash);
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
    added(new CCDictElement(key, pObject), hashOf(key));
}

void CCDictionary::removeObjectForElememt(CCDictElement* e) {
    if (!e) return;
    if (m_indexed) indexErase(e);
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
    m_index.clear();
    m_index.shrink_to_fit();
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
