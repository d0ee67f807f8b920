// The dungeon progress records: built from the map's dungeons, updated by battle results, and
// the unlock test built on them.
#include <algorithm>
#include <string>

#include "CGamePlayerInfoManager.h"
#include "battle/BattleSetup.h"
#include "gamedata/CGameSceneDataManager.h"
#include "home/model/StaticRow.h"
#include "map/model/MapDungeonRegistry.h"
#include "net/CGameTrackManager.h"

USING_NS_CC;

namespace {

// The worst value a rank can take: smaller is better, and 0 marks a level not fought yet. That
// order is why std::min below keeps the best result.
constexpr int kDefeat = 8;
// The home feature of the hero journey.

// Event 34: a level fought, with the opponents' difficulty offset and whether it was won.
void trackLevelFought(int levelId, bool won) {
    // The offset is read from the shared battle setup at the moment of the call, so this must run
    // while sides[1] still describes the fight being reported.
    CGameTrackManager::getInstance()->trackEvent(
        34, CCString::createWithFormat("%d", levelId),
        CCString::createWithFormat("%f", double(BattleSetup::shared().sides[1].cvOffset)),
        CCString::createWithFormat("%d", won ? 1 : 0));
}

}  // namespace

// Must run before updateLevelProgress, which takes the dungeon, the level and the score from these
// fields and receives only the rank as an argument.
void CGamePlayerInfoManager::setBattleLevel(int dungeonId, int levelId, int score) {
    m_battleDungeonId = dungeonId;
    m_battleLevelId = levelId;
    m_battleScore = score;
}

void CGamePlayerInfoManager::buildDungeonProgress(int mapId) {
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    for (int i = 0; i < registry->getCount(); ++i) {
        MapDungeonArea* area = registry->getDungeonAt(i);
        // A rebuild after a map switch appends again; lookups keep finding the first record.
        if (area->mapId != mapId && !findDungeonProgress(area->dungeonId)) continue;
        DungeonProgress record;
        record.dungeonId = area->dungeonId;
        // Only type 1 areas get level records. The others are kept with an empty level list, so
        // findLevelProgress gives null for them and updateLevelProgress returns early.
        if (area->type == 1) {
            for (int k = 0; k < area->getLevelCount(); ++k) {
                LevelProgress level;
                level.levelId = area->getLevelIdAt(k);
                record.levels.push_back(level);
            }
        }
        m_dungeons.push_back(record);
    }
}

// The pointer leads into m_dungeons itself, so writes through it change the stored record. Don't
// keep it across buildDungeonProgress, which adds to that container.
DungeonProgress* CGamePlayerInfoManager::findDungeonProgress(int dungeonId) {
    for (DungeonProgress& d : m_dungeons) {
        if (d.dungeonId == dungeonId) return &d;
    }
    return nullptr;
}

LevelProgress* CGamePlayerInfoManager::findLevelProgress(int dungeonId, int levelId) {
    DungeonProgress* d = findDungeonProgress(dungeonId);
    if (!d) return nullptr;
    for (LevelProgress& level : d->levels) {
        if (level.levelId == levelId) return &level;
    }
    return nullptr;
}

// Applies the result of the battle named by setBattleLevel. The stored rank picks the case: 8 is
// lost so far, 0 is never fought, anything else is already won. An unknown dungeon or level
// changes nothing and sends no event.
void CGamePlayerInfoManager::updateLevelProgress(int rank) {
    DungeonProgress* d = findDungeonProgress(m_battleDungeonId);
    if (!d || d->levels.empty()) return;
    auto it = std::find_if(d->levels.begin(), d->levels.end(),
                           [this](const LevelProgress& l) { return l.levelId == m_battleLevelId; });
    if (it == d->levels.end()) return;
    LevelProgress& level = *it;
    bool won = rank != kDefeat;
    // A level lost before takes the new score whether this fight is won or lost. A win with rank 3
    // gives min(8, 3) = 3, while another loss leaves 8.
    if (level.rank == kDefeat) {
        level.failed = !won;
        if (won) setMaxClearedLevelId(level.levelId);
        trackLevelFought(level.levelId, won);
        level.score = m_battleScore;
        level.rank = std::min(level.rank, rank);
    } else if (level.rank == 0) {
        if (!won) {
            level.failed = true;
            level.rank = kDefeat;
        } else {
            // Event 11 goes out only when the first recorded fight is a win; a level won after a
            // defeat takes the branch above and sends just event 34.
            CGameTrackManager::getInstance()->trackEvent(11, CCString::createWithFormat("%d", level.levelId));
            setMaxClearedLevelId(level.levelId);
            level.score = m_battleScore;
            level.failed = false;
            level.rank = rank;
        }
        trackLevelFought(level.levelId, won);
    } else {
        // A replay of a won level can only improve its rank: 3 followed by 2 becomes 2, and a
        // later defeat (8) leaves 2. Score and failed mark stay, and no event is sent.
        level.rank = std::min(level.rank, rank);
    }
    // Runs for a win in any of the three cases. The order of d->levels, taken from the area when
    // the record was built, decides which level comes next; the last one has no successor.
    if (won && it + 1 != d->levels.end()) (it + 1)->opened = true;
}

bool CGamePlayerInfoManager::isUnlocked(int type, int id) {
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    switch (type) {
        // Here id is a level, so its dungeon is looked up first. Both the area and the level's own
        // opened flag must agree, and a level without a progress record counts as locked.
        case 1: {
            int dungeonId = 0;
            CGameSceneDataManager::getInstance()->queryInt(
                "select DungeonID from DungeonLevels where LevelID = ?1", &dungeonId, {std::to_string(id)});
            MapDungeonArea* area = registry->findDungeon(dungeonId);
            LevelProgress* level = findLevelProgress(dungeonId, id);
            return area && area->isUnlocked() && level && level->opened;
        }
        case 2:
        case 4:
        case 5: {
            // For these types id is already a dungeon, and no level record is consulted.
            MapDungeonArea* area = registry->findDungeon(id);
            return area && area->isUnlocked();
        }
        case 3:
            return true;
        case 9:
            // This depends on the player's level alone; id is ignored.
            return m_level >= machineUnlockLevel(303);
        default:
            return false;
    }
}

bool isCurrentLevelCleared() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    int level = player->getBattleLevelId();
    switch (player->getBattleKind()) {
        case 6:
            return true;
        case 1:
            // Compares identifiers, not positions, so it relies on later levels having larger ids.
            return player->getMaxClearedLevelId() >= level;
        case 2: {
            // Any status bit but the lost mark (8) counts as won.
            DungeonProgress* d = player->findDungeonProgress(player->getBattleDungeonId());
            // A wildValue of 8 masks to 0 and is not cleared; 9 masks to 1 and is. A dungeon
            // without a record is not cleared either.
            return d && (d->wildValue & ~8) != 0;
        }
        case 9:
        case 10:
            return player->getCorpsLevelId() >= level;
        default:
            return false;
    }
}
