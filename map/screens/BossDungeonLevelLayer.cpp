/*
 * Fills in the boss task panel for a boss dungeon: the boss tasks make up the first tab, and the
 * other tab has no task rows. Creation ends by asking for the boss status, whose reply builds the
 * card and the table.
 */
#include "BossDungeonLevelLayer.h"

#include "DungeonPanelChecks.h"
#include "map/model/MapDungeonArea.h"
#include "net/CGameSceneHttpManager.h"
#include "session/CGameSceneManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"

USING_NS_CC;

namespace {
constexpr int kInfoFrameBoss = 11;
}

BossDungeonLevelLayer* BossDungeonLevelLayer::create(MapObject* dungeon, int tab) {
    auto* wild = dynamic_cast<MapWildDungeon*>(dungeon);
    if (!wild) return nullptr;
    auto* panel = new BossDungeonLevelLayer();
    if (!panel->initWithDungeon(wild, tab) || !panel->initPanel(5, tab)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    // Sent only after both set-up steps, because the reply attaches the boss card to the tab
    // switch that initPanel creates.
    panel->requestBossStatus();
    return panel;
}

void BossDungeonLevelLayer::onEnter() {
    BossTaskPanel::onEnter();
    CGamePlayerInfoLayer* bar = CGameSceneManager::getInstance()->getPlayerInfoLayer();
    if (bar) bar->showInfoFrame(kInfoFrameBoss, CCPointZero);
}

CCArray* BossDungeonLevelLayer::rowTasks() {
    return m_currentTab == 0 ? bossTaskRows() : CCArray::create();
}

bool BossDungeonLevelLayer::bossFightRefused() {
    return refuseFullBags(false, this, menu_selector(BossDungeonLevelLayer::onBagExtend),
                          menu_selector(BossDungeonLevelLayer::onBagSell));
}

void BossDungeonLevelLayer::onBagExtend(CCObject*) { openBagExtendPage(); }
void BossDungeonLevelLayer::onBagSell(CCObject*) { openBagSellPage(); }

void BossDungeonLevelLayer::sendTaskReward(int taskId) {
    // The boss dungeon's tasks are kept under its boss.
    CGameSceneHttpManager::getInstance()->requestTaskWildBossReward(
        taskId, m_boss.bossId, this, callfuncO_selector(BossTaskPanel::onBossRewardResponse));
}

void BossDungeonLevelLayer::tabWillChange(int tab) {
    if (tab == 1) showLoading(true);
}

void BossDungeonLevelLayer::tabRowsGone(int tab) {
    if (tab == 1) {
        // The tabs stay locked here, since the status reply reopens them and rebuilds the table.
        // The first tab sends no request and so has to do both itself.
        requestBossStatus();
        return;
    }
    setTabsEnabled(true);
    buildOrReloadTable();
}
