/*
 * Builds the account screen's rows as finished text. userAccountFigures reads the values from the
 * game's singletons on each call and leaves the rows that need a calculation or a fallback to
 * small helpers. Nothing is cached here, so a later change in the player's state needs a new call.
 */
#include "CGameUserAccountFigures.h"

#include <string>

#include "gamedata/StaticConstants.h"
#include "player/CGamePlayerInfoManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "map/model/UserLevelTable.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

int firstGroupFightScore() {
    CCArray* groups = HomeData::getInstance()->getGroups();
    // A missing list, an empty one or a first entry of another type all give a score of 0.
    auto* first = groups && groups->count() ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
    return first ? first->getFightScore() : 0;
}

std::string experience(CGamePlayerInfoManager* player) {
    const int max = StaticConstants::intOf("config_user_maxLevel", INT_MAX);
    int level = player->getLevel();
    if (level >= max) return TranslationDirector::getText("Account.user.maxlevel");
    // Turns total experience into progress within the level. If the levels below took 300 and the
    // player has 350, with 120 needed for this level, the row reads "50/120".
    int earned = player->getExp() - getTotalExpForLevel(level - 1);
    return std::to_string(earned) + "/" + std::to_string(getLevelUpExp(level));
}

CGameUserAccountFigure place(const char* key, int position) {
    // Unranked players read a text, in the text font.
    if (position == 0) return {key, TranslationDirector::getText("Rank.score.zero"), true};
    return {key, std::to_string(position)};
}

}  // namespace

std::vector<CGameUserAccountFigure> userAccountFigures() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    CCString* corps = player->getCorpsName();
    std::string corpsName = corps ? corps->getCString() : "";
    int cleared = player->getMaxClearedLevelId();
    std::string levelName =
        cleared > 0 ? TranslationDirector::getText(("MapScene.Levels.Name" + std::to_string(cleared)).c_str())
                    : TranslationDirector::getText("Account.title.16");
    // List order is row order and does not follow the title numbers: 9 comes before 7 and 8.
    return {
        {"Account.dec.title.1", std::to_string(CGameSceneHttpManager::getInstance()->userId)},
        {"Account.dec.title.2", std::to_string(player->getItemBagSize())},
        {"Account.dec.title.3", std::to_string(player->getLevel())},
        {"Account.dec.title.4", std::to_string(firstGroupFightScore())},
        {"Account.dec.title.5", experience(player)},
        {"Account.dec.title.6", corpsName.empty() ? TranslationDirector::getText("Rank.title.7") : corpsName},
        {"Account.dec.title.9", levelName},
        place("Account.dec.title.7", player->getRankPosition()),
        place("Account.dec.title.8", player->getPvpPosition()),
    };
}
