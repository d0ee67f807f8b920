#pragma once
// The corps scene's depot page: the corps' shared store as eight grids across the upper half,
// the player's items or hero cards in a list along the bottom. A card dragged from the list onto
// a grid is donated (corps/packagepush), a card dragged out of a grid down onto the list is taken
// (corps/packagepull). Each pair of grids takes one rarity and unlocks with the corps' dungeon
// progress; only tradable items, and hero cards outside groups up to level 20, can be donated.
#include "cocos-ext.h"
#include "home/CardDragList.h"
#include "home/MoveDelegate.h"
#include "services/OverlayService.h"
#include "ui/CGameGridView.h"
#include "services/StatusBarService.h"

class CategoryTab;
class CGameNormalButton;
class HeroTableViewCell;
class HomeCardDelegate;

class DepotGrid : public cocos2d::CCNode {
public:
    static constexpr int kLockTag = 1;
    static constexpr int kCardTag = 2;
    static constexpr int kLockTextTag = 3;

    static DepotGrid* create(int index, int rarity, int unlockLevel);
    ~DepotGrid() override;
    // Grids 0-1 take rarity 1, 2-3 rarity 2, 4-5 rarity 3, 6-7 rarity 4.
    static int rarityOf(int index) { return (index + 2) / 2; }

    void setLocked(bool locked);
    // The card shown on the grid (null empties it); the grid keeps the card's item.
    void setItemNode(HeroTableViewCell* card);

    int getIndex() const { return m_index; }
    int getRarity() const { return m_rarity; }
    int getUnlockLevel() const { return m_unlockLevel; }
    bool isLocked() const { return m_locked; }
    HomeCardDelegate* getItem() const { return m_item; }
    HeroTableViewCell* getCardNode() const;

private:
    int m_index = 0;
    int m_rarity = 1;
    int m_unlockLevel = 0;
    bool m_locked = false;
    HomeCardDelegate* m_item = nullptr;  // retained
    HeroTableViewCell* m_card = nullptr;  // a child of the grid, or on its way back to it
};

class CGameCorpsDepotLayer : public cocos2d::CCLayer,
                             public CardDragList,
                             public MoveDelegate,
                             public CGameGridViewTouchDelegate {
public:
    static constexpr int kGridCount = 8;
    static constexpr int kPagePriority = -15;
    static constexpr int kButtonPriority = -17;
    static constexpr int kCategoryPriority = -18;
    static constexpr int kListPriority = -16;
    static constexpr int kDetailPriority = -35;
    static constexpr int kChooserTag = 998;
    static constexpr InfoFrame kInfoFrameKind = InfoFrame::CorpsDepot;
    // A depot card released at this height or below lands on the list.
    static constexpr float kListTop = 236;
    static constexpr int kMostHeroLevel = 20;

    static CGameCorpsDepotLayer* create();
    ~CGameCorpsDepotLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return isVisible(); }

    // Why an item cannot go onto a grid, in the order the rules are asked: the notice key and
    // its kind, or null when it can.
    static const char* donateRefusal(HomeCardDelegate* item, int gridRarity, bool gridLocked, int playerLevel,
                                     FloatNotice* kind);
    void buildLists();
    void onPackageIndexResponse(cocos2d::CCObject* reply);
    // A list card dropped at a point; true when the page took the dragged node.
    bool onListCardDropped(cocos2d::CCNode* dragNode, const cocos2d::CCPoint& point);
    void onCountChosen(int count);
    void requestDonate(int count);
    void onDonateResponse(cocos2d::CCObject* reply);
    bool canMoveDepotCard(cocos2d::CCNode* card);
    void requestTake(HeroTableViewCell* card);
    void onTakeResponse(cocos2d::CCObject* reply);
    void onItemBag(cocos2d::CCObject* sender);
    void onCardBag(cocos2d::CCObject* sender);
    void onCategoryChanged(int category);

    // The list table.
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    bool dropped(NewTableView*, cocos2d::CCNode* dragNode, const cocos2d::CCPoint& point) override {
        return onListCardDropped(dragNode, point);
    }
    void dragReturned(NewTableView* table, cocos2d::CCNode* dragNode, const cocos2d::CCPoint& point) override;
    cocos2d::CCNode* createDragNode(cocos2d::extension::CCTableViewCell* cell) override;
    // The depot cards.
    bool shouldStartMove(cocos2d::CCNode* node, const cocos2d::CCPoint&) override { return canMoveDepotCard(node); }
    bool onCardMoveEnded(cocos2d::CCNode* node, const cocos2d::CCPoint& location, bool isStart) override;
    void onCardTapped(cocos2d::CCNode* node) override;
    void gridItemTapped(cocos2d::CCNode*) override {}

    cocos2d::CCArray* getItemList() const { return m_items; }
    cocos2d::CCArray* getCardList() const { return m_cards; }
    bool isItemMode() const { return m_itemMode; }
    DepotGrid* getGrid(int index) const { return index >= 0 && index < kGridCount ? m_grids[index] : nullptr; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCLabelTTF* getItemBagLabel() const { return m_itemBagLabel; }
    cocos2d::CCLabelTTF* getCardBagLabel() const { return m_cardBagLabel; }
    int getDragGrid() const { return m_dragGrid; }
    int getDragCount() const { return m_dragCount; }

private:
    void buildPage();
    // The grid a depot card belongs to, or null.
    DepotGrid* gridOf(cocos2d::CCNode* card) const;
    CGameNormalButton* makeBagButton(const char* image, const char* icon, const char* caption,
                                     cocos2d::SEL_MenuHandler selector, const cocos2d::CCPoint& at,
                                     const cocos2d::CCPoint& iconAt, cocos2d::CCLabelTTF** label);
    cocos2d::CCArray* shownList() const { return m_itemMode ? m_items : m_cards; }
    void switchList(bool items);
    void tintListBackground();
    void updateBagLabels();
    void requestIndex();
    HeroTableViewCell* makeGridCard(HomeCardDelegate* item);
    void setListCardOpacity(HomeCardDelegate* item, int opacity);
    void forgetDrag();
    void moveDonatedToGrid();
    void applyTaken(HomeCardDelegate* taken);
    void openDetail(HomeCardDelegate* item, cocos2d::CCNode* from);

    cocos2d::CCArray* m_items = nullptr;  // retained
    cocos2d::CCArray* m_cards = nullptr;  // retained
    bool m_itemMode = true;
    int m_itemBagUsed = 0;
    int m_cardCount = 0;
    CGameNormalButton* m_itemBagButton = nullptr;
    CGameNormalButton* m_cardBagButton = nullptr;
    cocos2d::CCLabelTTF* m_itemBagLabel = nullptr;
    cocos2d::CCLabelTTF* m_cardBagLabel = nullptr;
    cocos2d::CCArray* m_listBackground = nullptr;  // retained
    CategoryTab* m_category = nullptr;
    NewTableView* m_table = nullptr;
    CGameGridView* m_gridView = nullptr;
    DepotGrid* m_grids[kGridCount] = {};
    // The move in progress: the dragged node and its list object (retained), the grid, the count.
    cocos2d::CCNode* m_dragNode = nullptr;
    HomeCardDelegate* m_dragItem = nullptr;
    int m_dragGrid = -1;
    int m_dragCount = -1;
};
