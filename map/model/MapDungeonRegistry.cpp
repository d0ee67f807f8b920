/*
 * Holds the map objects of the loaded dungeons, finds them by index or id, words the hint for a
 * locked one and describes a level's enemy team as a dictionary. Areas enter through addDungeon,
 * which retains them, and stay until purge deletes the registry. The team dictionary uses no
 * registry state: it is built from the level record and the optional overrides, with numbers
 * written as strings.
 */
#include "MapDungeonRegistry.h"

#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "DungeonLevelInfo.h"
#include "UserLevelTable.h"

#include <string>

USING_NS_CC;

namespace {

MapDungeonRegistry* s_registry = nullptr;
constexpr int kSlots = 10;

CCString* text(int value) {
    return CCString::createWithFormat("%d", value);
}

}  // namespace

MapDungeonRegistry* MapDungeonRegistry::getInstance() {
    if (!s_registry) s_registry = new MapDungeonRegistry();
    return s_registry;
}

// Releases the areas with the registry, so pointers to it or to areas nobody else retains become
// invalid. The next getInstance starts with an empty registry.
void MapDungeonRegistry::purge() {
    delete s_registry;
    s_registry = nullptr;
}

MapDungeonRegistry::~MapDungeonRegistry() {
    for (MapDungeonArea* area : m_areas) area->release();
}

void MapDungeonRegistry::addDungeon(MapDungeonArea* area) {
    if (!area) return;
    for (MapDungeonArea* known : m_areas) {
        // The pair of dungeon and map id decides. The first object stays and the newcomer is not
        // retained, so callers should fetch the area by id rather than assume theirs was kept.
        if (known->dungeonId == area->dungeonId && known->mapId == area->mapId) return;
    }
    area->retain();
    m_areas.push_back(area);
}

MapDungeonArea* MapDungeonRegistry::getDungeonAt(int index) const {
    return index < 0 || index >= getCount() ? nullptr : m_areas[size_t(index)];
}

MapDungeonArea* MapDungeonRegistry::findDungeon(int dungeonId) const {
    for (MapDungeonArea* area : m_areas) {
        // The map id is not compared: if two maps share a dungeon id, the one added first is
        // returned.
        if (area->dungeonId == dungeonId) return area;
    }
    return nullptr;
}

CCString* MapDungeonRegistry::getUnlockHint(int dungeonId) const {
    MapDungeonArea* area = findDungeon(dungeonId);
    if (!area) return nullptr;
    // The order sets the priority: an experience threshold hides the predecessor hint even when
    // both apply. The player's state is not consulted, so a hint also comes for a dungeon already
    // open.
    if (area->unlockExp >= 1) {
        return CCString::create(formatLocalized("MapScene.Dungeon.ExpUnlock", getLevelForExp(area->unlockExp)));
    }
    if (area->unlockExp == -1) return CCString::create(TranslationDirector::getText("gem_name_48"));
    if (area->previousDungeonId == 0) return nullptr;
    // Predecessor 12 is looked up as "MapScene.Dungeons.Name12".
    std::string name = TranslationDirector::getText(
        ("MapScene.Dungeons.Name" + std::to_string(area->previousDungeonId)).c_str());
    return CCString::create(formatLocalized("MapScene.Dungeon.PreDungeonUnlock2", name.c_str()));
}

CCDictionary* MapDungeonRegistry::createEnemyTeamInfo(DungeonLevelInfo* level, CCDictionary* options) {
    if (!level) return nullptr;
    CCDictionary* remote = CCDictionary::create();
    CCDictionary* commander = CCDictionary::create();
    remote->setObject(commander, "commander");
    float hpScale = options ? ServerReply::floatOf(options, "hp_scale") : 0;
    // A missing, zero or negative scale becomes "1"; a given one is printed with six decimals, 0.5
    // as "0.500000".
    remote->setObject(hpScale > 0 ? CCString::createWithFormat("%f", double(hpScale)) : CCString::create("1"),
                      "hp_scale");
    // The 15 characters of the prefix, up to 11 for an int and the terminator make 27, so the key
    // fits.
    char key[32];
    snprintf(key, sizeof key, "commander_name_%d", level->commanderId);
    commander->setObject(CCString::create(TranslationDirector::getText(key)), "commander_name");
    commander->setObject(text(level->commanderId), "commander_id");
    commander->setObject(CCString::create("1"), "commander_skill_level");
    int commanderHp = options ? ServerReply::intOf(options, "commander_init_hp") : 0;
    // "-1" stands for no preset HP; a commander value of 0 is treated the same way.
    commander->setObject(commanderHp >= 1 ? text(commanderHp) : CCString::create("-1"), "commander_init_hp");

    int heroHps[kSlots];
    for (int& hp : heroHps) hp = -1;
    // A missing key or a value that is not an array casts to null, and the slots then keep -1.
    if (auto* hps = options ? dynamic_cast<CCArray*>(options->objectForKey("hero_hps")) : nullptr) {
        for (unsigned i = 0; i < hps->count() && i < kSlots; ++i) {
            auto* hp = dynamic_cast<CCString*>(hps->objectAtIndex(i));
            // HP values are matched by slot, so the list has to count empty positions too.
            heroHps[i] = ServerReply::toInt(hp, -1);
        }
    }
    CCArray* cards = CCArray::create();
    remote->setObject(cards, "fight_card_list");
    for (size_t i = 0; i < level->monsters.size() && i < kSlots; ++i) {
        const LevelMonster& m = level->monsters[i];
        // An empty position gets no card but keeps its number: monsters in slots 0 and 2 get the
        // uids 1000 and 1002.
        if (m.heroId < 1) continue;
        CCDictionary* card = CCDictionary::create();
        // The uid names the slot, so the battle finds each monster's cell again.
        card->setObject(text(int(i) + 1000), "hero_uid");
        card->setObject(text(m.heroId), "hero_id");
        card->setObject(text(m.level), "hero_level");
        card->setObject(text(m.skillLevel), "skill_level");
        card->setObject(CCArray::create(), "rune");
        CCArray* equip = CCArray::create();
        for (int k = 0; k < 6; ++k) equip->addObject(CCString::create("0"));
        card->setObject(equip, "equip");
        // Unlike the commander's, a hero HP of 0 is passed on as "0"; negative values become "-1".
        card->setObject(heroHps[i] >= 0 ? text(heroHps[i]) : CCString::create("-1"), "hero_init_hp");
        cards->addObject(card);
    }
    return remote;
}
