// Battle starts: the battle context, the battle options of each kind, the battle description
// built from the player's first card group and the opponent, and the change to the battle scene.
#include <algorithm>
#include <string>
#include <vector>

#include "session/CGameBattleFlow.h"
#include "gamedata/ServerReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "SimpleAudioEngine.h"
#include "battle/BattleSetupLoader.h"
#include "battle/DataManager.h"
#include "gamedata/CGameSceneDataManager.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "map/model/DungeonLevelInfo.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/StageStoryManager.h"
#include "net/CGamePVPPomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/BattleRecord.h"
#include "services/ReportedFacts.h"

// Turns a request to fight into a running battle. A start records what is fought in the player
// state, fills the shared battle options, and passes DataManager a description holding the two
// sides, local and remote, before the scene changes. The recorded kind matters after the fight,
// because applyBattleProgress chooses costs and progress by it. Player-versus-player, friend and
// replay battles arrive with their description ready-made. startPvpBattle also waits for the
// server, so its scene change happens in onPvpStartResponse. The level and wild starts record
// their state even when the player has no card group, but then the scene stays.
USING_NS_CC;

namespace {

// Fixed length of the card list that createSideFromFightCards builds; shorter lists are filled up
// with zero entries.
constexpr int kSideCards = 10;
// Commander ids above this are bosses rather than a monster team's commander.
constexpr int kBossCommander = 1000;

// The battle description carries its numbers as strings, so ids, levels and times pass through
// here. The string is autoreleased and lives on through the container it is put into.
CCString* text(int value) {
    return CCString::createWithFormat("%d", value);
}

// Guards objectAtIndex(0) in createLocalSideInfo, and lets most starts that build their own side
// stop before they assemble a description.
bool groupsExist() {
    CCArray* groups = HomeData::getInstance()->getGroups();
    return groups && groups->count() > 0;
}

// The rate is written with six decimals, so 1.5 becomes "1.500000"; the time is a whole number of
// seconds.
CCDictionary* battleInfo(float dropRate, int seconds) {
    CCDictionary* info = CCDictionary::create();
    info->setObject(CCString::createWithFormat("%f", double(dropRate)), "drop_rate");
    info->setObject(text(seconds), "total_game_time");
    return info;
}

// The battle scene is the battle views'; the client names it at start-up.
CGameBattleFlow::BattleSceneSource* s_battleSceneSource = nullptr;

// Null until a source is installed, so the client has to call setBattleSceneSource before the
// first battle start.
CCScene* battleScene() {
    return s_battleSceneSource ? s_battleSceneSource->battleScene() : nullptr;
}

// The order matters: the description is loaded first, and only then is the source asked for its
// scene, so the scene can find the battle's data ready.
void loadAndShow(CCDictionary* battle, float fade) {
    DataManager::loadBattleInfo(battle, false);
    CGameSceneManager::getInstance()->replaceScene(battleScene(), fade);
}

// The values of a dictionary in its order, each read as a number.
CCArray* dictionaryNumbers(CCDictionary* dict, bool positiveOnly) {
    CCArray* out = CCArray::create();
    CCDICT_FOREACH(dict, e) {
        // Each value is converted to a number and back, which gives the output one plain format.
        // With positiveOnly, the values 501, 0 and 503 become the list 501, 503. A null dictionary
        // is skipped by the loop and gives an empty list.
        int v = ServerReply::toInt(dynamic_cast<CCString*>(e->getObject()));
        if (!positiveOnly || v > 0) out->addObject(text(v));
    }
    return out;
}

}  // namespace

// Created on first use and never released: the notification centre and the HTTP requests call back
// into this object, so it has to last as long as the process.
CGameBattleFlow* CGameBattleFlow::getInstance() {
    static CGameBattleFlow* flow = new CGameBattleFlow();
    return flow;
}

void CGameBattleFlow::markInBattle() {
    p().m_inBattle = true;
    // The centre may have been purged since the start-up's observation.
    observeBattleEnds();
}

