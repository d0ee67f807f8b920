#pragma once
// The list panel along the bottom of every home screen: one horizontal table of item cards that
// the player drags onto the operate panel above and that cards return into. It draws the items'
// badges (group place, equipment strip, lock, missing materials), opens an item's detail popup on
// a tap, passes drags to the home area's operate panel and shows an empty-list message with a
// shortcut to the auction house.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "ui/NewTableViewDelegates.h"
#include "ui/TableViewDelegateBase.h"

class HeroTableViewCell;
class HomeCard;
class HomeLayer;
class ItemCardInfoLayer;
class NewTableView;

class MaterialLayer : public cocos2d::CCLayer,
                      public TableViewDelegateBase,
                      public NewTableViewDragDelegate,
                      public NewTableViewScrollBarDelegate {
public:
    static constexpr int kEmptyLabelTag = 100;
    static const cocos2d::CCSize kCellSize;

    static MaterialLayer* create();
    MaterialLayer();
    ~MaterialLayer() override;
    bool init() override;

    void setItemList(cocos2d::CCArray* items, int itemType, cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector,
                     bool comparisonOption);
    void rebuild(cocos2d::CCArray* items, int itemType, bool keepOffset);
    void setHomeLayer(HomeLayer* home) { m_homeLayer = home; }
    HomeLayer* getHomeLayer() const { return m_homeLayer; }
    void setDragLayer(cocos2d::CCNode* layer);
    void setCompareCard(HomeCard* card);

    NewTableView* getTable() const { return m_table; }
    cocos2d::CCArray* getItems() const { return m_items; }
    int getItemType() const { return m_itemType; }
    ItemCardInfoLayer* getPopup() const { return m_popup; }
    const float* getExchangeRates() const { return m_rates; }

    virtual void onCellsAppeared(cocos2d::CCNode* table);

    // Table delegate and data source.
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    // Drag delegate: the list is the source, the operate panel the receiver.
    bool shouldStartDrag(NewTableView* table, cocos2d::extension::CCTableViewCell* cell,
                         const cocos2d::CCPoint& point) override;
    void dragMoved(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    bool dropped(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    void dragReturned(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    void highlightCell(cocos2d::extension::CCTableViewCell* cell) override;
    void unhighlightCell(cocos2d::extension::CCTableViewCell* cell) override;
    void cellAppear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index, float time) override;
    void cellDisappear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index,
                       float time) override;
    cocos2d::CCNode* createDragNode(cocos2d::extension::CCTableViewCell* cell) override;

    // The empty list.
    cocos2d::CCNode* createEmptyNode() override;

    void onPopupClosed();
    void onAuctionPressed(cocos2d::CCObject* sender);
    void onGemTutorialShown(cocos2d::CCObject* sender);

private:
    NewTableViewDragDelegate* operatePanel();
    void addBadges(HeroTableViewCell* cell, cocos2d::CCObject* item);
    cocos2d::CCNode* comparisonPanel(cocos2d::CCObject* equip);

    HeroTableViewCell* m_tutorialCell = nullptr;  // retained
    cocos2d::CCSize m_viewSize;
    NewTableView* m_table = nullptr;
    HomeLayer* m_homeLayer = nullptr;
    cocos2d::CCNode* m_dragLayer = nullptr;
    int m_itemType = 0;
    cocos2d::CCArray* m_items = nullptr;  // retained
    cocos2d::CCObject* m_completionTarget = nullptr;
    cocos2d::SEL_CallFunc m_completion = nullptr;
    ItemCardInfoLayer* m_popup = nullptr;
    bool m_comparisonOption = false;
    HomeCard* m_compareCard = nullptr;
    float m_rates[4] = {1, 1, 1, 1};  // res, spd, cri, hit
};
