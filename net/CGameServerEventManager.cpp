/*
 * Keeps server events in queues by name and hands them to a handler on request; separately it
 * keeps a list of listeners, one per target. addEvent wraps a name and its data in an event and
 * appends it to that name's queue. dispatchEvents walks the queue in order of arrival for the
 * target and handler it is given, without consulting the listener list. Both containers belong to
 * one lazily created instance and are released with it.
 */
#include "net/CGameServerEventManager.h"

USING_NS_CC;

CGameServerEvent* CGameServerEvent::create(const char* name, CCObject* data) {
    CGameServerEvent* event = new CGameServerEvent();
    event->m_info = new CCDictionary();
    event->m_info->setObject(CCString::create(name ? name : ""), "name");
    if (data) event->m_info->setObject(data, "data");
    event->autorelease();
    return event;
}

CGameServerEvent::~CGameServerEvent() {
    CC_SAFE_RELEASE(m_info);
}

std::string CGameServerEvent::getName() const {
    CCString* name = m_info ? dynamic_cast<CCString*>(m_info->objectForKey("name")) : nullptr;
    return name ? name->getCString() : "";
}

CCObject* CGameServerEvent::getData() const {
    return m_info ? m_info->objectForKey("data") : nullptr;
}

CGameServerEventListener* CGameServerEventListener::create(CCObject* target, SEL_ServerEventHandler handler) {
    CGameServerEventListener* listener = new CGameServerEventListener();
    listener->m_target = target;
    // The listener holds a reference, so a registered target stays alive until removeListener or
    // the manager's end. A target that unregistered only in its own destructor would never get
    // there.
    CC_SAFE_RETAIN(target);
    listener->m_handler = handler;
    listener->autorelease();
    return listener;
}

CGameServerEventListener::~CGameServerEventListener() {
    CC_SAFE_RELEASE(m_target);
}

namespace {
CGameServerEventManager* s_instance = nullptr;
}

CGameServerEventManager* CGameServerEventManager::getInstance() {
    if (!s_instance) s_instance = new CGameServerEventManager();
    return s_instance;
}

void CGameServerEventManager::purgeInstance() {
    // Pointers from an earlier getInstance dangle after this; the next call builds an empty
    // manager.
    delete s_instance;
    s_instance = nullptr;
}

CGameServerEventManager::CGameServerEventManager()
    : m_pending(new CCDictionary()), m_listeners(new CCArray()) {}

CGameServerEventManager::~CGameServerEventManager() {
    m_listeners->removeAllObjects();
    m_pending->removeAllObjects();
    m_listeners->release();
    m_pending->release();
}

void CGameServerEventManager::addListener(CCObject* target, SEL_ServerEventHandler handler) {
    // The first registration wins: a second add for the same target is ignored, even with another
    // handler.
    if (!target || hasListener(target)) return;
    m_listeners->addObject(CGameServerEventListener::create(target, handler));
}

void CGameServerEventManager::removeListener(CCObject* target) {
    CCObject* item = nullptr;
    CCARRAY_FOREACH(m_listeners, item) {
        if (static_cast<CGameServerEventListener*>(item)->getTarget() == target) {
            // The return must follow at once, because the removal shifts the array this loop is
            // walking. addListener admits a target once, so there is no second match to look for.
            m_listeners->removeObject(item);
            return;
        }
    }
}

bool CGameServerEventManager::hasListener(CCObject* target) const {
    CCObject* item = nullptr;
    CCARRAY_FOREACH(m_listeners, item) {
        if (static_cast<CGameServerEventListener*>(item)->getTarget() == target) return true;
    }
    return false;
}

void CGameServerEventManager::addEvent(const char* name, CCObject* data) {
    if (!name) return;
    CCArray* events = dynamic_cast<CCArray*>(m_pending->objectForKey(name));
    if (!events) {
        events = CCArray::create();
        m_pending->setObject(events, name);
    }
    events->addObject(CGameServerEvent::create(name, data));
}

void CGameServerEventManager::dispatchEvents(const char* name, CCObject* target,
                                             SEL_ServerEventHandler handler) {
    if (!target || !handler) return;
    CCArray* events = name ? dynamic_cast<CCArray*>(m_pending->objectForKey(name)) : nullptr;
    if (events && events->count()) {
        // A handler may add or clear events; walk a copy.
        CCArray* snapshot = CCArray::createWithArray(events);
        CCObject* item = nullptr;
        CCARRAY_FOREACH(snapshot, item) {
            CGameServerEvent* event = static_cast<CGameServerEvent*>(item);
            // With three events queued and false answered for the second, the first two are marked
            // handled, the third is not, and the closing null call still comes. Nothing is taken
            // out of the queue here.
            bool more = (target->*handler)(event);
            event->setHandled(true);
            if (!more) break;
        }
    }
    (target->*handler)(nullptr);
}
