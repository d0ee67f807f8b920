#pragma once
// The reward cell of the mail popup and the reward list box: a currency's icon with its amount,
// or an item's card whose tap opens the item's details. The cell's user object is the reward's
// item, none for a currency.
#include "cocos-ext.h"
#include "home/MoveDelegate.h"

class CGameEmailRewardList : public cocos2d::extension::CCTableViewCell, public MoveDelegate {
public:
    static CGameEmailRewardList* create(const char* backgroundImage, int touchPriority);
    // idMode 1 (mail) reads the item's static id from "id", 2 (reward list box) from "card_id".
    void setReward(cocos2d::CCDictionary* reward, int idMode);
    void onCardTapped(cocos2d::CCNode* node) override { onItemClicked(node); }
    void onItemClicked(cocos2d::CCNode* card);

    cocos2d::CCSprite* getBackground() const { return m_background; }
    int getTouchPriority() const { return m_touchPriority; }

private:
    int m_touchPriority = 0;
    cocos2d::CCSprite* m_background = nullptr;
};

// The detail popup of an item at a world position, with no buttons, above everything in parent.
void openRewardDetail(cocos2d::CCObject* item, const cocos2d::CCPoint& worldPosition, int touchPriority,
                      cocos2d::CCNode* parent, int z);
