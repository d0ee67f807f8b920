#pragma once
#include <vector>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCAutoreleasePool : public CCObject {
public:
    ~CCAutoreleasePool() override;
    void addObject(CCObject* pObject);
    void removeObject(CCObject* pObject);
    void clear();
    size_t count() const { return m_objects.size(); }

private:
    std::vector<CCObject*> m_objects;
    // The storage of the list drained last, kept so that a frame's entries need no allocation.
    std::vector<CCObject*> m_spare;
};

// Stack of autorelease pools; the director drains the current one at the end of every frame.
class CCPoolManager {
public:
    CCPoolManager();
    ~CCPoolManager();

    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();

    void finalize();
    void push();
    void pop();
    void removeObject(CCObject* pObject);
    void addObject(CCObject* pObject);
    CCAutoreleasePool* getCurReleasePool();

private:
    std::vector<CCAutoreleasePool*> m_pools;
    CCAutoreleasePool* m_pCurReleasePool = nullptr;
};

NS_CC_END
