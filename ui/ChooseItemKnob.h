#pragma once
// The rotary explore control: a knob with a pointer and a top button over a vertical roulette of
// item labels. Pressing the button asks the owner whether a spin may start; the roulette spins
// until the owner says where to stop, and 2.5 s after that the knob rests and tells the owner.
// The owner decides what a spin means; the knob only animates and reports.
#include "cocos-ext.h"
#include "cocos2d.h"

class CGameNormalButton;
class ScrollingObjectView;

// The owner's answer to a press: true lets the spin start.
typedef bool (cocos2d::CCObject::*SEL_KnobStart)();
#define knobstart_selector(_SELECTOR) (SEL_KnobStart)(&_SELECTOR)

class ChooseItemKnob : public cocos2d::CCNode, public cocos2d::CCTargetedTouchDelegate {
public:
    enum State : unsigned { kIdle = 1, kSpinning = 2, kStopping = 3 };
    enum Event { kPress, kStop, kStopped };
    static constexpr float kStopSeconds = 1.5f;   // the roulette's deceleration
    static constexpr float kRestSeconds = 2.5f;   // from the stop call to rest
    static constexpr float kSpinSpeed = 300;      // points per second
    static constexpr int kTouchPriority = -100;

    // The state after an event. A press moves on only when the owner agrees; every event that
    // does not fit the state leaves it as it is.
    static State nextState(State state, Event event, bool ownerAgrees = true);

    // A null flag builds the energy cost label.
    static ChooseItemKnob* create(void* noCost);
    ~ChooseItemKnob() override;

    // Ignored unless the target and both selectors are given.
    void setCallbacks(cocos2d::CCObject* target, SEL_KnobStart start, cocos2d::SEL_CallFunc finish);
    // Appends one item to the roulette and selects the first.
    void setItems(cocos2d::CCNode* item);
    // Ignored for negative values and without a cost label.
    void setCost(int energy);
    void setEnabled(bool on);
    // Decelerates onto item index while spinning; answers the state.
    unsigned stopAt(int index);
    cocos2d::CCNode* getItemAt(int index);

    // The top button's action.
    void onTopButton(cocos2d::CCObject* sender = nullptr);

    unsigned getState() const { return m_state; }
    ScrollingObjectView* getRoulette() const { return m_roulette; }
    CGameNormalButton* getTopButton() const { return m_topButton; }
    cocos2d::CCSprite* getKnob() const { return m_knob; }
    cocos2d::CCSprite* getPointer() const { return m_pointer; }
    cocos2d::CCLabelTTF* getTip() const { return m_tip; }
    cocos2d::CCLabelTTF* getCostLabel() const { return m_cost; }
    cocos2d::extension::CCArmature* getArmature() const { return m_armature; }
    cocos2d::CCParticleSystemQuad* getSparks() const { return m_sparks; }

    void onEnter() override;
    void onExit() override;
    // Answers false: touches pass on to the top button and below.
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    ChooseItemKnob() = default;
    bool initWithFlag(void* noCost);
    void onStopped();

    State m_state = kIdle;
    ScrollingObjectView* m_roulette = nullptr;
    cocos2d::CCLabelTTF* m_tip = nullptr;
    cocos2d::CCSprite* m_back = nullptr;
    cocos2d::CCSprite* m_outer = nullptr;
    cocos2d::CCSprite* m_knob = nullptr;
    cocos2d::CCSprite* m_pointer = nullptr;
    CGameNormalButton* m_topButton = nullptr;
    cocos2d::extension::CCArmature* m_armature = nullptr;
    cocos2d::CCParticleSystemQuad* m_sparks = nullptr;
    cocos2d::CCLabelTTF* m_cost = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the owner holds the knob
    SEL_KnobStart m_start = nullptr;
    cocos2d::SEL_CallFunc m_finish = nullptr;
};
