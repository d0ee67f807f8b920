// The counter rules: which hero statistics advance which task types, and by how much. One row
// per (task type, kind of payload); a task takes the first row of its type and the payload's kind
// whose conditions hold, so it is advanced at most once per payload.
#include <algorithm>
#include <cstring>

#include "gamedata/MessageObj.h"
#include "home/HomeCard.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/journey/JourneyTask.h"

USING_NS_CC;

namespace {

// The header declares count() with an int because this enum is local to the file. kSummary comes
// from countAttendBattle and kBatch from onBattleBatch.
enum Kind {
    kSkillUp,
    kLevelUp,
    kKill,
    kNormalDamage,
    kSkillDamage,
    kDodge,
    kSiege,
    kTrigger,
    kBattleTime,
    kBuffKill,
    kDebuffKill,
    kSummary,
    kBatch,
};

// Conditions, all of which must hold.
enum : unsigned {
    // Sets no bit, so holds() tests nothing: types 1, 38 and 39 advance for another card's growth
    // too, not just the journey hero's.
    kAnyHero = 0,
    kOwnHero = 1u << 0,          // heroCardId is the journey hero
    kWon = 1u << 1,
    kKilledOwn = 1u << 2,        // value (the hero killed) is the journey hero
    kHitOwn = 1u << 3,           // otherId (the hero hit) is the journey hero
    kOwnSide = 1u << 4,
    kBossBattle = 1u << 5,       // bossId at least 0
    kBossIsTarget = 1u << 6,
    kOtherIsTarget = 1u << 7,
    kLevelIsTarget = 1u << 8,
    kInDungeon = 1u << 9,        // dungeonId equals the row's dungeon
    kRankBattle = 1u << 10,
    // At most half of the commander's points left: 500 of 1000 holds, 501 does not. The division
    // is done in floats, as whole numbers would turn 501/1000 into 0.
    kCommanderHalfDown = 1u << 11,
    kNoHeroLost = 1u << 12,
    kAllEnemiesKilled = 1u << 13,
    kLastSeconds = 1u << 14,     // at most 20 seconds left
    kBigSiege = 1u << 15,        // more than 4 hits on the commander
};

// kPlusOne counts events, kPlusValue and kPlusCount add an amount from the payload, and kSetValue
// takes value as the new state: a level-up to 12 means 12 and not 12 more.
enum Advance { kPlusOne, kPlusValue, kPlusCount, kSetValue };

struct Rule {
    int taskType;
    Kind kind;
    unsigned conditions;
    Advance advance;
    // Read only with kInDungeon; a row that sets that condition has to give it.
    int dungeonId = 0;
};

constexpr unsigned kOwnWin = kOwnHero | kWon;

// The first column is the task's type, not its number, so type 24 here is not the final task,
// which count() skips. A type 20 task gains 1 for a battle the journey hero won in dungeon 18,
// while a batch payload there adds its whole count. For type 19 a batch adds 1, whatever its
// count. The batch rows do not test for a win.
const Rule kRules[] = {
    {1, kSkillUp, kAnyHero, kPlusOne},
    {2, kSkillUp, kOwnHero, kSetValue},
    {3, kLevelUp, kOwnHero, kSetValue},
    {5, kBuffKill, kOwnHero, kPlusValue},
    {5, kDebuffKill, kOwnHero, kPlusValue},
    {7, kTrigger, kOwnHero, kPlusValue},
    {8, kKill, kKilledOwn | kWon, kPlusOne},
    {10, kSummary, kOwnHero, kPlusOne},
    {11, kSummary, kOwnWin, kPlusOne},
    {12, kSummary, kOwnWin | kCommanderHalfDown, kPlusOne},
    {13, kSummary, kOwnWin | kNoHeroLost, kPlusOne},
    {14, kSummary, kOwnWin | kAllEnemiesKilled, kPlusOne},
    {15, kBattleTime, kOwnHero, kPlusValue},
    {16, kSummary, kOwnHero | kBossBattle, kPlusOne},
    {17, kSummary, kOwnWin | kBossBattle, kPlusOne},
    {18, kSummary, kOwnWin | kLevelIsTarget, kPlusOne},
    {18, kBatch, kOwnHero | kLevelIsTarget, kPlusCount},
    {19, kSummary, kOwnWin | kBossIsTarget, kPlusOne},
    {19, kBatch, kOwnHero | kBossIsTarget, kPlusOne},
    {20, kSummary, kOwnWin | kInDungeon, kPlusOne, 18},
    {20, kBatch, kOwnHero | kInDungeon, kPlusCount, 18},
    {21, kSummary, kOwnWin | kInDungeon, kPlusOne, 3},
    {21, kBatch, kOwnHero | kInDungeon, kPlusCount, 3},
    {22, kSummary, kOwnWin | kInDungeon, kPlusOne, 5},
    {22, kBatch, kOwnHero | kInDungeon, kPlusCount, 5},
    {23, kSummary, kOwnWin | kInDungeon, kPlusOne, 9},
    {23, kBatch, kOwnHero | kInDungeon, kPlusCount, 9},
    {24, kSummary, kOwnHero | kRankBattle, kPlusOne},
    {25, kSummary, kOwnWin | kLastSeconds, kPlusOne},
    {26, kKill, kOwnSide | kOtherIsTarget, kPlusOne},
    {27, kKill, kOwnSide | kOtherIsTarget, kPlusOne},
    {28, kKill, kOwnSide | kOtherIsTarget, kPlusOne},
    {29, kNormalDamage, kOwnHero | kBossIsTarget, kPlusValue},
    {29, kSkillDamage, kOwnHero | kBossBattle | kOtherIsTarget, kPlusValue},
    {30, kNormalDamage, kOwnHero | kBossBattle, kPlusValue},
    {30, kSkillDamage, kOwnHero | kBossBattle, kPlusValue},
    {31, kKill, kKilledOwn, kPlusOne},
    {32, kNormalDamage, kOwnHero, kPlusValue},
    {33, kNormalDamage, kHitOwn, kPlusValue},
    {33, kSkillDamage, kHitOwn, kPlusValue},
    {34, kDodge, kOwnHero, kPlusValue},
    {35, kSiege, kOwnHero | kBigSiege, kPlusOne},
    {36, kSiege, kOwnHero, kPlusValue},
    {37, kKill, kOwnSide, kPlusOne},
    {38, kLevelUp, kAnyHero, kPlusOne},
    {39, kSkillUp, kAnyHero, kPlusOne},
};

// Each bit set in the row adds one test, and the first that fails ends the check. The target comes
// from the task, so one row serves tasks about different bosses, levels or enemies.
bool holds(const Rule& rule, const JourneyMsgObj& m, const JourneyTask& task, int hero) {
    const unsigned c = rule.conditions;
    const int target = task.getTarget();
    if ((c & kOwnHero) && m.heroCardId != hero) return false;
    if ((c & kWon) && !m.won) return false;
    // For a kill, value is a card id and not an amount, which is why the kKill rows use kPlusOne:
    // kPlusValue would add the id to the progress.
    if ((c & kKilledOwn) && m.value != hero) return false;
    if ((c & kHitOwn) && m.otherId != hero) return false;
    if ((c & kOwnSide) && !m.ownSide) return false;
    if ((c & kBossBattle) && m.bossId < 0) return false;
    if ((c & kBossIsTarget) && m.bossId != target) return false;
    if ((c & kOtherIsTarget) && m.otherId != target) return false;
    if ((c & kLevelIsTarget) && m.levelId != target) return false;
    if ((c & kInDungeon) && m.dungeonId != rule.dungeonId) return false;
    if ((c & kRankBattle) && !m.rankBattle) return false;
    // Boss battles report no commander (-1 of -1), which is never half down.
    if ((c & kCommanderHalfDown) &&
        (m.commanderMaxHp <= 0 || float(m.commanderHp) / float(m.commanderMaxHp) > 0.5f))
        return false;
    if ((c & kNoHeroLost) && !m.noHeroLost) return false;
    if ((c & kAllEnemiesKilled) && !m.allEnemiesKilled) return false;
    if ((c & kLastSeconds) && m.secondsLeft > 20) return false;
    if ((c & kBigSiege) && m.value <= 4) return false;
    return true;
}

int advanced(const Rule& rule, const JourneyMsgObj& m, int progress) {
    switch (rule.advance) {
        case kPlusOne:
            return progress + 1;
        case kPlusValue:
            return progress + m.value;
        case kPlusCount:
            return progress + m.count;
        case kSetValue:
            return m.value;
    }
    return progress;
}

// Ties a queued payload's name to its counter. Level-ups, skill-ups and batches have no entry
// because they go to count() directly, without the queue.
const struct {
    const char* name;
    void (CGameHeroJourneyManager::*counter)(JourneyMsgObj*);
} kCounters[] = {
    {"MSG_HERO_KILL", &CGameHeroJourneyManager::countKill},
    {"MSG_HERO_DAMAGE_NORMAL", &CGameHeroJourneyManager::countNormalDamage},
    {"MSG_HERO_DAMAGE_SKILL", &CGameHeroJourneyManager::countSkillDamage},
    {"MSG_HERO_DODGE", &CGameHeroJourneyManager::countDodge},
    {"MSG_HERO_SIEGE", &CGameHeroJourneyManager::countSiege},
    {"MSG_HERO_TRIGGER", &CGameHeroJourneyManager::countTrigger},
    {"MSG_HERO_BATTLE_TIME", &CGameHeroJourneyManager::countBattleTime},
    {"MSG_HERO_BUFF_KILL", &CGameHeroJourneyManager::countBuffKill},
    {"MSG_HERO_DEBUFF_KILL", &CGameHeroJourneyManager::countDebuffKill},
    {"MSG_HERO_ATTEND_BATTLE", &CGameHeroJourneyManager::countAttendBattle},
};

}  // namespace

