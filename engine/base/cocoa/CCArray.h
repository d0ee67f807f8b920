#pragma once
#include <vector>

#include "cocoa/CCFreeList.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// An ordered list of retained objects.
class CCArray : public CCObject {
public:
    ~CCArray() override;

    // Made and dropped with every reply that holds a list: blocks kept for reuse, as the
    // dictionaries' are (a derived class of another size goes to the allocator).
    static void* operator new(size_t n) {
        return n == sizeof(CCArray) ? CCFreeList<sizeof(CCArray)>::take() : ::operator new(n);
    }
    static void operator delete(void* p, size_t n) {
        if (n == sizeof(CCArray)) CCFreeList<sizeof(CCArray)>::give(p);
        else ::operator delete(p);
    }

    static CCArray* create();
    static CCArray* create(CCObject* pObject, ...);  // null-terminated list
    static CCArray* createWithObject(CCObject* pObject);
    static CCArray* createWithCapacity(unsigned int capacity);
    static CCArray* createWithArray(CCArray* otherArray);
    static CCArray* createWithContentsOfFile(const char* pFileName);

    bool init() { return true; }
    bool initWithCapacity(unsigned int capacity);
    bool initWithArray(CCArray* otherArray);

    unsigned int count() const { return unsigned(m_items.size()); }
    unsigned int capacity() const { return unsigned(m_items.capacity()); }
    // Index of the object, or UINT_MAX when absent.
    unsigned int indexOfObject(CCObject* object) const;
    CCObject* objectAtIndex(unsigned int index) const;
    CCObject* lastObject() const { return m_items.empty() ? nullptr : m_items.back(); }
    CCObject* randomObject() const;
    bool containsObject(CCObject* object) const;
    bool isEqualToArray(CCArray* pOtherArray) const;

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* otherArray);
    void insertObject(CCObject* object, unsigned int index);

    void removeLastObject(bool bReleaseObj = true);
    void removeObject(CCObject* object, bool bReleaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool bReleaseObj = true);
    void removeObjectsInArray(CCArray* otherArray);
    void removeAllObjects();
    void fastRemoveObject(CCObject* object);
    void fastRemoveObjectAtIndex(unsigned int index);

    void exchangeObject(CCObject* object1, CCObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    void replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject = true);
    void reverseObjects();
    void reduceMemoryFootprint() { m_items.shrink_to_fit(); }

    CCObject* copyWithZone(CCZone* pZone) override;  // deep copy when the elements can copy

    // Direct access for iteration and the game's sorts.
    std::vector<CCObject*>& items() { return m_items; }
    const std::vector<CCObject*>& items() const { return m_items; }

private:
    std::vector<CCObject*> m_items;
};

// Iterates an array in order; the array may be null. Each step re-reads the count,
// so removing the current element ends the walk early rather than reading freed memory.
#define CCARRAY_FOREACH(__array__, __object__)                                                        \
    for (unsigned int __idx_##__object__ = 0;                                                        \
         (__array__) && __idx_##__object__ < (__array__)->count() &&                                 \
         (((__object__) = (__array__)->objectAtIndex(__idx_##__object__)) != nullptr || true);       \
         ++__idx_##__object__)

// From the last element to the first; a null array gives no steps.
#define CCARRAY_FOREACH_REVERSE(__array__, __object__)                                                \
    for (unsigned int __ridx_##__object__ = (__array__) ? (__array__)->count() : 0;                  \
         __ridx_##__object__ > 0 && __ridx_##__object__ <= (__array__)->count() &&                   \
         (((__object__) = (__array__)->objectAtIndex(__ridx_##__object__ - 1)) != nullptr || true);  \
         --__ridx_##__object__)

NS_CC_END