// Calling this repeatedly is fine, because the notification centre ignores a second registration
// of the same target and name. That is why markInBattle can renew it at each start.
void CGameBattleFlow::observeBattleEnds() {
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameBattleFlow::onBattleEnded), BattleEnded::kName, nullptr);
}

void CGameBattleFlow::onBattleEnded(CCObject*) {
    reportBattleResult(nullptr, nullptr, nullptr);
}

CGamePlayerInfoManager& CGameBattleFlow::p() {
    return *CGamePlayerInfoManager::getInstance();
}

void CGameBattleFlow::setBattleSceneSource(BattleSceneSource* source) {
    s_battleSceneSource = source;
}


// Card ids, levels and equipment are read when the battle starts, so later changes to the group
// don't reach a description already built. Callers must check groupsExist first, since a null side
// can't be stored in the battle dictionary.
CCDictionary* CGameBattleFlow::createLocalSideInfo() {
    if (!groupsExist()) return nullptr;
    auto* group = dynamic_cast<Group*>(HomeData::getInstance()->getGroups()->objectAtIndex(0));
    if (!group) return nullptr;
    CCDictionary* side = CCDictionary::create();
    side->setObject(text(p().getActivePotionId()), "potion_id");
    side->setObject(CCString::create("1.000000"), "hp_scale");
    CCDictionary* commander = CCDictionary::create();
    commander->setObject(CCString::create(p().m_nickname ? p().m_nickname->getCString() : ""), "commander_name");
    commander->setObject(CCString::create("1"), "commander_skill_level");
    commander->setObject(text(p().m_headId), "commander_id");
    commander->setObject(CCString::create("-1"), "commander_init_hp");
    side->setObject(commander, "commander");
    CCArray* cards = CCArray::create();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(group->getCards(), o) {
        auto* card = dynamic_cast<HomeCard*>(o);
        if (!card) continue;
        CCDictionary* entry = CCDictionary::create();
        entry->setObject(text(card->getHeroId()), "hero_id");
        entry->setObject(text(card->getLevel()), "hero_level");
        entry->setObject(text(card->getSkillLevel()), "skill_level");
        entry->setObject(text(card->getCardId()), "hero_uid");
        // The key is left out altogether for a card without equipment, rather than set to an empty
        // list.
        if (const std::vector<int> ids = card->getEquipmentIds(); !ids.empty()) {
            CCArray* equip = CCArray::create();
            for (int id : ids) equip->addObject(text(id));
            entry->setObject(equip, "equip");
        }
        CCDictionary* bound = card->getBoundEquipment();
        // Zeros are kept here, unlike in the opponent's "equip" list, which drops values that
        // aren't positive.
        if (bound && bound->count() > 0) entry->setObject(dictionaryNumbers(bound, false), "fequip");
        // The battle reads the weapon's own id (its row of the weapon data), as it reads the
        // equipment's detail ids; the card id would name a weapon nobody has.
        entry->setObject(text(card->getWeaponCardId() < 1 ? 0 : card->getWeaponId()), "weapon");
        entry->setObject(CCString::create("-1"), "hero_init_hp");
        cards->addObject(entry);
    }
    side->setObject(cards, "fight_card_list");
    return side;
}

