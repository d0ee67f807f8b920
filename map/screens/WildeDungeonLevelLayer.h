#pragma once
// The panel of a wild dungeon, at the right of the opened map. Its first tab explores: the
// roulette knob spins while the server draws monsters or a boss, stops on the opponent's name and
// the battle starts; the dungeon's wild tasks are listed below, and a won dungeon can be mopped
// up. Its second tab is the world boss: the boss card with its fight and the boss tasks.
#include "BossTaskPanel.h"

class ChooseItemKnob;

class WildeDungeonLevelLayer : public BossTaskPanel {
public:
    static constexpr int kKnobTag = 6;
    static constexpr int kMopUpLabelTag = 7;
    static constexpr int kExploreItems = 5;

    // Null for what is not a wild dungeon. tab is the tab shown first.
    static WildeDungeonLevelLayer* create(MapObject* dungeon, int tab);
    ~WildeDungeonLevelLayer() override;

    // The knob's start and finish.
    bool onExploreStart();
    void onExploreResponse(cocos2d::CCObject* reply);
    void onExploreFinished();
    // The mop-up button, the gem prompt's OK, the request and its reply.
    void onMopUp(cocos2d::CCObject* sender = nullptr);
    void onMopUpGemsConfirmed(cocos2d::CCObject* sender = nullptr);
    void requestMopUp();
    void onMopUpResponse(cocos2d::CCObject* reply);
    void onTaskListResponse(cocos2d::CCObject* reply);
    // The bag box's buttons.
    void onBagExtend(cocos2d::CCObject* sender = nullptr);
    void onBagSell(cocos2d::CCObject* sender = nullptr);

    cocos2d::CCArray* rowTasks() override;
    bool isWon() const;
    ChooseItemKnob* getKnob() const { return m_knob; }
    cocos2d::CCDictionary* getRemoteSide() const { return m_remote; }
    float getDropRate() const { return m_dropRate; }
    int getGemsToPay() const { return m_gemsToPay; }
    bool isTutorialExploration() const { return m_tutorial; }

    void onEnter() override;

protected:
    float firstRowHeight() const override;
    bool bossFightRefused() override;
    void sendTaskReward(int taskId) override;
    void tabWillChange(int tab) override;
    void tabRowsGone(int tab) override;
    bool statusRebuildsTable() const override { return m_bossLoad; }

private:
    WildeDungeonLevelLayer() = default;
    bool initWild(MapWildDungeon* dungeon, int tab);
    void addMopUpArea();
    void showMopUpTimes(const char* key);
    void startExploredBattle();
    void requestTasks();

    ChooseItemKnob* m_knob = nullptr;
    cocos2d::CCLabelTTF* m_firstItem = nullptr;  // the roulette's item 0, which names the opponent
    cocos2d::CCDictionary* m_remote = nullptr;   // retained
    float m_dropRate = 0.5f;
    int m_gemsToPay = 0;
    float m_exploreRowHeight = 300;
    bool m_tutorial = false;
};
