// The result and its scores, and the battle statistics.
#include <algorithm>
#include <cmath>

#include "battle/BattleSide.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "gamedata/MessageObj.h"
#include "services/Services.h"
#include "gamedata/ServerReply.h"

USING_NS_CC;

namespace {
const int kRankBattleKind = 7;  // the player state's battle kind of a rank battle

// Indexed by a record's kind, 1 to 9. Entry 0 is a null placeholder, so a kind must be checked
// before it is used here; summedStatistics does that by dropping everything outside 1 to 9.
const char* const kStatNames[10] = {
    nullptr,
    "MSG_HERO_KILL",
    "MSG_HERO_DAMAGE_NORMAL",
    "MSG_HERO_DAMAGE_SKILL",
    "MSG_HERO_DODGE",
    "MSG_HERO_SIEGE",
    "MSG_HERO_TRIGGER",
    "MSG_HERO_BATTLE_TIME",
    "MSG_HERO_DEBUFF_KILL",
    "MSG_HERO_BUFF_KILL",
};

// Numbers go into the dictionary as decimal strings, so a reader has to parse them back. The
// dictionary retains the autoreleased string.
void setNumber(CCDictionary* d, const char* key, int value) {
    d->setObject(CCString::createWithFormat("%d", value), key);
}

int countReal(BattleSide* side) {
    std::vector<Hero*> heroes;
    side->getRealHeroes(heroes);
    return static_cast<int>(heroes.size());
}

// The notification center calls its observers before postNotification returns, so they run in the
// middle of the posting loops of postHeroStatistics.
void post(JourneyMsgObj* payload) {
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_HERO_ATTEND_BATTLE", payload);
}

}  // namespace

// Works in whole seconds at 30 frames each. Up to second 20 the score is linear and may pass 100:
// 0 s gives 130, 20 s gives 100. From frame 630 (second 21) it follows an exponential curve, about
// 97 at 21 s and 0.8 at 79 s, and turns negative for much longer battles. buildResult clamps only
// the average, not this value.
float DataManager::timeScore(int framesUsed) {
    int t = framesUsed / 30;
    if (framesUsed > 629) {
        float p = static_cast<float>(std::pow(1.0227, static_cast<double>(80 - t - 1)));
        return (p - 1.0f) * 0.81816f / 0.0227f + 0.8f;
    }
    return static_cast<float>(20 - t) * 1.5f + 100.0f;
}

float DataManager::hpScore(int h) {
    if (h >= 96) return static_cast<float>(h - 96) * 1.4f + 100.0f;
    float p = static_cast<float>(std::pow(1.0194, static_cast<double>(h - 30 - 1)));
    return (p - 1.0f) * 0.774774f / 0.0194f + 0.76f;
}

// Piecewise linear in seconds, and the pieces meet at their borders: 90 s gives 80 and 100 s gives
// 60 from either side. A change to one piece has to keep its end values or the score jumps. For
// example 70 s gives 80 + 20 * 0.5 = 90.
float DataManager::bossTimeScore(int t) {
    if (t <= 50) return 100;
    if (t <= 90) return 80 + static_cast<float>(90 - t) * 0.5f;
    if (t <= 100) return 60 + static_cast<float>(100 - t) * 2;
    if (t <= 120) return 40 + static_cast<float>(120 - t);
    if (t <= 150) return 20 + static_cast<float>(150 - t) * 0.6666667f;
    if (t <= 180) return static_cast<float>(180 - t) * 0.6666667f;
    return 0;
}

// 1 is the best rank and 5 the worst. Negative scores fall into 5 and scores above 100 into 1, so
// unclamped partial scores can be passed in.
int DataManager::rankOf(float score) {
    int x = ServerReply::heldInt(score);
    if (x < 21) return 5;
    if (x <= 40) return 4;
    if (x <= 60) return 3;
    if (x <= 80) return 2;
    return 1;
}

// live - own is minus the number of lost heroes, so each loss costs half of what a kill earns.
// Five enemies all killed without loss give 24 * 5 - 20 = 100, and one loss makes it 88. From six
// enemies on the weights are halved, so ten kills are needed for the same 100.
float DataManager::deathScore(int live, int kills) const {
    int own = countReal(m_sides[0]);
    int enemy = countReal(m_sides[1]);
    if (enemy < 6) return static_cast<float>(24 * kills + 12 * (live - own) - 20);
    return static_cast<float>(12 * kills + 6 * (live - own) - 20);
}

