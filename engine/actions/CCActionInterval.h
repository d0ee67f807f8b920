#pragma once
#include "actions/CCAction.h"
#include "cocoa/CCArray.h"

NS_CC_BEGIN

// An action that lasts a duration: step accumulates the elapsed time and calls update with the
// progress from 0 to 1. Subclass it and override startWithTarget and update for custom effects;
// a zero duration completes on the first step.
class CCActionInterval : public CCFiniteTimeAction {
public:
    static CCActionInterval* create(float d);
    bool initWithDuration(float d);

    float getElapsed() { return float(m_elapsed); }
    bool isDone() override;
    void step(float dt) override;
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;
    CCObject* copyWithZone(CCZone* pZone) override;

    virtual void setAmplitudeRate(float amp) { CC_UNUSED_PARAM(amp); }
    virtual float getAmplitudeRate() { return 0; }

protected:
    double m_elapsed = 0;
    bool m_bFirstTick = true;
};

// Runs actions one after the other; instants in it fire once, in order.
class CCSequence : public CCActionInterval {
public:
    ~CCSequence() override;
    // A null-terminated list.
    static CCSequence* create(CCFiniteTimeAction* pAction1, ...);
    static CCSequence* create(CCArray* arrayOfActions);
    static CCSequence* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);
    bool initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float t) override;
    CCActionInterval* reverse() override;

protected:
    CCFiniteTimeAction* m_pActions[2] = {nullptr, nullptr};
    float m_split = 0;
    int m_last = -1;
};

// Runs an action a number of times.
class CCRepeat : public CCActionInterval {
public:
    ~CCRepeat() override;
    static CCRepeat* create(CCFiniteTimeAction* pAction, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* pAction, unsigned int times);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float dt) override;
    bool isDone() override;
    CCActionInterval* reverse() override;
    void setInnerAction(CCFiniteTimeAction* pAction);
    CCFiniteTimeAction* getInnerAction() { return m_pInnerAction; }

protected:
    unsigned int m_uTimes = 0;
    unsigned int m_uTotal = 0;
    CCFiniteTimeAction* m_pInnerAction = nullptr;
};

// Runs an interval action again and again; never done.
class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever() override;
    static CCRepeatForever* create(CCActionInterval* pAction);
    bool initWithAction(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void step(float dt) override;
    bool isDone() override;
    CCActionInterval* reverse() override;
    void setInnerAction(CCActionInterval* pAction);
    CCActionInterval* getInnerAction() { return m_pInnerAction; }

protected:
    CCActionInterval* m_pInnerAction = nullptr;
};

// Runs actions at the same time; lasts as long as the longest.
class CCSpawn : public CCActionInterval {
public:
    ~CCSpawn() override;
    static CCSpawn* create(CCFiniteTimeAction* pAction1, ...);  // null-terminated
    static CCSpawn* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);
    static CCSpawn* create(CCArray* arrayOfActions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);
    bool initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    CCFiniteTimeAction* m_pOne = nullptr;
    CCFiniteTimeAction* m_pTwo = nullptr;
};

// Does nothing for a while (in sequences).
class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float d);
    void update(float time) override;
    CCActionInterval* reverse() override;
    CCObject* copyWithZone(CCZone* pZone) override;
};

// Runs an action backwards in time.
class CCReverseTime : public CCActionInterval {
public:
    ~CCReverseTime() override;
    static CCReverseTime* create(CCFiniteTimeAction* pAction);
    bool initWithAction(CCFiniteTimeAction* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    CCFiniteTimeAction* m_pOther = nullptr;
};

NS_CC_END
