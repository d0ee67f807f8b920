#pragma once
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCNotificationObserver : public CCObject {
public:
    CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    void performSelector(CCObject* obj);
    CCObject* getTarget() const { return m_target; }
    SEL_CallFuncO getSelector() const { return m_selector; }
    const std::string& getName() const { return m_name; }
    CCObject* getObject() const { return m_object; }
    bool isRemoved() const { return m_removed; }

private:
    friend class CCNotificationCenter;
    CCObject* m_target;  // not retained: observers remove themselves before they go
    SEL_CallFuncO m_selector;
    std::string m_name;
    CCObject* m_object;
    bool m_removed = false;
};

// Posts named notifications synchronously to every observer of the name. Observers may be
// added, removed or deleted, and the centre purged, from inside a post: a post walks a snapshot,
// and an observer removed meanwhile is not called.
class CCNotificationCenter : public CCObject {
public:
    ~CCNotificationCenter() override;

    static CCNotificationCenter* sharedNotificationCenter();
    static void purgeNotificationCenter();

    // A second registration of the same target, name and object is ignored.
    void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    void removeObserver(CCObject* target, const char* name);
    int removeAllObservers(CCObject* target);
    void postNotification(const char* name);
    void postNotification(const char* name, CCObject* object);
    unsigned observerCount() const { return unsigned(m_observers.size()); }

private:
    std::vector<CCNotificationObserver*> m_observers;
};

NS_CC_END
