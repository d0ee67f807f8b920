#pragma once
// Covers the battle scene while the battle's pictures load: a loading animation and, outside the
// first tutorial battle, a tip (a random one, one the battle chose, or one time in five a top
// hero's description with that hero's card). When loading ends the battle starts at once or
// after a tap.
#include <functional>
#include <string>

#include "cocos2d.h"

struct BattlePreloadTip {
    enum Kind { kFixed, kHero, kRandom };
    Kind kind = kRandom;
    std::string text;
    int heroId = 0;  // for the hero tip
};

class BattlePreloadLayer : public cocos2d::CCLayer {
public:
    static const int kTouchPriority = -2000;
    enum Tag {
        kBackgroundTag = 0,
        kParticleBatchTag = 1,
        kParticleTag = 2,
        kLoadingLineTag = 3,
        kTipTag = 4,
        kSpinnerTag = 5,
        kSpinnerCoverTag = 6,
        kLoadingFrameTag = 7,
        kContinueTag = 8,
        kHeroCardTag = 9,
    };
    // One time in five the tip is a top hero's.
    static constexpr float kHeroTipChance = 0.2f;
    static const int kTopRarity = 5;

    CREATE_FUNC(BattlePreloadLayer);
    bool init() override;
    void onEnter() override;
    // A screen taken away before it was dismissed stops swallowing touches.
    void onExit() override;

    // The tip for the battle's tip_id; random draws come from random (0 to 1).
    static BattlePreloadTip chooseTip(int tipId, const std::function<float()>& random);

    // The preloader's call when every picture has arrived.
    void onPreloadDone();
    void dismiss();
    // The battle scene's start of the battle, called once the screen is dismissed.
    void setStartCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector) {
        m_startTarget = target;
        m_startSelector = selector;
    }
    static void stopLoadingParticle(BattlePreloadLayer* layer);
    static void resetLoadingParticle(BattlePreloadLayer* layer);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    bool isWaiting() const { return m_waiting; }
    bool isFirstBattle() const { return m_firstBattle; }
    const BattlePreloadTip& getTip() const { return m_tip; }

private:
    void buildLoading();
    void buildFirstBattle();
    void addTip();
    void removeTouches();
    static cocos2d::CCParticleSystem* particleOf(BattlePreloadLayer* layer);

    cocos2d::CCSize m_winSize;
    bool m_waiting = false;
    bool m_firstBattle = false;
    bool m_dismissed = false;
    BattlePreloadTip m_tip;
    cocos2d::CCObject* m_startTarget = nullptr;
    cocos2d::SEL_CallFunc m_startSelector = nullptr;
};
