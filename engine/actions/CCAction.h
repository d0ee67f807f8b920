#pragma once
#include "CCScheduler.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCNode;

enum {
    kCCActionTagInvalid = -1,
};

// Answers the object a copy fills: the subclass's copy passed in the zone, or a new T.
template <class T>
T* ccCopyTarget(CCZone* pZone) {
    if (pZone && pZone->m_pCopyObject) return static_cast<T*>(pZone->m_pCopyObject);
    return new T();
}

// Something a node does over time, run by the action manager: startWithTarget, then step(dt)
// every frame until isDone, then stop.
class CCAction : public CCObject {
public:
    CCAction() = default;
    ~CCAction() override = default;

    static CCAction* create();
    const char* description();
    CCObject* copyWithZone(CCZone* pZone) override;

    virtual bool isDone();
    virtual void startWithTarget(CCNode* pTarget);
    // Called when the action ends or is removed; the target must not be touched afterwards.
    virtual void stop();
    // Advances by dt seconds. Do not override unless you know what you are doing.
    virtual void step(float dt);
    // time goes from 0 to 1.
    virtual void update(float time) override;

    CCNode* getTarget() { return m_pTarget; }
    void setTarget(CCNode* pTarget) { m_pTarget = pTarget; }
    CCNode* getOriginalTarget() { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* pOriginalTarget) { m_pOriginalTarget = pOriginalTarget; }
    int getTag() { return m_nTag; }
    void setTag(int nTag) { m_nTag = nTag; }

protected:
    CCNode* m_pOriginalTarget = nullptr;
    CCNode* m_pTarget = nullptr;  // not retained: the action manager keeps the target alive
    int m_nTag = kCCActionTagInvalid;
};

// An action with a duration (zero for instants).
class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    // The action backwards in time; null when it has no reverse.
    virtual CCFiniteTimeAction* reverse();
    CCObject* copyWithZone(CCZone* pZone) override;

protected:
    float m_fDuration = 0;
};

class CCActionInterval;

// Runs an interval action at a changeable speed (2 = twice as fast).
class CCSpeed : public CCAction {
public:
    ~CCSpeed() override;
    static CCSpeed* create(CCActionInterval* pAction, float fSpeed);
    bool initWithAction(CCActionInterval* pAction, float fSpeed);

    float getSpeed() { return m_fSpeed; }
    void setSpeed(float fSpeed) { m_fSpeed = fSpeed; }
    virtual CCSpeed* reverse();
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() override;
    void setInnerAction(CCActionInterval* pAction);
    CCActionInterval* getInnerAction() { return m_pInnerAction; }

protected:
    float m_fSpeed = 1;
    CCActionInterval* m_pInnerAction = nullptr;
};

// Keeps a followed node at the centre of the screen by moving the target (a layer) under it,
// optionally inside a world boundary.
class CCFollow : public CCAction {
public:
    ~CCFollow() override;
    static CCFollow* create(CCNode* pFollowedNode, const CCRect& rect = CCRectZero);
    bool initWithTarget(CCNode* pFollowedNode, const CCRect& rect = CCRectZero);

    bool isBoundarySet() { return m_bBoundarySet; }
    void setBoudarySet(bool bValue) { m_bBoundarySet = bValue; }
    CCObject* copyWithZone(CCZone* pZone) override;
    void step(float dt) override;
    bool isDone() override;
    void stop() override;

protected:
    CCNode* m_pobFollowedNode = nullptr;  // retained
    bool m_bBoundarySet = false;
    bool m_bBoundaryFullyCovered = false;
    CCRect m_worldRect;
    CCPoint m_obHalfScreenSize;
    CCPoint m_obFullScreenSize;
    float m_fLeftBoundary = 0, m_fRightBoundary = 0, m_fTopBoundary = 0, m_fBottomBoundary = 0;
};

NS_CC_END
