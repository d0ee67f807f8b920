#pragma once
// The level list of a normal or supply dungeon, at the right of the opened map: its frame, the
// open level's info panel, and what the fight and the two mop-up buttons do.
#include "map/DungeonFightRules.h"
#include "map/DungeonPanelBase.h"

class DungeonLevelsLayer : public DungeonPanelBase {
public:
    // Null for a null dungeon. tab is the tab shown first.
    static DungeonLevelsLayer* create(MapObject* dungeon, int tab) {
        return make<DungeonLevelsLayer>(dungeon, tab);
    }
    // Selects the row of a level index; an index outside the dungeon's list is ignored.
    void selectLevel(int index);
    int getSelectedIndex() const { return m_selectedIndex; }

    // Opens the row of a level index: the info panel belongs to it and carries its level id as
    // its tag. An index outside the list closes the open row.
    void openLevel(int index);
    cocos2d::CCNode* getInfoPanel() const { return m_infoPanel; }
    int getOpenLevelId() const { return m_infoPanel ? m_infoPanel->getTag() : -1; }
    int getCurrentTab() const { return m_currentTab; }
    void setCurrentTab(int tab) { m_currentTab = tab; }
    void setCorpsStatus(const CorpsLevelStatus& status) { m_corps = status; }

    // The fight button and its reply.
    void onFight(cocos2d::CCObject* sender = nullptr);
    void onFightResponse(cocos2d::CCObject* reply);
    // The mop-up buttons, the gem prompt's OK, the request and its reply, and the results box's
    // continue.
    void onMopUpOnce(cocos2d::CCObject* sender = nullptr);
    void onMopUpTen(cocos2d::CCObject* sender = nullptr);
    void requestMopUp(int times, int askForGems);
    void onMopUpGemsConfirmed(cocos2d::CCObject* sender = nullptr);
    void onMopUpResponse(cocos2d::CCObject* reply);
    void onMopUpClosed(cocos2d::CCObject* box);
    // The bag-full box's buttons.
    void onBagExtend(cocos2d::CCObject* sender = nullptr);
    void onBagSell(cocos2d::CCObject* sender = nullptr);

    int getGemsToPay() const { return m_gemsToPay; }
    bool isTenTimes() const { return m_tenTimes; }
    int getPendingFightLevel() const { return m_pendingFightLevel; }
    bool isFightEnabled() const { return m_fightEnabled; }

    ~DungeonLevelsLayer() override;

private:
    bool isSupply() const { return getDungeon()->type == 4; }
    bool isOpenLevelWon();
    // Refuses with the bag box when a bag is full.
    bool bagsRefuse();
    void showGemPrompt();
    void showMopUpTimes();

    int m_selectedIndex = -1;
    cocos2d::CCNode* m_infoPanel = nullptr;  // retained; moved into the open row
    int m_currentTab = 0;
    int m_pendingFightLevel = -1;
    int m_gemsToPay = 0;
    bool m_tenTimes = false;
    bool m_fightEnabled = true;
    CorpsLevelStatus m_corps;
};
