#pragma once
// The map hub under every other scene: where it goes when it enters next, and the state of its
// status bar then. The hub reads and clears the pending destination as it enters; the screens
// above it ask for a destination through the intents.
#include <string>

// The hub's pages: where an enter (or a jump) takes the player.
enum class HubPage : int {
    None = 0,
    Training = 1,
    Runes,
    Gacha,
    Dungeon,
    Auction,
    ShopItems,
    ShopRecharge,
    Depot,
    Corps,
};

// Where the hub goes when it enters next: a page, and for the dungeon page the dungeon and the
// level its panel opens at (a level id; -1 or 0 for none).
struct HubDestination {
    HubPage page = HubPage::None;
    int dungeonId = -1;
    int levelId = -1;
};

// What the hub reads as it enters: the pending destination, which it takes (and so clears),
// and its status bar's state then. A new hub starts from the defaults.
struct HubState {
    HubDestination pending;
    // Whether the status bar shows its items when the hub enters next (true again after it).
    bool infoBarItemsShown = true;
    // Whether the status bar keeps the layout the hub gave it: a screen that lays the bar out
    // for itself clears it, and the hub lays the bar out afresh when it enters next.
    bool infoBarLayoutValid = true;

    HubDestination takePending() {
        HubDestination taken = pending;
        pending = {};
        return taken;
    }
};

class HubService {
public:
    virtual ~HubService() = default;

    // Leaves for the hub at once, on a page.
    virtual void openPage(HubPage page) = 0;
    // Leaves for the hub at once on the panel of a dungeon, open at one of its levels (-1 none).
    virtual void openDungeon(int dungeonId, int levelId) = 0;
    // Leaves for the hub at once on the auction house, searching for a keyword.
    virtual void openAuctionSearch(const std::string& keyword) = 0;
    // Back to the hub with the auction house filtering for an item type.
    virtual void openAuctionForItem(int itemType) = 0;
    // A new hub in place of the running scene after a fade, entering on a page (None: none).
    virtual void replaceWithHub(float fade, HubPage page) = 0;
    // The hub is no longer the one on stage (a battle scene enters in its place).
    virtual void forgetHub() = 0;
    // The page the hub opens when it comes back, its items kept out of the bar.
    virtual void openPageOnReturn(HubPage page) = 0;
    // The hub on stage jumps to one of its pages.
    virtual void jumpToPage(HubPage page) = 0;
    // The hub lays out its status bar again when it comes back.
    virtual void invalidateInfoBar() = 0;
    // The first-pay offer closed for good.
    virtual void closeFirstPay() = 0;

    HubState& state() { return m_state; }

private:
    HubState m_state;
};
