/*
 * Fills a potion's fields from its row in the static table; without a row of three columns they
 * keep their zero defaults.
 */
#include "home/HomePotion.h"

#include <string>

#include "app/data/CGameSceneDataManager.h"

USING_NS_CC;

HomePotion::HomePotion(int potionId) : potion_id(potionId) {
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(
        "select potion_type,durence,add_energy_recover_speed_rate from PotionData where potion_id = ?1", rows,
        {std::to_string(potionId)});
    // An empty result gives null here, which the check below catches.
    auto* row = dynamic_cast<CCArray*>(rows->lastObject());
    if (!row || row->count() < 3) return;
    // The indexes follow the column order of the select.
    potion_type = static_cast<CCString*>(row->objectAtIndex(0))->intValue();
    durence = static_cast<CCString*>(row->objectAtIndex(1))->intValue();
    add_energy_recover_speed_rate = static_cast<CCString*>(row->objectAtIndex(2))->floatValue();
}
