#pragma once
// The modal box that credits a mop-up's sweeps and shows them one row per sweep; the shop uses
// it, in pack mode, for the contents of a bought pack. It removes itself on OK or Continue.
#include <vector>

#include "cocos2d.h"
#include "map/MopUpSweepResult.h"

class CGameMopUpLayer : public cocos2d::CCLayer {
public:
    // Credits the sweeps to the player and the collection, then opens the box; null when the
    // layer cannot be made.
    static CGameMopUpLayer* createWithResult(cocos2d::CCArray* sweeps, int showContinue, bool detailsEnabled,
                                             int touchPriority);
    // The pack box with one row.
    static CGameMopUpLayer* createWithRewards(const MopUpSweepResult& pack, int touchPriority);
    // Kept only when both are given; Continue calls it with the box.
    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);

    const std::vector<MopUpSweepResult>& getResults() const { return m_results; }
    cocos2d::CCNode* getContinueButton() const { return m_continueButton; }
    void onOk(cocos2d::CCObject* sender = nullptr);
    void onContinue(cocos2d::CCObject* sender = nullptr);

    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }

private:
    bool initBox(bool showContinue, bool packMode, int touchPriority);
    void creditSweeps(cocos2d::CCArray* sweeps);
    cocos2d::CCNode* buildRow(const MopUpSweepResult& sweep, int index, float width);
    void close();

    std::vector<MopUpSweepResult> m_results;
    cocos2d::CCObject* m_closeTarget = nullptr;
    cocos2d::SEL_CallFuncO m_closeSelector = nullptr;
    cocos2d::CCNode* m_continueButton = nullptr;
    int m_levelAtOpen = 0;
    bool m_packMode = false;
    bool m_detailsEnabled = false;
};
