// The recipe table of the collection, and the small rules the home screens share: time texts,
// unlock levels, speed-up cost, profession level and the tutorial hero's evolution.
#include <algorithm>
#include <vector>

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/StaticConstants.h"
#include "home/HomeData.h"
#include "home/ProInfo.h"
#include "home/Recipe.h"
#include "home/model/StaticRow.h"
#include "net/CGameTrackManager.h"

USING_NS_CC;

namespace {

// Must equal the number of columns in the select of loadRecipes, since the values reach Recipe by
// position.
constexpr int kRecipeColumns = 17;

// A missing row, a short row or a cell that is no string reads as 0.
int cell(CCArray* row, unsigned column) {
    auto* s = row && column < row->count() ? dynamic_cast<CCString*>(row->objectAtIndex(column)) : nullptr;
    return s ? s->intValue() : 0;
}

// The outflow source of each recipe line's coins.
int outflowSource(int recipeType) {
    switch (recipeType) {
        case 1: return 4;
        case 2: return 3;
        case 3: return 5;
        default: return 0;
    }
}

}  // namespace

// Queries the table once and keeps the result until clearRecipes; after that the next call reads
// it again.
void HomeData::loadRecipes() {
    if (m_recipes) return;
    m_recipes = CCArray::create();
    // The array comes from create autoreleased, so it needs a reference of its own to outlive the
    // current pool.
    m_recipes->retain();
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(
        "select id,cost_coin,type_id,get_exp,recipe_type,recipe_type_id,unlock_exp,material_type1,material_id1,"
        "material_count1,material_type2,material_id2,material_count2,material_type3,material_id3,material_count3,"
        "part from Recipe where unlock_exp != '999999'",
        rows);
    for (unsigned i = 0; i < rows->count(); ++i) {
        auto* row = dynamic_cast<CCArray*>(rows->objectAtIndex(i));
        std::vector<int> values(kRecipeColumns);
        for (unsigned c = 0; c < kRecipeColumns; ++c) values[c] = cell(row, c);
        auto* recipe = new Recipe(static_cast<int>(i), values);
        m_recipes->addObject(recipe);
        recipe->release();
    }
}

void HomeData::clearRecipes() {
    CC_SAFE_RELEASE_NULL(m_recipes);
}

// Refreshes the lock and usable marks on the shared recipe objects, then returns them in a new
// sorted array. Locked recipes stay in the result, and their usable mark keeps its former value.
// Without a profession the experience counts as 0; loadRecipes must have run, or the result is
// empty.
CCArray* HomeData::getRecipesByType(int recipeType) {
    std::vector<HomeCardDelegate*> chosen;
    const int exp = m_profession ? m_profession->getExp() : 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_recipes, o) {
        auto* recipe = dynamic_cast<Recipe*>(o);
        if (!recipe || recipe->getRecipeType() != recipeType || recipe->getExp() <= 0) continue;
        if (exp < recipe->getUnlockExp()) {
            recipe->setLocked(true);
        } else {
            recipe->setLocked(false);
            recipe->setUsable(hasRecipeMaterials(recipe));
        }
        chosen.push_back(recipe);
    }
    std::sort(chosen.begin(), chosen.end(), &HomeData::compareItems);
    CCArray* out = CCArray::createWithCapacity(static_cast<unsigned>(chosen.size()));
    for (HomeCardDelegate* recipe : chosen) out->addObject(recipe);
    return out;
}

// A slot that needs less than 1 is unused and cannot fail. Needing 3 and holding 2 in any one slot
// is enough for false.
bool HomeData::hasRecipeMaterials(Recipe* recipe) const {
    if (!recipe) return false;
    for (int slot = 1; slot <= 3; ++slot) {
        MaterialRequirement need;
        recipe->getMaterialRequirement(need, slot);
        if (need.needed >= 1 && need.held < need.needed) return false;
    }
    return true;
}

// Checks nothing itself: a stack smaller than the need is simply used up, so callers should ask
// hasRecipeMaterials first.
void HomeData::payRecipe(Recipe* recipe) {
    if (!recipe) return;
    for (int slot = 1; slot <= 3; ++slot) {
        int type = 0, id = 0, count = 0;
        recipe->getIngredient(slot, type, id, count);
        if (count > 0) consumeMaterial(type, id, count);
    }
    // The player state's setter refuses a negative purse, as for any spending.
    gainItem(0, 11, 0, -recipe->getCoinCost(), 1, 1, 0, 0);
    // Recipe types other than 1 to 3 have source 0 and are paid without being tracked.
    if (const int source = outflowSource(recipe->getRecipeType()))
        CGameTrackManager::getInstance()->trackOutflow(14, source, recipe->getCoinCost());
}

// Shows the two largest units and cuts off the rest: 59 gives "59s", 3725 gives "1h2m" and 90061
// gives "1d1h".
void HomeData::formatTime(std::string& out, int seconds) {
    if (seconds < 60)
        out = CCString::createWithFormat("%ds", seconds)->m_sString;
    else if (seconds < 3600)
        out = CCString::createWithFormat("%dm%ds", seconds / 60, seconds % 60)->m_sString;
    else if (seconds < 86400)
        out = CCString::createWithFormat("%dh%dm", seconds / 3600, seconds % 3600 / 60)->m_sString;
    else
        out = CCString::createWithFormat("%dd%dh", seconds / 86400, seconds % 86400 / 3600)->m_sString;
}

int HomeData::getMachineUnlockLevel(int mid) {
    return machineUnlockLevel(mid);
}

// Rounds down. With a setting of 60, 150 seconds cost 2 and 59 seconds cost 0.
int HomeData::getSpeedUpCost(int seconds) {
    if (seconds < 1) return 0;
    // A divisor: a missing or non-positive setting counts as one second per cash.
    return seconds / StaticConstants::intOf("machine_speed", 1, 1);
}

// Takes the level of the first row whose exp lies strictly above the given one. With rows of 100
// for level 1 and 300 for level 2, exp 99 gives 1 and exp 100 gives 2. From 300 on no row is left,
// and the second query answers with the level of the highest row.
int HomeData::getProfessionLevel(int exp) {
    int level = 0;
    CGameSceneDataManager* db = CGameSceneDataManager::getInstance();
    db->queryInt("select level from Profession where exp>?1 order by exp asc limit 1", &level,
                 {std::to_string(exp)});
    if (level > 0) return level;
    level = 0;
    db->queryInt("select level from Profession order by exp desc limit 1", &level);
    return level;
}

// Changes the hero 44 card with the lowest card id in place, so its card id, and with it
// references by that id, remain valid. Without such a card nothing happens.
void HomeData::evolveTutorialHero() {
    HomeCard* first = nullptr;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_cards, o) {
        auto* card = dynamic_cast<HomeCard*>(o);
        if (card && card->getHeroId() == 44 && (!first || card->getCardId() < first->getCardId())) first = card;
    }
    if (!first) return;
    first->setRarity(first->getRarity() + 1);
    first->setHeroId(292);
    // A temporary card of the new hero serves only to look up the texture id; it lives on the
    // stack and must not be retained or put into a list.
    HomeCard evolved(0, 292, 1, 1, 0, 0);
    first->setTextureId(evolved.getTextureId());
}
