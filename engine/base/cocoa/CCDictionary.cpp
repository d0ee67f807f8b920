#include "cocoa/CCDictionary.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "support/CCFileUtils.h"

NS_CC_BEGIN

// The dictionary goes as a whole: its elements are released without emptying it first (the
// index's storage goes with its members).
CCDictionary::~CCDictionary() {
    for (CCDictElement* e = m_pHead; e;) {
        CCDictElement* next = e->m_pNext;
        CCObject* obj = e->m_pObject;
        delete e;
        obj->release();
        e = next;
    }
}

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

void CCDictionary::unlink(CCDictElement* e) {
    if (e->m_pPrev) e->m_pPrev->m_pNext = e->m_pNext;
    else m_pHead = e->m_pNext;
    if (e->m_pNext) e->m_pNext->m_pPrev = e->m_pPrev;
    else m_pTail = e->m_pPrev;
    e->m_pPrev = e->m_pNext = nullptr;
}

namespace {

// The two halves of a 128-bit product folded together: every bit of both words reaches the low
// bits that pick a slot.
inline uint64_t mix(uint64_t a, uint64_t b) {
    const unsigned __int128 m = (unsigned __int128)(a ^ 0xa0761d6478bd642full) * (b ^ 0xe7037ed1a0b428dbull);
    return uint64_t(m) ^ uint64_t(m >> 64);
}

inline uint64_t read64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline uint64_t read32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Keys are short names: one of up to sixteen bytes is read as two words (overlapping, never
// past its end) and mixed once; a longer one eight bytes at a time.
inline size_t hashOf(const char* key, size_t length) {
    uint64_t a, b;
    if (length <= 16) {
        if (length >= 8) {
            a = read64(key), b = read64(key + length - 8);
        } else if (length >= 4) {
            a = read32(key), b = read32(key + length - 4);
        } else if (length > 0) {
            a = uint64_t((unsigned char)key[0]) << 16 | uint64_t((unsigned char)key[length >> 1]) << 8 |
                (unsigned char)key[length - 1];
            b = 0;
        } else {
            a = b = 0;
        }
    } else {
        uint64_t h = length;
        size_t i = 0;
        for (; i + 16 < length; i += 16) h = mix(read64(key + i) ^ h, read64(key + i + 8));
        a = read64(key + length - 16) ^ h, b = read64(key + length - 8);
    }
    return size_t(mix(a ^ 0x8ebc6af09c88c6e3ull, b ^ length));
}

inline size_t hashOf(intptr_t key) {
    uint64_t h = uint64_t(key) * 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 32));
}

}  // namespace

namespace {

// A taken slot's control byte: the hash's top seven bits and a high bit, never zero.
inline unsigned char tagOf(size_t h) {
    return static_cast<unsigned char>((uint64_t(h) >> 57) | 0x80);
}

}  // namespace

// The hash is the key's when the dictionary is indexed (unread otherwise). Without the key,
// slot is the free slot of the index where it would go (when indexed).
// Along the index's run from h's home slot: the first element whose control byte carries h's
// tag and that matches, or null with slot at the free slot that ends the run.
template <typename Match>
inline CCDictElement* CCDictionary::probe(size_t h, size_t& slot, Match matches) const {
    const unsigned char tag = tagOf(h);
    for (size_t i = h & m_mask;; i = (i + 1) & m_mask) {
        const unsigned char c = m_control[i];
        if (!c) {
            slot = i;
            return nullptr;
        }
        if (c == tag && matches(m_slots[i])) return m_slots[i];
    }
}

inline CCDictElement* CCDictionary::find(std::string_view key, size_t h, size_t& slot) const {
    if (!m_indexed) return scan(key);
    return probe(h, slot, [&](const CCDictElement* e) {
        return e->m_hash == h && e->m_strKey.size() == key.size() &&
               std::memcmp(e->m_strKey.data(), key.data(), key.size()) == 0;
    });
}

CCDictElement* CCDictionary::find(std::string_view key) const {
    size_t slot;
    return find(key, m_indexed ? hashOf(key.data(), key.size()) : 0, slot);
}

CCDictElement* CCDictionary::find(intptr_t key) const {
    size_t slot;
    return find(key, m_indexed ? hashOf(key) : 0, slot);
}

CCDictElement* CCDictionary::find(intptr_t key, size_t h, size_t& slot) const {
    if (m_indexed) return probe(h, slot, [key](const CCDictElement* e) { return e->m_iKey == key; });
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext)
        if (e->m_iKey == key) return e;
    return nullptr;
}