// Translates the server's card keys into those of the battle: card_id becomes hero_id, card_level
// becomes hero_level, and bind_equip becomes fequip. A null player still yields a full list of
// zero entries and a commander with nothing but a skill level.
CCDictionary* CGameBattleFlow::createSideFromFightCards(CCDictionary* player, int useUserName) {
    auto* side = new CCDictionary();
    CCArray* list = player ? dynamic_cast<CCArray*>(player->objectForKey("fight_card_list")) : nullptr;
    unsigned given = list ? list->count() : 0;
    CCArray* cards = CCArray::create();
    // Positions are preserved: with six cards given, entries 0 to 5 come from the list and entries
    // 6 to 9 are zeros.
    for (unsigned i = 0; i < kSideCards; ++i) {
        CCDictionary* entry = CCDictionary::create();
        auto* card = i < given ? dynamic_cast<CCDictionary*>(list->objectAtIndex(i)) : nullptr;
        // A place may hold a dictionary without a card_id; it then counts as empty for the id and
        // levels, though its rune and equipment entries are still read.
        bool filled = card && card->objectForKey("card_id");
        entry->setObject(filled ? text(ServerReply::intOf(card, "card_id")) : text(0), "hero_id");
        entry->setObject(filled ? text(ServerReply::intOf(card, "card_level")) : text(0), "hero_level");
        entry->setObject(filled ? text(ServerReply::intOf(card, "skill_level")) : text(0), "skill_level");
        auto* rune = card ? dynamic_cast<CCArray*>(card->objectForKey("rune")) : nullptr;
        // The server's own array is shared here, not copied, so a change to it would show in both
        // dictionaries.
        entry->setObject(rune ? rune : CCArray::create(), "rune");
        auto* equip = card ? dynamic_cast<CCDictionary*>(card->objectForKey("equip")) : nullptr;
        entry->setObject(dictionaryNumbers(equip, true), "equip");
        auto* bound = card ? dynamic_cast<CCDictionary*>(card->objectForKey("bind_equip")) : nullptr;
        // A missing card gets an empty "fequip" list, while a present card without bound equipment
        // gets no such key.
        if (!card || (bound && bound->count() > 0))
            entry->setObject(dictionaryNumbers(bound, false), "fequip");
        cards->addObject(entry);
    }
    side->setObject(cards, "fight_card_list");
    CCDictionary* commander = CCDictionary::create();
    if (player) {
        commander->setObject(text(ServerReply::intOf(player, "commander_id")), "commander_id");
        const char* nameKey = useUserName == 1 ? "user_name" : "commander_name";
        commander->setObject(CCString::create(player->valueForKey(nameKey)->getCString()), "commander_name");
    }
    commander->setObject(CCString::create("1"), "commander_skill_level");
    side->setObject(commander, "commander");
    return side;
}

// The result is 0 for a level already scored, the table's minimum for one that was failed, and
// otherwise a value derived from the average score so far. The early exits for an empty table, an
// unlisted level or the first level leave minOut untouched, so the caller must initialise it.
float CGameBattleFlow::getDifficultyOffset(int levelId, float* minOut) {
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(
        "select level_id,max,min from DynamicDifficulty order by level_id asc", rows);
    if (rows->count() == 0) return 0;
    auto cell = [](CCObject* row, unsigned column) {
        auto* r = dynamic_cast<CCArray*>(row);
        auto* s = r && column < r->count() ? dynamic_cast<CCString*>(r->objectAtIndex(column)) : nullptr;
        return s ? s->floatValue() : 0.0f;
    };
    // The row's position doubles as the number of levels before it, which the average below
    // divides by. It stays -1 when the level isn't in the table, and that case leaves together
    // with the first row.
    int index = -1;
    float max = 0, min = 0;
    for (unsigned i = 0; i < rows->count(); ++i) {
        if (int(cell(rows->objectAtIndex(i), 0)) != levelId) continue;
        index = int(i);
        max = cell(rows->objectAtIndex(i), 1);
        min = cell(rows->objectAtIndex(i), 2);
        break;
    }
    // The first level has no earlier levels to learn from.
    if (index <= 0) return 0;
    // The query sorts by level_id, so the first and last rows bound the ids whose scores count;
    // levels outside this range, such as those of other dungeon types, don't distort the average.
    int first = int(cell(rows->objectAtIndex(0), 0));
    int last = int(cell(rows->lastObject(), 0));
    float sum = 0;
    for (const DungeonProgress& dungeon : p().m_dungeons) {
        for (const LevelProgress& level : dungeon.levels) {
            if (level.levelId >= first && level.levelId <= last) sum += float(level.score);
            if (level.levelId != levelId) continue;
            // A level already passed is fought at plain strength, with the lower bound cleared as
            // well; whatever has been summed so far is dropped.
            if (level.score >= 1) {
                if (minOut) *minOut = 0;
                return 0;
            }
            // One recorded failure is enough for the full easing, whatever the earlier scores
            // were.
            if (level.failed) {
                if (minOut) *minOut = min;
                return min;
            }
        }
    }
    // Worked through for the fifth row (index 4) with a score sum of 280: the average is 70, and
    // (70 - 50) / 50 gives 0.4. With a max of 0.3 the result is 0.3. An average of 25 gives -0.5,
    // raised to min if that is higher. The table must keep min no larger than max, as std::clamp
    // requires.
    if (minOut) *minOut = min;
    // An average score of 50 leaves the opponents as they are.
    return std::clamp((sum / float(index) - 50.0f) / 50.0f, min, max);
}

