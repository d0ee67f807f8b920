/*
 * Builds a material item from its id and a given count, taking rarity, price and trade type from
 * Material, while the name, detail and icon follow from the id.
 */
#include "home/RecipeMaterial.h"

#include "home/model/StaticRow.h"

RecipeMaterial::RecipeMaterial(int materialId, int count) {
    m_cardId = m_staticId = materialId;
    m_count = count;
    m_itemType = 4;
    StaticRow row("select material_id,rarity,sell_price,tradeType from Material where material_id=?1", materialId);
    m_rarity = row.intAt(1);
    m_sellPrice = static_cast<float>(row.intAt(2));
    m_tradeType = row.intAt(3);
    // A match in any of the three ingredient slots counts; limit 1 without an ordering takes
    // whichever matching row the database gives first.
    m_recipeType =
        StaticRow("select recipe_type from Recipe where material_id1=?1 or material_id2=?1 or material_id3=?1 limit 1",
                  materialId)
            .intAt(0);
}

std::string RecipeMaterial::getIconPath(bool big) const {
    return cocos2d::CCString::createWithFormat("ItemUI/Material/a_item_pm_%03d_%s.jpg", m_staticId,
                                               big ? "big" : "small")
        ->m_sString;
}

std::string RecipeMaterial::getName() const {
    return localisedText("material_name_" + std::to_string(m_staticId));
}

std::string RecipeMaterial::getDetail() const {
    return localisedText("material_detail_" + std::to_string(m_staticId));
}
