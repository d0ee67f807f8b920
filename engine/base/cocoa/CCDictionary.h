#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cocoa/CCFreeList.h"
#include "cocoa/CCObject.h"
#include "cocoa/CCTextCopy.h"

NS_CC_BEGIN

class CCArray;
class CCString;

class CCDictElement {
public:
    const char* getStrKey() const { return m_strKey.c_str(); }
    const std::string& strKey() const { return m_strKey; }
    intptr_t getIntKey() const { return m_iKey; }
    CCObject* getObject() const { return m_pObject; }
    CCDictElement* next() const { return m_pNext; }

private:
    friend class CCDictionary;
    CCDictElement(const std::string& key, CCObject* obj) : m_strKey(ccCopyOfText(key)), m_iKey(0), m_pObject(obj) {
        ccCutToLength(m_strKey, key);
    }
    CCDictElement(const char* key, size_t length, size_t readable, CCObject* obj)
        : m_strKey(ccCopyOfText(key, length, readable)), m_iKey(0), m_pObject(obj) {}
    CCDictElement(intptr_t key, CCObject* obj) : m_iKey(key), m_pObject(obj) {}
    // elements come and go with every request and reply: their blocks are kept for reuse
    static void* operator new(size_t) { return CCFreeList<sizeof(CCDictElement)>::take(); }
    static void operator delete(void* p) { CCFreeList<sizeof(CCDictElement)>::give(p); }

    std::string m_strKey;
    intptr_t m_iKey;
    CCObject* m_pObject;
    size_t m_hash = 0;  // of the key, once the dictionary is indexed
    CCDictElement* m_pPrev = nullptr;
    CCDictElement* m_pNext = nullptr;
};

// A dictionary of retained objects keyed by text or by integer (one kind per dictionary).
// Keys keep their order of insertion; setting an existing key moves it to the end, which is
// the order in which replies and requests are written out.
class CCDictionary : public CCObject {
public:
    enum CCDictType { kCCDictUnknown = 0, kCCDictStr, kCCDictInt };

    ~CCDictionary() override;

    // Replies are read into a dictionary per object (a list of a few hundred records makes as
    // many): their blocks are kept for reuse, as the strings' are (a derived class of another
    // size goes to the allocator).
    static void* operator new(size_t n) {
        return n == sizeof(CCDictionary) ? CCFreeList<sizeof(CCDictionary)>::take() : ::operator new(n);
    }
    static void operator delete(void* p, size_t n) {
        if (n == sizeof(CCDictionary)) CCFreeList<sizeof(CCDictionary)>::give(p);
        else ::operator delete(p);
    }

    static CCDictionary* create();
    static CCDictionary* createWithDictionary(CCDictionary* srcDict);
    static CCDictionary* createWithContentsOfFile(const char* pFileName);

    unsigned int count() const { return m_count; }
    CCArray* allKeys();
    CCArray* allKeysForObject(CCObject* object);

    CCObject* objectForKey(const std::string& key) const;
    // The element of a text key, or null (a dictionary of integer keys has none).
    CCDictElement* elementForKey(std::string_view key) const {
        if (m_eDictType != kCCDictStr) return nullptr;
        return m_indexed ? find(key) : scan(key);
    }
    CCObject* objectForKey(intptr_t key) const;
    // The value as text: the empty text when the key is absent or does not hold a CCString.
    const CCString* valueForKey(const std::string& key);
    const CCString* valueForKey(intptr_t key);