void DataManager::buildResult(bool won) {
    // The previous result is released first, so the method can run again. create() returns an
    // autoreleased dictionary, and the retain keeps it beyond the current frame.
    CC_SAFE_RELEASE(m_resultDict);
    m_resultDict = CCDictionary::create();
    m_resultDict->retain();

    // Used and remaining time are cut to whole seconds separately, so time_use and time_left can
    // add up to one second less than the limit.
    int framesUsed = m_timeLimit - m_framesLeft;
    int t = framesUsed / 30;
    int s = m_framesLeft / 30;
    int live = countReal(m_sides[0]) - m_ownLost;
    int kills = m_enemyKilled;
    Commander* own = getCommander(0);
    int h = own ? ServerReply::heldInt(own->getHpRatio() * 100) : 0;

    float T = timeScore(framesUsed);
    float D = deathScore(live, kills);
    float H = hpScore(h);
    // The average of the three scores is clamped, not its parts: 130, 100 and 105.6 average about
    // 112 and become 100, so a surplus in one can make up for a weak other.
    float B = std::clamp((H + (T + D)) * 0.33333334f, 0.0f, 100.0f);
    // Against this enemy type the battle score depends on time alone. The time, death and hp ranks
    // below still use T, D and H.
    if (battleParams().enemy_type == 2) B = bossTimeScore(t);

    if (won) {
        setNumber(m_resultDict, "battle_rank", rankOf(B));
        setNumber(m_resultDict, "time_rank", rankOf(T));
        setNumber(m_resultDict, "death_rank", rankOf(D));
        setNumber(m_resultDict, "hp_rank", rankOf(H));
        setNumber(m_resultDict, "item_drop", m_itemDrops);
    } else {
        B = 0;
        // 8 lies outside the 1 to 5 of rankOf, so a lost battle can't be mistaken for a badly
        // ranked win.
        for (const char* k : {"battle_rank", "time_rank", "death_rank", "hp_rank"})
            setNumber(m_resultDict, k, 8);
        setNumber(m_resultDict, "item_drop", 0);
    }
    // m_battleScore keeps the plain score, while the dictionary gets it scaled by the enemy side's
    // offset: 80 with an offset of 0.1 is stored there as about 88.
    m_battleScore = B;
    setNumber(m_resultDict, "battle_score",
              ServerReply::heldInt(B * (1 + BattleSetup::shared().sides[1].cvOffset)));
    setNumber(m_resultDict, "time_use", t);
    setNumber(m_resultDict, "time_left", s);
    setNumber(m_resultDict, "live_count", live);
    setNumber(m_resultDict, "kill_count", kills);
    setNumber(m_resultDict, "hp_percent", h);
    setNumber(m_resultDict, "boss_damage", m_bossDamage);
}

// Appends one raw record per event; summing happens later in summedStatistics. Ids that find no
// hero are still recorded, with -1 as the hero id, and ownSide is then 0 just as for an enemy's
// hero.
void DataManager::recordEvent(int kind, int heroObjectId, int targetObjectId, int value) {
    // Heroes' ids start at 1: an id below (-1, "none") names no hero and needs no search.
    Hero* hero = heroObjectId >= 1 ? indexedHero(heroObjectId) : nullptr;
    Hero* target = targetObjectId >= 1 ? indexedHero(targetObjectId) : nullptr;
    BattleStatRecord r;
    r.kind = kind;
    r.heroObjectId = heroObjectId;
    r.heroId = hero ? hero->getBattleInfo().heroId : -1;
    r.targetObjectId = targetObjectId;
    r.targetHeroId = target ? target->getBattleInfo().heroId : -1;
    r.value = value;
    r.ownSide = hero && hero->getSide() == 0 ? 1 : 0;
    m_statistics.push_back(r);
    // Every cast, active or passive, counts here once: the battle log's line of it.
    if (kind == 6 && hero) hero->logCast();
}