// The record is looked up before any state is touched, so a failed start leaves the previous
// battle's data intact. The energy cost is only remembered here; applyBattleProgress deducts it
// once the result is in.
DungeonLevelInfo* CGameBattleFlow::beginLevelBattle(int dungeonId, int levelId, int kind, bool team) {
    DungeonLevelInfo* level = team ? loadTeamLevelInfo(levelId) : loadLevelInfo(levelId);
    if (!level) {
        CCLogLevel(LogLevel::Warning, "battle start: level %d has no record", levelId);
        return nullptr;
    }
    markInBattle();
    p().m_battleDungeonId = dungeonId;
    p().m_battleLevelId = levelId;
    p().m_battleKind = kind;
    p().m_energyCost = level->energy;
    return level;
}

void CGameBattleFlow::startDungeonBattle(int dungeonId, int levelId, float dropRate) {
    startStageLevel(dungeonId, levelId, dropRate);
}

// The shared start records kind 1, so the kind is corrected afterwards, and only if the start
// succeeded. Both kinds progress alike, but only kind 1 is reported to the track manager when the
// reply arrives.
void CGameBattleFlow::startSupplyBattle(int dungeonId, int levelId, float dropRate) {
    if (startStageLevel(dungeonId, levelId, dropRate)) p().m_battleKind = 8;
}

bool CGameBattleFlow::startStageLevel(int dungeonId, int levelId, float dropRate) {
    DungeonLevelInfo* level = beginLevelBattle(dungeonId, levelId, 1, false);
    if (!level) return false;
    FTUEManager* ftue = FTUEManager::getInstance();
    // The tutorial steps are tested in this order and the first that can run decides the options;
    // the ordinary stage options apply only when neither can.
    if (ftue->canRunAnyStep(1, "kFTUE_FTUE_2_1_1")) {
        setTutorialBattleParams(2, dungeonId);
    } else if (ftue->canRunAnyStep(1, "kFTUE_FTUE_1_5_3")) {
        setTutorialBattleParams(3, dungeonId);
    } else {
        setStageBattleParams(dungeonId, levelId);
    }
    BattleParams& params = battleParams();
    // The first four levels each show their own battle tip.
    if (levelId >= 1 && levelId <= 4) params.tip_id = levelId;
    if (ftue->canRunAnyStep(1, "kFTUE_Tip_boss_1") && params.level_id == 4)
        StageStoryManager::getInstance()->loadStory("Data/FTUE_4_Story.dat");
    params.drop_rate = dropRate;
    // The chest levels of the event dungeon.
    if (dungeonId == 16 && levelId >= 30011 && levelId <= 30015) params.drop_chest = true;
    // Still true, since the level has been recorded as the current battle: startSupplyBattle
    // relies on this to set its kind even when no scene follows.
    if (!groupsExist()) return true;
    CCDictionary* battle = CCDictionary::create();
    battle->setObject(battleInfo(dropRate, level->battleTime), "battle_info");
    battle->setObject(createLocalSideInfo(), "local");
    // The comparison is strict: commander 1000 is still a monster team's commander, while 1001
    // gets the boss options on top of those set above.
    if (level->commanderId > kBossCommander) setBossBattleParams(level->commanderId, dungeonId, -1, -1);
    CCDictionary* remote = MapDungeonRegistry::getInstance()->createEnemyTeamInfo(level, nullptr);
    // Starts at 0 because getDifficultyOffset doesn't write it on its early exits. Both values go
    // out with two decimals, so an offset of 0.4 is sent as "0.40".
    float min = 0;
    float offset = getDifficultyOffset(level->levelId, &min);
    remote->setObject(CCString::createWithFormat("%.2f", double(offset)), "cv_offset");
    remote->setObject(CCString::createWithFormat("%.2f", double(min)), "cv_offset_min");
    battle->setObject(remote, "remote");
    loadAndShow(battle, 0.5f);
    return true;
}

