/*
 * Drives the playhead of an armature's current movement and hands its position to the bones'
 * tweens. play picks the movement and resets the clock state. Each update then turns dt into
 * frames, spends them first on the blend and then on the movement, poses the tweens and finally
 * sends the events met. Events wait in m_events until position, flags and pose are settled, so a
 * callback may start another movement.
 */
#include "CocoStudio/Armature/animation/CCArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/CCCommon.h"

NS_CC_EXT_BEGIN

namespace {
// The clock's float steps may fall a hair short of a whole frame; that still counts as reached.
constexpr float kFrameEpsilon = 1e-4f;
}  // namespace

CCArmatureAnimation* CCArmatureAnimation::create(CCArmature* armature) {
    auto* a = new CCArmatureAnimation();
    a->m_pArmature = armature;
    a->autorelease();
    return a;
}

CCArmatureAnimation::CCArmatureAnimation() : m_pTweenList(new CCArray()) {}

CCArmatureAnimation::~CCArmatureAnimation() {
    m_pTweenList->release();
    CC_SAFE_RELEASE(m_pAnimationData);
    CC_SAFE_RELEASE(m_pMovementData);
}

// The new data is retained before the old is released, so setting the same object again cannot
// destroy it in between. A movement already playing goes on, since m_pMovementData holds its own
// reference.
void CCArmatureAnimation::setAnimationData(CCAnimationData* data) {
    CC_SAFE_RETAIN(data);
    CC_SAFE_RELEASE(m_pAnimationData);
    m_pAnimationData = data;
}

// A tween listed twice would be posed twice and report its events twice per step. One added during
// a movement gets its keyframes at the next play.
void CCArmatureAnimation::addTween(CCTween* tween) {
    if (tween && !m_pTweenList->containsObject(tween)) m_pTweenList->addObject(tween);
}

void CCArmatureAnimation::removeTween(CCTween* tween) {
    m_pTweenList->removeObject(tween);
}

int CCArmatureAnimation::getMovementCount() const {
    return m_pAnimationData ? m_pAnimationData->getMovementCount() : 0;
}

void CCArmatureAnimation::setSpeedScale(float speedScale) {
    m_fSpeedScale = std::max(0.0f, speedScale);
}

// update divides by this value, so zero and negative intervals are ignored and the last one stays.
void CCArmatureAnimation::setAnimationInternal(float interval) {
    if (interval > 0) m_fAnimationInternal = interval;
}

void CCArmatureAnimation::play(const char* movementName, int durationTo, int durationTween, int loop,
                               int tweenEasing) {
    CCMovementData* movement =
        (m_pAnimationData && movementName) ? m_pAnimationData->getMovement(movementName) : nullptr;
    if (!movement) {
        CCLogLevel(LogLevel::Warning, "armature %s: no movement \"%s\"",
                   m_pAnimationData ? m_pAnimationData->name.c_str() : "(none)",
                   movementName ? movementName : "");
        return;
    }
    movement->retain();
    CC_SAFE_RELEASE(m_pMovementData);
    m_pMovementData = movement;
    m_strMovementID = movement->name;

    m_iDurationTo = durationTo < 0 ? movement->durationTo : durationTo;
    // A movement of 30 frames with a durationTween of 60 gets a rate of 0.5; with 0 the rate is 1.
    int tweenFrames = durationTween < 0 ? movement->durationTween : durationTween;
    // Played over tweenFrames frames instead of its own length: the playhead runs faster or slower.
    m_fRate =
        (tweenFrames > 0 && movement->duration > 0) ? float(movement->duration) / float(tweenFrames) : 1.0f;
    m_bLoop = loop < 0 ? movement->loop : loop != 0;
    m_eTweenEasing = tweenEasing == TWEEN_EASING_MAX ? movement->tweenEasing : CCTweenType(tweenEasing);

    m_fPosition = 0;
    m_fBlendFrame = 0;
    m_bBlending = m_iDurationTo > 0;
    // START waits for the update that ends the blend, or for the first one when there is no blend.
    m_bStartPending = true;
    m_bIsPlaying = true;
    m_bIsComplete = false;
    m_bIsPause = false;

    CCObject* obj = nullptr;
    CCARRAY_FOREACH(m_pTweenList, obj) {
        auto* tween = static_cast<CCTween*>(obj);
        tween->play(movement->getMovementBoneData(tween->getBoneName().c_str()));
    }
}

void CCArmatureAnimation::playByIndex(int index, int durationTo, int durationTween, int loop,
                                      int tweenEasing) {
    if (!m_pAnimationData || index < 0 || index >= m_pAnimationData->getMovementCount()) {
        CCLogLevel(LogLevel::Warning, "armature %s: no movement at index %d",
                   m_pAnimationData ? m_pAnimationData->name.c_str() : "(none)", index);
        return;
    }
    play(m_pAnimationData->movementNames[size_t(index)].c_str(), durationTo, durationTween, loop,
         tweenEasing);
}

// Ends the movement without a COMPLETE event and leaves the bones in their last pose. resume alone
// does not restart it, as update also asks for m_bIsPlaying.
void CCArmatureAnimation::stop() {
    m_bIsPlaying = false;
    m_bIsComplete = true;
    m_bBlending = false;
    m_bStartPending = false;
}

