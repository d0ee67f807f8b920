#pragma once
#include <vector>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCAutoreleasePool : public CCObject {
public:
    ~CCAutoreleasePool() override;
    // Inline, as every autoreleased object passes here; the list grows out of line.
    void addObject(CCObject* pObject) {
        if (m_objects.size() == m_objects.capacity()) return addGrowing(pObject);
        m_objects.push_back(pObject);
        ++pObject->m_uAutoReleaseCount;
    }
    void removeObject(CCObject* pObject);
    void clear();
    size_t count() const { return m_objects.size(); }

private:
    void addGrowing(CCObject* pObject);

    std::vector<CCObject*> m_objects;
    // The storage of the list drained last, kept so that a frame's entries need no allocation.
    std::vector<CCObject*> m_spare;
};

// Stack of autorelease pools; the director drains the current one at the end of every frame.
class CCPoolManager {
public:
    CCPoolManager();
    ~CCPoolManager();

    static CCPoolManager* sharedPoolManager() {
        if (!s_shared) s_shared = new CCPoolManager();
        return s_shared;
    }
    static void purgePoolManager();

    void finalize();
    void push();
    void pop();
    void removeObject(CCObject* pObject);
    void addObject(CCObject* pObject) { getCurReleasePool()->addObject(pObject); }
    CCAutoreleasePool* getCurReleasePool() {
        if (!m_pCurReleasePool) push();
        return m_pCurReleasePool;
    }

private:
    std::vector<CCAutoreleasePool*> m_pools;
    CCAutoreleasePool* m_pCurReleasePool = nullptr;
    static inline CCPoolManager* s_shared = nullptr;
};

NS_CC_END