// Runs a payload past each listed task: the first row that matches type and kind and whose
// conditions hold decides the new progress. Without a hero or a payload nothing is counted; the
// entry points rely on that when their cast gives null.
void CGameHeroJourneyManager::count(int payloadKind, JourneyMsgObj* payload) {
    if (!payload || !m_currentHero) return;
    const int hero = m_currentHero->getCardId();
    // Saves never change the list, but it is walked on a copy all the same.
    CCArray* tasks = CCArray::createWithArray(m_tasks);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(tasks, o) {
        auto* task = static_cast<JourneyTask*>(o);
        // The final task's materials are handed in on its entry.
        if (task->isFinal()) continue;
        for (const Rule& rule : kRules) {
            if (rule.taskType != task->getTaskType() || rule.kind != payloadKind) continue;
            if (!holds(rule, *payload, *task, hero)) continue;
            // Progress that would not move (a goal met, a lower level) is not saved again.
            const int value = advanced(rule, *payload, task->getProgress());
            // With 8 of 10 and a gain of 5, value is 13, min gives 10, and 10 > 8 saves;
            // setProgress then stores 10. At 10 of 10 min stays 10 and nothing is sent. Each task
            // that moves sends its own save.
            if (std::min(value, task->getCount()) > task->getProgress()) task->setProgressAndSave(value);
            break;
        }
    }
}

