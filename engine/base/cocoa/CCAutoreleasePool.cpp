#include "cocoa/CCAutoreleasePool.h"

#include <algorithm>

NS_CC_BEGIN

CCAutoreleasePool::~CCAutoreleasePool() { clear(); }

void CCAutoreleasePool::addGrowing(CCObject* pObject) {
    m_objects.push_back(pObject);
    ++pObject->m_uAutoReleaseCount;
}

void CCAutoreleasePool::removeObject(CCObject* pObject) {
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (*it == pObject) {
            --pObject->m_uAutoReleaseCount;
            it = m_objects.erase(it);
        } else {
            ++it;
        }
    }
}

void CCAutoreleasePool::clear() {
    // Releasing may delete objects that autorelease others: swap first so that new
    // entries land in a fresh list and are kept for the next drain.
    // The list drained takes the spare storage's place afterwards.
    while (!m_objects.empty()) {
        std::vector<CCObject*> objects = std::move(m_spare);
        m_spare.clear();
        objects.swap(m_objects);
        for (CCObject* obj : objects) {
            --obj->m_uAutoReleaseCount;
            obj->release();
        }
        objects.clear();
        if (objects.capacity() > m_spare.capacity()) m_spare.swap(objects);
    }
}

void CCPoolManager::purgePoolManager() {
    CCPoolManager* p = s_shared;
    s_shared = nullptr;
    delete p;
}

CCPoolManager::CCPoolManager() {}

CCPoolManager::~CCPoolManager() {
    finalize();
    // Objects still referenced elsewhere survive; the pools themselves go.
    for (auto* pool : m_pools) delete pool;
    m_pools.clear();
    m_pCurReleasePool = nullptr;
}

void CCPoolManager::finalize() {
    for (auto* pool : m_pools) pool->clear();
}

void CCPoolManager::push() {
    auto* pool = new CCAutoreleasePool();
    m_pools.push_back(pool);
    m_pCurReleasePool = pool;
}

void CCPoolManager::pop() {
    if (!m_pCurReleasePool) return;
    if (m_pools.size() > 1) {
        CCAutoreleasePool* pool = m_pools.back();
        m_pools.pop_back();
        pool->clear();
        delete pool;
        m_pCurReleasePool = m_pools.back();
    } else {
        m_pCurReleasePool->clear();
    }
}

void CCPoolManager::removeObject(CCObject* pObject) {
    for (auto* pool : m_pools) pool->removeObject(pObject);
}

NS_CC_END