// Removes e and moves up the elements after it in its run that would no longer be found.
void CCDictionary::indexErase(CCDictElement* e) {
    const size_t mask = m_mask;
    size_t i = e->m_hash & mask;
    while (!m_control[i] || m_slots[i] != e) i = (i + 1) & mask;
    for (size_t j = (i + 1) & mask; m_control[j]; j = (j + 1) & mask) {
        const size_t home = m_slots[j]->m_hash & mask;
        // the element at j stays unless its home lies cyclically outside (i, j]
        if ((j > i && (home <= i || home > j)) || (j < i && home <= i && home > j)) {
            m_control[i] = m_control[j];
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_control[i] = 0;
}

// Only the control bytes are cleared: a slot's element is read where its byte says it is taken.
void CCDictionary::indexRebuild(size_t slots) {
    m_control.reset(new unsigned char[slots]());
    m_slots.reset(new CCDictElement*[slots]);
    m_mask = slots - 1;
    for (CCDictElement* e = m_pHead; e; e = e->m_pNext) {
        size_t i = e->m_hash & m_mask;
        while (m_control[i]) i = (i + 1) & m_mask;
        m_control[i] = tagOf(e->m_hash);
        m_slots[i] = e;
    }
}

// A new element, linked last; the index is built once the dictionary outgrows the scan. hash
// and slot are the key's hash and the free slot that find() gave for it, when indexed (unread
// otherwise): a dictionary that is scanned takes no hashes, they are taken for the index.
inline void CCDictionary::added(CCDictElement* e, size_t hash, size_t slot) {
    e->m_hash = hash;
    link(e);
    if (m_indexed) {
        if ((m_count + 1) * 2 > m_mask + 1) {
            // four times the slots: a dictionary filled one key at a time is re-indexed half as often
            indexRebuild((m_mask + 1) * 4);  // e among the linked elements
        } else {
            m_control[slot] = tagOf(hash);
            m_slots[slot] = e;
        }
    } else if (m_count + 1 > kScanned) {
        const bool textKeys = m_eDictType == kCCDictStr;
        for (CCDictElement* k = m_pHead; k; k = k->m_pNext)
            k->m_hash = textKeys ? hashOf(k->m_strKey.data(), k->m_strKey.size()) : hashOf(k->m_iKey);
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
    CCDictElement* e = elementForKey(key);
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
    const size_t hash = m_indexed ? hashOf(key.data(), key.size()) : 0;
    size_t slot = 0;
    if (CCDictElement* e = find(key, hash, slot)) {
        e->m_pObject->release();
        e->m_pObject = pObject;
        unlink(e);
        link(e);
        return;
    }
    added(new CCDictElement(key, pObject), hash, slot);
}

// setNewObject's way for a dictionary that is indexed or becomes so, or of integer keys, and
// every way in a build with assertions.
void CCDictionary::setNewObjectIndexed(CCObject* pObject, const char* key, size_t length, size_t readable) {
    if (!pObject) return;
    if (m_eDictType == kCCDictInt) {
        setObject(pObject, std::string(key, length));  // refused there, and logged
        pObject->release();
        return;
    }
    const size_t hash = m_indexed ? hashOf(key, length) : 0;
#ifndef NDEBUG
    // the caller's promise, checked where it costs nothing that is measured
    if (m_count > 0 && find(std::string(key, length))) {
        setObject(pObject, std::string(key, length));
        pObject->release();
        return;
    }
#endif
    m_eDictType = kCCDictStr;
    // the key is new: its slot is the first free one of its run, found without comparing keys
    size_t slot = 0;
    if (m_indexed) {
        slot = hash & m_mask;
        while (m_control[slot]) slot = (slot + 1) & m_mask;
    }
    added(new CCDictElement(key, length, readable, pObject), hash, slot);
}

void CCDictionary::setObject(CCObject* pObject, intptr_t key) {
    if (!pObject) return;
    if (m_eDictType == kCCDictStr) {
        CCLog("CCDictionary: integer key %ld set on a dictionary with text keys", long(key));
        return;
    }
    m_eDictType = kCCDictInt;
    pObject->retain();
    const size_t hash = m_indexed ? hashOf(key) : 0;
    size_t slot = 0;
    if (CCDictElement* e = find(key, hash, slot)) {
        e->m_pObject->release();
        e->m_pObject = pObject;
        unlink(e);
        link(e);
        return;
    }
    added(new CCDictElement(key, pObject), hash, slot);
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
    if (m_indexed) {  // only an indexed dictionary has the index's storage
        m_control.reset();
        m_slots.reset();
        m_mask = 0;
        m_indexed = false;
    }
    m_count = 0;
    while (e) {
        CCDictElement* next = e->m_pNext;
        CCObject* obj = e->m_pObject;
        delete e;
        obj->release();
        e = next;
    }
}

namespace {

// Keys mostly differ in their first byte: compared there without a call.
inline bool keyBefore(const std::string& a, const std::string& b) {
    if (!a.empty() && !b.empty() && a[0] != b[0]) return (unsigned char)a[0] < (unsigned char)b[0];
    return a < b;
}

}  // namespace

// The index finds elements, not places: it stands as it is.
void CCDictionary::sortByKey() {
    if (m_eDictType != kCCDictStr || m_count < 2) return;
    if (m_count > 32) {
        std::vector<CCDictElement*> order;
        order.reserve(m_count);
        for (CCDictElement* e = m_pHead; e; e = e->m_pNext) order.push_back(e);
        // keys are unique: there is no order between equals to keep
        std::sort(order.begin(), order.end(),
                  [](const CCDictElement* a, const CCDictElement* b) { return keyBefore(a->m_strKey, b->m_strKey); });
        m_pHead = m_pTail = nullptr;
        for (CCDictElement* e : order) link(e);
        return;
    }
    // A few keys, mostly in order: each element that belongs before the one ahead of it moves
    // back to its place in the run sorted so far.
    for (CCDictElement* e = m_pHead->m_pNext; e;) {
        CCDictElement* next = e->m_pNext;
        if (keyBefore(e->m_strKey, e->m_pPrev->m_strKey)) {
            CCDictElement* at = e->m_pPrev;
            while (at->m_pPrev && keyBefore(e->m_strKey, at->m_pPrev->m_strKey)) at = at->m_pPrev;
            unlink(e);
            e->m_pPrev = at->m_pPrev;
            e->m_pNext = at;
            if (at->m_pPrev) at->m_pPrev->m_pNext = e;
            else m_pHead = e;
            at->m_pPrev = e;
        }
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
