/*
 * Writes the battle currently held by DataManager as one text of "key:value," pairs.
 * encodeBattleRecord lets putSide write each side, then adds the parameters and seed, the command
 * log, and the result and counters, all appended to the caller's string through put. Lists are
 * stored as a count followed by numbered keys, and decodeBattleRecord rebuilds them by the same
 * scheme, so a key changed here must be changed there too. The command limit at the end bounds
 * what the decoders accept, not what is written.
 */
#include "pvp/BattleRecord.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/BattleSide.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/KeyValueString.h"

USING_NS_CC;

namespace {

// The value is appended as it comes, without escaping, so free text such as the commander's name
// and the story goes through keyValueSafeText before it gets here.
void put(std::string& out, const std::string& key, const std::string& value) {
    out += key;
    out += ':';
    out += value;
    out += ',';
}

std::string num(int v) {
    return std::to_string(v);
}

std::string real(double v) {
    return keyValueReal(v);
}

std::string truth(bool v) {
    return v ? "true" : "false";
}

// The list is cut before its count is written, so count and entries agree: 20 items give a count
// of 16 and the keys 0 to 15, an empty list just a count of 0.
void putList(std::string& out, const std::string& countKey, const std::string& prefix, const std::vector<int>& list) {
    const size_t n = std::min(list.size(), size_t(BattleRecordLimits::kMostEquip));
    put(out, countKey, num(static_cast<int>(n)));
    for (size_t j = 0; j < n; ++j) put(out, prefix + num(static_cast<int>(j)), num(list[j]));
}

// p is the side's key prefix. Potion, scales and commander come from the battle set-up, the heroes
// from the side itself; a missing side is written with a hero count of 0.
void putSide(std::string& out, const char* p, DataManager* dm, int index) {
    const SideSetup& setup = BattleSetup::shared().sides[index];
    std::string s(p);
    put(out, s + "p", num(setup.potionId));
    put(out, s + "hs", real(setup.hpScale));
    put(out, s + "cv", real(setup.cvOffset));
    put(out, s + "cn", keyValueSafeText(setup.commander.name));
    put(out, s + "ci", num(setup.commander.commanderId));
    put(out, s + "ch", num(setup.commander.initialHp));
    std::vector<Hero*> heroes;
    if (BattleSide* side = dm->getSide(index)) side->getAllHeroes(heroes);
    std::vector<std::pair<HeroBattleInfo, int>> listed;
    for (Hero* h : heroes) {
        if (listed.size() == 10) break;  // a record carries at most ten heroes per side
        HeroBattleInfo info;
        h->getOriginalBattleInfo(info);
        // Skipped heroes use up neither a number nor one of the ten places, so the numbering below
        // has no gaps.
        if (info.heroId < 1 || h->isVirtual()) continue;
        listed.emplace_back(info, h->getCellId());
    }
    put(out, s + "hc", num(static_cast<int>(listed.size())));
    for (size_t i = 0; i < listed.size(); ++i) {
        const HeroBattleInfo& info = listed[i].first;
        // The left side's third listed hero gets the prefix "lh2", and its level the key "lh2l".
        std::string h = s + "h" + num(static_cast<int>(i));
        put(out, h + "i", num(info.heroId));
        put(out, h + "l", num(info.level));
        put(out, h + "s", num(info.skill.level));
        put(out, h + "h", num(info.initialHp));
        putList(out, h + "ec", h + "e", info.equip);
        putList(out, h + "bc", h + "b", info.fequip);
        put(out, h + "w", num(info.weaponId));
        // The hero's number gives just its place in this list, so the cell is stored separately;
        // the decoder needs it to put the hero back on the field.
        put(out, h + "o", num(listed[i].second));
        // The card's id makes the replayed hero the same battle object as the recorded one.
        if (info.uid > 0) put(out, h + "u", num(info.uid));
    }
}

}  // namespace

// Clearing first means that a call without a DataManager leaves an empty text, not the previous
// record.
void encodeBattleRecord(std::string& out) {
    out.clear();
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    putSide(out, "l", dm, 0);
    putSide(out, "r", dm, 1);
    const BattleParams& p = battleParams();
    put(out, "rs", real(dm->getSeed()));
    put(out, "di", num(p.dungeon_id));
    put(out, "dri", num(p.dungeon_res_id));
    put(out, "dmi", num(p.dungeon_music_id));
    put(out, "li", num(p.level_id));
    put(out, "bt", num(p.battle_type));
    put(out, "et", num(p.enemy_type));
    put(out, "userID", num(CGameSceneHttpManager::getInstance()->userId));
    put(out, "drop_rate", real(p.drop_rate));
    put(out, "drop_chest", truth(p.drop_chest));
    put(out, "boss_id", num(p.boss_id));
    put(out, "boss_maxhp", num(p.reset_boss_max_hp));
    put(out, "boss_hp", num(p.reset_boss_hp));
    put(out, "boss_damage", num(dm->getBossDamage()));
    const std::vector<BattleCommand>& log = dm->getReplayLog();
    put(out, "boc", num(static_cast<int>(log.size())));
    for (size_t i = 0; i < log.size(); ++i) {
        const BattleCommand& c = log[i];
        // Five ints of at most 11 characters, four separators and the terminator need 60 bytes, so
        // an entry is not cut. A cast by side 0, slot 2 on side 1, slot 3 at frame 450 becomes
        // "0_2_1_3_450".
        char entry[96];
        std::snprintf(entry, sizeof entry, "%d_%d_%d_%d_%d", c.side, c.slot, c.targetSide, c.targetSlot,
                      c.frame);
        put(out, "boc" + num(static_cast<int>(i)), entry);
    }
    put(out, "win", truth(dm->getResult() == 1));
    put(out, "dc", num(dm->getItemDropCount()));
    put(out, "ttc", num(dm->getFrame()));
    put(out, "ebp", truth(p.enable_battle_prepare));
    put(out, "sab", truth(p.slow_after_battle));
    put(out, "stb", truth(p.show_time_board));
    put(out, "eewsf", truth(p.enable_exit_when_send_failed));
    put(out, "sb", truth(p.special_boss));
    put(out, "dgs", real(p.default_game_speed));
    put(out, "at", truth(p.auto_talk));
    put(out, "srg", truth(p.skip_ready_go));
    put(out, "ti", num(p.tip_id));
    put(out, "rcm", num(p.reset_coin_max));
    put(out, "fs", num(p.ftue_status));
    put(out, "eid", truth(p.enable_item_drop));
    put(out, "tgt", num(p.total_game_time));
    put(out, "story", keyValueSafeText(p.story));
}

namespace {
int s_mostCommands = BattleRecordLimits::kDefaultMostCommands;
}

int BattleRecordLimits::mostCommands() {
    return s_mostCommands;
}

// A negative limit is kept as 0, with which the decoders take no commands at all. They ask for the
// limit on each decode, so a change applies from the next record on.
void BattleRecordLimits::setMostCommands(int most) {
    s_mostCommands = most < 0 ? 0 : most;
}
