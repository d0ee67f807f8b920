#pragma once
// A hero card of the collection (item type 15) and a commander (16), read from their static
// rows, with the rules the home screens share: sell price, stars, which gems apply.
#include <vector>

#include "home/model/HomeCardDelegate.h"

class EquipCard;
struct HeroBattleInfo;
class Gem;
struct EquipStats;
class WeaponCard;

class HomeCard : public HomeCardDelegate {
public:
    // Hero id 0 is a placeholder: it reads no static row.
    HomeCard(int cardId, int heroId, int level, int skillLevel, int status, int groupId);
    int getHeroId() const { return m_staticId; }
    void setHeroId(int heroId) { m_staticId = heroId; }
    int getLevel() const { return m_level; }
    int getSkillLevel() const { return m_skillLevel; }
    int getStatus() const { return m_status; }
    int getGroupId() const { return m_groupId; }
    void setGroupId(int groupId) { m_groupId = groupId; }
    void setStatus(int status) { m_status = status; }
    void setLevel(int level) { m_level = level; }
    void setSkillLevel(int skillLevel) { m_skillLevel = skillLevel; }
    int getTextureId() const { return m_textureId; }
    void setTextureId(int textureId) { m_textureId = textureId; }
    int getSkillId() const { return m_skillId; }
    int getHeroType() const { return m_type; }
    int getCamp() const { return m_camp; }
    float getSpeed() const { return m_speed; }
    float getHit() const { return m_hit; }
    float getCritRate() const { return m_critRate; }

    float getSellPrice() override;
    std::string getName() const override;
    std::string getIconPath(bool big) const override;

    // Stars of 20 levels; a multiple of 20 is star-full and needs a star-up to go on.
    int getStar() const { return int((static_cast<long long>(m_level) - 1) / 20 + 1); }
    int getLevelInStar() const { return m_level % 20 == 0 ? 20 : m_level % 20; }
    bool isStarFull() const { return m_level % 20 == 0; }
    // Whether the training machine may apply the gem to this card.
    bool canUseItem(const Gem* gem) const;
    // The hero of the same texture one rarity up, when there is one.
    void upgradeRarity();

    // The card's fighting strength, computed on first use and kept; 0 for a placeholder.
    int getFightScore() const;
    // Computes the score again from the level, skill, weapon and equipment now.
    void computeFightScore() const;
    // The card's hero as a battle would field it: level, skill, weapon and equipment.
    void makeBattleInfo(HeroBattleInfo& out) const;

    // Equipment whose level limit lies in the card's star band and at most its level.
    bool canWearEquip(const EquipCard* equip) const;
    bool canUseWeapon(const WeaponCard* weapon) const;
    int getWeaponId() const { return m_weaponId; }
    // A new weapon drops the cached weapon object and scores the card again.
    void setWeapon(int weaponId);
    // The bound weapon object of the worn weapon, made on demand; null without one.
    WeaponCard* getWeaponCard();

    // The journey: the components gathered (as text) and whether it has begun.
    cocos2d::CCArray* getComponents() const { return m_components; }
    bool hasComponent(int id) const;
    bool isJourneyStarted() const { return m_journeyStarted; }
    void setJourneyStarted(bool started) { m_journeyStarted = started; }
    // The hero of the same texture at another rarity (this hero without one), owned by the
    // caller: same card id, level, skill, status, group, place and equipment.
    HomeCard* cloneWithRarity(int rarity) const;
    ~HomeCard() override;

    // The equipment the card wears (EquipCard objects, bound); null for a placeholder.
    cocos2d::CCArray* getEquipment() const { return m_equipment; }
    void addEquipment(EquipCard* equip);
    // The detail ids of the worn pieces in list order: what the card carries into battle.
    std::vector<int> getEquipmentIds() const;
    // Each stat summed over the worn pieces; the id is 0.
    void getEquipmentBonus(EquipStats& out) const;
    // The first worn piece of a part, or null.
    EquipCard* getEquipByPart(int part) const;
    // The bound-equipment dictionary (values are detail ids; may be null) and the weapon card
    // (0 without one).
    cocos2d::CCDictionary* getBoundEquipment() const { return m_boundEquipment; }
    void setBoundEquipment(cocos2d::CCDictionary* bound);
    int getWeaponCardId() const { return m_weaponCardId; }
    // Another weapon card drops the cached weapon object, which named the old card.
    void setWeaponCardId(int cardId);

    // In the team or not.
    bool isInTeam() const { return m_inTeam; }
    void setInTeam(bool inTeam) { m_inTeam = inTeam; }

private:
    bool m_inTeam = false;
    int m_textureId = 0;
    int m_skillId = 0;
    int m_type = 0;
    int m_camp = 0;
    float m_speed = 0;
    float m_hit = 0;
    float m_critRate = 0;
    int m_level;
    int m_skillLevel;
    int m_status;
    int m_groupId;
    cocos2d::CCArray* m_equipment = nullptr;
    cocos2d::CCDictionary* m_boundEquipment = nullptr;
    int m_weaponCardId = 0;
    int m_weaponId = 0;
    WeaponCard* m_weapon = nullptr;
    cocos2d::CCArray* m_components;
    bool m_journeyStarted = false;
    mutable int m_fightScore = 0;
};

// A commander of the collection.
class HomeCommander : public HomeCardDelegate {
public:
    HomeCommander(int cardId, int commanderId, int groupId);
    int getCommanderId() const { return m_staticId; }
    int getGroupId() const { return m_groupId; }
    int getTextureId() const { return m_textureId; }
    int getHp() const { return m_hp; }
    int getMana() const { return m_mana; }

    std::string getName() const override;
    std::string getDetail() const override;
    std::string getIconPath(bool big) const override;
    virtual std::string getSkillName() const;
    // Commanders stack: each one more of the same commander is one skill level up.
    int getSkillLevel() const { return m_count < 1 ? 1 : m_count; }

private:
    int m_textureId = 0;
    int m_groupId;
    int m_hp = 0;
    int m_mana = 0;
};
