/*
 * Wraps an interval action and bends its sense of time: update passes the time through a curve,
 * ease, and drives the inner action with the result. The wrapper holds a reference to the inner
 * action, takes over its duration, and forwards start and stop to it. Small templates handle
 * creation, copying and reversal, and macros stamp out one class per curve from them. Some curves
 * leave the range 0 to 1 on the way, so inner actions can receive times outside it.
 */
#include "actions/CCActionEase.h"

#include <cmath>

NS_CC_BEGIN

namespace {
constexpr float kPi = 3.14159265358979323846f;
// With this value backIn dips to about -0.1 near t = 0.42 before it rises to 1.
constexpr float kBackOvershoot = 1.70158f;

// Shared body of the create methods. Extra arguments such as a rate or period go on to
// initWithAction; if that fails, as for a null inner action, the new object is deleted and null
// returned.
template <class T, class... Args>
T* makeEase(CCActionInterval* inner, Args... args) {
    T* p = new T();
    if (p->initWithAction(inner, args...)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// The inner action's reverse wrapped in another easing; null when the inner has none.
template <class T, class... Args>
CCActionInterval* reversed(CCActionInterval* inner, Args... args) {
    CCActionInterval* r = inner->reverse();
    return r ? makeEase<T>(r, args...) : nullptr;
}

// Copies the inner action as well, so that original and copy can run on different targets.
// initWithAction retains the inner copy, and the release gives up the reference from copy().
template <class T, class... Args>
T* copyEase(CCZone* pZone, CCActionInterval* inner, Args... args) {
    T* pCopy = ccCopyTarget<T>(pZone);
    auto* innerCopy = static_cast<CCActionInterval*>(inner->copy());
    pCopy->initWithAction(innerCopy, args...);
    innerCopy->release();
    return pCopy;
}

float elasticIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    // A quarter period of shift puts the sine at -1 when the shifted t reaches 0, so the curve
    // arrives at exactly 1 at the end. In elasticOut the same shift makes it begin at 0.
    float s = period / 4;
    t -= 1;
    return -powf(2, 10 * t) * sinf((t - s) * kPi * 2 / period);
}

// The mirror image of elasticIn, equal to 1 - elasticIn(1 - t): the swings come at the start and
// die away.
float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    return powf(2, -10 * t) * sinf((t - s) * kPi * 2 / period) + 1;
}

float backIn(float t, float o) {
    // Negative while t is below o / (o + 1), about 0.63 for o = 1.70158, which pulls the inner
    // action back before its start. At t = 0.5 the result is about -0.088.
    return t * t * ((o + 1) * t - o);
}
}  // namespace

// Four parabolas of equal steepness joined where they reach 1. The first climbs from 0 to 1 at t =
// 1 / 2.75; the others dip to 0.75, 0.9375 and 0.984375 at their middles, so each bounce is a
// quarter as deep as the one before.
float ccBounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// --- CCActionEase ---

CCActionEase::~CCActionEase() {
    CC_SAFE_RELEASE(m_pInner);
}

CCActionEase* CCActionEase::create(CCActionInterval* pAction) {
    return makeEase<CCActionEase>(pAction);
}

bool CCActionEase::initWithAction(CCActionInterval* pAction) {
    if (!pAction) return false;
    initWithDuration(pAction->getDuration());
    // Retained before the old one is released, so wrapping the action already held is fine.
    pAction->retain();
    CC_SAFE_RELEASE(m_pInner);
    m_pInner = pAction;
    return true;
}

CCObject* CCActionEase::copyWithZone(CCZone* pZone) {
    return copyEase<CCActionEase>(pZone, m_pInner);
}

void CCActionEase::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // The inner action must be started with the same target, since its update is driven from here
    // and not by a running action of its own.
    m_pInner->startWithTarget(m_pTarget);
}

void CCActionEase::stop() {
    // The inner action stops too, so that cleanup such as restoring a sprite's frame or visibility
    // still happens.
    m_pInner->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float time) {
    // The ends stay exact whatever the curve's rounding.
    m_pInner->update(time <= 0 ? 0 : time >= 1 ? 1 : ease(time));
}

CCActionInterval* CCActionEase::reverse() {
    return reversed<CCActionEase>(m_pInner);
}

// --- Rate and period bases ---

CCEaseRateAction* CCEaseRateAction::create(CCActionInterval* pAction, float fRate) {
    return makeEase<CCEaseRateAction>(pAction, fRate);
}

bool CCEaseRateAction::initWithAction(CCActionInterval* pAction, float fRate) {
    // The base call comes first, as it refuses a null action. The rate must not be zero, because
    // reverse divides by it.
    if (!CCActionEase::initWithAction(pAction)) return false;
    m_fRate = fRate;
    return true;
}

CCObject* CCEaseRateAction::copyWithZone(CCZone* pZone) {
    return copyEase<CCEaseRateAction>(pZone, m_pInner, m_fRate);
}

CCActionInterval* CCEaseRateAction::reverse() {
    // The inverse rate swaps a slow start for a fast one: rate 2 becomes 0.5.
    return reversed<CCEaseRateAction>(m_pInner, 1 / m_fRate);
}

CCEaseElastic* CCEaseElastic::create(CCActionInterval* pAction, float fPeriod) {
    return makeEase<CCEaseElastic>(pAction, fPeriod);
}

bool CCEaseElastic::initWithAction(CCActionInterval* pAction, float fPeriod) {
    if (!CCActionEase::initWithAction(pAction)) return false;
    m_fPeriod = fPeriod;
    return true;
}

CCObject* CCEaseElastic::copyWithZone(CCZone* pZone) {
    return copyEase<CCEaseElastic>(pZone, m_pInner, m_fPeriod);
}

