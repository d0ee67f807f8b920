#pragma once
// The shared status bar at the top of the scenes and its info frame.
#include <vector>

#include "cocos2d_base.h"

// The bar's items, in the bar's order.
enum class StatusItem : int {
    Portrait = 0,
    Coins,
    Dust,
    Gems,
    Energy,
    CardBag,
    ItemBag,
    Supply,
    Boss,
    Corps,
};

// Where the listed items line up: from the left edge or from the right.
enum class ItemAlign : int { Left = 1, Right = 2 };

// The help panel of a screen, in the info frame's table order.
enum class InfoFrame : int {
    Group = 0,
    Training,
    Decompose,
    Equip,
    Recipe,
    Journey,
    Story,
    Wild,
    Supply,
    PvpOffline,
    PvpOnline,
    Boss,
    Shop,
    Auction,
    Depot,
    Gacha,
    Casino,
    Rank,
    Friend,
    Forum,
    Book,
    LevelRank,
    RecommendedRecords,
    OwnRecords,
    CorpsHome,
    CorpsLevel,
    CorpsDepot,
    CorpsShop,
    CorpsTask,
};

class StatusBarService {
public:
    virtual ~StatusBarService() = default;
    virtual void setVisible(bool visible) = 0;
    // Only the listed items in view, lined up from one side after a margin; every item, none at
    // once.
    virtual void showOnlyItems(const std::vector<StatusItem>& items, ItemAlign align, float left, float right) = 0;
    virtual void showAllItems() = 0;
    virtual void hideItems() = 0;
    virtual void slideItems(bool out) = 0;
    // The sliding help panel of a screen at a point (the zero point: its usual corner), and its
    // removal.
    virtual void showInfoFrame(InfoFrame frame, const cocos2d::CCPoint& at) = 0;
    virtual void removeInfoFrame() = 0;
    // A reward of an item type flying from a point to its item on the bar; done runs when it
    // lands (at once without a bar). False without a bar.
    virtual bool flyReward(const cocos2d::CCPoint& from, int itemType, int cardId, int itemId, int amount,
                           cocos2d::CCObject* target, cocos2d::SEL_CallFunc done) = 0;
};
