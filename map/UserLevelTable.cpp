/*
 * Answers questions about levels and experience from the UserLevExp table, with a fresh query for
 * each lookup.
 */
#include "map/UserLevelTable.h"

#include <string>

#include "app/data/CGameSceneDataManager.h"

namespace {

// The table stops at level 100.
constexpr int kTopLevel = 100;

}  // namespace

int getLevelForExp(int exp) {
    int level = 1;
    CGameSceneDataManager::getInstance()->queryInt(
        "select Lev from UserLevExp where LevExp > ?1 order by Lev desc", &level, {std::to_string(exp)});
    return level;
}

int getTotalExpForLevel(int level) {
    if (level > kTopLevel) level = kTopLevel;
    int exp = 0;
    CGameSceneDataManager::getInstance()->queryInt("select LevExp from UserLevExp where Lev = ?1", &exp,
                                                   {std::to_string(level)});
    return exp;
}

int getLevelUpExp(int level) {
    // The cap must come before the subtraction: level 105 becomes 100 and gives total(100) -
    // total(99). Uncapped, both lookups would read level 100 and the step would be 0.
    if (level > kTopLevel) level = kTopLevel;
    int total = getTotalExpForLevel(level);
    if (level < 2) return total;
    return total - getTotalExpForLevel(level - 1);
}
