#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/BattleSetup.h"
#include "gamedata/ServerReply.h"
#include "pvp/BattleRecord.h"
#include "ui/KeyValueString.h"

USING_NS_CC;

namespace {

constexpr int kCells = 10;
// The writer lists at most ten heroes per side.
constexpr int kMostHeroes = 10;

// The record's text is read once into an index; every lookup then costs one search of it.
struct Reader {
    KeyValueIndex index;
    explicit Reader(const char* text) : index(text) {}
    CCString* value(const std::string& key) const {
        const std::string_view v = index.value(key);
        return CCString::create(std::string(v));
    }
    // A number that does not fit an int reads as 0, as a missing one does.
    int number(const std::string& key) const { return ServerReply::boundedInt(index.value(key), 0); }
    // A count that bounds a loop over entries of this text, and at most what the writer emits.
    int count(const std::string& key, int most) const { return std::min(index.count(key), most); }
};

CCString* integer(int v) {
    return CCString::createWithFormat("%d", v);
}

CCArray* integers(const Reader& r, const std::string& countKey, const std::string& prefix) {
    CCArray* out = CCArray::create();
    for (int j = 0, n = r.count(countKey, BattleRecordLimits::kMostEquip); j < n; ++j)
        out->addObject(integer(r.number(prefix + std::to_string(j))));
    return out;
}

// The cards as the battle's description lists them, one per cell of the side's rows in cell
// order, the cells no hero began in holding empty cards: the battle builds the same heroes in the
// same cells (and, with the record's card ids, as the same objects) as the battle recorded, and
// each hero's starting cell becomes its own. Cells that are not a placement (outside the field,
// or twice the same) leave the cards in the record's order.
CCArray* placedInCells(CCArray* cards, std::vector<int>& cells) {
    std::vector<int> at(kCells, -1);
    int last = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int c = cells[i];
        if (c < 0 || c >= kCells || at[size_t(c)] >= 0) return cards;
        at[size_t(c)] = static_cast<int>(i);
        last = std::max(last, c);
    }
    if (last < 0) return cards;
    const int count = (last / 5 + 1) * 5;
    CCArray* placed = CCArray::create();
    cells.clear();
    for (int c = 0; c < count; ++c) {
        if (at[size_t(c)] >= 0) {
            placed->addObject(cards->objectAtIndex(unsigned(at[size_t(c)])));
        } else {
            CCDictionary* empty = CCDictionary::create();
            empty->setObject(CCString::create("0"), "hero_id");
            placed->addObject(empty);
        }
        cells.push_back(c);
    }
    return placed;
}

// One side ("l" own, "r" enemy); the cell each hero began in goes to cells.
CCDictionary* readSide(const Reader& r, const std::string& s, std::vector<int>& cells) {
    CCDictionary* side = CCDictionary::create();
    side->setObject(r.value(s + "p"), "potion_id");
    side->setObject(r.value(s + "cv"), "cv_offset");
    side->setObject(r.value(s + "hs"), "hp_scale");
    CCDictionary* commander = CCDictionary::create();
    commander->setObject(r.value(s + "cn"), "commander_name");
    commander->setObject(r.value(s + "ci"), "commander_id");
    commander->setObject(r.value(s + "ch"), "commander_init_hp");
    side->setObject(commander, "commander");
    CCArray* cards = CCArray::create();
    for (int i = 0, n = r.count(s + "hc", kMostHeroes); i < n; ++i) {
        std::string h = s + "h" + std::to_string(i);
        CCDictionary* card = CCDictionary::create();
        card->setObject(r.value(h + "i"), "hero_id");
        card->setObject(r.value(h + "l"), "hero_level");
        card->setObject(r.value(h + "s"), "skill_level");
        card->setObject(r.value(h + "h"), "hero_init_hp");
        card->setObject(integers(r, h + "ec", h + "e"), "equip");
        card->setObject(integers(r, h + "bc", h + "b"), "fequip");
        card->setObject(r.value(h + "w"), "weapon");
        // The card's own id, when the record carries one: the hero is the same object again.
        if (CCString* uid = r.value(h + "u"); uid->length() > 0) card->setObject(uid, "hero_uid");
        cards->addObject(card);
        const int cell = r.number(h + "o");
        cells.push_back(cell >= -1 && cell < kCells ? cell : -1);
    }
    side->setObject(placedInCells(cards, cells), "fight_card_list");
    return side;
}

