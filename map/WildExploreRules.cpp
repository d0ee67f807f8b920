/*
 * Works out what monsters to ask for and builds the opponent from the reply. groupSums adds up the
 * levels and skill levels of a card group, the kind of sums wildMonsterAsk divides into averages.
 * wildRemoteSide then turns the reply's data into a dictionary with either a boss id or a list of
 * monsters and their commander.
 */
#include "map/WildExploreRules.h"

#include <algorithm>

#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeCard.h"
#include "map/model/StaticRow.h"

USING_NS_CC;

namespace {
CCString* number(int v) { return CCString::createWithFormat("%d", v); }

// A fresh copy of a member's text, "" when missing.
CCString* textOf(CCDictionary* d, const char* key) {
    return CCString::create(ServerReply::charsOf(d, key));
}

CCDictionary* monster(CCString* heroId, CCString* level, CCString* skill) {
    CCDictionary* card = CCDictionary::create();
    card->setObject(heroId, "hero_id");
    card->setObject(level, "hero_level");
    card->setObject(skill, "skill_level");
    card->setObject(CCArray::create(), "rune");
    return card;
}
}  // namespace

MonsterAsk wildMonsterAsk(int levelSum, int skillSum, int maxClearedLevelId, int secondGroupIndex,
                          bool atLeastOne) {
    MonsterAsk ask;
    ask.count = maxClearedLevelId < secondGroupIndex ? 5 : 10;
    // Integer division drops the rest: a level sum of 23 gives 4 for five monsters and 2 for ten.
    ask.averageLevel = levelSum / ask.count;
    ask.averageSkillLevel = skillSum / ask.count;
    if (atLeastOne) {
        // A sum of 3 over five monsters would give 0.
        ask.averageLevel = std::max(1, ask.averageLevel);
        ask.averageSkillLevel = std::max(1, ask.averageSkillLevel);
    }
    return ask;
}

void groupSums(CCArray* cards, bool onlyPlaced, int& levelSum, int& skillSum) {
    // Both sums are cleared first, so a null array gives zeros rather than the caller's old
    // values.
    levelSum = skillSum = 0;
    for (unsigned i = 0; cards && i < cards->count(); ++i) {
        auto* card = dynamic_cast<HomeCard*>(cards->objectAtIndex(i));
        if (!card || (onlyPlaced && card->getCardId() <= 0)) continue;
        levelSum += card->getLevel();
        skillSum += card->getSkillLevel();
    }
}

CCDictionary* wildRemoteSide(CCDictionary* data, bool tutorial, std::string& opponentName) {
    CCDictionary* remote = CCDictionary::create();
    CCDictionary* commander = CCDictionary::create();
    // The dictionary keeps a reference, not a copy, so what is set on the commander further down
    // also shows up in remote.
    remote->setObject(commander, "commander");
    auto* boss = data ? dynamic_cast<CCString*>(data->objectForKey("boss_id")) : nullptr;
    const int bossId = ServerReply::toInt(boss);
    // A boss reply ends here, also in the tutorial: the commander stays empty and no
    // "fight_card_list" is set.
    if (bossId >= 1) {
        remote->setObject(number(bossId), "boss_id");
        opponentName = TranslationDirector::getText(CCString::createWithFormat("commander_name_%d", bossId)->getCString());
        return remote;
    }

    commander->setObject(CCString::create("1"), "commander_skill_level");
    CCArray* fight = CCArray::createWithCapacity(5);
    if (tutorial) {
        // The reply's own "card_list" is not read in the tutorial; each fixed monster has level 2
        // and skill level 1.
        for (int heroId : kTutorialMonsters)
            fight->addObject(monster(number(heroId), CCString::create("2"), CCString::create("1")));
    } else {
        auto* list = data ? dynamic_cast<CCArray*>(data->objectForKey("card_list")) : nullptr;
        for (unsigned i = 0; list && i < list->count(); ++i) {
            auto* card = dynamic_cast<CCDictionary*>(list->objectAtIndex(i));
            if (!card) continue;
            fight->addObject(monster(textOf(card, "card_id"), textOf(card, "card_level"), textOf(card, "skill_level")));
        }
    }
    remote->setObject(fight, "fight_card_list");

    // The third monster leads; a shorter list is led by its last one.
    opponentName = "remote";
    // Without monsters the name stays "remote" and the commander gets no id. The test also
    // protects the unsigned count() - 1 below from wrapping around.
    if (fight->count() > 0) {
        // Five monsters give index 2, two give min(2, 1) = 1.
        auto* leader = static_cast<CCDictionary*>(fight->objectAtIndex(std::min(2u, fight->count() - 1)));
        // The casts hold because monster builds each entry and stores "hero_id" as a CCString.
        const std::string heroId = static_cast<CCString*>(leader->objectForKey("hero_id"))->getCString();
        CCArray* rows = staticrow::query("select texture_id from HeroStaticData where id = ?1", {heroId});
        // A hero without a row leaves "remote" as the name and sets no "commander_id".
        if (rows && rows->count() > 0) {
            const int texture = staticrow::intAt(rows->objectAtIndex(0), 0);
            commander->setObject(number(texture), "commander_id");
            opponentName = TranslationDirector::getText(CCString::createWithFormat("hero_name_%d", texture)->getCString());
        }
    }
    // Set last, when the name is final.
    commander->setObject(CCString::create(opponentName), "commander_name");
    return remote;
}
