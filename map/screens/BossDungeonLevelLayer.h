#pragma once
// The panel of a world-boss dungeon, at the right of the opened map: the boss card with its
// fight over the boss tasks, whose rewards the player collects. The wild panel's boss tab as a
// panel of its own, without exploration or mop-up.
#include "BossTaskPanel.h"

class BossDungeonLevelLayer : public BossTaskPanel {
public:
    // Null for what is not a boss dungeon. tab is the tab shown first.
    static BossDungeonLevelLayer* create(MapObject* dungeon, int tab);

    // The bag box's buttons.
    void onBagExtend(cocos2d::CCObject* sender = nullptr);
    void onBagSell(cocos2d::CCObject* sender = nullptr);

    cocos2d::CCArray* rowTasks() override;
    void onEnter() override;

protected:
    float firstRowHeight() const override { return m_firstRowHeight; }
    bool bossFightRefused() override;
    void sendTaskReward(int taskId) override;
    void tabWillChange(int tab) override;
    void tabRowsGone(int tab) override;
    bool statusRebuildsTable() const override { return true; }

private:
    BossDungeonLevelLayer() = default;
};
