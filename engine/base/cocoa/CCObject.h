#pragma once
#include "platform/CCCommon.h"
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCZone {
public:
    explicit CCZone(class CCObject* pObject = nullptr) : m_pCopyObject(pObject) {}
    class CCObject* m_pCopyObject;
};

class CCObject;
class CCNode;
class CCEvent;

class CCCopying {
public:
    virtual ~CCCopying() = default;
    virtual CCObject* copyWithZone(CCZone* pZone);
};

// The reference-counted base of every engine and game object. A new object holds one
// reference; autorelease() hands that reference to the current pool, drained at the end of a frame.
class CCObject : public CCCopying {
public:
    unsigned int m_uID;
    int m_nLuaID;

protected:
    unsigned int m_uReference;
    unsigned int m_uAutoReleaseCount;

public:
    CCObject() : m_uID(++s_uObjectCount), m_nLuaID(0), m_uReference(1), m_uAutoReleaseCount(0) {}
    virtual ~CCObject() {
        // An object deleted by hand while still in a pool must not be released again by the pool.
        if (m_uAutoReleaseCount > 0) leavePools();
    }

    // Inline, as every object is retained and released many times over its life.
    void release() {
        if (m_uReference == 0) referenceFault();
        if (--m_uReference == 0) delete this;
    }
    void retain() {
        if (m_uReference == 0) referenceFault();
        ++m_uReference;
    }
    CCObject* autorelease();
    CCObject* copy();
    bool isSingleReference() const { return m_uReference == 1; }
    unsigned int retainCount() const { return m_uReference; }
    virtual bool isEqual(const CCObject* pObject) { return this == pObject; }
    virtual void update(float dt) { CC_UNUSED_PARAM(dt); }

    friend class CCAutoreleasePool;

private:
    static void referenceFault();
    void leavePools();

    static inline unsigned int s_uObjectCount = 0;
};

typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_EventHandler)(CCEvent*);
typedef int (CCObject::*SEL_Compare)(CCObject*);

#define schedule_selector(_SELECTOR) (cocos2d::SEL_SCHEDULE)(&_SELECTOR)
#define callfunc_selector(_SELECTOR) (cocos2d::SEL_CallFunc)(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) (cocos2d::SEL_CallFuncN)(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) (cocos2d::SEL_CallFuncND)(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) (cocos2d::SEL_CallFuncO)(&_SELECTOR)
#define menu_selector(_SELECTOR) (cocos2d::SEL_MenuHandler)(&_SELECTOR)
#define event_selector(_SELECTOR) (cocos2d::SEL_EventHandler)(&_SELECTOR)
#define compare_selector(_SELECTOR) (cocos2d::SEL_Compare)(&_SELECTOR)

NS_CC_END