// Builds a new list in the order of first appearance and leaves m_statistics as it is, so it can
// be called repeatedly.
std::vector<BattleStatRecord> DataManager::summedStatistics() const {
    std::vector<BattleStatRecord> out;
    for (const BattleStatRecord& e : m_statistics) {
        switch (e.kind) {
            case 1:
            case 7:
                out.push_back(e);
                break;
            case 2:
            case 3: {
                auto it = std::find_if(out.begin(), out.end(), [&](const BattleStatRecord& r) {
                    // Damage adds up per kind, hero and target: hits of 30 and 50 on the same
                    // target become one record of 80. An entry whose target id is 0 also takes in
                    // the hero's later damage of that kind, whatever its target.
                    return r.kind == e.kind && r.heroObjectId == e.heroObjectId &&
                           (r.targetObjectId == e.targetObjectId || r.targetObjectId == 0);
                });
                if (it == out.end())
                    out.push_back(e);
                else
                    it->value += e.value;
                break;
            }
            case 4:
            case 5:
            case 6:
            case 8:
            case 9: {
                auto it = std::find_if(out.begin(), out.end(), [&](const BattleStatRecord& r) {
                    return r.kind == e.kind && r.heroObjectId == e.heroObjectId;
                });
                if (it == out.end()) {
                    out.push_back(e);
                    // These kinds count events, so the recorded value is replaced. Three events of
                    // one hero give 3, and the target fields stay those of the first.
                    out.back().value = 1;
                } else {
                    it->value += 1;
                }
                break;
            }
            default:
                break;
        }
    }
    return out;
}

// Needs m_result to be set already. The summed statistics go out after a win only, the attendance
// messages for a loss too.
void DataManager::postHeroStatistics() {
    const BattleParams& p = battleParams();
    bool boss = p.enemy_type == 2;
    int bossId = boss ? p.boss_id : -1;
    int won = m_result == 1 ? 1 : 0;
    if (won) {
        for (const BattleStatRecord& r : summedStatistics()) {
            int second, third;
            if (r.kind == 1) {
                second = r.targetObjectId;
                third = boss ? p.boss_id : r.targetHeroId;
            } else if (r.kind == 2 || r.kind == 3) {
                second = r.value;
                third = boss ? p.boss_id : r.targetObjectId;
            } else {
                second = r.value;
                third = r.targetHeroId;
            }
            // What second and third carry depends on the kind: a kill sends the victim's object id
            // and hero id, damage sends the amount and the target's object id. In a boss battle
            // third is the boss id for both.
            post(JourneyMsgObj::createWithDetail(kStatNames[r.kind], r.heroObjectId, second, third, true,
                                                 bossId, r.ownSide != 0));
        }
    }
    Commander* own = getCommander(0);
    int enemyReal = countReal(m_sides[1]);
    std::vector<Hero*> heroes;
    m_sides[0]->getAllHeroes(heroes);
    // The battle's own dungeon and level: the start configurations set them from the player
    // state's current ones.
    bool rankBattle = Services::battles().battleKind() == kRankBattleKind;
    for (Hero* h : heroes)
        post(JourneyMsgObj::createAttendBattle(
            h->getObjectId(), -1, -1, won != 0, bossId, p.dungeon_id, p.level_id, m_framesLeft / 30,
            boss || !own ? -1 : own->getHp(), boss || !own ? -1 : own->getMaxHp(), m_ownLost == 0,
            m_enemyKilled == enemyReal, rankBattle));
}

// Reads the raw records, so it also works while the battle runs. The two tests are independent:
// damage a hero does to itself counts as both dealt and taken.
void DataManager::getDamageTotals(int objectId, int& dealt, int& taken) const {
    dealt = taken = 0;
    for (const BattleStatRecord& r : m_statistics) {
        if (r.kind != 2 && r.kind != 3) continue;
        if (r.heroObjectId == objectId) dealt += r.value;
        if (r.targetObjectId == objectId) taken += r.value;
    }
}

// Both heroes must still be found by their object ids, otherwise the kill isn't counted. side is
// the killer's side, rarity the victim's.
int DataManager::countKillsOfRarity(int rarity, int side) const {
    int n = 0;
    for (const BattleStatRecord& r : m_statistics) {
        if (r.kind != 1) continue;
        Hero* hero = findHeroByObjectId(r.heroObjectId);
        Hero* target = findHeroByObjectId(r.targetObjectId);
        if (hero && hero->getSide() == side && target && target->getBattleInfo().rarity == rarity) ++n;
    }
    return n;
}

int DataManager::countSieges(int side) const {
    int n = 0;
    for (const BattleStatRecord& r : m_statistics) {
        if (r.kind != 5) continue;
        Hero* hero = findHeroByObjectId(r.heroObjectId);
        if (hero && hero->getSide() == side) ++n;
    }
    return n;
}
