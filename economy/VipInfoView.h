#pragma once
// The VIP page of the shop: the ten VIP levels with the gems each requires, the player's progress
// bar in the next level's cell, the benefits of a selected level, and one gift pack per level
// that the player may buy once the level is reached.
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "economy/VipGift.h"
#include "ui/TableViewDelegateBase.h"

class CGameNormalButton;
class NewTableView;

class VipInfoView : public cocos2d::CCLayer,
                    public TableViewDelegateBase {
public:
    static constexpr int kLevels = 10;
    static constexpr int kPriority = -131;
    static constexpr int kHighlightTag = 1000;
    static constexpr int kStrikeTag = 1;
    static constexpr float kBarWidth = 280;

    // Opens on a level, clamped to 1-10.
    static VipInfoView* create(int level);
    ~VipInfoView() override;
    virtual bool initWithLevel(int level);
    bool init() override { return initWithLevel(1); }

    void showLevel(int level);
    void onGiftListReply(cocos2d::CCObject* reply);
    void onGiftBox(cocos2d::CCObject* sender = nullptr);
    // The buy button's and the contents box's buy step.
    void onBuy(cocos2d::CCObject* sender = nullptr);
    void onBuyConfirmed(cocos2d::CCObject* sender = nullptr);
    void onBuyReply(cocos2d::CCObject* reply);
    void onVipExpChanged(cocos2d::CCObject* payload);
    // The progress bar's width for an experience towards the next threshold (full without one).
    static int barWidth(int exp, int next);

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    void tableCellWillRecycle(cocos2d::extension::CCTableView* table,
                              cocos2d::extension::CCTableViewCell* cell) override;

    int getSelectedLevel() const { return m_selectedLevel; }
    int getKnownLevel() const { return m_knownLevel; }
    std::vector<VipGift>& getGifts() { return m_gifts; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCNode* getExpBar() const { return m_expBar; }
    cocos2d::CCLabelTTF* getExpText() const { return m_expText; }
    cocos2d::CCLabelTTF* getLevelText() const { return m_levelText; }
    cocos2d::CCLabelTTF* getBenefitsText() const { return m_benefitsText; }
    CGameNormalButton* getGiftBoxButton() const { return m_giftBoxButton; }
    CGameNormalButton* getBuyButton() const { return m_buyButton; }
    cocos2d::CCLabelTTF* getFormerPriceText() const { return m_formerPriceText; }
    cocos2d::CCSprite* getHighlight() const { return m_highlight; }

private:
    void fillCell(cocos2d::extension::CCTableViewCell* cell, int level);
    void refreshBuyButton();
    void refreshProgress();
    void addHighlight(cocos2d::CCNode* cell);

    int m_selectedLevel = -1;
    int m_knownLevel = 0;
    int m_pendingGiftId = 0;
    std::vector<int> m_thresholds;
    std::vector<VipGift> m_gifts;
    NewTableView* m_table = nullptr;
    cocos2d::CCNode* m_expBar = nullptr;          // retained
    cocos2d::CCLabelTTF* m_expText = nullptr;     // retained
    cocos2d::CCLabelTTF* m_levelText = nullptr;
    cocos2d::CCLabelTTF* m_benefitsText = nullptr;
    CGameNormalButton* m_giftBoxButton = nullptr;
    CGameNormalButton* m_buyButton = nullptr;
    cocos2d::CCLabelTTF* m_formerPriceText = nullptr;
    cocos2d::CCSprite* m_highlight = nullptr;
};
