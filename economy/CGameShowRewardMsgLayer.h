#pragma once
// The box that lists several rewards at once after a claim: a dimmed screen, a message-box frame
// that unfolds, the title, a row of reward cells and a close button. It only shows: whoever opens
// it has already credited the rewards. Modal at its priority; it removes itself when closed.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "ui/TableViewDelegateBase.h"

class CGameBoxBackground;
class NewTableView;
class CGameNormalButton;

// The layer is the first base, so the engine's selector calls, made through CCObject, reach the
// object without an adjustment of the pointer.
class CGameShowRewardMsgLayer : public cocos2d::CCLayer,
                                public TableViewDelegateBase {
public:
    static constexpr float kCellWidth = 140;
    static constexpr float kCellHeight = 186;

    // size: the box's; only its height is used (callers pass the visible height less 260).
    static CGameShowRewardMsgLayer* create(cocos2d::CCArray* rewards, const cocos2d::CCSize& size, int touchPriority);
    ~CGameShowRewardMsgLayer() override;

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onClose(cocos2d::CCObject* sender);

    cocos2d::CCArray* getRewards() const { return m_rewards; }
    const cocos2d::CCSize& getBoxSize() const { return m_boxSize; }
    int getTouchPriority() override { return m_priority; }
    NewTableView* getTable() const { return m_table; }
    CGameNormalButton* getCloseButton() const { return m_closeButton; }
    cocos2d::CCLabelTTF* getTitle() const { return m_title; }

private:
    bool initWithRewards(cocos2d::CCArray* rewards, const cocos2d::CCSize& size, int touchPriority);
    void finishOpening();

    cocos2d::CCSize m_visible;
    cocos2d::CCSize m_boxSize;
    cocos2d::CCArray* m_rewards = nullptr;  // retained
    int m_priority = 0;
    CGameBoxBackground* m_frame = nullptr;
    CGameNormalButton* m_closeButton = nullptr;
    cocos2d::CCLabelTTF* m_title = nullptr;
    NewTableView* m_table = nullptr;
    cocos2d::CCLayer* m_tableLayer = nullptr;
    cocos2d::CCLayerColor* m_dim = nullptr;
};
