#pragma once
// The collection gallery: every collectible the static data marks visible, as item cards in a
// horizontally scrolling table of columns of three. One of three groups (1 heroes by rarity, 2
// materials and gems, 3 weapons and equipment by part) with a row of tabs; each tab's list is
// built from static data the first time it is chosen. Heroes the player owns carry a mark; a tap
// on a card opens its detail popup. The layer is modal over the chooser.
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "ui/NewTableViewDelegates.h"
#include "ui/TableViewDelegateBase.h"

class CGameNormalButton;
class ItemCardInfoLayer;
class NewTableView;

// One tab of a group: its button index, the title number of "Gallery.button.title.%d", the query of
// its identifiers and the skill level of its hero cards (heroes only).
struct GalleryTab {
    int group;
    int index;
    int title;
    const char* query;
    int skillLevel;
};

class CGameGalleryLayer : public cocos2d::CCLayer,
                          public TableViewDelegateBase,
                          public NewTableViewScrollBarDelegate {
public:
    static constexpr int kMaxTab = 7;

    // The tabs of a group, left to right.
    static std::vector<GalleryTab> tabsOf(int group);
    // The tab a group opens on.
    static int firstTabOf(int group);
    // The scale of a group's tabs on a screen of that width.
    static float tabScale(int group, float screenWidth);

    static CGameGalleryLayer* create(int touchPriority, int group);
    ~CGameGalleryLayer() override;
    bool init(int touchPriority, int group);
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }

    void onTab(cocos2d::CCObject* sender);

    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;

    int getGroup() const { return m_group; }
    int getSelectedTab() const;
    cocos2d::CCArray* getCurrentList() const { return m_current; }
    // The items of a tab index, null until the tab was first chosen.
    cocos2d::CCArray* listOf(int index) const;
    cocos2d::CCArray* getTabButtons() const { return m_buttons; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCNode* getMarker() const { return m_marker; }

private:
    void buildList(int index);
    void styleTab(CGameNormalButton* tab, bool selected);

    NewTableView* m_table = nullptr;
    cocos2d::CCSize m_screen;
    CGameNormalButton* m_selected = nullptr;
    cocos2d::CCSprite* m_marker = nullptr;
    cocos2d::CCArray* m_current = nullptr;  // one of the lists below
    cocos2d::CCArray* m_ids[kMaxTab + 1] = {};
    cocos2d::CCArray* m_lists[kMaxTab + 1] = {};
    cocos2d::CCArray* m_buttons = nullptr;  // retained
    int m_group = 1;
    int m_touchPriority = -1;
};

// A column of up to three cards of the gallery; a tap (a touch that moved less than 20 points)
// opens the card's detail popup over the gallery.
class CGameGalleryCell : public cocos2d::extension::CCTableViewCell, public cocos2d::CCTouchDelegate {
public:
    static constexpr int kCardsPerColumn = 3;
    static constexpr int kOwnedMarkTag = 9;

    static CGameGalleryCell* create(int touchPriority);
    ~CGameGalleryCell() override;
    bool init(int touchPriority);
    // Rebuilds the cell for entries 3 row to 3 row + 2.
    void setData(cocos2d::CCArray* items, int row, int group);
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // Opens the popup of the card under a world point, as a tap there does.
    bool openCardAt(const cocos2d::CCPoint& world);
    void onPopupClosed();

    cocos2d::CCArray* getCardNodes() const { return m_cards; }
    ItemCardInfoLayer* getPopup() const { return m_popup; }

private:
    int m_touchPriority = 0;
    cocos2d::CCSize m_screen;
    cocos2d::CCRect m_hitRect;
    ItemCardInfoLayer* m_popup = nullptr;
    cocos2d::CCArray* m_cards = nullptr;  // retained
    cocos2d::CCPoint m_touchStart;
};
