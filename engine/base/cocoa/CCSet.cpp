/*
 * Keeps a vector of retained objects without duplicates: adding takes one reference and removing
 * gives it back. Lookups walk the vector.
 */
#include "cocoa/CCSet.h"

#include <algorithm>

NS_CC_BEGIN

CCSet::CCSet(const CCSet& other) : CCObject() {
    for (CCObject* o : other.m_items) addObject(o);
}

CCSet::~CCSet() { removeAllObjects(); }

CCSet* CCSet::create() {
    auto* p = new CCSet();
    p->autorelease();
    return p;
}

// Not autoreleased: the caller owns the new set's reference.
CCSet* CCSet::copy() { return new CCSet(*this); }

void CCSet::addObject(CCObject* pObject) {
    if (!pObject || containsObject(pObject)) return;
    pObject->retain();
    m_items.push_back(pObject);
}

void CCSet::removeObject(CCObject* pObject) {
    auto it = std::find(m_items.begin(), m_items.end(), pObject);
    if (it == m_items.end()) return;
    m_items.erase(it);
    pObject->release();
}

void CCSet::removeAllObjects() {
    // Emptied before any release, so a destructor that reaches back into this set cannot disturb
    // the loop.
    std::vector<CCObject*> items;
    items.swap(m_items);
    for (CCObject* o : items) o->release();
}

bool CCSet::containsObject(CCObject* pObject) const {
    return std::find(m_items.begin(), m_items.end(), pObject) != m_items.end();
}

NS_CC_END