// Uses tutorial options without testing any tutorial step, and its description has no battle_info
// entry, so neither drop rate nor time is passed along in it.
void CGameBattleFlow::startTutorialDungeonBattle(int dungeonId, int levelId) {
    DungeonLevelInfo* level = beginLevelBattle(dungeonId, levelId, 1, false);
    if (!level) return;
    setTutorialBattleParams(1, dungeonId);
    if (!groupsExist()) return;
    CCDictionary* battle = CCDictionary::create();
    battle->setObject(createLocalSideInfo(), "local");
    if (level->commanderId > kBossCommander) setBossBattleParams(level->commanderId, dungeonId, -1, -1);
    battle->setObject(MapDungeonRegistry::getInstance()->createEnemyTeamInfo(level, nullptr), "remote");
    // The first chapter's tutorial battle starts without a fade.
    loadAndShow(battle, -1);
}

// The monster team comes from the caller and is used as the remote side unchanged. There is no
// level record, so the energy cost is taken from the wild dungeon, or is 0 if the id doesn't name
// one.
void CGameBattleFlow::startWildBattle(int dungeonId, CCDictionary* monsters, float dropRate) {
    markInBattle();
    p().m_battleDungeonId = dungeonId;
    p().m_battleKind = 2;
    setStageBattleParams(dungeonId, -1);
    battleParams().drop_rate = dropRate;
    StageStoryManager::getInstance()->loadStory("");
    auto* wild = dynamic_cast<MapWildDungeon*>(MapDungeonRegistry::getInstance()->findDungeon(dungeonId));
    p().m_energyCost = wild ? wild->getEnergyCost() : 0;
    // Without a team or a monster team there is nothing to fight: the screen stays.
    if (!groupsExist() || !monsters) return;
    CCDictionary* battle = CCDictionary::create();
    battle->setObject(battleInfo(dropRate, getWildBattleTime()), "battle_info");
    battle->setObject(createLocalSideInfo(), "local");
    int bossId = ServerReply::intOf(monsters, "boss_id");
    if (bossId > kBossCommander) setBossBattleParams(bossId, dungeonId, -1, -1);
    battle->setObject(monsters, "remote");
    loadAndShow(battle, 0.5f);
}

// The ticket is taken off locally at the start, before the outcome is known, so a lost fight costs
// one too.
void CGameBattleFlow::startBossBattle(int dungeonId, int bossId, int bossHp, int bossMaxHp,
                                             int coinBonus, int totalGameTime) {
    p().m_vip.setBossTickets(p().m_vip.getBossTickets() - 1);
    markInBattle();
    p().m_battleBossId = bossId;
    p().m_battleKind = 5;
    p().m_battleDungeonId = dungeonId;
    setStageBattleParams(dungeonId, -1);
    setBossBattleParams(bossId, dungeonId, -1, -1);
    BattleParams& params = battleParams();
    // The boss's hit points travel in the options instead of the description, whose remote side
    // stays empty. This lets a fight resume against a boss already worn down.
    params.reset_boss_max_hp = bossMaxHp;
    params.reset_boss_hp = bossHp;
    params.reset_coin_max = coinBonus;
    CCDictionary* battle = CCDictionary::create();
    CCDictionary* info = CCDictionary::create();
    info->setObject(text(totalGameTime), "total_game_time");
    battle->setObject(info, "battle_info");
    battle->setObject(createLocalSideInfo(), "local");
    battle->setObject(CCDictionary::create(), "remote");
    loadAndShow(battle, 0.5f);
}

