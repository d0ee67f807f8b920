/*
 * Fills the shared battle set-up before a battle is built. A set...BattleParams call writes the
 * options for one kind of battle, then DataManager::loadBattleInfo lays a description over them:
 * battle constants first, then the options, then commander, cards and potion of both sides. Ids
 * from the description are turned into battle values by looking up rows of the static database.
 * The order matters, because the side loaders read options such as ftue_status and enemy_type and
 * the hero builder reads the constants. Values that are missing or do not fit fall back to fixed
 * defaults, so a poor description still gives a defined set-up.
 */
#include "battle/BattleSetupLoader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "battle/BattleRules.h"
#include "battle/BattleStaticData.h"
#include "battle/DataManager.h"
#include "battle/skills/Skill.h"
#include "gamedata/ServerReply.h"
#include "services/Services.h"

USING_NS_CC;

namespace {

// Numbers arrive as texts from replies and records, or as numbers from the JSON helper.
bool numberOf(CCObject* o, double& out) {
    // A missing key arrives as null; dynamic_cast then gives null for each type and the result is
    // false. A text counts as a number whatever it holds.
    if (auto* s = dynamic_cast<CCString*>(o)) {
        out = s->doubleValue();
        return true;
    }
    // The comma stores the value and then returns true, so a stored 0 still counts as a number
    // that was found.
    if (auto* i = dynamic_cast<CCInteger*>(o)) return out = i->getValue(), true;
    if (auto* f = dynamic_cast<CCFloat*>(o)) return out = f->getValue(), true;
    if (auto* d = dynamic_cast<CCDouble*>(o)) return out = d->getValue(), true;
    if (auto* b = dynamic_cast<CCBool*>(o)) return out = b->getValue() ? 1 : 0, true;
    return false;
}

// The text's boolean value; false when it is not a boolean.
bool boolOf(CCObject* o) {
    if (auto* b = dynamic_cast<CCBool*>(o)) return b->getValue();
    if (auto* s = dynamic_cast<CCString*>(o)) {
        const std::string& t = s->m_sString;
        if (t == "true" || t == "TRUE" || t == "True" || t == "yes" || t == "YES") return true;
        char* end = nullptr;
        double v = strtod(t.c_str(), &end);
        // The text must be a number from start to end: "1" and "0.5" are true, "0", "2x" and the
        // empty text are false.
        return end != t.c_str() && *end == 0 && v != 0;
    }
    double v;
    return numberOf(o, v) && v != 0;
}

// A number that is not finite or does not fit ("1e99", "inf" in another player's line-up) reads
// as the fallback.
int intOf(CCDictionary* d, const char* key, int fallback) {
    double v;
    // v is set only when numberOf succeeds, and the && makes sure it is not read otherwise. A null
    // dictionary gives the fallback too, which lets callers pass the result of a failed cast.
    return d && numberOf(d->objectForKey(key), v) ? ServerReply::boundedInt(v, fallback) : fallback;
}

float floatOf(CCDictionary* d, const char* key, float fallback) {
    double v;
    return d && numberOf(d->objectForKey(key), v) ? ServerReply::boundedReal(v, fallback) : fallback;
}

std::vector<int> intsOf(CCDictionary* d, const char* key) {
    std::vector<int> out;
    auto* a = d ? dynamic_cast<CCArray*>(d->objectForKey(key)) : nullptr;
    if (!a) return out;
    // An entry that is no number becomes 0 instead of being dropped, so later entries keep their
    // index. The equipment loop passes over ids of 0.
    for (CCObject* o : a->items()) {
        double v;
        out.push_back(numberOf(o, v) ? ServerReply::boundedInt(v, 0) : 0);
    }
    return out;
}

// A column of a database row: what is no number, or does not fit, reads as 0.
float f(const std::vector<std::string>& row, size_t i) {
    // A column past the end reads as 0, so a query that found no row can be read like any other.
    return i < row.size() ? ServerReply::boundedReal(std::string_view(row[i]), 0.f) : 0;
}
int n(const std::vector<std::string>& row, size_t i) {
    return i < row.size() ? ServerReply::boundedInt(std::string_view(row[i]), 0) : 0;
}

float staticFloat(const char* key) {
    return ServerReply::toFloat(BattleStaticData::get()->getStaticValue(key));
}

// Looks up the town number of a dungeon in the "town" table. A missing file, table or entry, or a
// number below 1, gives 1.
int townResource(int dungeonId) {
    int res = 0;
    if (CCDictionary* def = BattleStaticData::get()->loadDictionaryFile("Data/TownDef.dat")) {
        auto* town = dynamic_cast<CCDictionary*>(def->objectForKey("town"));
        // Sixteen characters hold any 32-bit int: at most eleven with the sign, plus the end mark.
        char key[16];
        snprintf(key, sizeof key, "%d", dungeonId);
        res = intOf(town, key, 0);
    }
    return res < 1 ? 1 : res;
}

// The options every start configuration sets alike.
void setCommonParams(int dungeonId, const char* story) {
    // Runs first in each start configuration, which then overwrites what differs. enable_item_drop
    // and drop_rate are not set here; each caller has to set them itself.
    BattleParams& p = battleParams();
    p.enable_battle_prepare = true;
    p.slow_after_battle = true;
    p.show_time_board = true;
    p.enable_exit_when_send_failed = true;
    p.special_boss = false;
    p.default_game_speed = 1.0f;
    p.auto_talk = false;
    p.skip_ready_go = false;
    p.tip_id = -1;
    p.drop_chest = false;
    p.enemy_type = 1;
    p.battle_type = 5;
    p.ftue_status = -1;
    p.total_game_time = 90;
    // applyBattleInfo takes only seeds above 0, so this -1 stays unless a tutorial step or a
    // description names such a seed.
    p.random_seed = -1.0;
    p.dungeon_id = dungeonId;
    p.reset_boss_max_hp = -1;
    p.reset_boss_hp = -1;
    p.is_replay = false;
    p.dungeon_res_id = townResource(dungeonId);
    // Music follows the town by default; setBossBattleParams replaces it afterwards.
    p.dungeon_music_id = p.dungeon_res_id;
    // A null story loads nothing, for a caller that picks its story later.
    if (story) loadStory(story);
}

const char* const kDefaultStageStory = "Data/DefaultStageStory.dat";

}  // namespace

