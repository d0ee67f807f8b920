#pragma once
// A hero card of the collection.
#include "home/HomeCardDelegate.h"

class HomeCard : public HomeCardDelegate {
public:
    HomeCard(int cardId, int heroId, int level, int skillLevel, int status, int groupId);
    int getItemType() const override { return 15; }
    int getHeroId() const { return m_staticId; }
    int getLevel() const { return m_level; }
    int getSkillLevel() const { return m_skillLevel; }
    int getStatus() const { return m_status; }
    int getGroupId() const { return m_groupId; }
    // The card's fighting strength at its level and skill level.
    int getFightScore() const;

private:
    int m_level;
    int m_skillLevel;
    int m_status;
    int m_groupId;
};

// A commander of the collection.
class HomeCommander : public HomeCardDelegate {
public:
    HomeCommander(int cardId, int commanderId, int groupId);
    int getItemType() const override { return 16; }
    int getCommanderId() const { return m_staticId; }
    int getGroupId() const { return m_groupId; }

private:
    int m_groupId;
};

// A hero group: its cards in slot order.
class Group : public cocos2d::CCObject {
public:
    explicit Group(cocos2d::CCArray* cards);
    ~Group() override;
    cocos2d::CCArray* getCards() const { return m_cards; }
    // The sum of its hero cards' fight scores; 0 for an empty group.
    int getFightScore() const;

private:
    cocos2d::CCArray* m_cards;
};
