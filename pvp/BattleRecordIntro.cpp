#include "pvp/BattleRecord.h"

#include <cstdio>
#include <string>
#include <vector>

#include "battle/BattleSetup.h"
#include "ui/KeyValueString.h"

USING_NS_CC;

namespace {

constexpr int kHeroesPerSide = 5;

std::string valueOf(const std::string& text, const std::string& key) {
    CCString* value = valueFromKeyValueString(text.c_str(), key.c_str());
    return value ? value->m_sString : std::string();
}

int intValueOf(const std::string& text, const std::string& key) {
    return std::atoi(valueOf(text, key).c_str());
}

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

CCDictionary* readSide(const std::string& text, char side) {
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
        int count = intValueOf(text, h + "rc");
        for (int j = 0; j < count; ++j)
            runes->addObject(CCString::createWithFormat("%d", intValueOf(text, h + "r" + std::to_string(j))));
        hero->setObject(runes, "rune");
        heroes->addObject(hero);
    }
    out->setObject(heroes, "fight_card_list");
    return out;
}

// "boc%d" = side_slot_targetSide_targetSlot_frame; "tc%d" = side_slot_bubble_frame.
void readCommands(const std::string& text) {
    BattleSetup& setup = BattleSetup::shared();
    setup.replayCommands.clear();
    int casts = intValueOf(text, "boc");
    for (int i = 0; i < casts; ++i) {
        std::vector<int> v = splitInts(valueOf(text, "boc" + std::to_string(i)));
        v.resize(5, 0);
        BattleCommand c;
        c.side = v[0];
        c.slot = v[1];
        c.targetSide = v[2];
        c.targetSlot = v[3];
        c.frame = v[4];
        c.kind = BattleCommand::kCast;
        setup.replayCommands.push_back(c);
    }
    setup.injectedCommands.clear();
    int talks = intValueOf(text, "tc");
    for (int i = 0; i < talks; ++i) {
        std::vector<int> v = splitInts(valueOf(text, "tc" + std::to_string(i)));
        v.resize(4, 0);
        BattleCommand c;
        c.side = v[0];
        c.slot = v[1];
        c.extra = v[2];
        c.frame = v[3];
        c.kind = BattleCommand::kScriptedTalk;
        setup.injectedCommands.push_back(c);
    }
}

}  // namespace

CCDictionary* decodeIntroBattleRecord(const char* path) {
    CCDictionary* file = path ? CCDictionary::createWithContentsOfFile(path) : nullptr;
    CCString* record = file ? dynamic_cast<CCString*>(file->objectForKey("battleRecord")) : nullptr;
    if (!record) return nullptr;
    const std::string& text = record->m_sString;
    CCDictionary* battle = CCDictionary::create();
    battle->setObject(readSide(text, 'r'), "remote");
    battle->setObject(readSide(text, 'l'), "local");
    battleParams().random_seed = std::atof(valueOf(text, "rs").c_str());
    readCommands(text);
    return battle;
}
