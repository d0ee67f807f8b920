/*
 * Turns one static recipe row into a home item that can report its cost, experience and ingredient
 * needs. Both constructors end in fill(), which reads values by position, so the query's column
 * order and the indices there must change together. The ingredient lookups compare the row with
 * what HomeData holds at the moment of the call. The timer methods store a remaining time with its
 * start second and leave the arithmetic to ProgressDelegate.
 */
#include "home/Recipe.h"

#include <algorithm>

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "home/HomeData.h"
#include "home/RecipeMaterial.h"
#include "home/model/HomePotion.h"
#include "home/model/StaticRow.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {

const char* const kRecipeColumns =
    "select id,cost_coin,type_id,get_exp,recipe_type,recipe_type_id,unlock_exp,material_type1,material_id1,"
    "material_count1,material_type2,material_id2,material_count2,material_type3,material_id3,material_count3,part "
    "from Recipe where id=?1";
// Must equal the number of columns selected above, since it bounds both the read loop and the
// padding in fill().
const size_t kRecipeColumnCount = 17;

}  // namespace

Recipe::Recipe(int cardId, const std::vector<int>& row) {
    m_cardId = cardId;
    fill(row);
}

Recipe::Recipe(int cardId, int recipeId) {
    m_cardId = cardId;
    StaticRow row(kRecipeColumns, recipeId);
    std::vector<int> values;
    for (size_t i = 0; i < kRecipeColumnCount; ++i) values.push_back(row.intAt(i));
    fill(values);
    // When the query finds no row, the requested id is kept as both ids; this follows fill(),
    // which would otherwise overwrite them.
    if (row.empty()) m_staticId = m_recipeId = recipeId;
}

void Recipe::fill(const std::vector<int>& row) {
    std::vector<int> v(row);
    // Pads a short row with zeros and cuts a long one, so the fixed indices up to 16 below exist.
    v.resize(kRecipeColumnCount, 0);
    m_itemType = 6;
    m_rarity = 1;
    m_count = 0;
    m_staticId = m_recipeId = v[0];
    m_coinCost = v[1];
    m_typeId = v[2];
    m_exp = v[3];
    m_recipeType = v[4];
    m_recipeTypeId = v[5];
    m_unlockExp = v[6];
    // Three columns per slot from index 7: slot 2 (i = 1) takes type, id and count from 10, 11 and
    // 12.
    for (int i = 0; i < 3; ++i) m_ingredients[i] = {v[7 + 3 * i], v[8 + 3 * i], v[9 + 3 * i]};
    m_part = v[16];
}

int Recipe::getExp() const {
    float exp = static_cast<float>(m_exp);
    const int potionId = CGamePlayerInfoManager::getInstance()->getActivePotionId();
    if (potionId > 0) {
        HomePotion potion(potionId);
        // Each potion of profession experience serves one recipe line.
        if (potion.potion_type == 9 && m_recipeType == 1) exp += m_exp * potion.add_gem_exp_gain_rate;
        if (potion.potion_type == 7 && m_recipeType == 2) exp += m_exp * potion.add_potion_exp_gain_rate;
        if (potion.potion_type == 8 && m_recipeType == 3) exp += m_exp * potion.add_rune_exp_gain_rate;
    }
    // The cast drops the fraction: a base of 25 with a rate of 0.5 makes 37.5 and returns 37.
    return static_cast<int>(exp);
}

HomeCardDelegate* Recipe::getIngredientItem(int materialType, int materialId) const {
    // Equipment ingredients (types 1 to 3) are counted from the equipment list by the
    // requirement check instead.
    if (materialType != 4) return nullptr;
    // Stays 0 when HomeData does not exist or its list lacks the material, so the caller still
    // gets an item with a name and icon.
    int held = 0;
    if (HomeData::hasInstance()) {
        CCObject* o = nullptr;
        CCARRAY_FOREACH(HomeData::getInstance()->getItemList(4), o) {
            auto* item = static_cast<HomeCardDelegate*>(o);
            if (item->getStaticId() == materialId) {
                held = item->getCount();
                break;
            }
        }
    }
    return new RecipeMaterial(materialId, held);
}

void Recipe::getMaterialRequirement(MaterialRequirement& out, int slot) const {
    if (slot < 1 || slot > 3) return;
    const Ingredient& ingredient = m_ingredients[slot - 1];
    if (ingredient.count < 1) return;
    if (ingredient.type >= 1 && ingredient.type <= 3) {
        out.materialId = ingredient.id;
        out.materialType = ingredient.type;
        out.needed = ingredient.count;
        HomeCardDelegate* held = nullptr;
        CCObject* o = nullptr;
        if (HomeData::hasInstance()) CCARRAY_FOREACH(HomeData::getInstance()->getItemList(24), o) {
                auto* item = static_cast<HomeCardDelegate*>(o);
                if (item->getCardId() == ingredient.id) {
                    held = item;
                    break;
                }
            }
        // Id, type and needed amount are already set, so with a fresh struct a missing piece reads
        // as held 0 under the default name.
        if (!held) return;
        out.held = held->getCount();
        out.name = held->getName();
        out.iconPath = held->getIconPath(false);
        out.rarity = held->getRarity();
        return;
    }
    HomeCardDelegate* item = getIngredientItem(ingredient.type, ingredient.id);
    if (!item) return;
    out.materialId = ingredient.id;
    out.materialType = ingredient.type;
    out.needed = ingredient.count;
    out.held = item->getCount();
    out.name = item->getName();
    out.iconPath = item->getIconPath(false);
    out.rarity = item->getRarity();
    // getIngredientItem() returned a new object owned by this method, so it is released once its
    // values are copied.
    item->release();
}

std::string Recipe::getIconPath(bool big) const {
    return CCString::createWithFormat("ItemUI/Equip/a_item_eq_%03d_%s.jpg", m_typeId, big ? "big" : "small")
        ->m_sString;
}

std::string Recipe::getName() const {
    // Integer division makes steps of twenty: ids 0 to 19 give level 1, 20 to 39 give 2.
    const std::string level = formatLocalized("equip.lv", (m_recipeTypeId + 20) / 20, 1);
    return level + " " + localisedText("equip.type." + std::to_string(m_part));
}

std::string Recipe::getDetail() const {
    return randomPropertiesNote(m_recipeTypeId);
}

void Recipe::startTimer() {
    // A start of 0 means not started, so a second call does not restart a running timer.
    if (m_startTime == 0) m_startTime = static_cast<int>(now());
}

void Recipe::updateTimer() {
    advance(m_remaining, m_startTime);
}

float Recipe::getRemainingTime() const {
    return remainingNow(m_remaining, m_startTime);
}

void Recipe::setRemainingTime(float seconds) {
    m_startTime = static_cast<int>(now());
    m_remaining = m_timeGiven = seconds;
}

void Recipe::getIngredient(int slot, int& type, int& id, int& count) const {
    type = id = count = 0;
    if (slot < 1 || slot > 3) return;
    const Ingredient& ingredient = m_ingredients[slot - 1];
    type = ingredient.type;
    id = ingredient.id;
    count = ingredient.count;
}
