/*
 * Declares a scroll view whose owner drives it in steps: add the items, lay them out, and for a
 * paged list set the count, callbacks and current page before updating the page buttons. Taps come
 * back through a small delegate interface and page turns through menu selectors.
 */
#pragma once
// A scroll view that lays item nodes out in a grid of equal cells (lines of perLine cells, filled
// column by column when horizontal, row by row when vertical), reports taps on items, coasts after
// a horizontal fling and can show previous- and next-page buttons.
#include "cocos-ext.h"

class CGameNormalButton;

class CGameGridViewTouchDelegate {
public:
    // Called on release, after the base class has handled the touch.
    virtual void gridItemTapped(cocos2d::CCNode* item) = 0;

protected:
    // Protected and not virtual: a delegate cannot be deleted through this interface.
    ~CGameGridViewTouchDelegate() = default;
};

class CGameGridView : public cocos2d::extension::CCScrollView {
public:
    // perLine is the number of columns when vertical and of rows when horizontal; values below 1
    // become 1.
    static CGameGridView* create(const cocos2d::CCSize& viewSize, const cocos2d::CCSize& cellSize,
                                 int perLine, int direction);
    CGameGridView();
    ~CGameGridView() override;
    bool initWithCells(const cocos2d::CCSize& viewSize, const cocos2d::CCSize& cellSize, int perLine,
                       int direction);

    // The owner writes it before updatePageButtons.
    int m_currentPage = 0;

    void addItem(cocos2d::CCNode* item);
    void layoutItems(bool animated);
    void removeItem(cocos2d::CCNode* item);
    void removeAllItems();
    void setEmptyText(const char* text);
    // Null when no item's cell contains the point.
    cocos2d::CCNode* itemAtPoint(const cocos2d::CCPoint& worldPoint);
    void setTouchDelegate(CGameGridViewTouchDelegate* delegate);
    // Takes effect at the next updatePageButtons.
    void setPageCount(int count) { m_pageCount = count; }
    void setPageCallbacks(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler nextPage,
                          cocos2d::SEL_MenuHandler previousPage);
    void updatePageButtons();

    // The live array, not a copy: changing it directly would leave the container's children out of
    // step.
    cocos2d::CCArray* getItems() const { return m_items; }
    cocos2d::CCLabelTTF* getEmptyLabel() const { return m_emptyLabel; }
    // Null until first needed; once made it is hidden, not destroyed, so check its visibility too.
    CGameNormalButton* getPreviousPageButton() const { return m_previousButton; }
    CGameNormalButton* getNextPageButton() const { return m_nextButton; }
    bool isCoasting() const { return m_coasting; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void update(float dt) override;

private:
    bool vertical() { return getDirection() == cocos2d::extension::kCCScrollViewDirectionVertical; }
    int lines() const;
    CGameNormalButton* makePageButton(cocos2d::SEL_MenuHandler selector, bool flipped);

    // Not retained, so it must outlive the page buttons' use of it.
    cocos2d::CCObject* m_pageTarget = nullptr;
    cocos2d::SEL_MenuHandler m_nextSelector = nullptr;
    cocos2d::SEL_MenuHandler m_previousSelector = nullptr;
    CGameNormalButton* m_previousButton = nullptr;
    CGameNormalButton* m_nextButton = nullptr;
    int m_perLine = 1;
    // With the default of 1, page 0 gets no next-page button.
    int m_pageCount = 1;
    cocos2d::CCSize m_cellSize;
    cocos2d::CCArray* m_items = nullptr;
    cocos2d::CCLabelTTF* m_emptyLabel = nullptr;
    // The last touch step in points, then the coasting speed per frame.
    cocos2d::CCPoint m_velocity;
    cocos2d::CCPoint m_touchStart;
    bool m_coasting = false;
    // Not retained; null until set, and taps then go unreported.
    CGameGridViewTouchDelegate* m_touchDelegate = nullptr;
};
