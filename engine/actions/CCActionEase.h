/*
 * Declares the easing actions: a base that wraps one interval action, two middle classes that add
 * a rate or a period, and concrete classes stamped out by macros. The concrete classes supply
 * their curves by overriding ease(), while starting, stopping and updating are declared once, in
 * the base. The classes redeclare copyWithZone() and reverse(), whose results depend on the
 * concrete type. The macros are undefined again near the end, so a new easing has to be declared
 * before the #undef lines.
 */
#pragma once
// Easing: wrappers that run an interval action on a curved time line.
#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Runs the inner action with update(f(t)) for the subclass's curve f.
class CCActionEase : public CCActionInterval {
public:
    ~CCActionEase() override;
    static CCActionEase* create(CCActionInterval* pAction);
    bool initWithAction(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCActionInterval* reverse() override;
    virtual CCActionInterval* getInnerAction() { return m_pInner; }

protected:
    // The curve: 0 maps to 0 and 1 to 1.
    virtual float ease(float t) { return t; }
    // Null until an action is set, so getInnerAction() returns null on a newly constructed object.
    CCActionInterval* m_pInner = nullptr;
};

// An easing with a rate (the power of the curve).
class CCEaseRateAction : public CCActionEase {
public:
    static CCEaseRateAction* create(CCActionInterval* pAction, float fRate);
    // This overload would hide the one-argument initWithAction() of the base; the using line below
    // brings it back. That one takes no rate, so a new object set up through it starts with the
    // default in m_fRate.
    bool initWithAction(CCActionInterval* pAction, float fRate);
    using CCActionEase::initWithAction;
    void setRate(float rate) { m_fRate = rate; }
    float getRate() { return m_fRate; }
    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;

protected:
    float m_fRate = 1;
};

// An easing with a period (elastic curves).
class CCEaseElastic : public CCActionEase {
public:
    // The default of 0.3 is written in four places that have to change together: here,
    // initWithAction(), m_fPeriod and the create() in CC_DECLARE_ELASTIC_EASE.
    static CCEaseElastic* create(CCActionInterval* pAction, float fPeriod = 0.3f);
    bool initWithAction(CCActionInterval* pAction, float fPeriod = 0.3f);
    float getPeriod() { return m_fPeriod; }
    void setPeriod(float fPeriod) { m_fPeriod = fPeriod; }
    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;

protected:
    float m_fPeriod = 0.3f;
};

// Declares an easing class with its curve; the reverse is the named counterpart.
#define CC_DECLARE_EASE(Name, Base)                     \
    class Name : public Base {                          \
    public:                                             \
        static Name* create(CCActionInterval* pAction); \
        CCObject* copyWithZone(CCZone* pZone) override; \
        CCActionInterval* reverse() override;           \
                                                        \
    protected:                                          \
        float ease(float t) override;                   \
    };

// The rate has no default here, unlike the period in the elastic macro, so callers must choose
// one.
#define CC_DECLARE_RATE_EASE(Name)                                   \
    class Name : public CCEaseRateAction {                           \
    public:                                                          \
        static Name* create(CCActionInterval* pAction, float fRate); \
        CCObject* copyWithZone(CCZone* pZone) override;              \
        CCActionInterval* reverse() override;                        \
                                                                     \
    protected:                                                       \
        float ease(float t) override;                                \
    };

#define CC_DECLARE_ELASTIC_EASE(Name)                                         \
    class Name : public CCEaseElastic {                                       \
    public:                                                                   \
        static Name* create(CCActionInterval* pAction, float fPeriod = 0.3f); \
        CCObject* copyWithZone(CCZone* pZone) override;                       \
        CCActionInterval* reverse() override;                                 \
                                                                              \
    protected:                                                                \
        float ease(float t) override;                                         \
    };

// Each macro ends in its own semicolon, so these lines carry none. A use declares create(),
// copyWithZone(), reverse() and ease() without bodies, and a source file has to define all four
// for the class.
CC_DECLARE_RATE_EASE(CCEaseIn)
CC_DECLARE_RATE_EASE(CCEaseOut)
CC_DECLARE_RATE_EASE(CCEaseInOut)
CC_DECLARE_EASE(CCEaseExponentialIn, CCActionEase)
CC_DECLARE_EASE(CCEaseExponentialOut, CCActionEase)
CC_DECLARE_EASE(CCEaseExponentialInOut, CCActionEase)
CC_DECLARE_EASE(CCEaseSineIn, CCActionEase)
CC_DECLARE_EASE(CCEaseSineOut, CCActionEase)
CC_DECLARE_EASE(CCEaseSineInOut, CCActionEase)
CC_DECLARE_ELASTIC_EASE(CCEaseElasticIn)
CC_DECLARE_ELASTIC_EASE(CCEaseElasticOut)
CC_DECLARE_ELASTIC_EASE(CCEaseElasticInOut)
CC_DECLARE_EASE(CCEaseBounceIn, CCActionEase)
CC_DECLARE_EASE(CCEaseBounceOut, CCActionEase)
CC_DECLARE_EASE(CCEaseBounceInOut, CCActionEase)
CC_DECLARE_EASE(CCEaseBackIn, CCActionEase)
CC_DECLARE_EASE(CCEaseBackOut, CCActionEase)
CC_DECLARE_EASE(CCEaseBackInOut, CCActionEase)

#undef CC_DECLARE_EASE
#undef CC_DECLARE_RATE_EASE
#undef CC_DECLARE_ELASTIC_EASE

// The bounce curve the bounce easings are made of.
float ccBounceTime(float t);

NS_CC_END
