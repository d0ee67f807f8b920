#pragma once
// The auction scene's third tab: the item bag or the card bag as a list, a sell slot that takes
// one item (or part of a stack) dragged out of the list, a unit price set with the price slider
// around the server's suggestion, and the listing itself, which costs a fee in coins or gems.
#include "cocos-ext.h"
#include "home/CardDragList.h"
#include "home/MoveDelegate.h"
#include "services/OverlayService.h"

class CategoryTab;
class CGameItemCard;
class CGameNormalButton;
class HeroTableViewCell;
class HomeCardDelegate;
class PriceSlider;

class AuctionSellView : public cocos2d::CCLayer, public CardDragList, public MoveDelegate {
public:
    enum Bag { kCardBag = 0, kItemBag = 1 };
    static constexpr int kTouchPriority = -111;
    static constexpr int kCardTag = 1;
    static constexpr int kBindMarkTag = 8;
    // A drop at this screen height or below lands on the list.
    static constexpr float kListTop = 236;

    CREATE_FUNC(AuctionSellView);
    ~AuctionSellView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }

    // The tab shown again: the list rebuilt from the collection, the bag counts, the table.
    void refresh();
    void reloadList();
    void updateBagCounts();
    // One held stack as list entries of at most "ITEM_PACK" each (new objects, card id -1),
    // appended to out; the corps depot lists its stacks the same way.
    static void addItemStacks(HomeCardDelegate* held, cocos2d::CCArray* out);
    // The ten lines along the list's top edge and the ten strips behind it (kept in strips, for
    // their tint), as the depot pages lay them out.
    static void addListBackground(cocos2d::CCNode* page, cocos2d::CCArray* strips);

    // The drop of a card dragged out of the list; true when the view takes the dragged node.
    bool onCardDropped(cocos2d::CCNode* dragNode, const cocos2d::CCPoint& touch);
    // Why an item cannot be listed: the notice key and kind, or null when it can.
    static const char* refusalOf(HomeCardDelegate* item, int playerLevel, FloatNotice* kind);
    // n of a list entry into the slot; the dragged node (a HeroTableViewCell) becomes the slot's
    // card, or a new one is made when there is none.
    void placeInSlot(HomeCardDelegate* entry, int count, cocos2d::CCNode* dragged = nullptr);
    void returnSlotItem();
    void clearSlot();
    void onCountChosen(int count);
    void onEquipConfirmed(cocos2d::CCObject* sender);
    void onJourneyConfirmed(cocos2d::CCObject* sender);
    void onJourneyResponse(cocos2d::CCObject* reply);
    void onSlotCardMoved();
    void onSellInfoDone(cocos2d::CCObject* sender);

    void onPriceResponse(cocos2d::CCObject* reply);
    void onPriceChanged(cocos2d::CCObject* slider);
    void updatePrices();
    void setSellEnabled(bool enabled);
    void onSell(cocos2d::CCObject* sender);
    void onSellResponse(cocos2d::CCObject* reply);

    void onItemBag(cocos2d::CCObject* sender);
    void onCardBag(cocos2d::CCObject* sender);
    void onCategoryChosen(int category);

    // The table's data source and delegate.
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    // Dragging out of the table.
    bool dropped(NewTableView* table, cocos2d::CCNode* dragNode, const cocos2d::CCPoint& touchPoint) override;
    void dragReturned(NewTableView* table, cocos2d::CCNode* dragNode, const cocos2d::CCPoint& point) override;
    cocos2d::CCNode* createDragNode(cocos2d::extension::CCTableViewCell* cell) override;
    void cellAppear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index, float time) override;
    // The slot's card reports here: dragged away and let go anywhere, it takes the item back to
    // the list; a tap leaves it where it is.
    void onCardTapped(cocos2d::CCNode*) override {}
    bool onCardMoveEnded(cocos2d::CCNode* node, const cocos2d::CCPoint& location, bool isStart) override;
    cocos2d::CCNode* getDragLayer(int* zOrder) override;

    cocos2d::CCArray* getSellList() const { return m_list; }
    int getBag() const { return m_bag; }
    HomeCardDelegate* getSlotItem() const { return m_slotItem; }
    HomeCardDelegate* getSlotLink() const { return m_slotLink; }
    cocos2d::CCNode* getSlot() const { return m_slot; }
    HeroTableViewCell* getSlotCard() const;
    int getUnitPrice() const { return m_unitPrice; }
    long long getTotalPrice() const { return m_totalPrice; }
    long long getFee() const { return m_fee; }
    PriceSlider* getSlider() const { return m_slider; }
    CGameNormalButton* getSellButton() const { return m_sellButton; }
    CategoryTab* getCategoryTab() const { return m_category; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCLabelTTF* getTotalLabel() const { return m_totalLabel; }
    cocos2d::CCLabelTTF* getFeeLabel() const { return m_feeLabel; }
    cocos2d::CCSprite* getFeeIcon() const { return m_feeIcon; }
    cocos2d::CCLabelTTF* getBagCountLabel(int bag) const { return bag == kItemBag ? m_itemCount : m_cardCount; }
    int getCategory() const { return m_categoryInForce; }
    HomeCardDelegate* getPendingDrop() const { return m_pendingDrop; }
    int getSortCount() const { return m_sorts; }

private:
    void buildPanels(const cocos2d::CCSize& win);
    void buildSellGroup(const cocos2d::CCSize& win);
    void buildPrices(const cocos2d::CCSize& win);
    CGameNormalButton* makeBagButton(const char* image, const char* icon, const char* key,
                                     cocos2d::SEL_MenuHandler selector, float y, cocos2d::CCLabelTTF** count);
    void tintListBackground();
    void switchBag(int bag);
    void dropAndReplay(bool busy);
    void onReplayed(cocos2d::CCNode*);
    int indexInList(HomeCardDelegate* item) const;
    void setCardOpacity(HomeCardDelegate* item, GLubyte opacity);
    void setSlotCard(HomeCardDelegate* item, cocos2d::CCNode* dragged);
    void removeEntry(HomeCardDelegate* entry);
    void redrawEntry(HomeCardDelegate* entry);
    void setPendingNode(cocos2d::CCNode* node);
    void setPendingDrop(HomeCardDelegate* item);
    void setSlotLink(HomeCardDelegate* entry);
    void setFeeIcon(int tradeType);

    cocos2d::CCArray* m_list = nullptr;
    int m_bag = kItemBag;
    bool m_busy = false;
    int m_categoryInForce = 0;
    int m_sorts = 0;
    cocos2d::CCNode* m_slot = nullptr;
    // Retained: the slot's item, the list entry its stack was split from, the dropped entry
    // awaiting a count or a confirmation.
    HomeCardDelegate* m_slotItem = nullptr;
    HomeCardDelegate* m_slotLink = nullptr;
    int m_slotIndex = -1;  // the list index the slot's card came from
    HomeCardDelegate* m_pendingDrop = nullptr;
    cocos2d::CCNode* m_pendingNode = nullptr;  // retained: the dragged node of the pending drop
    int m_unitPrice = 0;
    long long m_totalPrice = 0;
    long long m_fee = 0;

    NewTableView* m_table = nullptr;
    cocos2d::CCArray* m_listBackground = nullptr;  // retained: the tinted strip behind the list
    CGameNormalButton* m_itemBagButton = nullptr;
    CGameNormalButton* m_cardBagButton = nullptr;
    cocos2d::CCLabelTTF* m_itemCount = nullptr;
    cocos2d::CCLabelTTF* m_cardCount = nullptr;
    CategoryTab* m_category = nullptr;
    PriceSlider* m_slider = nullptr;
    cocos2d::CCNode* m_sellGroup = nullptr;
    CGameNormalButton* m_sellButton = nullptr;
    cocos2d::CCLabelTTF* m_totalLabel = nullptr;
    cocos2d::CCLabelTTF* m_feeLabel = nullptr;
    cocos2d::CCSprite* m_totalIcon = nullptr;
    cocos2d::CCSprite* m_feeIcon = nullptr;
};
