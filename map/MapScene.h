#pragma once
// The map hub, the first interactive scene after the login. For now: its creation, its place on
// stage for the screens that add dialogs to it, and the hooks the start-up flow calls.
#include "cocos2d.h"

class CGameServerEvent;

class MapScene : public cocos2d::CCScene {
public:
    static constexpr int kWorldMapTag = 100;

    static MapScene* scene();
    // The map hub on stage, or null; never creates one.
    static MapScene* getInstance();
    // Forgets the hub on stage (a battle scene entering in its place).
    static void clearInstance();
    CREATE_FUNC(MapScene);
    ~MapScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void checkTutorialTriggers();
    void setPendingPage(int page) { m_pendingPage = page; }
    int getPendingPage() const { return m_pendingPage; }
    // The dungeon (and level index) the pending page 4 opens.
    void setPendingDungeon(int dungeonId, int levelIndex) {
        m_pendingDungeonId = dungeonId;
        m_pendingLevelIndex = levelIndex;
    }
    int getPendingDungeonId() const { return m_pendingDungeonId; }
    int getPendingLevelIndex() const { return m_pendingLevelIndex; }

private:
    bool onEvaluateGame(CGameServerEvent* event);

    int m_pendingPage = 0;
    int m_pendingDungeonId = 0;
    int m_pendingLevelIndex = 0;
};
