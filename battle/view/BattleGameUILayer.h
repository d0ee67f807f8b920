#pragma once
#include "battle/view/BattleHudLayout.h"
#include "cocos2d.h"

class BattleScene;

// Called with a touch point in the field layer's space (the tutorial's guided taps).
typedef void (cocos2d::CCObject::*SEL_FieldTouch)(const cocos2d::CCPoint& point);
#define fieldtouch_selector(_SELECTOR) (SEL_FieldTouch)(&_SELECTOR)

// The battle's heads-up layer: the preparation controls (Fight button, row-view arrows, boss
// panel, replay formation buttons), the time board with the big centre countdown, the fight
// banner, the auto-battle toggle and the tutorial hand. It sees every touch of the battle first,
// hands it to the tutorial, turns a tap on the time board into a pause, and claims the touch
// only while the battle is paused.
class BattleGameUILayer : public cocos2d::CCLayer {
public:
    enum Tags {
        kFightTag = 0,
        kTimeBoardTag = 1,
        kBoardSpriteTag = 2,
        kNumberTag = 100,
        kHand1Tag = 202,
        kHand2Tag = 203,
        kUpperArrowTag = 204,
        kLowerArrowTag = 205,
        kBossPanelTag = 206,
        kBossTopRowTag = 207,
        kBossMiddleRowTag = 208,
        kBossBottomRowTag = 209,
        kBossDetailTag = 210,
        kBossWeaknessTitleTag = 211,
        kBossWeaknessTag = 212,
        kAutoOffTag = 213,
        kAutoOnTag = 214,
        kReplayOriginTag = 216,
        kReplayAfterTag = 217,
    };
    static constexpr int kTouchPriority = -1999;
    static constexpr int kTalkBubbleZ = 2000;

    CREATE_FUNC(BattleGameUILayer);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

    void beginPreparationAfter(float delay);
    void onPreparationBegin();
    void onFightPressed(cocos2d::CCObject* sender = nullptr);
    void resetPreparationView();
    void updateTimeBoard(int seconds, float duration, bool flash);
    void showFightBanner();
    void createAutoBattleButtons();
    void finishPreparationControls();
    void toggleAutoBattle(cocos2d::CCObject* sender = nullptr);
    void createReplayFormationButtons();
    void toggleReplayFormation(cocos2d::CCObject* sender = nullptr);
    void showTutorialHand(const cocos2d::CCPoint& at, bool flip);
    void hideTutorialHand();

    void scrollRowsUp();
    void scrollRowsDown();
    void expandBossPanel();
    void collapseBossPanel();

    int getRowViewOffset() const { return m_rowViewOffset; }
    bool isBoardReady() const { return m_boardReady; }
    bool isBossPanelCollapsed() const { return m_bossPanelCollapsed; }
    int getNumberTag() const { return m_numberTag; }

    // Where the tutorial hears of every touch; not retained (the scene owns both).
    void setTutorialTouchTarget(cocos2d::CCObject* target, SEL_FieldTouch selector) {
        m_tutorialTarget = target;
        m_tutorialSelector = selector;
    }

private:
    void buildBossPanel();
    void setBossPanelExpanded(bool expanded);
    void flashBackground(float duration);
    cocos2d::CCNodeRGBA* digitsNode(int seconds);
    void showBigNumber(int seconds, float duration);
    void onBoardArrived();
    void moveRowView(const BattleHudLayout::RowViewStep& step);
    void afterRowViewMove(bool up);
    // Hero cards: the first rows' touch and combat power, and the cards' part of a row-view move.
    void setFirstRowCardsActive(bool active);
    void moveRowCards(const BattleHudLayout::RowViewStep& step);
    void updateRowCards(bool up);
    void unblockTouches();
    BattleScene* scene();

    int m_numberTag = kNumberTag;
    bool m_boardSlideStarted = false;
    bool m_boardReady = false;
    int m_rowViewOffset = 0;
    float m_bossPanelWidth = 0;
    float m_bossPanelHeight = 0;
    bool m_bossPanelCollapsed = true;
    bool m_replayShowsOrigin = true;
    cocos2d::CCObject* m_tutorialTarget = nullptr;
    SEL_FieldTouch m_tutorialSelector = nullptr;
};
