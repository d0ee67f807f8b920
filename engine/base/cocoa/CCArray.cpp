/*
 * Implements an ordered list of reference-counted objects on a std::vector. Each slot owns one
 * retain, taken on insertion and given back on removal; when a removal is told not to release,
 * that reference passes to the caller. Bad indices and null objects are turned away without an
 * assertion, and a failed index search answers UINT_MAX. Searching and removing compare pointers,
 * while isEqualToArray asks the objects themselves.
 */
#include "cocoa/CCArray.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdlib>

#include "support/CCFileUtils.h"

NS_CC_BEGIN

CCArray::~CCArray() { removeAllObjects(); }

CCArray* CCArray::create() {
    auto* p = new CCArray();
    p->autorelease();
    return p;
}

// The argument list must end with a null pointer, since reading stops at the first one: create(a,
// b, nullptr) holds two objects.
CCArray* CCArray::create(CCObject* pObject, ...) {
    CCArray* p = create();
    if (!pObject) return p;
    p->addObject(pObject);
    va_list ap;
    va_start(ap, pObject);
    while (CCObject* o = va_arg(ap, CCObject*)) p->addObject(o);
    va_end(ap);
    return p;
}

CCArray* CCArray::createWithObject(CCObject* pObject) {
    CCArray* p = create();
    p->addObject(pObject);
    return p;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    CCArray* p = create();
    p->initWithCapacity(capacity);
    return p;
}

CCArray* CCArray::createWithArray(CCArray* otherArray) {
    CCArray* p = create();
    p->initWithArray(otherArray);
    return p;
}

CCArray* CCArray::createWithContentsOfFile(const char* pFileName) {
    return CCFileUtils::sharedFileUtils()->createCCArrayWithContentsOfFile(pFileName ? pFileName : "");
}

bool CCArray::initWithCapacity(unsigned int capacity) {
    m_items.reserve(capacity);
    return true;
}

bool CCArray::initWithArray(CCArray* otherArray) {
    removeAllObjects();
    if (otherArray) addObjectsFromArray(otherArray);
    return true;
}

// Finds the first slot holding this very pointer. A UINT_MAX answer passed on to objectAtIndex
// fails its range check and gives null.
unsigned int CCArray::indexOfObject(CCObject* object) const {
    auto it = std::find(m_items.begin(), m_items.end(), object);
    return it == m_items.end() ? UINT_MAX : unsigned(it - m_items.begin());
}

CCObject* CCArray::objectAtIndex(unsigned int index) const {
    if (index >= m_items.size()) {
        CCLog("CCArray::objectAtIndex: index %u out of range (count %zu)", index, m_items.size());
        return nullptr;
    }
    return m_items[index];
}

CCObject* CCArray::randomObject() const {
    if (m_items.empty()) return nullptr;
    // Visual randomness only: the platform's rand, never a battle's generator.
    double r = double(rand()) / (double(RAND_MAX) + 1.0);
    // r is at least 0 and below 1, so with 5 items 0.5 gives index 2 and 0.99 gives 4; the clamp
    // below covers a product rounded up to the size.
    size_t i = size_t(r * double(m_items.size()));
    if (i >= m_items.size()) i = m_items.size() - 1;
    return m_items[i];
}

bool CCArray::containsObject(CCObject* object) const {
    return std::find(m_items.begin(), m_items.end(), object) != m_items.end();
}

bool CCArray::isEqualToArray(CCArray* pOtherArray) const {
    if (!pOtherArray || pOtherArray->count() != count()) return false;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->isEqual(pOtherArray->m_items[i])) return false;
    return true;
}

void CCArray::addObject(CCObject* object) {
    if (!object) {
        CCLog("CCArray::addObject: null object ignored");
        return;
    }
    object->retain();
    m_items.push_back(object);
}

void CCArray::addObjectsFromArray(CCArray* otherArray) {
    if (!otherArray) return;
    // Copy first: the other array may be this one.
    std::vector<CCObject*> others = otherArray->m_items;
    for (CCObject* o : others) addObject(o);
}

// An index past the end appends: 9 in an array of 3 becomes 3.
void CCArray::insertObject(CCObject* object, unsigned int index) {
    if (!object) return;
    if (index > m_items.size()) index = unsigned(m_items.size());
    object->retain();
    m_items.insert(m_items.begin() + index, object);
}

void CCArray::removeLastObject(bool bReleaseObj) {
    if (m_items.empty()) return;
    CCObject* o = m_items.back();
    // The slot goes before the release, so a destructor that looks at this array no longer finds
    // the object.
    m_items.pop_back();
    if (bReleaseObj) o->release();
}

void CCArray::removeObject(CCObject* object, bool bReleaseObj) {
    auto it = std::find(m_items.begin(), m_items.end(), object);
    if (it == m_items.end()) return;
    m_items.erase(it);
    if (bReleaseObj) object->release();
}

void CCArray::removeObjectAtIndex(unsigned int index, bool bReleaseObj) {
    if (index >= m_items.size()) return;
    CCObject* o = m_items[index];
    m_items.erase(m_items.begin() + index);
    if (bReleaseObj) o->release();
}

// Each entry of otherArray removes one match: taking [A] from [A, B, A] leaves [B, A]. The copy
// lets otherArray be this array.
void CCArray::removeObjectsInArray(CCArray* otherArray) {
    if (!otherArray) return;
    std::vector<CCObject*> others = otherArray->m_items;
    for (CCObject* o : others) removeObject(o);
}

void CCArray::removeAllObjects() {
    // Swapping first leaves the array empty before any release, so a destructor that reaches back
    // into it cannot disturb the loop.
    std::vector<CCObject*> items;
    items.swap(m_items);
    for (CCObject* o : items) o->release();
}

void CCArray::fastRemoveObject(CCObject* object) { removeObject(object); }

void CCArray::fastRemoveObjectAtIndex(unsigned int index) { removeObjectAtIndex(index); }

// With duplicates the first slot of each object is used; if either object is absent nothing moves.
void CCArray::exchangeObject(CCObject* object1, CCObject* object2) {
    unsigned a = indexOfObject(object1), b = indexOfObject(object2);
    if (a == UINT_MAX || b == UINT_MAX) return;
    std::swap(m_items[a], m_items[b]);
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2) {
    if (index1 >= m_items.size() || index2 >= m_items.size()) return;
    std::swap(m_items[index1], m_items[index2]);
}

void CCArray::replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject) {
    if (uIndex >= m_items.size() || !pObject) return;
    // Retaining before the release matters when pObject already sits in this slot: releasing first
    // could destroy it.
    pObject->retain();
    CCObject* old = m_items[uIndex];
    m_items[uIndex] = pObject;
    if (bReleaseObject) old->release();
}

void CCArray::reverseObjects() { std::reverse(m_items.begin(), m_items.end()); }

// Copies one level deep through each object's own copy; an object that answers null is shared
// instead. The result is not autoreleased, so the caller owns it.
CCObject* CCArray::copyWithZone(CCZone*) {
    auto* copy = new CCArray();
    copy->initWithCapacity(count());
    for (CCObject* o : m_items) {
        CCObject* c = o->copy();
        if (c) {
            copy->addObject(c);
            // addObject took its own retain, so the reference from copy is given up here.
            c->release();
        } else {
            copy->addObject(o);
        }
    }
    return copy;
}

NS_CC_END