void CGameHeroJourneyManager::onHeroLevelUp(CCObject* payload) {
    count(kLevelUp, dynamic_cast<JourneyMsgObj*>(payload));
}
void CGameHeroJourneyManager::onHeroSkillUp(CCObject* payload) {
    count(kSkillUp, dynamic_cast<JourneyMsgObj*>(payload));
}
void CGameHeroJourneyManager::onBattleBatch(CCObject* payload) {
    count(kBatch, dynamic_cast<JourneyMsgObj*>(payload));
}

// These counters are separate members with one signature so that kCounters can point to them; each
// only adds its kind.
void CGameHeroJourneyManager::countKill(JourneyMsgObj* p) {
    count(kKill, p);
}
void CGameHeroJourneyManager::countNormalDamage(JourneyMsgObj* p) {
    count(kNormalDamage, p);
}
void CGameHeroJourneyManager::countSkillDamage(JourneyMsgObj* p) {
    count(kSkillDamage, p);
}
void CGameHeroJourneyManager::countDodge(JourneyMsgObj* p) {
    count(kDodge, p);
}
void CGameHeroJourneyManager::countSiege(JourneyMsgObj* p) {
    count(kSiege, p);
}
void CGameHeroJourneyManager::countTrigger(JourneyMsgObj* p) {
    count(kTrigger, p);
}
void CGameHeroJourneyManager::countBattleTime(JourneyMsgObj* p) {
    count(kBattleTime, p);
}
void CGameHeroJourneyManager::countBuffKill(JourneyMsgObj* p) {
    count(kBuffKill, p);
}
void CGameHeroJourneyManager::countDebuffKill(JourneyMsgObj* p) {
    count(kDebuffKill, p);
}
// Feeds the kSummary rows, which judge a battle as a whole: won or lost, its dungeon, level, boss
// and losses.
void CGameHeroJourneyManager::countAttendBattle(JourneyMsgObj* p) {
    count(kSummary, p);
}

// Hands each queued payload to the counter its name selects, in the order queued. A second call
// before clearPendingMessages would count the same payloads again.
void CGameHeroJourneyManager::processPendingMessages() {
    // The queue stays as it is: the next fight's begin empties it. Its battle's result is
    // accepted once, and only that acceptance counts it.
    CCArray* queue = CCArray::createWithArray(m_pendingMessages);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(queue, o) {
        auto* payload = dynamic_cast<JourneyMsgObj*>(o);
        // strcmp needs a text, so a payload without a name is left out before the table is
        // searched.
        if (!payload || !payload->getName()) continue;
        for (const auto& c : kCounters) {
            if (std::strcmp(c.name, payload->getName()) != 0) continue;
            (this->*c.counter)(payload);
            // Goes up for each payload whose name is in the table, even if no task moved; an
            // unknown name leaves it alone.
            ++m_processed;
            break;
        }
    }
}
