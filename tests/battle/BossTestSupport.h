#pragma once
// A boss battle of the test database's bosses, stepped frame by frame: the fixture the boss
// tests share. Each boss's test starts its boss by id and reads the boss, its parts and the
// heroes facing them.
#include "BattleTestSupport.h"
#include "battle/CGameRandom.h"
#include "battle/HeroVirtual.h"
#include "battle/bosses/Boss.h"

namespace battletest {

class BossBattleTest : public BattleTest {
protected:
    // A running boss battle of the database's boss (hp above 0 overrides its HP), own heroes
    // facing its parts; the fight has begun and the first step is next.
    DataManager* startBoss(int bossId, int hp = -1, const std::vector<HeroSpec>& own = fiveHeroes(0),
                           bool view = false, cocos2d::CCNode* heroLayer = nullptr) {
        using namespace cocos2d;
        setBossBattleParams(bossId, 3, -1, hp);
        CCDictionary* d = CCDictionary::create();
        d->setObject(info({{"skip_ready_go", "true"},
                           {"random_seed", "777"},
                           {"total_game_time", "600"},
                           {"special_boss", specialBoss ? "true" : "false"}}),
                     "battle_info");
        d->setObject(sideEntry(own), "local");
        DataManager::loadBattleInfo(d, false);
        dm = DataManager::create(battleParams().random_seed, view, heroLayer);
        if (view) dm->setViewDelegate(&viewLog);
        if (boss()) boss()->replayCurrentAction();
        dm->beginFighting();
        toRunning(dm);
        return dm;
    }

    Boss* boss() const { return dm ? dm->getBoss(1) : nullptr; }
    template <class T>
    T* bossAs() const {
        return dynamic_cast<T*>(boss());
    }
    HeroVirtual* part(int k) const { return dynamic_cast<HeroVirtual*>(dm->getHero(1, k)); }
    Hero* hero(int slot) const { return dm->getHero(0, slot); }

    // Battle steps, one display frame each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) dm->update(1.0f / 30);
    }
    // Steps until the condition holds (at most limit steps); the number of steps taken.
    template <class F>
    int stepUntil(F done, int limit = 3000) {
        int n = 0;
        while (n < limit && !done()) {
            steps(1);
            ++n;
        }
        return n;
    }
    // The battle's generator gives r next (to float precision).
    void nextRandomIs(float r) {
        const int64_t m = 2147483647, inverse = 1407677000;  // 16807 x inverse = 1 (mod m)
        int64_t state = static_cast<int64_t>(static_cast<double>(r) * m);
        dm->getRandom()->initWithSeed(static_cast<double>(state * inverse % m));
    }
    // Hits a part with skill damage as a hero's skill would.
    void skillHit(int k, int damage) { part(k)->takeSkillDamage(damage, -1, true); }

    DataManager* dm = nullptr;
    // The next boss battle is the tutorial's scripted one.
    bool specialBoss = false;
};

}  // namespace battletest
