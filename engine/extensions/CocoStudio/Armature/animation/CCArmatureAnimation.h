#pragma once
#include <string>
#include <vector>

#include "CocoStudio/Armature/animation/CCTween.h"

NS_CC_EXT_BEGIN

class CCArmature;

enum MovementEventType { START, COMPLETE, LOOP_COMPLETE };

typedef void (CCObject::*SEL_MovementEventCallFunc)(CCArmature*, MovementEventType, const char*);
typedef void (CCObject::*SEL_FrameEventCallFunc)(CCBone*, const char*, int, int);
#define movementEvent_selector(_SELECTOR) (cocos2d::extension::SEL_MovementEventCallFunc)(&_SELECTOR)
#define frameEvent_selector(_SELECTOR) (cocos2d::extension::SEL_FrameEventCallFunc)(&_SELECTOR)

// Plays an armature's movements on the scheduler's clock.
//
// Timing: movements are counted in the export's frames, which the animation tool makes 1/60 s
// long; the armature's update turns the scheduler's dt into frames (2 per 1/30 s frame, times
// the speed scale and the movement's own speed). A play first blends from the pose held into
// the movement's first frame over durationTo frames; START is sent when the movement proper
// begins. A movement of n frames runs from frame 0 to its last frame n - 1 and sends COMPLETE
// there; a looping one wraps after frame n - 1 back to 0 (n frames per turn) and sends
// LOOP_COMPLETE at each wrap. Events are sent after the step that met them, in time order.
class CCArmatureAnimation : public CCObject {
public:
    static CCArmatureAnimation* create(CCArmature* armature);
    CCArmatureAnimation();
    ~CCArmatureAnimation() override;

    void setAnimationData(CCAnimationData* data);
    CCAnimationData* getAnimationData() const { return m_pAnimationData; }
    // The bones' tweens, in the armature's bone order.
    void addTween(CCTween* tween);
    void removeTween(CCTween* tween);

    // -1 (and TWEEN_EASING_MAX for the easing) take the movement's own setting; loop is 0 or 1.
    // An unknown name or index changes nothing and logs why.
    void play(const char* movementName, int durationTo = -1, int durationTween = -1, int loop = -1,
              int tweenEasing = TWEEN_EASING_MAX);
    void playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                     int tweenEasing = TWEEN_EASING_MAX);
    void playWithIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                       int tweenEasing = TWEEN_EASING_MAX) {
        playByIndex(index, durationTo, durationTween, loop, tweenEasing);
    }
    void pause() { m_bIsPause = true; }
    void resume() { m_bIsPause = false; }
    void stop();

    void setSpeedScale(float speedScale);
    float getSpeedScale() const { return m_fSpeedScale; }
    void setAnimationScale(float scale) { setSpeedScale(scale); }
    float getAnimationScale() const { return m_fSpeedScale; }
    // Seconds per export frame.
    void setAnimationInternal(float interval);
    float getAnimationInternal() const { return m_fAnimationInternal; }

    int getMovementCount() const;
    std::string getCurrentMovementID() const { return m_strMovementID; }
    CCMovementData* getMovementData() const { return m_pMovementData; }
    bool isComplete() const { return m_bIsComplete; }
    bool isPause() const { return m_bIsPause; }
    bool isPlaying() const { return m_bIsPlaying; }
    bool isBlending() const { return m_bBlending; }
    // The playhead within the movement, in its frames.
    float getCurrentFrame() const { return m_fPosition; }
    int getCurrentFrameIndex() const { return int(m_fPosition); }

    // The target is not retained: it clears its callback before it goes.
    void setMovementEventCallFunc(CCObject* target, SEL_MovementEventCallFunc callFunc);
    void setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc);

    void update(float dt) override;

private:
    void applyPose();
    void dispatchEvents();

    CCArmature* m_pArmature = nullptr;  // the owner, not retained
    CCAnimationData* m_pAnimationData = nullptr;
    CCMovementData* m_pMovementData = nullptr;
    CCArray* m_pTweenList;
    std::string m_strMovementID;

    float m_fSpeedScale = 1;
    float m_fAnimationInternal = 1.0f / 60;
    bool m_bIsPlaying = false;
    bool m_bIsPause = false;
    bool m_bIsComplete = true;
    bool m_bBlending = false;
    bool m_bStartPending = false;
    float m_fBlendFrame = 0;
    int m_iDurationTo = 0;
    float m_fRate = 1;  // movement frames per export frame, before the speed scales
    bool m_bLoop = false;
    CCTweenType m_eTweenEasing = Linear;
    float m_fPosition = 0;

    // Movement and frame events of one step, in the order they happened.
    struct PendingEvent {
        bool isMovement;
        MovementEventType type;
        std::string movementID;
        CCFrameEvent frame;
    };
    void queueMovementEvent(MovementEventType type);
    void queueFrameEvents(float from, float to);
    std::vector<PendingEvent> m_events;
    CCObject* m_pMovementTarget = nullptr;
    SEL_MovementEventCallFunc m_pMovementCallFunc = nullptr;
    CCObject* m_pFrameTarget = nullptr;
    SEL_FrameEventCallFunc m_pFrameCallFunc = nullptr;
};

NS_CC_EXT_END
