#pragma once
// A hero card of the collection.
#include <vector>

#include "home/HomeCardDelegate.h"

class HomeCard : public HomeCardDelegate {
public:
    HomeCard(int cardId, int heroId, int level, int skillLevel, int status, int groupId);
    int getItemType() const override { return 15; }
    int getHeroId() const { return m_staticId; }
    void setHeroId(int heroId) { m_staticId = heroId; }
    int getLevel() const { return m_level; }
    int getSkillLevel() const { return m_skillLevel; }
    int getStatus() const { return m_status; }
    int getGroupId() const { return m_groupId; }
    // The card's fighting strength at its level and skill level.
    int getFightScore() const;
    ~HomeCard() override;

    // What the card carries into battle: the detail ids of the equipment it wears in slot order,
    // the bound-equipment dictionary (values are detail ids; may be null) and its weapon card
    // (0 without one).
    const std::vector<int>& getEquipment() const { return m_equipment; }
    void setEquipment(const std::vector<int>& equipment) { m_equipment = equipment; }
    cocos2d::CCDictionary* getBoundEquipment() const { return m_boundEquipment; }
    void setBoundEquipment(cocos2d::CCDictionary* bound);
    int getWeaponCardId() const { return m_weaponCardId; }
    void setWeaponCardId(int cardId) { m_weaponCardId = cardId; }

    // Its place in a formation: in the team or not, row 1 or 2 and column 1 to 5 (0 outside).
    bool isInTeam() const { return m_inTeam; }
    void setInTeam(bool inTeam) { m_inTeam = inTeam; }
    int getRow() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int getColumn() const { return m_column; }
    void setColumn(int column) { m_column = column; }
    virtual int getRarity() const { return m_rarity; }

private:
    bool m_inTeam = false;
    int m_row = 0;
    int m_column = 0;
    int m_rarity = 0;
    int m_level;
    int m_skillLevel;
    int m_status;
    int m_groupId;
    std::vector<int> m_equipment;
    cocos2d::CCDictionary* m_boundEquipment = nullptr;
    int m_weaponCardId = 0;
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
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    // The sum of its hero cards' fight scores; 0 for an empty group.
    int getFightScore() const;

private:
    cocos2d::CCArray* m_cards;
    int m_level = 0;
};
