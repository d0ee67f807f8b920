#pragma once
// The status bar shared by every scene: portrait with level and experience ring, coins, dust,
// gems, energy with its countdown, three ticket counters and the two bag icons. Screens choose
// which items show and where; the change notifications of the player state keep it current.
#include <vector>

#include "cocos2d.h"

class PortraitProgress;
class PlayerPortrait;
class TimerLabel;

// A reward on its way into the bar: what it is, the item it flies into, its packets still in
// the air and the one call at its end. Each packet carries its flight, so rewards flown at the
// same time keep their own kinds.
class RewardFlight : public cocos2d::CCObject {
public:
    static RewardFlight* create(int type, int cardId, int itemId, int item);
    ~RewardFlight() override;
    // Kept (retained) only when both are given.
    void setCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    // Calls the stored selector once, then forgets it.
    void callBack();

    int itemType = 0;
    int cardId = 0;
    int itemId = 0;
    int targetItem = -1;  // -1: a type no item shows
    int packetsLeft = 0;

private:
    cocos2d::CCObject* m_target = nullptr;
    cocos2d::SEL_CallFunc m_selector = nullptr;
};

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
    // Flies a reward from a point into the item that shows its type, crediting each packet to
    // the player as it lands; the selector is called once when the reward is over.
    void flyReward(const cocos2d::CCPoint& from, int itemType, int cardId, int itemId, int amount,
                   cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    // A tap on a currency box (coins, dust, gems, energy); nothing while a tutorial step runs.
    void onItemTapped(int index);
    // The help panel of a kind; the zero point places it at the top corner of its direction.
    void showInfoFrame(int kind, const cocos2d::CCPoint& position);
    // Removes the open help panel, if any.
    void removeInfoFrame();
    cocos2d::CCNode* getInfoFrame() const { return m_infoFrame; }
    RewardFlight* getRewardFlight() const { return m_flight; }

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
    void setUpTaps();
    void onBoxTapped(cocos2d::CCObject* box);
    void openDustDungeon();
    void openRecharge();
    cocos2d::CCNode* makePacketIcon(RewardFlight* flight, int amount);
    void onPacketLanded(cocos2d::CCNode* icon);
    void landPacket(RewardFlight* flight, int amount);
    void onBounceDone(cocos2d::CCObject* flight);
    void credit(RewardFlight* flight, int amount);
    void finishFlight(RewardFlight* flight);

    PlayerInfoBarItem m_items[kItemCount];
    PlayerPortrait* m_portrait = nullptr;
    cocos2d::CCProgressTimer* m_ring = nullptr;
    cocos2d::CCLabelTTF* m_levelLabel = nullptr;
    TimerLabel* m_countdown = nullptr;
    cocos2d::CCNode* m_infoFrame = nullptr;
    RewardFlight* m_flight = nullptr;  // the last reward flown
};
