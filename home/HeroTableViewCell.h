#pragma once
// The table cell that carries one item card in the home screens, or one of the placeholder looks
// of a group slot (empty, open second-row slot, locked slot with the stage that unlocks it). The
// same class is the node that flies during drag-and-drop: once an operate panel gives it a move
// delegate, the cell follows the finger itself and reports moves, drops and taps.
#include "cocos2d.h"
#include "cocos-ext.h"
#include "home/model/HomeCardDelegate.h"

class CGameItemCard;
class MoveDelegate;

class HeroTableViewCell : public cocos2d::extension::CCTableViewCell, public cocos2d::CCTouchDelegate {
public:
    static constexpr int kCardTag = 100;
    static constexpr int kPlaceholderCardTag = 101;
    // Placeholder kinds of setItem: 0 a first-row slot, 1 a second-row slot.
    static constexpr int kSecondRowSlot = 1;

    ~HeroTableViewCell() override;
    static HeroTableViewCell* create(HomeCardDelegate* item, int index, const cocos2d::CCSize& size, bool showCount,
                                     bool build);
    // Rebuilds the cell for an item (null draws nothing); the placeholder kind, locked flag and
    // unlock level only matter for the hero-0 placeholder of a group slot.
    void setItem(HomeCardDelegate* item, const cocos2d::CCSize& size, int index, bool showCount, int placeholderKind,
                 bool locked, int unlockLevel);
    void setCardState(int state);
    void setCardOpacity(int opacity);
    void setCardContentVisible(bool visible);

    virtual bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return m_touchPriority; }
    virtual void registerWithTouchDispatcher();
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onEnter() override;
    void onExit() override;

    CGameItemCard* getCard() const { return m_card; }
    HomeCardDelegate* getItem() { return static_cast<HomeCardDelegate*>(getUserData()); }
    bool isPlaceholderLook() const { return m_placeholderLook; }
    bool isMoving() const { return m_moving; }

    // Not owned; null in table use. The operate panel sets it when the cell lies on it.
    MoveDelegate* moveDelegate = nullptr;
    // Owners (machine screens) set it for cards that may only be tapped.
    bool tapOnly = false;

private:
    void placeCard(HomeCardDelegate* item, float x, bool showCount, int tag);
    void setHomeParent(cocos2d::CCNode* parent);
    void flyHome();
    void returnHome();
    // Moves the cell to another parent while it keeps its touch handler (and so the touch it holds).
    void reparent(cocos2d::CCNode* parent, int z);

    cocos2d::CCNode* m_homeParent = nullptr;  // retained while the cell is away from it
    int m_homeZOrder = 0;
    bool m_placeholderLook = false;
    bool m_moving = false;
    cocos2d::CCPoint m_homePosition;  // world
    cocos2d::CCPoint m_touchStart;    // in the cell's space
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    CGameItemCard* m_card = nullptr;
    // The home area while a touch that began outside the card is handed over to it.
    cocos2d::CCStandardTouchDelegate* m_redirectTarget = nullptr;
    bool m_keepHandler = false;
};
