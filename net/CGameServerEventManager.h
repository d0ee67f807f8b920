#pragma once
// Events that the game server announces, kept by name until a screen that can react asks for
// them, and the listeners that want them.
#include <string>

#include "cocos2d.h"

class CGameServerEvent : public cocos2d::CCObject {
public:
    static CGameServerEvent* create(const char* name, cocos2d::CCObject* data);
    ~CGameServerEvent() override;
    std::string getName() const;
    cocos2d::CCObject* getData() const;
    bool isHandled() const { return m_handled; }
    void setHandled(bool handled) { m_handled = handled; }

private:
    bool m_handled = false;
    cocos2d::CCDictionary* m_info = nullptr;
};

// Answers whether the dispatch goes on; a null event ends every dispatch.
typedef bool (cocos2d::CCObject::*SEL_ServerEventHandler)(CGameServerEvent* event);
#define servereventhandler_selector(_SELECTOR) (SEL_ServerEventHandler)(&_SELECTOR)

class CGameServerEventListener : public cocos2d::CCObject {
public:
    static CGameServerEventListener* create(cocos2d::CCObject* target, SEL_ServerEventHandler handler);
    ~CGameServerEventListener() override;
    cocos2d::CCObject* getTarget() const { return m_target; }
    SEL_ServerEventHandler getHandler() const { return m_handler; }

private:
    cocos2d::CCObject* m_target = nullptr;
    SEL_ServerEventHandler m_handler = nullptr;
};

class CGameServerEventManager {
public:
    static CGameServerEventManager* getInstance();
    static void purgeInstance();

    void addListener(cocos2d::CCObject* target, SEL_ServerEventHandler handler);
    void removeListener(cocos2d::CCObject* target);
    bool hasListener(cocos2d::CCObject* target) const;
    void dispatchEvents(const char* name, cocos2d::CCObject* target, SEL_ServerEventHandler handler);
    // Queues an event under its name (the store servers' announcements will fill).
    void addEvent(const char* name, cocos2d::CCObject* data);
    // The hook after every delivered reply: replies carry no events yet.
    void onRequestFinished(cocos2d::CCDictionary*) {}

private:
    CGameServerEventManager();
    ~CGameServerEventManager();
    cocos2d::CCDictionary* m_pending;
    cocos2d::CCArray* m_listeners;
};
