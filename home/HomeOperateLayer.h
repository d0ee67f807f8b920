#pragma once
// The base of every operate panel of the home screen: the drag-and-drop between the list panel at
// the bottom and the panel's own places. A card dragged out of the list flies to its place and
// lies on the panel; a lying card can go back into the list (inserted or swapped); a tap on it
// opens its detail popup. Every change to the list is recorded as one pending change and committed
// once, so that the list's table animates it. Subclasses decide where a card may go.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "home/HomeItemLayerDelegate.h"
#include "home/MoveDelegate.h"
#include "ui/NewTableViewDelegates.h"

class CGameMsgboxLayer;
class HomeCardDelegate;
class ItemCardInfoLayer;
class MaterialLayer;

class HomeOperateLayer : public cocos2d::CCLayer,
                         public NewTableViewDragDelegate,
                         public HomeItemLayerDelegate,
                         public MoveDelegate {
public:
    enum ChangeKind { kNoChange = 0, kInsertNode = 1, kMoveNodeToCell = 2, kRemoveCell = 3, kUpdateCell = 4 };
    // Drops below this height land on the list panel, not on the panel.
    static constexpr float kListTop = 250;
    static constexpr float kFlyTime = 0.25f;
    static constexpr int kCardTag = 100;

    HomeOperateLayer();

    // The item a card cell shows (its user data), or null.
    static HomeCardDelegate* itemOfNode(cocos2d::CCNode* node);

    // Drag delegate of the list's table.
    bool shouldStartDrag(NewTableView* table, cocos2d::extension::CCTableViewCell* cell,
                         const cocos2d::CCPoint& point) override;
    void dragMoved(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    bool dropped(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;

    // HomeItemLayerDelegate.
    void useItem(cocos2d::extension::CCTableViewCell* cell, int index) override;
    bool canTouch() override;

    virtual bool isStackItem(HomeCardDelegate* item);

    // MoveDelegate, for the cards lying on the panel.
    bool shouldStartMove(cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    void moved(cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    bool onCardMoveEnded(cocos2d::CCNode* node, const cocos2d::CCPoint& point, bool isStart) override;
    void moveReturned() override {}
    void onCardTapped(cocos2d::CCNode* node) override;
    // A touch above the list beside a card lying on an operate panel swipes the home area, unless
    // one of the panel's own cards or slots is under it.
    cocos2d::CCStandardTouchDelegate* outsideTouchTarget(cocos2d::CCNode* node, cocos2d::CCTouch* touch) override;
    // Whether something of the panel other than the node itself takes the touch.
    virtual bool ownsTouchBeside(cocos2d::CCTouch* touch, cocos2d::CCNode* node) {
        (void)touch;
        (void)node;
        return false;
    }

    // What a subclass decides: where a dropped card lands (null: not here), which lying card
    // leaves when one is dropped on it, the card lying on the panel, the list panel, swapping.
    virtual cocos2d::CCNode* acceptDrop(cocos2d::CCNode* node, HomeCardDelegate* item, int index,
                                        const cocos2d::CCPoint& point, cocos2d::CCPoint* outPosition) = 0;
    virtual cocos2d::CCNode* takeMachineItem(cocos2d::CCNode* node, HomeCardDelegate* item, int index,
                                             const cocos2d::CCPoint& point) = 0;
    virtual void setHeldItem(cocos2d::CCNode* node) = 0;
    virtual void onDropFinished(cocos2d::CCNode* node);
    virtual MaterialLayer* getListLayer() = 0;
    virtual bool canSwap() = 0;
    virtual bool canTakeOff() { return true; }

    void commitListChange();
    void refreshBagCounters(bool cardsFirst);
    void onTakeOffPressed(cocos2d::CCObject* sender);
    // The popup's close callback: it has closed itself.
    void onPopupClosed();

    bool isBusy() const { return m_busy; }
    cocos2d::CCNode* getHeldCard() const { return m_heldCard; }
    CGameMsgboxLayer* getOpenMessageBox() const { return m_openMessageBox; }
    ItemCardInfoLayer* getOpenPopup() const { return m_openPopup; }
    int getListIndex() const { return m_listIndex; }

protected:
    void setPendingChange(int kind, cocos2d::CCNode* node, int index);
    void clearPendingChange();
    // The list's table and items, null without a list panel.
    NewTableView* listTable();
    cocos2d::CCArray* listItems();
    // The home screen: the list panel's parent.
    cocos2d::CCNode* homeScreen();
    // The list panel of the home screen the panel lies on (this panel's parent's parent).
    MaterialLayer* homeListPanel();
    void onDropMoveDone(cocos2d::CCNode* node);
    void onSwapCardArrived(cocos2d::CCNode* node);
    void releaseHeldAfterMove(float dt);
    void closePopup();
    // The frame of a drop slot with the particle trail that runs around it while the slot is
    // empty; the trail becomes the panel's slot border effect. Returns the frame.
    cocos2d::CCSprite* addSlotFrame(cocos2d::CCNode* parent, const cocos2d::CCPoint& at, int z, int tag = -1);

    cocos2d::CCPoint m_moveStartPosition;
    ItemCardInfoLayer* m_openPopup = nullptr;
    cocos2d::CCNode* m_tappedCard = nullptr;
    int m_listIndex = -1;
    int m_pendingKind = kNoChange;
    bool m_pendingFlag = false;
    cocos2d::CCNode* m_pendingNode = nullptr;
    int m_pendingIndex = -1;
    CGameMsgboxLayer* m_openMessageBox = nullptr;
    cocos2d::CCNode* m_dropTarget = nullptr;
    cocos2d::CCPoint m_dropPosition;
    cocos2d::CCNode* m_returningNode = nullptr;
    cocos2d::CCNode* m_heldCard = nullptr;
    bool m_busy = false;
    cocos2d::CCParticleSystem* m_emptySlotEffect = nullptr;
};
