#pragma once
// Equipment (item type 24) and weapons (26): unique items a hero card wears, one piece per part
// and one weapon. A piece is an instance of an EquipTypeData row with the stats of its
// EquipDetailData row; its name is composed from the stats it carries.
#include "battle/BattleSetupLoader.h"
#include "home/model/HomeCardDelegate.h"

class EquipCard : public HomeCardDelegate {
public:
    // Bind flag 1 makes the piece bound whatever its type row says.
    EquipCard(int cardId, int detailId, int bindFlag);
    // A preview of an equipment type: no owned piece, no stats.
    explicit EquipCard(int equipTypeId);

    std::string getIconPath(bool big) const override;
    std::string getName() const override;
    std::string getDetail() const override;

    bool isPreview() const { return m_staticId == -1; }
    int getPart() const { return m_part; }
    int getLevelLimit() const { return static_cast<int>(m_levelLimit); }
    int getEquipTypeId() const { return static_cast<int>(m_equipTypeId); }
    const EquipStats& getStats() const { return m_stats; }

    // The rune screen's position of a part; a part outside 1-7 leaves the point as it was.
    static void getPartSlotPosition(int part, cocos2d::CCPoint& out, int layout);
    // Removes the first equipment piece or weapon of that card id.
    static void removeFromList(cocos2d::CCArray* list, int cardId);

private:
    void readTypeRow(const char* sql, int id, bool withPrice);

    int8_t m_part = 0;
    int8_t m_speCamp = 0;
    int8_t m_speType = 0;
    uint32_t m_suitId = 0;
    uint32_t m_speHero = 0;
    uint32_t m_equipTypeId = 0;
    uint32_t m_levelLimit = 0;
    EquipStats m_stats;
};

class WeaponCard : public HomeCardDelegate {
public:
    WeaponCard(int cardId, int weaponId, int bindFlag);

    std::string getIconPath(bool big) const override;
    std::string getName() const override;
    std::string getDetail() const override;

    int getLevelLimit() const { return m_levelLimit; }
    const WeaponParams& getParams() const { return m_params; }

private:
    int m_levelLimit = 0;
    int m_speSkill = 0;
    int m_speHero = 0;
    int m_speCamp = 0;
    int m_speType = 0;
    WeaponParams m_params;
};
