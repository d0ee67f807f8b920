#pragma once
// The screen of the player's corps: one page at a time under four tabs (the info page, the corps
// shop, the corps depot, and a fourth tab that is always locked), the corps coins in the status
// bar, and the page swaps when the player creates or leaves a corps. It also keeps the
// GuildUnlockInfo table, which says from which corps dungeon level on each shop product and each
// pair of depot grids is available.
#include <vector>

#include "cocos2d.h"

class CGameCorpsInforLayer;
class CGameNormalButton;

// The corps coins' box beside the status bar: which bar item it stands for, its node and the
// place it slides into.
struct CorpsCoinBox {
    int index = 0;
    cocos2d::CCNode* node = nullptr;
    cocos2d::CCPoint home;
    float width = 0;
};

struct GuildUnlockEntry {
    int LevelID = 0;
    int LockIndex = 0;
};

class CGameCorpsScene : public cocos2d::CCScene {
public:
    enum Tab { kInfoTab = 1, kShopTab = 2, kDepotTab = 3, kLockedTab = 4 };
    enum State { kStateUnset = 0, kStateNoCorps = 1, kStateMember = 2 };
    static constexpr int kPageTag = 1;
    static constexpr int kPageZ = 2;
    static constexpr int kButtonPriority = -23;

    // Null when the scene cannot be built.
    static CGameCorpsScene* create(int tab);
    ~CGameCorpsScene() override;

    // Empties both unlock lists and reads them again from the table, in its row order.
    static void loadGuildUnlockInfo();
    // The first entry of the list with that lock index, or null.
    static const GuildUnlockEntry* findShopUnlock(int index);
    static const GuildUnlockEntry* findDepotUnlock(int index);
    static const std::vector<GuildUnlockEntry>& shopUnlocks();
    static const std::vector<GuildUnlockEntry>& depotUnlocks();

    void enterMemberState();
    void enterNoCorpsState();
    void attachInfoPage(bool attach);
    void updateStatusBar();

    void onBackButton(cocos2d::CCObject* sender);
    void onTabButton(cocos2d::CCObject* sender);
    void onCorpsIndexResponse(cocos2d::CCObject* reply);
    void onTeamCoinsChange(cocos2d::CCObject* payload);
    void onInfoPageSwapped(cocos2d::CCNode* page);

    int getTab() const { return m_tab; }
    int getCorpsState() const { return corpsState; }
    CGameNormalButton* getTabButton(int tab) const { return tab >= 1 && tab <= 4 ? m_tabButtons[tab - 1] : nullptr; }
    CGameNormalButton* getSelectedButton() const { return m_selectedButton; }
    cocos2d::CCSprite* getMarker() const { return m_marker; }
    CGameCorpsInforLayer* getInfoPage() const { return m_infoPage; }
    cocos2d::CCLayer* getShopPage() const { return m_shopPage; }
    cocos2d::CCLayer* getDepotPage() const { return m_depotPage; }
    // The page shown (the child with the page tag), or null.
    cocos2d::CCNode* getShownPage() { return getChildByTag(kPageTag); }
    const CorpsCoinBox* getCoinBox() const { return m_coinBox; }

private:
    bool initWithTab(int tab);
    void buildScene();
    void readCorpsState(cocos2d::CCDictionary* corps);
    void selectTabButton(int tab);
    void showCurrentTab();
    void removeCoinBox();

    int m_tab = kInfoTab;
    int corpsState = kStateUnset;
    cocos2d::CCSize m_winSize;
    CGameNormalButton* m_tabButtons[4] = {};
    CGameNormalButton* m_selectedButton = nullptr;
    cocos2d::CCSprite* m_marker = nullptr;
    // Retained from their first showing until the scene goes.
    CGameCorpsInforLayer* m_infoPage = nullptr;
    cocos2d::CCLayer* m_depotPage = nullptr;
    cocos2d::CCLayer* m_shopPage = nullptr;
    CorpsCoinBox* m_coinBox = nullptr;
};