CCActionInterval* CCEaseElastic::reverse() {
    // This base has no curve to reverse and returns null; the elastic curves below override it.
    // Callers that chain reverses must expect null.
    return nullptr;
}

// --- The curves ---

#define CC_DEFINE_EASE(Name, Reverse, curve)        \
    Name* Name::create(CCActionInterval* pAction) { \
        return makeEase<Name>(pAction);             \
    }                                               \
    CCObject* Name::copyWithZone(CCZone* pZone) {   \
        return copyEase<Name>(pZone, m_pInner);     \
    }                                               \
    CCActionInterval* Name::reverse() {             \
        return reversed<Reverse>(m_pInner);         \
    }                                               \
    float Name::ease(float t) {                     \
        return curve;                               \
    }

// The curve is pasted into the member function ease, so it can use t and m_fRate. reverseRate is
// evaluated in reverse, on the action being reversed.
#define CC_DEFINE_RATE_EASE(Name, reverseRate, curve)            \
    Name* Name::create(CCActionInterval* pAction, float fRate) { \
        return makeEase<Name>(pAction, fRate);                   \
    }                                                            \
    CCObject* Name::copyWithZone(CCZone* pZone) {                \
        return copyEase<Name>(pZone, m_pInner, m_fRate);         \
    }                                                            \
    CCActionInterval* Name::reverse() {                          \
        return reversed<Name>(m_pInner, reverseRate);            \
    }                                                            \
    float Name::ease(float t) {                                  \
        return curve;                                            \
    }

// Reverse names the class with the opposite curve, and the period is carried over unchanged.
#define CC_DEFINE_ELASTIC_EASE(Name, Reverse, curve)               \
    Name* Name::create(CCActionInterval* pAction, float fPeriod) { \
        return makeEase<Name>(pAction, fPeriod);                   \
    }                                                              \
    CCObject* Name::copyWithZone(CCZone* pZone) {                  \
        return copyEase<Name>(pZone, m_pInner, m_fPeriod);         \
    }                                                              \
    CCActionInterval* Name::reverse() {                            \
        return reversed<Reverse>(m_pInner, m_fPeriod);             \
    }                                                              \
    float Name::ease(float t) {                                    \
        return curve;                                              \
    }

// At rate 2 and t = 0.5, ease-in gives 0.25 and ease-out about 0.71. The InOut curves run the
// in-shape over the first half and the out-shape over the second, meeting at 0.5. They are
// symmetric, which is why CCEaseInOut reverses with the same rate and other InOut classes name
// themselves as their reverse. The exponential curves do not quite reach both 0 and 1;
// CCActionEase::update supplies the exact ends.
CC_DEFINE_RATE_EASE(CCEaseIn, 1 / m_fRate, powf(t, m_fRate))
CC_DEFINE_RATE_EASE(CCEaseOut, 1 / m_fRate, powf(t, 1 / m_fRate))
CC_DEFINE_RATE_EASE(CCEaseInOut, m_fRate,
                    t * 2 < 1 ? 0.5f * powf(t * 2, m_fRate) : 1.0f - 0.5f * powf(2 - t * 2, m_fRate))

CC_DEFINE_EASE(CCEaseExponentialIn, CCEaseExponentialOut, powf(2, 10 * (t - 1)) - 0.001f)
CC_DEFINE_EASE(CCEaseExponentialOut, CCEaseExponentialIn, 1 - powf(2, -10 * t))
CC_DEFINE_EASE(CCEaseExponentialInOut, CCEaseExponentialInOut,
               t * 2 < 1 ? 0.5f * powf(2, 10 * (t * 2 - 1)) : 0.5f * (2 - powf(2, -10 * (t * 2 - 1))))

CC_DEFINE_EASE(CCEaseSineIn, CCEaseSineOut, 1 - cosf(t * kPi / 2))
CC_DEFINE_EASE(CCEaseSineOut, CCEaseSineIn, sinf(t* kPi / 2))
CC_DEFINE_EASE(CCEaseSineInOut, CCEaseSineInOut, -0.5f * (cosf(kPi * t) - 1))

CC_DEFINE_ELASTIC_EASE(CCEaseElasticIn, CCEaseElasticOut, elasticIn(t, m_fPeriod))
CC_DEFINE_ELASTIC_EASE(CCEaseElasticOut, CCEaseElasticIn, elasticOut(t, m_fPeriod))
CC_DEFINE_ELASTIC_EASE(CCEaseElasticInOut, CCEaseElasticInOut,
                       t * 2 < 1 ? 0.5f * elasticIn(t * 2, m_fPeriod)
                                 : 0.5f * elasticOut(t * 2 - 1, m_fPeriod) + 0.5f)

CC_DEFINE_EASE(CCEaseBounceIn, CCEaseBounceOut, 1 - ccBounceTime(1 - t))
CC_DEFINE_EASE(CCEaseBounceOut, CCEaseBounceIn, ccBounceTime(t))
CC_DEFINE_EASE(CCEaseBounceInOut, CCEaseBounceInOut,
               t < 0.5f ? (1 - ccBounceTime(1 - t * 2)) * 0.5f : ccBounceTime(t * 2 - 1) * 0.5f + 0.5f)

CC_DEFINE_EASE(CCEaseBackIn, CCEaseBackOut, backIn(t, kBackOvershoot))
CC_DEFINE_EASE(CCEaseBackOut, CCEaseBackIn, 1 - backIn(1 - t, kBackOvershoot))
CC_DEFINE_EASE(CCEaseBackInOut, CCEaseBackInOut,
               t * 2 < 1 ? 0.5f * backIn(t * 2, kBackOvershoot * 1.525f)
                         : 1 - 0.5f * backIn(2 - t * 2, kBackOvershoot * 1.525f))

NS_CC_END
