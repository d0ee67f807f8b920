#pragma once
// The world boss's card in the wild and boss dungeon panels: picture, name, segmented HP bar, the
// player's hits and cooldown, and, while the boss is absent or dead, the time until it returns.
// Tapping a ready card calls the panel's fight action.
#include "GUI/CCControlExtension/CCControl.h"
#include "cocos2d.h"
#include "map/WorldBossStatus.h"

class CGameNormalButton;
class HPProgressNode;
class TimerLabel;

class BossDungeonUI : public cocos2d::extension::CCControl {
public:
    // Children of the card, by tag.
    static constexpr int kClockTag = 1;
    static constexpr int kCooldownTag = 2;
    static constexpr int kHitsTag = 3;
    static constexpr int kEmptyLabelTag = 4;
    static constexpr int kLockTag = 5;
    static constexpr int kMopUpTag = 6;

    // Null for no status or a failed set-up.
    static BossDungeonUI* create(const WorldBossStatus* status);
    // The seconds until an absent or dead boss returns; a cycle of 0 or less has no phase, so a
    // dead boss of such a cycle returns at once.
    static int returnCountdown(const WorldBossStatus& status, int now);

    void setTapCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    void setTouchPriority(int priority) override { m_touchPriority = priority; }
    int getTouchPriority() override { return m_touchPriority; }
    bool isTouchEnabled() override { return true; }
    void setTouchEnabled(bool enabled) override;

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override {}
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

    void onCooldownDone(cocos2d::CCNode* timer);

    int getDungeonId() const { return m_dungeonId; }
    int getShownMaxHp() const { return m_maxHp; }
    int getShownHp() const { return m_hp; }
    cocos2d::CCNode* getContent() const { return m_content; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_name; }
    cocos2d::CCLabelTTF* getHitsLabel() const { return m_hits; }
    HPProgressNode* getHpBar() const { return m_hpBar; }
    TimerLabel* getReturnTimer() const { return m_returnTimer; }

private:
    bool initWithStatus(const WorldBossStatus& status);
    void showLock(const char* textKey);
    void showReturnTimer(int seconds, const char* font);
    void registerTouch();
    void unregisterTouch();

    int m_touchPriority = 0;
    bool m_touchOn = true;
    bool m_registered = false;
    int m_dungeonId = -1;
    int m_maxHp = 1;
    int m_hp = 0;
    cocos2d::CCNode* m_content = nullptr;
    cocos2d::CCSprite* m_clock = nullptr;
    TimerLabel* m_cooldown = nullptr;
    TimerLabel* m_returnTimer = nullptr;
    cocos2d::CCLabelTTF* m_name = nullptr;
    cocos2d::CCLabelTTF* m_hits = nullptr;
    HPProgressNode* m_hpBar = nullptr;
    CGameNormalButton* m_mopUp = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the panel owns the card
    cocos2d::SEL_CallFunc m_selector = nullptr;
};
