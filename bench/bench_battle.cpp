// A 5-against-5 battle with back rows that lasts, headless, on the sample world's data: twenty
// cards of twenty skill classes (6 to 15 on one side, 16 to 25 on the other) at the same level,
// commanders with lives and mana enough to trade for the three minutes, the auto battle casting
// on both sides. BM_WholeBattle times set-up and all the battle's frames together and reports
// its time over the goal ("x_goal", at most 1 meets it), the frames, the share of frames on which
// both sides have a living hero on the field ("both_fielded"), the kills and the frame of the
// last one, and the casts and the classes cast; the casts per class go to standard error.
//
// bench/battle/lasting_5v5.json says "stand_in_skills": false: the heroes cast the real skill
// classes (QOR_BENCH_REAL_SKILLS=1 forces that for a file that says otherwise). QOR_BENCH_BATTLE
// names another battle file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/HeadlessBattles.h"

namespace {

const double kGoalMs = 3.0;

const BattleCase& balancedBattle() {
    static BattleCase c = [] {
        std::string dir = QOR_BENCH_DIR;
        BattleCase out;
        std::string error;
        const char* file = std::getenv("QOR_BENCH_BATTLE");
        if (!BattleCase::load(file && *file ? std::string(file) : dir + "/battle/lasting_5v5.json", out, error)) {
            fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        if (const char* real = std::getenv("QOR_BENCH_REAL_SKILLS"); real && *real == '1')
            out.json["stand_in_skills"] = false;
        return out;
    }();
    return c;
}

std::unique_ptr<BattleDriver> newBattle() {
    HeadlessBattles::installIfMissing();
    auto d = std::make_unique<BattleDriver>(balancedBattle());
    d->setUp();
    return d;
}

bool fielded(DataManager* battle, unsigned side) {
    for (int slot = 0; slot < 5; ++slot) {
        Hero* h = battle->getHero(side, slot);
        if (h && h->isAlive()) return true;
    }
    return false;
}

// One untimed run, frame by frame: how long both sides stay on the field, when heroes fall and
// what is cast.
struct Shape {
    int frames = 0;
    int bothFielded = 0;
    int kills = 0;
    int lastKillFrame = 0;
    int casts = 0;
    int classes = 0;
};

const Shape& battleShape() {
    static Shape s = [] {
        Shape out;
        auto d = newBattle();
        std::map<const Hero*, bool> dead;
        while (d->update()) {
            ++out.frames;
            DataManager* battle = d->battle();
            if (fielded(battle, 0) && fielded(battle, 1)) ++out.bothFielded;
            for (unsigned side = 0; side < 2; ++side) {
                for (int slot = 0; slot < 5; ++slot) {
                    Hero* h = battle->getHero(side, slot);
                    if (!h || h->isEmpty()) continue;
                    bool now = h->isDead();
                    bool& was = dead[h];
                    if (now && !was) {
                        ++out.kills;
                        out.lastKillFrame = out.frames;
                    }
                    was = now;
                }
            }
        }
        std::fprintf(stderr, "casts by skill class:");
        for (const auto& [skill, n] : d->battle()->castsBySkill()) {
            std::fprintf(stderr, " %d:%d", skill, n);
            out.casts += n;
            ++out.classes;
        }
        std::fprintf(stderr, "\n");
        return out;
    }();
    return s;
}

void BM_BattleSetUp(benchmark::State& state) {
    for (auto _ : state) {
        auto d = newBattle();
        benchmark::DoNotOptimize(d->battle());
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
}

void BM_BattleSteps(benchmark::State& state) {
    auto d = newBattle();
    int64_t steps = 0;
    for (auto _ : state) {
        int before = d->battle()->getFrame();
        if (!d->update()) {
            state.PauseTiming();
            d.reset();
            d = newBattle();
            state.ResumeTiming();
            continue;
        }
        steps += d->battle()->getFrame() - before;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void BM_WholeBattle(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Shape& shape = battleShape();
    int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto d = newBattle();
        BattleOutcome o = d->runToEnd();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        frames += o.frames;
        // tearing down is not part of a battle's cost
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    double battles = double(state.iterations());
    double ms = seconds * 1000 / battles;
    state.counters["frames"] = double(frames) / battles;
    state.counters["both_fielded"] = shape.frames ? double(shape.bothFielded) / shape.frames : 0;
    state.counters["kills"] = shape.kills;
    state.counters["last_kill_frame"] = shape.lastKillFrame;
    state.counters["casts"] = shape.casts;
    state.counters["classes_cast"] = shape.classes;
    state.counters["ms_per_battle"] = ms;
    state.counters["x_goal"] = ms / kGoalMs;
    state.SetLabel(balancedBattle().json.get("stand_in_skills", false).asBool() ? "stand-in skills" : "real skills");
}

} // namespace

// QOR_BENCH_BATTLES battles one after the other, their set-ups and their steps in functions of
// their own, for bench/callgrind-counts to count apart.
__attribute__((noinline)) std::unique_ptr<BattleDriver> countedSetUp() {
    return newBattle();
}

__attribute__((noinline)) int countedSteps(BattleDriver& d) {
    return d.runToEnd().frames;
}

void BM_CountedBattles(benchmark::State& state) {
    const char* n = std::getenv("QOR_BENCH_BATTLES");
    const int battles = n ? std::atoi(n) : 1;
    int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < battles; ++i) {
            auto d = countedSetUp();
            frames += countedSteps(*d);
        }
    }
    state.counters["frames"] = double(frames);
}

BENCHMARK(BM_BattleSetUp);
BENCHMARK(BM_BattleSteps);
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountedBattles)->Iterations(1);
