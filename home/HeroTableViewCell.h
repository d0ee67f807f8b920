#pragma once
// The table cell that carries one item card in the home screens, and the node that flies during
// drag and drop. Lying on an operate panel it follows the finger and reports to its move delegate.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "home/HomeCardDelegate.h"

class CGameItemCard;
class MoveDelegate;

class HeroTableViewCell : public cocos2d::extension::CCTableViewCell, public cocos2d::CCTargetedTouchDelegate {
public:
    static constexpr int kCardTag = 100;
    static constexpr int kPlaceholderCardTag = 101;

    static HeroTableViewCell* create(HomeCardDelegate* item, int index, const cocos2d::CCSize& size, bool showCount,
                                     bool build);
    void setItem(HomeCardDelegate* item, const cocos2d::CCSize& size, int index, bool showCount, int placeholderKind,
                 bool locked, int unlockLevel);

    HomeCardDelegate* getItem() { return static_cast<HomeCardDelegate*>(getUserData()); }
    CGameItemCard* getCard() const { return m_card; }
    void setCardState(int state) { m_cardState = state; }
    int getCardState() const { return m_cardState; }
    void setCardOpacity(int opacity);
    void setCardContentVisible(bool visible);
    bool isPlaceholderLook() const { return m_placeholderLook; }
    bool isMoving() const { return m_moving; }
    // Not owned; null in table use. The operate panel sets it when the cell lies on it.
    MoveDelegate* moveDelegate = nullptr;
    bool tapOnly = false;

    virtual bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return m_touchPriority; }
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    void flownBack(cocos2d::CCNode* node);
    void registerWithDispatcher();

    cocos2d::CCNode* m_homeParent = nullptr;
    int m_homeZ = 0;
    bool m_placeholderLook = false;
    bool m_moving = false;
    cocos2d::CCPoint m_homePosition;
    cocos2d::CCPoint m_touchStart;
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    CGameItemCard* m_card = nullptr;
    int m_cardState = 0;
    bool m_registered = false;
};
