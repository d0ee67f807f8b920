/*
 * Keeps the dungeons in one lazily created registry that holds a reference to each. Pointers it
 * hands out are borrowed: after purge they are valid only for callers that retained them, and the
 * next getInstance starts with an empty list.
 */
#include "map/MapDungeonRegistry.h"

USING_NS_CC;

namespace {
MapDungeonRegistry* s_registry = nullptr;
}  // namespace

MapDungeonArea* MapDungeonArea::create(int dungeonId, int mapId, int type, const std::vector<int>& levelIds) {
    // The new area is autoreleased, so it must be registered or retained before the pool drains.
    auto* area = new MapDungeonArea();
    area->dungeonId = dungeonId;
    area->mapId = mapId;
    area->type = type;
    area->m_levelIds = levelIds;
    area->autorelease();
    return area;
}

int MapDungeonArea::getLevelIdAt(int index) const {
    return index < 0 || index >= getLevelCount() ? -1 : m_levelIds[size_t(index)];
}

MapDungeonRegistry* MapDungeonRegistry::getInstance() {
    if (!s_registry) s_registry = new MapDungeonRegistry();
    return s_registry;
}

void MapDungeonRegistry::purge() {
    delete s_registry;
    s_registry = nullptr;
}

MapDungeonRegistry::~MapDungeonRegistry() {
    for (MapDungeonArea* area : m_areas) area->release();
}

// Appends without looking for a duplicate id; findDungeon would return the earlier one, so callers
// check with it first.
void MapDungeonRegistry::registerDungeon(MapDungeonArea* area) {
    if (!area) return;
    area->retain();
    m_areas.push_back(area);
}

MapDungeonArea* MapDungeonRegistry::getDungeonAt(int index) const {
    return index < 0 || index >= getCount() ? nullptr : m_areas[size_t(index)];
}

MapDungeonArea* MapDungeonRegistry::findDungeon(int dungeonId) const {
    for (MapDungeonArea* area : m_areas) {
        if (area->dungeonId == dungeonId) return area;
    }
    return nullptr;
}
