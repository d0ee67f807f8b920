#pragma once
// The status bar shared by every scene: portrait with level and experience ring, coins, dust,
// gems, energy with its countdown, three ticket counters and the two bag icons. Screens choose
// which items show and where; the change notifications of the player state keep it current.
#include <vector>

#include "cocos2d.h"

class PortraitProgress;
class PlayerPortrait;
class TimerLabel;

struct PlayerInfoBarItem {
    int index = 0;
    cocos2d::CCNode* node = nullptr;
    cocos2d::CCPoint home;
    float width = 0;
    int state = 0;  // 0 as built, 1 shown, 2 hidden
    bool peeked = false;
};

class CGamePlayerInfoLayer : public cocos2d::CCLayer {
public:
    enum Item {
        kPortrait,
        kCoins,
        kDust,
        kGems,
        kEnergy,
        kCardBag,
        kItemBag,
        kSupply,
        kBoss,
        kCorps,
        kItemCount
    };
    enum State { kBuilt, kShown, kHidden };

    CREATE_FUNC(CGamePlayerInfoLayer);
    bool init() override;
    ~CGamePlayerInfoLayer() override;

    void refreshValues();
    void addObservers();
    void onValueChanged(cocos2d::CCObject* payload);
    void showAll();
    void showItemsImmediately();
    void hideItemsImmediately();
    void slideItemsIn();
    void slideItemsOut();
    void setItemPositionX(int index, float x);
    void showOnlyItems(const int* indexes, int count, int align, float left, float right);
    // Removes the open help panel, if any.
    void removeInfoFrame();

    // Every moving item hidden (the bag icons never move with the others).
    bool itemsHidden() const;
    const PlayerInfoBarItem& getItem(int index) const { return m_items[index]; }
    PortraitProgress* getValueBox(int index) const;
    cocos2d::CCProgressTimer* getExpRing() const { return m_ring; }
    cocos2d::CCLabelTTF* getLevelLabel() const { return m_levelLabel; }
    TimerLabel* getEnergyCountdown() const { return m_countdown; }

    // The amounts of a reward's flying packets: 100 each below 1100, else 100 per thousand, the
    // remainder last.
    static std::vector<int> splitPackets(int amount);
    // The ring's fill for the experience inside a level: 328 of its 360 degrees at full.
    static float ringPercent(int expInLevel, int levelUpExp);
    // The horizontal scale that keeps a value's digits inside a box's limit.
    static float widthGuardScale(int value, float limit);

private:
    void moveItem(PlayerInfoBarItem& item, const cocos2d::CCPoint& to, bool animated);
    void slideIn(PlayerInfoBarItem& item);
    void slideOut(PlayerInfoBarItem& item);
    void showItem(PlayerInfoBarItem& item);
    void hideItem(PlayerInfoBarItem& item);
    void setValue(int index, int value, float limit);
    void refreshEnergy();
    void refreshExp();
    void setTickets();
    PortraitProgress* makeBox(int index, const char* icon, bool plus, float width, int tag, int depth);

    PlayerInfoBarItem m_items[kItemCount];
    PlayerPortrait* m_portrait = nullptr;
    cocos2d::CCProgressTimer* m_ring = nullptr;
    cocos2d::CCLabelTTF* m_levelLabel = nullptr;
    TimerLabel* m_countdown = nullptr;
    cocos2d::CCNode* m_infoFrame = nullptr;
};
