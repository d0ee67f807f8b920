#pragma once
// The modal box that credits a mop-up's sweeps and shows them one row per sweep; the shop uses
// it, in pack mode, for the contents of a bought pack. A titled frame opens from the centre of
// the screen, the rows slide in one after another, and the box removes itself on OK or Continue.
#include <vector>

#include "cocos-ext.h"
#include "map/MopUpSweepResult.h"

class CGameNormalButton;
class ShowRewardView;

class CGameMopUpLayer : public cocos2d::CCLayer, public cocos2d::extension::CCTableViewDataSource {
public:
    static constexpr float kFlashTime = 0.05f, kFlashFadeTime = 0.1f, kUnfoldTime = 0.1f, kHeaderFadeTime = 0.2f;

    // Credits the sweeps to the player and the collection, then opens the box; null when the
    // layer cannot be made.
    static CGameMopUpLayer* createWithResult(cocos2d::CCArray* sweeps, int showContinue, bool detailsEnabled,
                                             int touchPriority);
    // The pack box with one row.
    static CGameMopUpLayer* createWithRewards(const MopUpSweepResult& pack, int touchPriority);
    ~CGameMopUpLayer() override;
    // Kept only when both are given; Continue calls it with the box.
    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);

    const std::vector<MopUpSweepResult>& getResults() const { return m_results; }
    CGameNormalButton* getOkButton() const { return m_okButton; }
    CGameNormalButton* getContinueButton() const { return m_continueButton; }
    ShowRewardView* getList() const { return m_list; }
    cocos2d::CCSprite* getHeader() const { return m_header; }
    cocos2d::CCSprite* getFrameTop() const { return m_frameTop; }
    bool isBlockingTouches() const { return m_blocking; }
    void onOk(cocos2d::CCObject* sender = nullptr);
    void onContinue(cocos2d::CCObject* sender = nullptr);
    void onCardTapped(cocos2d::CCObject* card);

    // The list's rows.
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize cellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;

    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }
    void onExit() override;

private:
    bool initBox(bool showContinue, bool packMode, int touchPriority);
    void creditSweeps(cocos2d::CCArray* sweeps);
    void unfold();
    void onFrameOpen();
    void onRowsShown(cocos2d::CCNode* list);
    void close();
    void unblock();

    std::vector<MopUpSweepResult> m_results;
    cocos2d::CCObject* m_closeTarget = nullptr;
    cocos2d::SEL_CallFuncO m_closeSelector = nullptr;
    int m_levelAtOpen = 0;
    int m_touchPriority = 0;
    float m_listHeight = 0;
    bool m_packMode = false;
    bool m_detailsEnabled = false;
    bool m_blocking = false;
    cocos2d::CCNode* m_frame = nullptr;
    cocos2d::CCSprite* m_header = nullptr;
    cocos2d::CCSprite* m_frameBottom = nullptr;
    cocos2d::CCSprite* m_frameTop = nullptr;
    cocos2d::CCSprite* m_frameMiddle = nullptr;
    cocos2d::CCSprite* m_flash = nullptr;
    CGameNormalButton* m_okButton = nullptr;
    CGameNormalButton* m_continueButton = nullptr;
    ShowRewardView* m_list = nullptr;
};
