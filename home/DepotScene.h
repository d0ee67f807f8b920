#pragma once
// The depot: the player's inventory as a scene of its own. An item bag (equipment, gem, potion and
// material packs, weapons) and a card bag (hero cards in no group, no job and not on the journey)
// share one horizontal list; a statistics panel counts the hero cards by rarity and shows how full
// both bags are. Selling: drag an entry (or part of a stack) into the sell slot and press sell, or
// switch batch mode on, tick entries and sell them with one request.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "home/CardDragList.h"
#include "home/MoveDelegate.h"

class ChooseNumLayer;
class CGameNormalButton;
class CGameMsgboxLayer;
class HeroTableViewCell;
class HomeCardDelegate;
class NewTableView;
class SpriteGroup;

class DepotScene : public cocos2d::CCScene,
                   public cocos2d::CCTouchDelegate,
                   public CardDragList,
                   public MoveDelegate {
public:
    static constexpr int kTouchPriority = -110;
    static constexpr int kBoxTag = 998;
    static constexpr int kSlotCardTag = 1;
    static constexpr int kCheckMarkTag = 6;
    static constexpr int kCheckBoxTag = 7;
    static constexpr int kBindMarkTag = 8;
    // Drops at or below the list strip's upper edge go back into the list.
    static constexpr float kListTop = 236;

    static DepotScene* create();
    DepotScene();
    ~DepotScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }
    void onClose(cocos2d::CCObject* sender = nullptr);

    // Table data source and delegate.
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;

    // Dragging from the list into the sell slot.
    bool shouldStartDrag(NewTableView* table, cocos2d::extension::CCTableViewCell* cell,
                         const cocos2d::CCPoint& point) override;
    bool dropped(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    void dragReturned(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    void cellAppear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index, float time) override;
    cocos2d::CCNode* createDragNode(cocos2d::extension::CCTableViewCell* cell) override;

    // The card lying in the sell slot.
    bool shouldStartMove(cocos2d::CCNode* node, const cocos2d::CCPoint& location) override;
    bool onCardMoveEnded(cocos2d::CCNode* node, const cocos2d::CCPoint& location, bool isStart) override;
    void onCardTapped(cocos2d::CCNode*) override {}
    cocos2d::CCNode* getDragLayer(int* zOrder) override;

    // Bags and sorting.
    void onItemTab(cocos2d::CCObject* sender = nullptr);
    void onCardTab(cocos2d::CCObject* sender = nullptr);
    void onCategorySelected(int category);
    void onListMovedOut();
    void onListAppeared(cocos2d::CCNode* table);

    void updateStatistics();
    void updateSellPrice();
    void setSellEnabled(bool enable);

    // Selling.
    void sell(cocos2d::CCObject* sender = nullptr);
    void onSellReply(cocos2d::CCObject* reply);
    void onBatchToggle(cocos2d::CCObject* sender = nullptr);
    void toggleBatchTip(cocos2d::CCObject* sender = nullptr);
    // Puts count pieces of the dragged node's entry into the sell slot.
    void placeInSlot(cocos2d::CCNode* node, int count);
    void returnSlotItem();
    void clearSlot();
    void onCountChosen(int count);
    // The count chooser's cancel: the piece stays in the list and nothing is placed.
    void onCountCancelled(cocos2d::CCObject* sender = nullptr);
    void onDropEquipCancel(cocos2d::CCObject* sender = nullptr);
    void onDropEquipConfirm(cocos2d::CCObject* sender = nullptr);
    void onBatchEquipCancel(cocos2d::CCObject* sender = nullptr);
    void onBatchEquipConfirm(cocos2d::CCObject* sender = nullptr);
    void onTipStoreFinished(cocos2d::CCObject* sender);

    // What tests and the tutorial read.
    cocos2d::CCArray* getItemList() const { return m_items; }
    cocos2d::CCArray* getCardList() const { return m_cards; }
    cocos2d::CCArray* shownList() const { return m_showingItems ? m_items : m_cards; }
    cocos2d::CCArray* getBatchSelection() const { return m_selection; }
    HomeCardDelegate* getSlotItem() const { return m_slotItem; }
    HomeCardDelegate* getSlotOrigin() const;
    cocos2d::CCNode* getSellSlot() const { return m_sellSlot; }
    NewTableView* getTable() const { return m_table; }
    int getSellTotal() const { return m_sellTotal; }
    bool isShowingItems() const { return m_showingItems; }
    bool isSwitching() const { return m_switching; }
    bool isBatchMode() const { return m_batchMode; }
    bool isSellEnabled() const;
    CGameNormalButton* getSellButton() const { return m_sellButton; }
    cocos2d::CCLabelTTF* getPriceLabel() const { return m_priceLabel; }
    cocos2d::CCNode* getStatisticsPanel() const { return m_statistics; }
    CGameNormalButton* getItemTab() const { return m_itemTab; }
    CGameNormalButton* getCardTab() const { return m_cardTab; }
    cocos2d::CCNode* getCategoryPicker() const { return m_picker; }
    // The hero cards of rarity 6 down to 1, and all of them.
    int getRarityCount(int rarity) const { return rarity >= 1 && rarity <= 6 ? m_rarity[6 - rarity] : 0; }
    int getHeroCount() const { return m_heroCount; }

private:
    void addCountCancel(ChooseNumLayer* chooser);
    void loadLists();
    void buildScreen();
    void buildStatisticsPanel();
    void switchBag(bool items);
    void moveListOut();
    // The list cell showing an entry, or null when it is out of view.
    HeroTableViewCell* cellOf(HomeCardDelegate* entry);
    void rebuildCell(HomeCardDelegate* entry);
    void removeEntry(HomeCardDelegate* entry);
    void setSlotOrigin(HomeCardDelegate* origin);
    void askEquipped(cocos2d::SEL_MenuHandler cancel, cocos2d::SEL_MenuHandler confirm);
    void removeBox();
    void tick(HeroTableViewCell* cell);
    bool refusedInGroup(HomeCardDelegate* entry);
    // Gives the slot's content back: to its stack, or into the shown list at index (-1: the end).
    void returnSlotItemAt(int index);

    cocos2d::CCLabelTTF* m_priceLabel = nullptr;
    cocos2d::CCSprite* m_sellBackground = nullptr;
    CGameNormalButton* m_closeButton = nullptr;
    CGameNormalButton* m_batchToggle = nullptr;
    cocos2d::CCSprite* m_head = nullptr;
    NewTableView* m_table = nullptr;
    cocos2d::CCArray* m_items = nullptr;
    cocos2d::CCArray* m_cards = nullptr;
    CGameMsgboxLayer* m_batchTip = nullptr;
    CGameNormalButton* m_itemTab = nullptr;
    CGameNormalButton* m_cardTab = nullptr;
    SpriteGroup* m_tableBackground = nullptr;
    cocos2d::CCNode* m_pendingCell = nullptr;  // weak
    HomeCardDelegate* m_slotItem = nullptr;    // retained
    cocos2d::CCNode* m_sellSlot = nullptr;
    cocos2d::CCNode* m_statistics = nullptr;
    cocos2d::CCNode* m_picker = nullptr;
    cocos2d::CCNode* m_pendingDrag = nullptr;  // weak
    cocos2d::CCArray* m_selection = nullptr;
    CGameNormalButton* m_sellButton = nullptr;
    cocos2d::CCNode* m_sellGroup = nullptr;
    int m_sellTotal = 0;
    int m_rarity[6] = {0, 0, 0, 0, 0, 0};
    int m_heroCount = 0;
    bool m_showingItems = true;
    bool m_switching = false;
    bool m_batchMode = false;
};