void CCArmatureAnimation::setMovementEventCallFunc(CCObject* target, SEL_MovementEventCallFunc callFunc) {
    m_pMovementTarget = target;
    m_pMovementCallFunc = callFunc;
}

void CCArmatureAnimation::setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc) {
    m_pFrameTarget = target;
    m_pFrameCallFunc = callFunc;
}

void CCArmatureAnimation::queueMovementEvent(MovementEventType type) {
    m_events.push_back({true, type, m_strMovementID, {}});
}

void CCArmatureAnimation::queueFrameEvents(float from, float to) {
    std::vector<CCFrameEvent> found;
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(m_pTweenList, obj) {
        static_cast<CCTween*>(obj)->collectFrameEvents(from, to + kFrameEpsilon, int(m_fPosition), found);
    }
    for (CCFrameEvent& e : found) m_events.push_back({false, START, std::string(), std::move(e)});
}

void CCArmatureAnimation::applyPose() {
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(m_pTweenList, obj) {
        static_cast<CCTween*>(obj)->updateAt(m_fPosition);
    }
}

void CCArmatureAnimation::update(float dt) {
    if (!m_bIsPlaying || m_bIsPause || !m_pMovementData || dt <= 0) return;
    float frames = m_fSpeedScale * m_pMovementData->scale * dt / m_fAnimationInternal;

    if (m_bBlending) {
        m_fBlendFrame += frames;
        if (m_fBlendFrame + kFrameEpsilon < float(m_iDurationTo)) {
            float t = ccTweenTo(m_fBlendFrame / float(m_iDurationTo), m_eTweenEasing);
            CCObject* obj = nullptr;
            CCARRAY_FOREACH(m_pTweenList, obj) {
                static_cast<CCTween*>(obj)->updateBlend(t);
            }
            return;
        }
        m_bBlending = false;
        // Frames beyond the blend go into the movement: with durationTo 5 and steps of 2 the blend
        // reaches 6, so 1 frame is left. The max covers a blend that kFrameEpsilon ended a hair
        // early, where the difference is negative.
        frames = std::max(0.0f, m_fBlendFrame - float(m_iDurationTo));
    }

    float previous = m_fPosition;
    if (m_bStartPending) {
        m_bStartPending = false;
        previous = -1;  // a keyframe at 0 is met as the movement starts
        m_fPosition = 0;
        queueMovementEvent(START);
    }
    m_fPosition += frames * m_fRate;

    int duration = m_pMovementData->duration;
    // For 10 frames a loop wraps at 10, so that frame 9 lasts its full time, while a single run
    // ends on 9.
    float end = float(m_bLoop ? duration : duration - 1);
    if (end <= 0) {
        // A single frame: it is shown, and a movement that does not loop is complete at once.
        m_fPosition = 0;
        queueFrameEvents(previous, 0);
        if (!m_bLoop) {
            m_bIsPlaying = false;
            m_bIsComplete = true;
            queueMovementEvent(COMPLETE);
        }
    } else if (!m_bLoop) {
        // Snapped to end exactly, so the test below holds and the final pose is the last frame's.
        if (m_fPosition + kFrameEpsilon >= end) m_fPosition = end;
        queueFrameEvents(previous, m_fPosition);
        if (m_fPosition >= end) {
            m_bIsPlaying = false;
            m_bIsComplete = true;
            queueMovementEvent(COMPLETE);
        }
    } else if (m_fPosition + kFrameEpsilon >= end) {
        queueFrameEvents(previous, end - 1);
        // With end 10, 11.5 becomes 1.5. At 9.99995 the epsilon lifts the sum over 10 and fmod
        // leaves 0.00005; taking the epsilon off again goes below 0, which the max stops.
        m_fPosition = std::max(0.0f, std::fmod(m_fPosition + kFrameEpsilon, end) - kFrameEpsilon);
        queueMovementEvent(LOOP_COMPLETE);
        // From -1, so that a keyframe at 0 is met again on the new turn.
        queueFrameEvents(-1, m_fPosition);
    } else {
        queueFrameEvents(previous, m_fPosition);
    }
    // Posed before the events go out: a callback's play saves the pose held as its blend start and
    // resets m_fPosition, so posing afterwards would jump straight to the new first frame.
    applyPose();
    dispatchEvents();
}

void CCArmatureAnimation::dispatchEvents() {
    if (m_events.empty()) return;
    std::vector<PendingEvent> events;
    // The batch is taken out first, so events queued by an update run from a callback go into an
    // empty m_events instead of growing the vector being walked.
    events.swap(m_events);
    // A callback may remove the armature that owns this animation.
    retain();
    for (const PendingEvent& e : events) {
        if (e.isMovement) {
            if (m_pMovementTarget && m_pMovementCallFunc)
                (m_pMovementTarget->*m_pMovementCallFunc)(m_pArmature, e.type, e.movementID.c_str());
        } else if (m_pFrameTarget && m_pFrameCallFunc) {
            (m_pFrameTarget->*m_pFrameCallFunc)(e.frame.bone, e.frame.event.c_str(), e.frame.originFrameIndex,
                                                e.frame.currentFrameIndex);
        }
    }
    // May destroy this object, so nothing after it, here or in update, touches a member.
    release();
}

NS_CC_EXT_END
