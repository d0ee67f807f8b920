#pragma once
// The overlays over every scene: loading, touch blocking, boxes, notices and the VIP offers.
#include <string>

#include "cocos2d_base.h"

// A message box of up to two buttons. An empty second button leaves it out; a null callback
// only closes the box.
struct MessageBox {
    std::string text;
    std::string title;
    std::string button1;
    cocos2d::SEL_MenuHandler callback1 = nullptr;
    std::string button2;
    cocos2d::SEL_MenuHandler callback2 = nullptr;
    cocos2d::CCObject* target = nullptr;
    // The title's font size; 0 the box's own.
    int titleSize = 0;
};

// The kind of a float notice. Always queues the notice however often its text waits already;
// every other kind queues it only while an equal text is not waiting, and selects its look. The
// numbers are the float notice layer's own.
enum class FloatNotice : int {
    Always = -1,
    Plain = 0,
    NoPlayerNumber = 1,
    FriendRequestSent = 2,
    RequestRejected = 3,
    FriendAdded = 4,
    ChatBanned = 5,
    Locked = 6,
    LockedUntilUpdate = 7,
    LockedForRepairs = 8,
    ListingSoldOut = 9,
    Bought = 10,
    RechargeFailed = 10,
    OwnCorpsMember = 11,
    VipLevelTooLow = 12,
    NotEnoughGems = 13,
    GiftBought = 14,
    EnergySent = 15,
    EnergyCollected = 16,
    PlayerLevelTooLow = 17,
    TooManyPvpCards = 19,
    CannotSell = 20,
    DepotSold = 21,
    FirstRowKept = 22,
    PlaceClosed = 23,
    SellRefused = 26,
    SellHeroLevel = 27,
    SellBound = 28,
    SellPlayerLevel = 29,
    AuctionSold = 30,
    MopUpNotWon = 31,
    StarUpRefused = 32,
    MaterialsMissing = 33,
};

// The VIP tip of a limit a higher VIP level lifts (or of a fast buy); the numbers are the tip
// table's own.
enum class VipTip : int {
    BuyEnergy = 1,
    EnergyLimit = 2,
    BuyCoins = 3,
    CoinsLimit = 4,
    FriendLimit = 5,
    BossLimit = 6,
    PvpLimit = 7,
    MopUp = 8,
    SupplyLimit = 9,
    RealTimePvpLimit = 10,
    AuctionLimit = 11,
    MopUpTen = 12,
    BatchSell = 13,
    ShopRefreshLimit = 14,
    Gems = 15,
    DungeonMopUp = 16,
    BossMopUp = 17,
    TrainingSlots = 18,
    DecomposeSlots = 19,
    ProductionSlots = 20,
    AllLifted = 21,
};

class OverlayService {
public:
    virtual ~OverlayService() = default;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
    virtual void blockTouches() = 0;
    virtual void unblockTouches() = 0;
    virtual void showMessageBox(const MessageBox& box) = 0;
    // The server's error code of a refused request.
    virtual void showErrorCode(int errcode) = 0;
    // The short text message, and the float notice of a kind.
    virtual void showTextMessage(const char* text) = 0;
    virtual void showFloatNotice(const char* text, FloatNotice kind) = 0;
    // The box that offers to go back to the login screen.
    virtual void showReloadGameBox() = 0;
    // The level-up overlay from one level to another.
    virtual void showLevelUp(int firstLevel, int lastLevel) = 0;
    // The VIP offer of a tip; value is the current slot count for the slot limits, else 0.
    virtual void showVipTip(VipTip tip, int value) = 0;
};