void CGameBattleFlow::startCorpsSingleBattle(int dungeonId, int levelId, float dropRate) {
    DungeonLevelInfo* level = beginLevelBattle(dungeonId, levelId, 9, true);
    if (!level) return;
    setStageBattleParams(dungeonId, levelId);
    battleParams().drop_rate = dropRate;
    if (!groupsExist()) return;
    CCDictionary* battle = CCDictionary::create();
    battle->setObject(battleInfo(dropRate, level->battleTime), "battle_info");
    battle->setObject(createLocalSideInfo(), "local");
    battle->setObject(MapDungeonRegistry::getInstance()->createEnemyTeamInfo(level, nullptr), "remote");
    loadAndShow(battle, 0.5f);
}

// The level's commander decides the shape of the fight: up to 1000 a monster team is built as the
// remote side, above that the boss comes from the options and the remote side is empty.
void CGameBattleFlow::startCorpsTeamBattle(int dungeonId, int levelId, CCDictionary* corpsInfo,
                                                  float dropRate) {
    DungeonLevelInfo* level = beginLevelBattle(dungeonId, levelId, 10, true);
    if (!level || !groupsExist()) return;
    CCDictionary* battle = CCDictionary::create();
    battle->setObject(battleInfo(dropRate, level->battleTime), "battle_info");
    battle->setObject(createLocalSideInfo(), "local");
    // Missing corps information reads as 0 for each of these keys.
    auto corps = [corpsInfo](const char* key) { return corpsInfo ? ServerReply::intOf(corpsInfo, key) : 0; };
    BattleParams& params = battleParams();
    if (level->commanderId <= kBossCommander) {
        p().m_battleBossId = -1;
        setStageBattleParams(dungeonId, levelId);
        params.drop_rate = dropRate;
        params.reset_coin_max = corps("coins_up");
        // This is the caller's dictionary, not a copy, so the hp_scale written below also appears
        // in corpsInfo. Only without one is a fresh dictionary made, starting from the level's own
        // commander hit points.
        CCDictionary* options = corpsInfo;
        if (!options) {
            options = CCDictionary::create();
            options->setObject(text(level->commanderHp), "commander_init_hp");
        }
        options->setObject(CCString::createWithFormat("%f", double(level->heroHp)), "hp_scale");
        battle->setObject(MapDungeonRegistry::getInstance()->createEnemyTeamInfo(level, options), "remote");
    } else {
        setBossBattleParams(level->commanderId, dungeonId, -1, -1);
        params.reset_boss_max_hp = corps("boss_max_hp");
        params.reset_boss_hp = corps("boss_hp");
        params.reset_coin_max = corps("coins_up");
        p().m_battleBossId = level->commanderId;
        battle->setObject(CCDictionary::create(), "remote");
    }
    loadAndShow(battle, 0.5f);
}

