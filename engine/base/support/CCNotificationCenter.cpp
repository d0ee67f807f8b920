/*
 * Delivers named notifications to registered observers, synchronously and in the order they were
 * added. The centre owns one reference to each observer record; a post takes another on every
 * match before calling any, so callbacks may add or remove observers or purge the centre. The
 * m_removed flag stops calls to records that were dropped in the meantime.
 */
#include "support/CCNotificationCenter.h"

NS_CC_BEGIN

namespace {
CCNotificationCenter* s_sharedNotifCenter = nullptr;
}

// Neither target nor object is retained here, so a target has to be removed before it is
// destroyed.
CCNotificationObserver::CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                               CCObject* obj)
    : m_target(target), m_selector(selector), m_name(name ? name : ""), m_object(obj) {}

// When the post carries no object, the callback gets the one given at registration.
void CCNotificationObserver::performSelector(CCObject* obj) {
    if (m_removed || !m_target || !m_selector) return;
    (m_target->*m_selector)(obj ? obj : m_object);
}

CCNotificationCenter::~CCNotificationCenter() {
    for (auto* o : m_observers) {
        // A post still running may hold this record, so it is marked before the centre lets go of
        // it.
        o->m_removed = true;
        o->release();
    }
    m_observers.clear();
}

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter() {
    if (!s_sharedNotifCenter) s_sharedNotifCenter = new CCNotificationCenter();
    return s_sharedNotifCenter;
}

void CCNotificationCenter::purgeNotificationCenter() {
    CCNotificationCenter* c = s_sharedNotifCenter;
    // Cleared before the release, so code run by the destruction that asks for the centre gets a
    // new one.
    s_sharedNotifCenter = nullptr;
    if (c) c->release();
}

// A second registration with the same target, name and object is ignored even if its selector
// differs; the first selector stays.
void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj) {
    std::string n = name ? name : "";
    for (auto* o : m_observers)
        if (o->m_target == target && o->m_name == n && o->m_object == obj) return;
    m_observers.push_back(new CCNotificationObserver(target, selector, name, obj));
}

// Removes the first match only and does not compare the object, so a target registered for several
// objects needs one call for each.
void CCNotificationCenter::removeObserver(CCObject* target, const char* name) {
    std::string n = name ? name : "";
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
        if ((*it)->m_target == target && (*it)->m_name == n) {
            (*it)->m_removed = true;
            (*it)->release();
            m_observers.erase(it);
            return;
        }
    }
}

int CCNotificationCenter::removeAllObservers(CCObject* target) {
    int removed = 0;
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        if ((*it)->m_target == target) {
            (*it)->m_removed = true;
            (*it)->release();
            // erase invalidates the iterator and returns the next one, so the loop advances only
            // in the other branch.
            it = m_observers.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void CCNotificationCenter::postNotification(const char* name) { postNotification(name, nullptr); }

void CCNotificationCenter::postNotification(const char* name, CCObject* object) {
    std::string n = name ? name : "";
    // The snapshot keeps each observer record alive while its call runs, even if the
    // centre itself is purged meanwhile; records removed since are skipped.
    std::vector<CCNotificationObserver*> snapshot;
    for (auto* o : m_observers) {
        // A null object on either side matches everything; otherwise both must be the same
        // pointer. Observers added during the calls wait for the next post.
        if (o->m_name == n && (!o->m_object || !object || o->m_object == object)) {
            o->retain();
            snapshot.push_back(o);
        }
    }
    for (auto* o : snapshot) o->performSelector(object);
    for (auto* o : snapshot) o->release();
}

NS_CC_END
