#pragma once
// The rows of a group on the group panel: two horizontal tables of five slots (one while the
// second row is locked on the home group). The player drags a card within and between the rows,
// exchanges a row card with a card of the home list panel, and drops list cards into the rows.
// Every change goes at once to a working copy of the group's card list and to the cards' own row,
// column and group id; the group is saved when the panel is left.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "ui/NewTableViewDelegates.h"
#include "ui/TableViewDelegateBase.h"

class Group;
class HeroTableViewCell;
class HomeCard;
class ItemCardInfoLayer;
class MaterialLayer;
class NewTableView;

namespace groupzone {
// Where a finger is over the group panel of screen height h: a row (1, 2), the list panel (0) or
// the band between them that changes nothing (-1).
int groupCardHover(float y, float h, bool twoRows);
// Where a released group card goes: a row (1, 2) or the list panel (0).
int groupCardDrop(float y, float h, bool twoRows);
// The row a list card hovers over, or 0 for none.
int listCardHover(float y, float h, bool twoRows);
}  // namespace groupzone

class GroupListLayer : public cocos2d::CCLayer,
                       public TableViewDelegateBase,
                       public NewTableViewDragDelegate {
public:
    static constexpr int kPvpKind = 10;
    static constexpr int kRowSize = 5;

    static GroupListLayer* create(Group* group, const cocos2d::CCPoint& origin, int kind);
    ~GroupListLayer() override;
    bool init(Group* group, const cocos2d::CCPoint& origin, int kind);
    void onEnter() override;

    // Hands the working list to the collection's save, which calls back when done.
    void saveGroup(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    bool isBusy() const;
    NewTableView* listDragMoved(NewTableView* source, cocos2d::CCNode* node, const cocos2d::CCPoint& point);
    bool listDropped(NewTableView* source, cocos2d::CCNode* node);
    void updateFightScore();

    // Table delegate and data source.
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    // Dragging a card of the rows.
    cocos2d::CCNode* createDragNode(cocos2d::extension::CCTableViewCell* cell) override;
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

    void onPopupClosed();
    void onMembersShown(cocos2d::CCObject* sender);
    void onListCardLanded(cocos2d::CCNode* node);

    Group* getGroup() const { return m_group; }
    cocos2d::CCArray* getWorkingList() const { return m_cards; }
    NewTableView* getRowTable(int row) const { return row == 1 ? m_row1 : m_row2; }
    bool hasSecondRow() const { return m_row2 != nullptr; }
    bool isSavePending() const { return m_savePending; }
    bool isAnimating() const { return m_animating; }
    int getTargetIndex() const { return m_targetIndex; }
    cocos2d::CCNode* getScoreLabel() const { return m_scoreLabel; }
    ItemCardInfoLayer* getPopup() const { return m_popup; }
    MaterialLayer* getListPanel();

private:
    NewTableView* makeRow(int row);
    // The slot a cell of a row table stands for in the working list.
    int slotOf(NewTableView* table, int index) const;
    HomeCard* cardAt(int slot) const;
    bool slotLocked(int index) const;
    void clearHighlights();
    bool dropInRows(NewTableView* source, HeroTableViewCell* node, const cocos2d::CCPoint& point);
    bool dropOnList(NewTableView* source, HeroTableViewCell* node);
    // A card cell flying over the home screen from one world point to another, gone on arrival.
    void flyCard(HomeCard* card, const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
    cocos2d::CCNode* homeScene();
    int stageProgress() const;

    Group* m_group = nullptr;           // retained: the PvP team belongs to this screen alone
    cocos2d::CCArray* m_cards = nullptr;  // retained
    int m_targetIndex = -1;
    bool m_animating = false;
    bool m_savePending = true;
    int m_kind = 0;
    cocos2d::CCPoint m_origin;
    NewTableView* m_row1 = nullptr;
    NewTableView* m_row2 = nullptr;
    NewTableView* m_targetTable = nullptr;
    ItemCardInfoLayer* m_popup = nullptr;
    MaterialLayer* m_listPanel = nullptr;
    cocos2d::CCSize m_screen;
    cocos2d::CCNode* m_scoreLabel = nullptr;
};