    void setObject(CCObject* pObject, const std::string& key);
    void setObject(CCObject* pObject, intptr_t key);
    // For readers that build a dictionary from keys they know to be new to it (a parsed object,
    // its repeated names already resolved): links the object under the key without looking the
    // key up, and takes over the caller's reference instead of adding one. A dictionary with
    // integer keys takes setObject's way (and refuses it); so does a key that is there already
    // in a build with assertions (elsewhere the promise is not checked). readable is the bytes
    // that may be read from key on, when the caller knows more than the key's length to be
    // there (a short key is then copied faster).
    void setNewObject(CCObject* pObject, const char* key, size_t length, size_t readable = 0) {
#ifdef NDEBUG
        // in line while the dictionary is searched along its list and stays so
        if (pObject && m_eDictType != kCCDictInt && !m_indexed && m_count < kScanned) {
            m_eDictType = kCCDictStr;
            link(new CCDictElement(key, length, readable, pObject));
            ++m_count;
            return;
        }
#endif
        setNewObjectIndexed(pObject, key, length, readable);
    }
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeObjectsForKeys(CCArray* pKeyArray);
    void removeObjectForElememt(CCDictElement* pElement);
    void removeAllObjects();
    // Puts the elements of a dictionary with text keys in the order of their keys' bytes (a
    // key before the longer ones it begins), for readers whose result keeps that order.
    void sortByKey();

    CCObject* randomObject();
    CCObject* copyWithZone(CCZone* pZone) override;
    bool writeToFile(const char* fullPath);

    CCDictType getType() const { return m_eDictType; }
    CCDictElement* firstElement() const { return m_pHead; }
    CCDictElement* lastElement() const { return m_pTail; }

private:
    // A dictionary of a few keys (most requests and reply objects) is searched along its list;
    // one that grows past kScanned keys gets an index, kept from then on: a table of the
    // elements themselves by their key's hash, open and probed in line, at most half full, with
    // a control byte a slot (zero when free, else a tag of the hash) so that only those bytes
    // are cleared and most slots are told apart without reading their element.
    static constexpr unsigned kScanned = 8;

    void setNewObjectIndexed(CCObject* pObject, const char* key, size_t length, size_t readable);
    void link(CCDictElement* e) {
        e->m_pPrev = m_pTail;
        e->m_pNext = nullptr;
        if (m_pTail) m_pTail->m_pNext = e;
        else m_pHead = e;
        m_pTail = e;
    }
    void unlink(CCDictElement* e);
    CCDictElement* find(std::string_view key) const;
    // A dictionary of a few keys is searched along its list: keys mostly differ in their
    // length or their first byte, told apart without a call.
    CCDictElement* scan(std::string_view key) const {
        for (CCDictElement* e = m_pHead; e; e = e->m_pNext) {
            const std::string& k = e->m_strKey;
            if (k.size() == key.size() &&
                (key.empty() || (k[0] == key[0] && std::memcmp(k.data(), key.data(), key.size()) == 0)))
                return e;
        }
        return nullptr;
    }
    CCDictElement* find(std::string_view key, size_t hash, size_t& slot) const;
    CCDictElement* find(intptr_t key) const;
    CCDictElement* find(intptr_t key, size_t hash, size_t& slot) const;
    template <typename Match>
    CCDictElement* probe(size_t hash, size_t& slot, Match matches) const;
    void added(CCDictElement* e, size_t hash, size_t slot);
    void indexErase(CCDictElement* e);
    void indexRebuild(size_t slots);

    std::unique_ptr<unsigned char[]> m_control;  // null until indexed; a power of two slots
    std::unique_ptr<CCDictElement*[]> m_slots;
    size_t m_mask = 0;  // the slots less one, when indexed
    bool m_indexed = false;
    unsigned m_count = 0;
    CCDictElement* m_pHead = nullptr;
    CCDictElement* m_pTail = nullptr;
    CCDictType m_eDictType = kCCDictUnknown;
};

// Walks the elements in key order. The element after the current one is read before the
// body runs, so the body may remove the current element.
#define CCDICT_FOREACH(__dict__, __el__)                                                     \
    for (cocos2d::CCDictElement *__el__ = (__dict__) ? (__dict__)->firstElement() : nullptr, \
                                *__next_##__el__ = __el__ ? __el__->next() : nullptr;        \
         __el__ != nullptr;                                                                  \
         __el__ = __next_##__el__, __next_##__el__ = __el__ ? __el__->next() : nullptr)

NS_CC_END