// The hero-to-cell list padded to ten, and its inverse, the cell-to-hero table.
void storeFormation(std::vector<int> cells, std::vector<int>& list, std::vector<int>& table) {
    if (cells.size() < kCells) cells.resize(kCells, -1);
    list = cells;
    table.assign(kCells, -1);
    for (int i = 0; i < kCells; ++i) {
        if (cells[size_t(i)] >= 0 && cells[size_t(i)] < kCells) table[size_t(cells[size_t(i)])] = i;
    }
}

void readCommands(const Reader& r) {
    std::vector<BattleCommand>& commands = BattleSetup::shared().replayCommands;
    commands.clear();
    for (int i = 0, n = r.count("boc", BattleRecordLimits::mostCommands()); i < n; ++i) {
        std::string entry = r.value("boc" + std::to_string(i))->m_sString;
        int part[5] = {0, 0, 0, 0, 0};
        size_t at = 0;
        for (int k = 0; k < 5 && at <= entry.size(); ++k) {
            size_t end = entry.find('_', at);
            // A part that is no number or does not fit an int puts the command outside the field.
            part[k] = ServerReply::boundedInt(
                std::string_view(entry).substr(at, end == std::string::npos ? std::string::npos : end - at), INT_MIN);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        // Another player's record: an acting or target hero outside the field is no command.
        if (part[0] < -1 || part[0] > 1 || part[2] < -1 || part[2] > 1 || part[1] < -1 || part[1] > 9 ||
            part[3] < -1 || part[3] > 9 || part[4] < 0)
            continue;
        BattleCommand c;
        c.side = part[0];
        c.slot = part[1];
        c.targetSide = part[2];
        c.targetSlot = part[3];
        c.counter = -1;
        c.reserved = 0;
        c.kind = BattleCommand::kCast;
        c.frame = part[4];
        commands.push_back(c);
    }
}

CCDictionary* readBattleInfo(const Reader& r) {
    CCDictionary* info = CCDictionary::create();
    static const char* const kFlags[][2] = {
        {"ebp", "enable_battle_prepare"}, {"sab", "slow_after_battle"},
        {"stb", "show_time_board"},       {"eewsf", "enable_exit_when_send_failed"},
        {"drop_chest", "drop_chest"},     {"at", "auto_talk"},
        {"srg", "skip_ready_go"},         {"eid", "enable_item_drop"},
    };
    static const char* const kInts[][2] = {
        {"ti", "tip_id"},
        {"boss_id", "boss_id"},
        {"bt", "battle_type"},
        {"et", "enemy_type"},
        {"di", "dungeon_id"},
        {"li", "level_id"},
        {"dri", "dungeon_res_id"},
        {"dmi", "dungeon_music_id"},
        {"boss_maxhp", "reset_boss_max_hp"},
        {"boss_hp", "reset_boss_hp"},
        {"rcm", "reset_coin_max"},
        {"fs", "ftue_status"},
        {"tgt", "total_game_time"},
    };
    static const char* const kReals[][2] = {{"dgs", "default_game_speed"}, {"drop_rate", "drop_rate"}};
    for (const auto& f : kFlags)
        info->setObject(CCString::create(r.value(f[0])->m_sString == "true" ? "1" : "0"), f[1]);
    for (const auto& f : kInts) info->setObject(integer(r.number(f[0])), f[1]);
    for (const auto& f : kReals)
        info->setObject(CCString::create(keyValueReal(float(keyValueRealValue(r.value(f[0])->m_sString)))), f[1]);
    info->setObject(CCString::create(keyValueReal(keyValueRealValue(r.value("rs")->m_sString))), "random_seed");
    CCString* story = r.value("story");
    if (!story->m_sString.empty()) info->setObject(story, "story");
    return info;
}

}  // namespace

CCDictionary* decodeBattleRecord(const char* text) {
    if (!text) return nullptr;
    const Reader r(text);
    BattleSetup& setup = BattleSetup::shared();
    std::vector<int> own, enemy;
    CCDictionary* battle = CCDictionary::create();
    battle->setObject(readSide(r, "l", own), "local");
    battle->setObject(readSide(r, "r", enemy), "remote");
    storeFormation(own, setup.replayFormations[0], setup.replayFormations[2]);
    storeFormation(enemy, setup.replayFormations[1], setup.replayFormations[3]);
    readCommands(r);
    battle->setObject(readBattleInfo(r), "battle_info");
    return battle;
}
