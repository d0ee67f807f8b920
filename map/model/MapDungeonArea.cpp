/*
 * Makes the map objects by dungeon type and decides whether a dungeon is open or completed.
 * Unlocking compares the player's experience, read through the installed progress source, with the
 * dungeon's threshold, then for a normal dungeon asks the registry for the preceding one and
 * checks its completion. The factories set the public fields after construction, so a new object
 * has no identity until they, or the loader, have filled it.
 */
#include "MapDungeonArea.h"

#include "DungeonProgress.h"
#include "MapDungeonRegistry.h"

USING_NS_CC;

namespace {

bool wonRank(int rank) {
    return rank != 0 && rank != 8;
}

// Being a template, it returns the concrete class, so MapWildDungeon::create needs no cast. The
// autorelease balances the reference from new.
template <class T>
T* adopt(T* object) {
    object->init();
    object->autorelease();
    return object;
}

}  // namespace

MapDungeonArea* MapDungeonArea::createForType(int type) {
    switch (type) {
        case 2:
        case 5:
            return adopt(new MapWildDungeon());
        case 3:
            return adopt(new MapPVPDungeon());
        default:
            return adopt(new MapDungeonArea());
    }
}

MapDungeonArea* MapDungeonArea::create(int dungeonId, int mapId, int type, const std::vector<int>& levelIds) {
    MapDungeonArea* area = createForType(type);
    area->dungeonId = dungeonId;
    area->mapId = mapId;
    // createForType uses the type to pick the class but does not store it, so it has to be set
    // here as well.
    area->type = type;
    area->levelIdList = levelIds;
    return area;
}

MapDungeonArea::~MapDungeonArea() {
    CC_SAFE_RELEASE(m_polygon);
}

int MapDungeonArea::getLevelIdAt(int index) const {
    return index < 0 || index >= getLevelCount() ? -1 : levelIdList[size_t(index)];
}

int MapDungeonArea::indexOfLevel(int levelId) const {
    if (type != 1) return -1;
    for (size_t i = 0; i < levelIdList.size(); ++i) {
        if (levelIdList[i] == levelId) return int(i);
    }
    return -1;
}

TeamLevelRecord MapDungeonArea::getTeamLevelAt(int index) const {
    // The fallback is a default record, recognisable by its levelId of 0.
    return index < 0 || size_t(index) >= teamLevels.size() ? TeamLevelRecord{} : teamLevels[size_t(index)];
}

TeamLevelRecord MapDungeonArea::findTeamLevel(int levelId) const {
    for (const TeamLevelRecord& r : teamLevels) {
        if (r.levelId == levelId) return r;
    }
    return {};
}

void MapDungeonArea::setPolygon(CCPointArray* relative) {
    if (!relative) return;
    CCPointArray* absolute = CCPointArray::create(relative->count());
    // The outline is shifted once, here: with position (100, 50) the point (10, -5) is stored as
    // (110, 45). Changing position afterwards does not move it.
    for (const CCPoint& p : relative->getControlPoints()) absolute->addControlPoint(ccpAdd(p, position));
    // create returns an autoreleased array, so it is retained before it replaces the old outline.
    absolute->retain();
    CC_SAFE_RELEASE(m_polygon);
    m_polygon = absolute;
}

namespace {
DungeonProgressSource*& progressSource() {
    // A local static is initialised on first use, so install works even when called during static
    // initialisation elsewhere.
    static DungeonProgressSource* source = nullptr;
    return source;
}
DungeonProgress* progressOf(int dungeonId) {
    DungeonProgressSource* player = DungeonProgressSource::current();
    return player ? player->findDungeonProgress(dungeonId) : nullptr;
}
}  // namespace

DungeonProgressSource* DungeonProgressSource::current() {
    return progressSource();
}

void DungeonProgressSource::install(DungeonProgressSource* source) {
    // The pointer is stored without taking ownership: the source must outlive its use or be
    // replaced, null included.
    progressSource() = source;
}

bool MapDungeonArea::isUnlocked() const {
    // Tested first because an experience of 0 is not below -1 and would pass the comparison below.
    if (unlockExp == -1) return false;
    const DungeonProgressSource* player = DungeonProgressSource::current();
    if ((player ? player->getExp() : 0) < unlockExp) return false;
    if (type != 1 || previousDungeonId == 0) return true;
    MapDungeonArea* previous = MapDungeonRegistry::getInstance()->findDungeon(previousDungeonId);
    // A predecessor that is not in the registry does not block the dungeon.
    if (!previous) return true;
    if (!previous->isCompleted()) return false;
    DungeonProgress* progress = progressOf(dungeonId);
    // Asking has a side effect: once the predecessor is completed, the first level is marked
    // opened in the player's own progress.
    if (progress && !progress->levels.empty()) progress->levels.front().opened = true;
    return true;
}

bool MapDungeonArea::isCompleted() const {
    // Dungeons of other types count as completed, so they never hold back a successor.
    if (type != 1) return true;
    DungeonProgress* progress = progressOf(dungeonId);
    // Winning the last level in the list is enough; earlier ranks are not looked at. Without
    // progress or levels the answer is no.
    return progress && !progress->levels.empty() && wonRank(progress->levels.back().rank);
}

MapWildDungeon* MapWildDungeon::create(int dungeonId, int mapId, int type) {
    MapWildDungeon* area = adopt(new MapWildDungeon());
    area->dungeonId = dungeonId;
    area->mapId = mapId;
    area->type = type;
    return area;
}

void MapWildDungeon::setEnergyCost(int cost) {
    if (cost >= 1) m_energyCost = cost;
}

MapPVPDungeon::MapPVPDungeon() {
    // Placeholders of the arena's opponents until a reply fills them.
    secondList.assign(10, PVPDungeonRecord{2, 2, 998, "Nemo"});
}