// Shared by kinds 3 and 11. Both hero id lists are cleared first so that none remain from an
// earlier opponent; the player's own ids are filled in only for kind 3.
void CGameBattleFlow::beginPvpBattle(int dungeonId, int kind, bool isHost, CCDictionary* battle) {
    markInBattle();
    p().m_battleDungeonId = dungeonId;
    p().m_battleLevelId = 0;
    p().m_battleKind = kind;
    p().m_ownHeroIds.clear();
    p().m_opponentHeroIds.clear();
    CCObject* o = nullptr;
    if (kind == 3) {
        CCARRAY_FOREACH(p().m_pvpGroup, o) {
            auto* id = dynamic_cast<CCString*>(o);
            p().m_ownHeroIds.push_back(ServerReply::toInt(id));
        }
    }
    auto* remote = battle ? dynamic_cast<CCDictionary*>(battle->objectForKey("remote")) : nullptr;
    auto* cards = remote ? dynamic_cast<CCArray*>(remote->objectForKey("fight_card_list")) : nullptr;
    CCARRAY_FOREACH(cards, o) {
        if (auto* card = dynamic_cast<CCDictionary*>(o))
            p().m_opponentHeroIds.push_back(ServerReply::intOf(card, "hero_id"));
    }
    // The general stage options are set first and the fields below then replace some of them, so
    // this call has to stay ahead of those assignments.
    setStageBattleParams(1, -1);
    BattleParams& params = battleParams();
    params.enemy_type = 1;
    StageStoryManager::getInstance()->loadStory("");
    params.battle_type = isHost ? 3 : 4;
    params.total_game_time = 180;
}

// Loads the battle at once but doesn't show it: the scene changes only after the server accepts
// the request.
void CGameBattleFlow::startPvpBattle(int dungeonId, bool isHost, CCDictionary* battle) {
    if (!battle) return;
    beginPvpBattle(dungeonId, 3, isHost, battle);
    DataManager::loadBattleInfo(battle, false);
    // Keeps the player from starting something else while the request is out. onPvpStartResponse
    // lifts the block on success and on failure; a new exit there has to do so too.
    CGameSceneManager::getInstance()->blockTouches();
    CGameSceneHttpManager::getInstance()->requestPvpPk(
        this, callfuncO_selector(CGameBattleFlow::onPvpStartResponse));
}

void CGameBattleFlow::onPvpStartResponse(CCObject* replyObject) {
    auto* reply = dynamic_cast<CCDictionary*>(replyObject);
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    if (!ServerReply::succeeded(reply)) {
        CGamePVPPomeloManager::getInstance()->invokeCallback(0);
        scenes->showErrorCode(ServerReply::errorCode(reply));
    } else {
        // An entry already paid for doesn't use up one of the remaining fights. The count drops
        // only on success, so a refused request costs nothing.
        if (!p().m_pvpEntryPaid) p().m_vip.setRtPvpLeft(p().m_vip.getRtPvpLeft() - 1);
        scenes->replaceScene(battleScene(), 0.5f);
    }
    scenes->unblockTouches();
}

void CGameBattleFlow::startRankedPvpBattle(int dungeonId, bool isHost, CCDictionary* battle) {
    if (!battle) return;
    beginPvpBattle(dungeonId, 11, isHost, battle);
    loadAndShow(battle, 0.5f);
}

// Kind 6 has no case in applyBattleProgress, so such a fight changes neither energy nor progress
// there.
void CGameBattleFlow::startFriendBattle(CCDictionary* battle) {
    if (!battle) return;
    p().m_battleKind = 6;
    CocosDenshion::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(true);
    setWildBattleParams(1);
    battleParams().battle_type = 5;
    DataManager::loadBattleInfo(battle, false);
    CGameSceneManager::getInstance()->replaceRootScene(battleScene(), 0.5f);
}

// The record is decoded before any state changes, so an unreadable one leaves the player state as
// it was. The description comes wholly from the record, not from the player's current cards.
void CGameBattleFlow::startReplayBattle(int recordId, const char* record) {
    CCDictionary* battle = decodeBattleRecord(record);
    // Nothing to replay: the record screen stays.
    if (!battle) return;
    markInBattle();
    p().m_battleKind = 12;
    p().m_battleLevelId = 0;
    p().m_battleDungeonId = 7;
    p().m_replayRecordId = recordId;
    DataManager::loadBattleInfo(battle, false);
    battleParams().is_replay = true;
    CGameSceneManager::getInstance()->replaceRootScene(battleScene(), 0.25f);
}
