#pragma once
// The card widget of an item: small in lists, big with a skill panel for hero cards.
#include "cocos2d.h"
#include "combat/SkillLevelInfo.h"
#include "home/HomeCardDelegate.h"

class MoveDelegate;

class CGameItemCard : public cocos2d::CCNodeRGBA, public cocos2d::CCTargetedTouchDelegate {
public:
    // A card for a temporary item of that type and static id.
    static CGameItemCard* createByType(int type, int id, int count, bool big, int level, int skillLevel);
    // The card of an item of the collection, which it keeps; touchPriority for its own taps.
    static CGameItemCard* create(HomeCardDelegate* item, bool big, int touchPriority, bool showCount);
    ~CGameItemCard() override;
    bool initWithType(int type, int id, int count, bool big, int level, int skillLevel);

    // Fills the big hero card's skill panel.
    void setSkillInfo(const SkillLevelInfo& skill);
    void hideTagZeroChild();

    int getItemType() const { return m_type; }
    int getItemId() const { return m_id; }
    int getCount() const { return m_count; }
    bool isBig() const { return m_big; }
    int getLevel() const { return m_level; }
    int getSkillLevel() const { return m_skillLevel; }
    const SkillLevelInfo& getSkillInfo() const { return m_skill; }
    bool hasSkillPanel() const { return m_hasSkill; }
    HomeCardDelegate* getItem() const { return m_item; }
    bool isCountVisible() const { return m_countVisible; }
    void setCountVisible(bool visible) { m_countVisible = visible; }

    // Taps on the background (tag 100) go to the listener while touch is enabled and the card is
    // on stage; owners assign the listener directly.
    static constexpr int kBackgroundTag = 100;
    MoveDelegate* listener = nullptr;
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority);
    void registerWithTouchDispatcher();
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    int m_type = 0;
    int m_id = 0;
    int m_count = 0;
    bool m_big = false;
    int m_level = 0;
    int m_skillLevel = 0;
    SkillLevelInfo m_skill;
    bool m_hasSkill = false;
    HomeCardDelegate* m_item = nullptr;  // retained
    bool m_countVisible = true;
    bool m_touchEnabled = false;
    int m_touchPriority = 0;

    bool touchOnBackground(cocos2d::CCTouch* touch);
};
