#pragma once
// The item detail popup. Its fuller form (buttons, the item's texts) belongs to the collection
// screens; a battle opens it for a hero card with no buttons and closes it with any tap.
#include "battle/BattleSetup.h"
#include "cocos2d.h"
#include "home/HomeCardDelegate.h"

class CGameItemCard;

class ItemCardInfoLayer : public cocos2d::CCLayer {
public:
    // A hero card (card id -1) built from the battle record, shown over everything below the
    // given touch priority; autoreleased and not yet in a scene.
    static ItemCardInfoLayer* createForBattleHero(const HeroBattleInfo& record,
                                                  const cocos2d::CCPoint& worldPosition, int touchPriority);
    // The detail of an item of the collection, with no buttons.
    static ItemCardInfoLayer* create(HomeCardDelegate* item, const cocos2d::CCPoint& worldPosition,
                                     int touchPriority);
    // The detail with the captions, targets and selectors of the popup's two buttons, which the
    // popup does not show: it builds its own actions.
    static ItemCardInfoLayer* create(HomeCardDelegate* item, const cocos2d::CCPoint& worldPosition,
                                     int touchPriority, const char* caption1, cocos2d::CCObject* target1,
                                     cocos2d::SEL_MenuHandler selector1, const char* caption2,
                                     cocos2d::CCObject* target2, cocos2d::SEL_MenuHandler selector2,
                                     bool showMopUp);
    // Called once the popup has closed; ignored without a target or a selector.
    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    // Removes the popup and calls the close callback.
    void close();
    bool initForBattleHero(const HeroBattleInfo& record, const cocos2d::CCPoint& worldPosition,
                           int touchPriority);
    void setInBattle(bool flag) { m_inBattle = flag; }
    bool isInBattle() const { return m_inBattle; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CGameItemCard* getCard() const { return m_card; }
    HomeCardDelegate* getItem() const;
    const cocos2d::CCPoint& getOpenedFrom() const { return m_openedFrom; }
    int getTouchPriority() const { return m_touchPriority; }

private:
    CGameItemCard* m_card = nullptr;
    cocos2d::CCPoint m_openedFrom;
    int m_touchPriority = 0;
    bool m_inBattle = false;
    cocos2d::CCObject* m_closeTarget = nullptr;  // not retained: the opener outlives its popup
    cocos2d::SEL_CallFunc m_closeSelector = nullptr;
};