bool isAllowedStoryPath(const std::string& path) {
    // Names come from the server and from other players' records: only a plain file name
    // under "Data/", never a path that climbs out of it.
    const std::string prefix = "Data/", suffix = ".dat";
    // The length is tested first: it keeps the subtraction below from wrapping around on a short
    // path, and it refuses "Data/.dat", which has no name between its ends.
    if (path.size() <= prefix.size() + suffix.size() || path.compare(0, prefix.size(), prefix) != 0 ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    // "Data/FTUE_1_Story.dat" leaves "FTUE_1_Story", which passes. "Data/../x.dat" leaves "../x",
    // which fails because neither a dot nor a slash is in the allowed set.
    std::string name = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

void loadStory(const char* path) {
    // The null test has to come first, since the path is turned into a std::string for the check.
    // A refused path leaves the story set before in place.
    if (!path || !isAllowedStoryPath(path)) {
        CCLogLevel(LogLevel::Warning, "battle: story file refused");
        return;
    }
    BattleSetup::shared().storyPath = path;
    Services::battles().loadStory(path);
}

void setStageBattleParams(int dungeonId, int levelId) {
    BattleStaticData::RowCacheScope rows;
    setCommonParams(dungeonId, kDefaultStageStory);
    BattleParams& p = battleParams();
    p.enable_item_drop = true;
    p.drop_rate = staticFloat("dropRate");
    // Written after the common options, as are the drop settings above; setCommonParams does not
    // touch level_id.
    p.level_id = levelId;
}

void setWildBattleParams(int dungeonId) {
    setCommonParams(dungeonId, kDefaultStageStory);
    BattleParams& p = battleParams();
    p.enable_item_drop = false;
    p.drop_rate = staticFloat("friendDropRate");
}

// An enemy_type of 2 makes BattleSide build a boss in place of commander and heroes on side 1, and
// makes loadBattleInfo skip the "remote" part. The two hp values are handed on to
// Boss::createBoss; a description may still replace them with values above 0.
void setBossBattleParams(int bossId, int dungeonId, int bossMaxHp, int bossHp) {
    setCommonParams(dungeonId, "Data/DefaultBossStory.dat");
    BattleParams& p = battleParams();
    p.enemy_type = 2;
    p.boss_id = bossId;
    p.enable_item_drop = false;
    p.drop_rate = 0;
    p.total_game_time = 180;
    p.reset_boss_max_hp = bossMaxHp;
    p.reset_boss_hp = bossHp;
    // Bosses 1001 and 1006 get music 4000, the others 3000. This must follow setCommonParams,
    // which sets the music from the town.
    p.dungeon_music_id = bossId == 1001 || bossId == 1006 ? 4000 : 3000;
}

// Sets common options, then tutorial defaults, then what the single step changes; a later write
// wins. The step is also kept in ftue_status, which the commander and card loaders read to bend
// their values.
void setTutorialBattleParams(int ftueStatus, int dungeonId) {
    setCommonParams(dungeonId, nullptr);
    BattleParams& p = battleParams();
    p.show_time_board = false;
    p.enable_exit_when_send_failed = false;
    p.ftue_status = ftueStatus;
    p.enable_item_drop = true;
    p.drop_rate = staticFloat("dropRate");
    switch (ftueStatus) {
        // Step 0 loads no story at all and takes back the item drop set just above.
        case 0:
            p.tip_id = 0;
            p.battle_type = 2;
            p.default_game_speed = 1.2f;
            p.enable_item_drop = false;
            p.drop_rate = 0;
            p.enable_battle_prepare = false;
            p.slow_after_battle = false;
            p.auto_talk = true;
            p.skip_ready_go = true;
            break;
        // With status 1, makeCommanderInfo also speeds up mana and weakens side 1, and
        // loadFightCardList repeats the first hero on the second card.
        case 1:
            p.tip_id = 1;
            p.enable_battle_prepare = false;
            p.random_seed = 35.0;
            loadStory("Data/FTUE_1_Story.dat");
            break;
        case 2:
        // Both steps share seed and story; status 3 differs in loadFightCardList, which fixes the
        // fourth card.
        case 3:
            p.random_seed = 1.0;
            loadStory(kDefaultStageStory);
            break;
        case 4:
            p.random_seed = 2.0;
            loadStory(kDefaultStageStory);
            break;
        default:
            loadStory(kDefaultStageStory);
            break;
    }
}

// Lays the given keys over the options already set, so a start configuration has to run before it.
// A key that is absent or fails its test leaves its field alone. A null dictionary changes
// nothing.
void applyBattleInfo(CCDictionary* info) {
    if (!info) return;
    BattleParams& p = battleParams();
    auto present = [&](const char* key) { return info->objectForKey(key) != nullptr; };
    auto flag = [&](const char* key, bool& field) {
        if (present(key)) field = boolOf(info->objectForKey(key));
    };
    // Numbers: applied only when the value passes the key's test.
    auto number = [&](const char* key, auto& field, double lowest, bool inclusive) {
        double v;
        if (!numberOf(info->objectForKey(key), v)) return;
        // Exclusive limits refuse the limit itself: a total_game_time of 0 fails v > 0 and the
        // earlier time stays. Inclusive ones accept it: a drop_rate of 0 switches drops to zero,
        // and a tip_id of -1 is taken.
        if (inclusive ? v >= lowest : v > lowest)
            field = static_cast<std::remove_reference_t<decltype(field)>>(v);
    };
    flag("enable_battle_prepare", p.enable_battle_prepare);
    flag("slow_after_battle", p.slow_after_battle);
    flag("show_time_board", p.show_time_board);
    flag("enable_exit_when_send_failed", p.enable_exit_when_send_failed);
    flag("special_boss", p.special_boss);
    flag("drop_chest", p.drop_chest);
    number("default_game_speed", p.default_game_speed, 0, false);
    flag("auto_talk", p.auto_talk);
    flag("skip_ready_go", p.skip_ready_go);
    number("tip_id", p.tip_id, -1, true);
    number("boss_id", p.boss_id, 0, false);
    number("drop_rate", p.drop_rate, 0, true);
    number("battle_type", p.battle_type, 0, false);
    number("enemy_type", p.enemy_type, 0, false);
    number("dungeon_id", p.dungeon_id, 0, false);
    number("level_id", p.level_id, -1, true);
    number("dungeon_res_id", p.dungeon_res_id, 0, false);
    number("dungeon_music_id", p.dungeon_music_id, 0, false);
    number("reset_boss_max_hp", p.reset_boss_max_hp, 0, false);
    number("reset_boss_hp", p.reset_boss_hp, 0, false);
    number("reset_coin_max", p.reset_coin_max, 0, false);
    number("ftue_status", p.ftue_status, -1, true);
    flag("enable_item_drop", p.enable_item_drop);
    number("total_game_time", p.total_game_time, 0, false);
    number("random_seed", p.random_seed, 0, false);
    flag("is_replay", p.is_replay);
    if (auto* story = dynamic_cast<CCString*>(info->objectForKey("story"))) {
        // Checked here as well as in loadStory, so that a refused name does not get into p.story
        // either.
        if (isAllowedStoryPath(story->m_sString)) {
            p.story = story->m_sString;
            loadStory(story->getCString());
        } else {
            CCLogLevel(LogLevel::Warning, "battle: story file refused");
        }
    }
}

void readBattleConstants() {
    BattleConstants& k = BattleSetup::shared().constants;
    // Back to the struct's defaults first, so a key without a row does not keep the value of an
    // earlier battle.
    k = BattleConstants();
    struct Entry {
        const char* key;
        float* field;
    } entries[] = {
        {"revive_hpps", &k.revive_hpps},
        {"recover_hpps", &k.recover_hpps},
        {"back_casting_time", &k.back_casting_time},
        {"critical_dmg_rate", &k.critical_dmg_rate},
        {"mp_recover_per_second", &k.mp_recover_per_second},
        {"skill_cd_time", &k.skill_cd_time},
    };
    // Rows in database order; a key given twice takes its last value, as a dictionary would. The
    // rows are kept while the data lasts: every set-up reads them.
    const char* sql =
        "select key, value from StaticData where key in ('revive_hpps', 'recover_hpps', 'back_casting_time', "
        "'critical_dmg_rate', 'mp_recover_per_second', 'skill_cd_time')";
    for (const std::vector<std::string>& row : BattleStaticData::queryAllRows(sql)) {
        if (row.size() < 2) continue;
        // A key that has a row whose text is no usable number gets 0, unlike a key without a row,
        // which keeps its default.
        for (Entry& e : entries)
            if (row[0] == e.key) *e.field = ServerReply::boundedReal(std::string_view(row[1]), 0.f);
    }
}

// Identity comes from the arguments, battle values from the commander's row. An initialHp below 0
// stands for full health, while 0 is kept as 0.
void makeCommanderInfo(CommanderInfo& out, int side, const char* name, int commanderId, int initialHp,
                       int rank) {
    out = CommanderInfo();
    out.name = name ? name : "";
    out.commanderId = commanderId;
    out.side = side;
    out.rank = rank;
    const auto& row = BattleStaticData::queryRow(
        "select hp, mana, texture_id, rarity, mana_recover_speed, mana_init from CommanderStaticData where "
        "id = ?1",
        {commanderId});
    // An unknown commander keeps name, id, side and rank, with the struct's defaults for the rest.
    if (row.size() < 6) return;
    // Real-time matches give each commander 20 hp whatever the row says.
    out.hp = isRealtimePVPBattle() ? 20 : n(row, 0);
    out.mana = f(row, 1);
    out.textureId = n(row, 2);
    out.rarity = n(row, 3);
    out.manaFactor = 1.0f;
    out.manaRecoverSpeed = f(row, 4);
    out.initialMana = f(row, 5);
    // Needs out.hp, so it follows the hp choice above.
    out.initialHp = initialHp >= 0 ? initialHp : out.hp;
    // Comes last because it overrides the values from the row: a mana speed of 2 becomes 3 for
    // both sides, and the commander of side 1 gets 5 hp, even when a starting hp was passed in.
    if (battleParams().ftue_status == 1) {
        out.manaRecoverSpeed *= 1.5f;
        if (side == 1) out.initialHp = out.hp = 5;
    }
}

// The dictionary must not be null. Without "commander_init_hp" the -1 makes makeCommanderInfo
// start at full health.
void loadCommanderInfo(CommanderInfo& out, CCDictionary* commander, int side) {
    auto* name = dynamic_cast<CCString*>(commander->objectForKey("commander_name"));
    makeCommanderInfo(out, side, name ? name->getCString() : "", intOf(commander, "commander_id", 0),
                      intOf(commander, "commander_init_hp", -1), intOf(commander, "rank", -1));
}

// Rebuilds the side's hero list from scratch. The options must already be applied, since
// ftue_status changes some cards. Each list entry gives one hero entry, empty cards included,
// because BattleSide derives row and column from the index.
void loadFightCardList(CCArray* list, int side) {
    SideSetup& s = BattleSetup::shared().sides[side];
    s.heroes.clear();
    s.hasBackRow = false;
    int ftue = battleParams().ftue_status;
    for (unsigned i = 0; i < list->count(); ++i) {
        // An entry that is no dictionary becomes null, reads as hero id 0 and still takes its
        // place in the list.
        auto* d = dynamic_cast<CCDictionary*>(list->objectAtIndex(i));
        int heroId = intOf(d, "hero_id", 0), level = intOf(d, "hero_level", 0);
        int skillLevel = intOf(d, "skill_level", 0);
        // Tutorial step 1: the second card takes the first one's hero id but keeps its own uid,
        // levels and equipment.
        if (side == 0 && ftue == 1 && i == 1 && !s.heroes.empty()) heroId = s.heroes[0].heroId;
        // Tutorial step 3: the fourth card is hero 222 at level 3 with skill level 2, whatever the
        // list says.
        if (side == 0 && ftue == 3 && i == 3) heroId = 222, level = 3, skillLevel = 2;
        HeroBattleInfo info;
        makeHeroBattleInfo(info, side, static_cast<int>(i), intOf(d, "hero_uid", 0), heroId, level,
                           skillLevel, intOf(d, "weapon", 0), intsOf(d, "equip"), intsOf(d, "fequip"),
                           intOf(d, "hero_init_hp", -1));
        s.heroes.push_back(info);
        // Indexes from 5 on lie behind the front row of five; an empty card there does not count
        // as a back row.
        if (i >= 5 && heroId != 0) s.hasBackRow = true;
    }
}

void makeHeroBattleInfo(HeroBattleInfo& out, int side, int position, int uid, int heroId, int level,
                        int skillLevel, int weaponId, const std::vector<int>& equip,
                        const std::vector<int>& secondEquip, int initialHp) {
    // A hero below level 1 has no level data and no defence against its hits (0 / 0): it is
    // refused and fights at level 1.
    if (heroId > 0 && level < 1) level = 1;
    // Clears the whole entry, so a caller may pass a used one. Identity is filled in before the
    // return for empty cards, which therefore still know their side and position.
    out = HeroBattleInfo();
    out.heroId = heroId;
    out.uid = uid;
    out.level = level;
    out.side = side;
    out.position = position;
    out.weaponId = weaponId;
    out.initialHp = -1;
    out.skill.side = side;
    out.skill.position = position;
    if (heroId <= 0) return;

    const auto& hero = BattleStaticData::queryRow(
        "select camp, type, skill_id, spd, hit, cri_rate, texture_id, rarity from HeroStaticData where id = "
        "?1",
        {heroId});
    out.camp = n(hero, 0);
    out.type = n(hero, 1);
    int skillId = n(hero, 2);
    out.speed = f(hero, 3);
    // Speed is used as a divisor, for instance in getHeroCombatPower. A missing row, which reads
    // as 0, gets 100 instead.
    if (out.speed < 0.001f) out.speed = 100.0f;
    out.hit = f(hero, 4);
    out.critRate = f(hero, 5);
    out.textureId = n(hero, 6);
    out.rarity = n(hero, 7);

    // Uses the corrected level. Without a row for this level, hp, attack and defence start at 0
    // and only equipment adds to them.
    const auto& stats = BattleStaticData::queryRow(
        "select hp, atk, def from HeroLevelBattleData where hero_id = ?1 and level = ?2", {heroId, level});
    out.hp = f(stats, 0);
    out.attack = f(stats, 1);
    out.defence = f(stats, 2);
    // readBattleConstants must have run. A revive_hpps of 0.1, for example, gives a reviveTime of
    // 10.
    const BattleConstants& k = BattleSetup::shared().constants;
    out.critDamage = k.critical_dmg_rate;
    // Without a revive rate the back row comes forward at once rather than after forever.
    out.reviveTime = k.revive_hpps > 0 ? 1.0f / k.revive_hpps : 0;
    out.damageTakenRate = 1.0f;

    Skill::loadLevelData(out.skill, skillId, skillLevel);
    // The load receives the whole skill struct, so side and position are written once more after
    // it.
    out.skill.side = side;
    out.skill.position = position;
    out.equip = equip;
    out.fequip = secondEquip;

    // Divisors for resistance, speed, critical and hit, in the order of the query's columns. They
    // stay at 100 when the level has no row; otherwise they are the row's values times 100, so 0.5
    // becomes 50.
    float div[4] = {100, 100, 100, 100};
    if (const auto& ex =
            BattleStaticData::queryRow("select res, spd, cri, hit from PropertyExchange where level = ?1", {level});
        ex.size() >= 4)
        for (int i = 0; i < 4; ++i) div[i] = f(ex, i) * 100;
    // These four are summed over both equipment lists and divided once afterwards, while attack,
    // defence and hp are added directly.
    float res = 0, spd = 0, cri = 0, hit = 0;
    for (const std::vector<int>* list : {&equip, &secondEquip}) {
        for (int id : *list) {
            // Ids of 0 or less are empty equipment places and cost no query.
            if (id <= 0) continue;
            EquipStats e;
            loadEquipStats(e, id);
            out.attack += e.atk;
            out.defence += e.def;
            out.hp += e.hp;
            res += e.res, spd += e.spd, cri += e.cri, hit += e.hit;
        }
    }
    // A property-exchange row of zeros divides by nothing: its terms then add nothing.
    auto share = [](float sum, float d) { return d != 0 ? sum / d : 0.0f; };
    // With a divisor of 100, a resistance sum of 25 lowers the damage rate from 1 to 0.75.
    out.damageTakenRate -= share(res, div[0]);
    // Speed is divided, not raised: 100 with a sum of 25 over 100 gives 100 / 1.25 = 80, and the
    // smaller number means more power in getHeroCombatPower. The + 1 leaves speed unchanged
    // without equipment.
    out.speed /= share(spd, div[1]) + 1;
    out.critRate += share(cri, div[2]);
    out.hit += share(hit, div[3]);
    // Limits are applied after all equipment is counted. A resistance sum of 150 over 100 would
    // give -0.5 and is held at 0, so a hit cannot turn into healing through this rate.
    out.damageTakenRate = std::clamp(out.damageTakenRate, 0.0f, 1.0f);
    out.critRate = std::clamp(out.critRate, 0.0f, 1.0f);
    out.hit = std::clamp(out.hit, 0.0f, 1.0f);
    // A cooldown of 0 would divide by nothing in the hero's cooldown step.
    if (out.skill.skillCd <= 0) out.skill.skillCd = 0.0001f;
    // Any negative value is stored as exactly -1, while 0 is kept as a real starting value.
    out.initialHp = initialHp >= 0 ? initialHp : -1;
}

// Adds the potion's bonuses to commander and heroes already loaded for the side, so it must run
// after both loaders and once per load, as a second run would add them again. Ids outside 1 to 120
// return 0 and change nothing. An id in range is returned even when it has no row, as its columns
// then read as 0.
int applyPotion(int potionId, int side) {
    if (potionId < 1 || potionId > 120) return 0;
    // The battle columns of the potion's row.
    const auto& row = BattleStaticData::queryRow(
        "select "
        "add_chp,add_mp_speed_rate,add_all_atk,add_all_def,add_all_hp,add_all_spd_rate,add_all_cri_rate,"
        "add_all_hit_rate,reduce_all_revive from PotionData where potion_id = ?1",
        {potionId});
    SideSetup& s = BattleSetup::shared().sides[side];
    int chp = n(row, 0), atk = n(row, 2), def = n(row, 3), hp = n(row, 4);
    float mp = f(row, 1), spd = f(row, 5), cri = f(row, 6), hit = f(row, 7), revive = f(row, 8);
    // Each bonus counts only when above 0, so a negative column has no effect.
    if (chp > 0) s.commander.hp += chp;
    if (mp > 0) s.commander.manaFactor += mp;
    for (HeroBattleInfo& h : s.heroes) {
        if (atk > 0) h.attack += static_cast<float>(atk);
        if (def > 0) h.defence += static_cast<float>(def);
        if (hp > 0) h.hp += static_cast<float>(hp);
        // Divided as in makeHeroBattleInfo: a rate of 0.25 takes a speed of 100 to 80.
        if (spd > 0) h.speed /= 1 + spd;
        if (cri > 0) h.critRate += cri;
        if (hit > 0) h.hit += hit;
        if (revive > 0) h.reviveTime -= revive;
    }
    return potionId;
}

// Adds skill, fighting and weapon values and divides by 1000. The fighting part is average damage
// over speed, times hp stretched by defence.
int getHeroCombatPower(const HeroBattleInfo& info) {
    float c = 0;
    if (info.skill.level != 0) {
        const auto& row = BattleStaticData::queryRow(
            "select combat from SkillLevelData where skill_id = ?1 and level = ?2",
            {info.skill.skillId, info.skill.level});
        c = f(row, 0);
    }
    float a = info.attack, cr = info.critRate;
    // Defence as a share between 0 and 1 that shrinks with level: 100 at level 5 gives 100 / (100
    // + 100) = 0.5.
    float def = info.defence / (info.defence + static_cast<float>(info.level) * 20);
    // A critical hit counts double here, independent of critDamage. Attack 100, critical rate 0.2,
    // hit 1, speed 100, hp 1000 and a share of 0.5 give 120 / 100 * 1500 = 1800. A speed of 0
    // skips the term instead of dividing by it.
    if (info.speed != 0) c += info.hit * (a * (1 - cr) + cr * a * 2) / info.speed * (info.hp * (def + 1));
    float w = 0;
    if (info.weaponId >= 1)
        w = f(BattleStaticData::queryRow("select combat from WeaponData where id = ?1", {info.weaponId}), 0);
    return ServerReply::heldInt((c + w) / 1000);
}

// Both results are -1 when the Origin table has no matching row.
void getItemOrigin(int itemType, int objectId, int& originType, int& channelId) {
    originType = channelId = -1;
    // The Origin table numbers types differently: 4 is looked up as 5, 24 as 3, 26 as 6, 2 stays
    // 2, and any other type becomes 1.
    int mapped = itemType == 2 ? 2 : itemType == 4 ? 5 : itemType == 24 ? 3 : itemType == 26 ? 6 : 1;
    const auto& row = BattleStaticData::queryRow(
        "select Origin_type, Channel_id from Origin where Item_type = ?1 and Object_id = ?2", {mapped, objectId});
    if (row.size() >= 2) originType = n(row, 0), channelId = n(row, 1);
}

void loadWeaponParams(WeaponParams& out, int weaponId) {
    out = WeaponParams();
    out.weaponId = weaponId;
    const auto& row = BattleStaticData::queryRow("select A, B, C, D, E, F from WeaponData where id = ?1", {weaponId});
    // The pointers must stand in the order of the selected columns, as the loop pairs them by
    // index. An unknown weapon leaves six zeros beside its id.
    float* dst[6] = {&out.A, &out.B, &out.C, &out.D, &out.E, &out.F};
    for (int i = 0; i < 6; ++i) *dst[i] = f(row, i);
}

void loadEquipStats(EquipStats& out, int equipId) {
    out = EquipStats();
    out.equipId = equipId;
    const auto& row = BattleStaticData::queryRow(
        "select atk, def, hp, res, spd, cri, hit from EquipDetailData where id = ?1", {equipId});
    // Same pairing by index: a column added to the query needs its pointer at the same place here.
    // Unknown equipment gives zeros and so adds nothing to a hero.
    float* dst[7] = {&out.atk, &out.def, &out.hp, &out.res, &out.spd, &out.cri, &out.hit};
    for (int i = 0; i < 7; ++i) *dst[i] = f(row, i);
}

void loadBossRecord(BossRecord& out, int bossId) {
    // Starting from a fresh record also empties the skill list, to which the loop below only
    // appends.
    out = BossRecord();
    out.bossId = bossId;
    const auto& row = BattleStaticData::queryRow(
        "select boss_type_id, spe_type, hp, def, cd_1, cd_2 from BossStaticData where id = ?1", {bossId});
    out.bossTypeId = n(row, 0);
    out.speType = n(row, 1);
    out.hp = n(row, 2);
    out.def = n(row, 3);
    out.cd1 = f(row, 4);
    out.cd2 = f(row, 5);
    for (const std::vector<std::string>& r : BattleStaticData::queryAllRows(
             "select skill_id, priority, percent, A, B, C, D, E, F, G from BossSkillData where boss_id = ?1 "
             "order by skill_id ASC",
             {bossId})) {
        BossSkillRow s;
        s.skillId = n(r, 0);
        // Read as a real and then held to an int, unlike the other whole-number columns.
        s.priority = ServerReply::heldInt(f(r, 1));
        s.percent = f(r, 2);
        float* dst[7] = {&s.A, &s.B, &s.C, &s.D, &s.E, &s.F, &s.G};
        // The first three columns are taken above, so the seven factors start at column 3.
        for (int i = 0; i < 7; ++i) *dst[i] = f(r, 3 + i);
        out.skills.push_back(s);
    }
}

// Takes over a description and rebuilds the set-up from it. The set-up holds one reference to the
// description; with alreadyRetained the caller hands over its own instead of having one added.
void DataManager::loadBattleInfo(CCDictionary* description, bool alreadyRetained) {
    BattleStaticData::RowCacheScope rows;
    readBattleConstants();
    BattleSetup& setup = BattleSetup::shared();
    // Passing the description already held skips the reference counting but still loads everything
    // again, which restores the starting values.
    if (description != setup.description) {
        if (!alreadyRetained) CC_SAFE_RETAIN(description);
        CC_SAFE_RELEASE(setup.description);
        setup.description = description;
    }
    // A null description still releases the former one and reads the constants, then leaves
    // options and sides as they are.
    if (!description) return;
    // Before the sides, because their loaders depend on ftue_status and enemy_type from here.
    applyBattleInfo(dynamic_cast<CCDictionary*>(description->objectForKey("battle_info")));
    for (int s = 0; s < 2; ++s) {
        auto* d = dynamic_cast<CCDictionary*>(description->objectForKey(s == 0 ? "local" : "remote"));
        // Against a boss the remote part is ignored: side 1 then has no commander or cards to
        // load.
        if (!d || (s == 1 && battleParams().enemy_type == 2)) continue;
        SideSetup& side = setup.sides[s];
        if (auto* c = dynamic_cast<CCDictionary*>(d->objectForKey("commander")))
            loadCommanderInfo(side.commander, c, s);
        if (auto* list = dynamic_cast<CCArray*>(d->objectForKey("fight_card_list")))
            loadFightCardList(list, s);
        // After commander and cards, whose loaders would otherwise wipe out the potion's bonuses.
        side.potionId = d->objectForKey("potion_id") ? applyPotion(intOf(d, "potion_id", 0), s) : 0;
        side.cvOffset = floatOf(d, "cv_offset", 0);
        side.hpScale = floatOf(d, "hp_scale", 1.0f);
        if (s == 1) setup.remoteCvOffsetMin = floatOf(d, "cv_offset_min", 0);
    }
}
