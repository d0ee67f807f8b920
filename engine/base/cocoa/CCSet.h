/*
 * Declares a set backed by a vector, which holds one reference to each member until it is removed
 * or the set dies.
 */
#pragma once
#include <vector>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

// A set of retained objects, iterated in order of insertion (touch sets rely on it).
class CCSet : public CCObject {
public:
    CCSet() = default;
    CCSet(const CCSet& other);
    ~CCSet() override;

    static CCSet* create();
    // Hides CCObject::copy, which is not virtual, so the pointer's static type decides which one
    // runs.
    CCSet* copy();
    CCSet* mutableCopy() { return copy(); }
    int count() const { return int(m_items.size()); }
    void addObject(CCObject* pObject);
    void removeObject(CCObject* pObject);
    void removeAllObjects();
    bool containsObject(CCObject* pObject) const;
    CCObject* anyObject() const { return m_items.empty() ? nullptr : m_items.front(); }

    using CCSetIterator = std::vector<CCObject*>::iterator;
    // Adding or removing objects while iterating can invalidate these iterators.
    CCSetIterator begin() { return m_items.begin(); }
    CCSetIterator end() { return m_items.end(); }

private:
    std::vector<CCObject*> m_items;
};

typedef CCSet::CCSetIterator CCSetIterator;

NS_CC_END
