/*
 * Turns the tutorial battle's stored text into the data a battle is built from.
 * decodeIntroBattleRecord loads the property list, indexes the text once and reads both sides into
 * the dictionary it returns, while the seed and the two command lists go straight into the shared
 * battle state. The keys differ from those of decodeBattleRecord: heroes are numbered from 1 to 5
 * without a count, they carry runes, and scripted talk has a list of its own.
 */
#include "pvp/BattleRecord.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/BattleSetup.h"
#include "ui/KeyValueString.h"

USING_NS_CC;

namespace {

constexpr int kHeroesPerSide = 5;

std::string valueOf(const KeyValueIndex& text, const std::string& key) {
    return std::string(text.value(key));
}

// Text that does not start with a number, an empty one included, reads as 0.
int intValueOf(const KeyValueIndex& text, const std::string& key) {
    return std::atoi(valueOf(text, key).c_str());
}

// An empty part counts as 0: "5_12" gives 5 and 12, "3_" gives 3 and 0, and an empty text gives a
// single 0. The start moves past the end of the text after the last part, which ends the loop.
std::vector<int> splitInts(const std::string& text) {
    std::vector<int> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(std::atoi(text.substr(start, end - start).c_str()));
        start = end + 1;
    }
    return parts;
}

// The hero list has five entries whatever the text holds, since a hero without keys still gets its
// dictionary. The first hero of side 'l' is read from "lh1i", "lh1l" and so on.
CCDictionary* readSide(const KeyValueIndex& text, char side) {
    std::string p(1, side);
    CCDictionary* out = CCDictionary::create();
    out->setObject(CCString::create(valueOf(text, p + "p")), "potion_id");
    CCDictionary* commander = CCDictionary::create();
    commander->setObject(CCString::create(valueOf(text, p + "cn")), "commander_name");
    commander->setObject(CCString::create(valueOf(text, p + "ci")), "commander_id");
    commander->setObject(CCString::create(valueOf(text, p + "cs")), "commander_skill_level");
    out->setObject(commander, "commander");
    CCArray* heroes = CCArray::create();
    for (int n = 1; n <= kHeroesPerSide; ++n) {
        std::string h = p + "h" + std::to_string(n);
        CCDictionary* hero = CCDictionary::create();
        hero->setObject(CCString::create(valueOf(text, h + "i")), "hero_id");
        hero->setObject(CCString::create(valueOf(text, h + "l")), "hero_level");
        hero->setObject(CCString::create(valueOf(text, h + "s")), "skill_level");
        CCArray* runes = CCArray::create();
        int count = text.count(h + "rc");
        for (int j = 0; j < count; ++j)
            runes->addObject(CCString::createWithFormat("%d", intValueOf(text, h + "r" + std::to_string(j))));
        hero->setObject(runes, "rune");
        heroes->addObject(hero);
    }
    out->setObject(heroes, "fight_card_list");
    return out;
}

using Field = int BattleCommand::*;

// key gives the count and key%d each command, its parts joined with "_" in the order of fields.
void readCommandList(const KeyValueIndex& text, const std::string& key, int kind,
                     std::initializer_list<Field> fields, std::vector<BattleCommand>& out) {
    // Cleared before the count is read, so a text without commands leaves an empty list and not
    // the commands of an earlier battle.
    out.clear();
    int count = std::min(text.count(key), BattleRecordLimits::mostCommands());
    for (int i = 0; i < count; ++i) {
        std::vector<int> parts = splitInts(valueOf(text, key + std::to_string(i)));
        // Brings the parts to exactly one per field: missing ones become 0 and surplus ones are
        // dropped, which keeps the indexing below in range. A talk entry "1_2_7" thus gets frame
        // 0.
        parts.resize(fields.size(), 0);
        BattleCommand command;
        command.kind = kind;
        size_t n = 0;
        // The member pointers let one loop serve both layouts, so their order must be that of the
        // text. For a cast, "1_0_0_3_120" sets side 1, slot 0, target side 0, target slot 3 and
        // frame 120.
        for (Field field : fields) command.*field = parts[n++];
        out.push_back(command);
    }
}

// Casts: side_slot_targetSide_targetSlot_frame; talk bubbles: side_slot_bubble_frame.
void readCommands(const KeyValueIndex& text) {
    BattleSetup& setup = BattleSetup::shared();
    readCommandList(text, "boc", BattleCommand::kCast,
                    {&BattleCommand::side, &BattleCommand::slot, &BattleCommand::targetSide,
                     &BattleCommand::targetSlot, &BattleCommand::frame},
                    setup.replayCommands);
    readCommandList(
        text, "tc", BattleCommand::kScriptedTalk,
        {&BattleCommand::side, &BattleCommand::slot, &BattleCommand::extra, &BattleCommand::frame},
        setup.injectedCommands);
}

}  // namespace

CCDictionary* decodeIntroBattleRecord(const char* path) {
    CCDictionary* file = path ? CCDictionary::createWithContentsOfFile(path) : nullptr;
    CCString* record = file ? dynamic_cast<CCString*>(file->objectForKey("battleRecord")) : nullptr;
    // A null path, a missing file and a missing text all end here, before the seed or the command
    // lists are touched.
    if (!record) return nullptr;
    const KeyValueIndex text(record->getCString());
    CCDictionary* battle = CCDictionary::create();
    battle->setObject(readSide(text, 'r'), "remote");
    battle->setObject(readSide(text, 'l'), "local");
    // The seed is set directly in the battle parameters; decodeBattleRecord returns it inside
    // "battle_info" instead.
    battleParams().random_seed = keyValueRealValue(valueOf(text, "rs"));
    readCommands(text);
    return battle;
}
