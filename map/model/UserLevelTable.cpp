#include "UserLevelTable.h"

#include <string>

#include "gamedata/CGameSceneDataManager.h"
#include "StaticRow.h"

USING_NS_CC;
using staticrow::intAt;

namespace {

// The table stops at level 100.
constexpr int kTopLevel = 100;

}  // namespace

int getLevelForExp(int exp) {
    int level = 1;
    CGameSceneDataManager::getInstance()->queryInt(
        "select Lev from UserLevExp where LevExp > ?1 order by Lev ASC limit 1", &level, {std::to_string(exp)});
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
    if (level > kTopLevel) level = kTopLevel;
    cocos2d::CCArray* rows = staticrow::query("select Lev, LevExp from UserLevExp where Lev = ?1 or Lev = ?2 order by Lev DESC",
                                             {std::to_string(level), std::to_string(level - 1)});
    if (rows->count() == 0) return 0;
    CCObject* first = rows->objectAtIndex(0);
    if (level < 2) return intAt(first, 1);
    // Only the level's own row: the step is measured from nothing below, not from a row that is not
    // there; only the row below: this level has no row of its own.
    if (intAt(first, 0) != level) return 0;
    if (rows->count() < 2) return intAt(first, 1);
    return intAt(first, 1) - intAt(rows->objectAtIndex(1), 1);
}
