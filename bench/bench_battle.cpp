// A 5-against-5 battle with back rows that lasts, headless, on the sample world's data
// (bench/battle/lasting_5v5.json): twenty cards of twenty skill classes, ten a side and each
// side's classes its own, at levels from 8 to 30 so that heroes fall all through the battle and
// each side casts about as often as the other, commanders with lives and mana enough to trade
// for the battle's three minutes, the auto battle casting on both sides.
// - BM_FirstBattle: the first battle of a fresh process, set-up included (goal under 3 ms),
//   alone in its process; "cold_ms", its set-up alone "cold_setup_ms", and "x_goal" (at most 1
//   meets it).
// - BM_WholeBattle: later battles, set-up and all frames (goal under 2 ms), with the battle's
//   shape from one untimed run: the share of frames on which both sides have a living hero on the
//   field ("both_fielded"), the kills by side and by third of the battle, the first and the last
//   kill's frame, and the casts by side ("cast_balance": the side that casts more over the other).
//   The casts by side and skill class and the kills' frames go to standard error.
// - BM_CountedBattles: QOR_BENCH_BATTLES battles, set-ups and steps in functions of their own for
//   bench/callgrind-counts.
//
// The file says "stand_in_skills": false: the heroes cast the real skill classes
// (QOR_BENCH_REAL_SKILLS=1 forces that for a file that says otherwise). QOR_BENCH_BATTLE names
// another battle file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/HeadlessBattles.h"

namespace {

// The goals: the first battle after start-up (cold, set-up included) and a later one (warm).
const double kColdGoalMs = 3.0;
const double kWarmGoalMs = 2.0;

// Battles set up in this process so far: the cold battle must be the first.
int g_battles = 0;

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
    const BattleCase& c = balancedBattle();
    ++g_battles;
    auto d = std::make_unique<BattleDriver>(c);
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

// One untimed run, frame by frame: how long both sides stay on the field, when heroes fall (and
// on which side), and what each side casts (the battle's statistics: a cast's hero and side),
// by side and by the skill class of the casting card.
struct Shape {
    int frames = 0;
    int bothFielded = 0;
    int kills = 0;
    int killsBySide[2] = {0, 0};
    int killsByThird[3] = {0, 0, 0};
    int firstKillFrame = 0;
    int lastKillFrame = 0;
    int casts = 0;
    int castsBySide[2] = {0, 0};
    int classes = 0;
};

const Shape& battleShape() {
    static Shape s = [] {
        Shape out;
        auto d = newBattle();
        std::map<int, int> classOfCard;  // hero id: the skill class it came with
        std::map<int, int> sideOfCard;
        std::vector<std::pair<int, int>> killFrames;  // frame, the fallen hero's side (-1 unknown)
        size_t seen = 0;                              // statistics read so far
        auto look = [&](DataManager* battle) {
            for (unsigned side = 0; side < 2; ++side) {
                for (int slot = 0; slot < 5; ++slot) {
                    Hero* h = battle->getHero(side, slot);
                    if (!h || h->isEmpty()) continue;
                    classOfCard.emplace(h->getHeroId(), h->getSkillId());
                    sideOfCard.emplace(h->getHeroId(), int(side));
                }
            }
            // A death is the battle's statistics event 1, whoever dealt it (a hero that falls and
            // is replaced within one frame is never seen dead in its slot).
            const std::vector<BattleStatRecord>& events = battle->getStatistics();
            for (; seen < events.size(); ++seen) {
                if (events[seen].kind != 1) continue;
                auto side = sideOfCard.find(events[seen].targetHeroId);
                const int fallen = side == sideOfCard.end() ? -1 : side->second;
                ++out.kills;
                if (fallen >= 0) ++out.killsBySide[fallen];
                killFrames.emplace_back(battle->getFrame(), fallen);
                if (!out.firstKillFrame) out.firstKillFrame = battle->getFrame();
                out.lastKillFrame = battle->getFrame();
            }
        };
        look(d->battle());
        while (d->update()) {
            ++out.frames;
            DataManager* battle = d->battle();
            if (fielded(battle, 0) && fielded(battle, 1)) ++out.bothFielded;
            look(battle);
        }
        const int frames = std::max(1, d->battle()->getFrame());
        for (const auto& kill : killFrames) ++out.killsByThird[std::min(2, 3 * kill.first / frames)];
        out.classes = int(d->battle()->castsBySkill().size());
        std::map<int, int> byClass[2];
        for (const BattleStatRecord& r : d->battle()->getStatistics()) {
            if (r.kind != 6) continue;  // a cast
            const int side = r.ownSide ? 0 : 1;
            ++out.casts;
            ++out.castsBySide[side];
            auto known = classOfCard.find(r.heroId);
            ++byClass[side][known == classOfCard.end() ? -r.heroId : known->second];
        }
        std::fprintf(stderr, "casts by side and skill class:");
        for (int side = 0; side < 2; ++side) {
            std::fprintf(stderr, "%s side %d (%d):", side ? ";" : "", side, out.castsBySide[side]);
            for (const auto& [skill, n] : byClass[side]) std::fprintf(stderr, " %d:%d", skill, n);
        }
        std::fprintf(stderr, "\n");
        std::fprintf(stderr, "kills at frames (the fallen hero's side):");
        for (const auto& [frame, side] : killFrames) std::fprintf(stderr, " %d (%u)", frame, side);
        std::fprintf(stderr, " (of %d)\n", d->battle()->getFrame());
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

void shapeCounters(benchmark::State& state) {
    const Shape& shape = battleShape();
    state.counters["both_fielded"] = shape.frames ? double(shape.bothFielded) / shape.frames : 0;
    state.counters["kills"] = shape.kills;
    state.counters["kills_side0"] = shape.killsBySide[0];
    state.counters["kills_side1"] = shape.killsBySide[1];
    state.counters["kills_third1"] = shape.killsByThird[0];
    state.counters["kills_third2"] = shape.killsByThird[1];
    state.counters["kills_third3"] = shape.killsByThird[2];
    state.counters["first_kill_frame"] = shape.firstKillFrame;
    state.counters["last_kill_frame"] = shape.lastKillFrame;
    state.counters["casts"] = shape.casts;
    state.counters["casts_side0"] = shape.castsBySide[0];
    state.counters["casts_side1"] = shape.castsBySide[1];
    const int more = std::max(shape.castsBySide[0], shape.castsBySide[1]);
    const int fewer = std::min(shape.castsBySide[0], shape.castsBySide[1]);
    // the side that casts more over the one that casts less (a side that never casts: 1e9)
    state.counters["cast_balance"] = fewer > 0 ? double(more) / fewer : 1e9;
    state.counters["classes_cast"] = shape.classes;
}

// Warm battles: set-up and all the battle's frames, after the untimed run of battleShape(), so
// the set-up's kept rows and prepared statements are there already.
void BM_WholeBattle(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    battleShape();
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
    shapeCounters(state);
    state.counters["ms_per_battle"] = ms;
    state.counters["x_goal"] = ms / kWarmGoalMs;
    state.SetLabel(balancedBattle().json.get("stand_in_skills", false).asBool() ? "stand-in skills" : "real skills");
}

} // namespace

// The first battle of the process, set-up included: nothing of a battle has run before it, so
// its set-up reads the static data cold (the case file is read and its database written before
// the clock starts, as the game has its data on disk at launch). Run it alone in a fresh
// process (--benchmark_filter='^BM_FirstBattle$'); bench/run-all runs it once per process and
// takes the median, bench/callgrind-counts counts it.
__attribute__((noinline)) int coldFirstBattle(double& setUpMs) {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    auto d = newBattle();
    setUpMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return d->runToEnd().frames;
}

void BM_FirstBattle(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    balancedBattle();
    for (auto _ : state) {
        if (g_battles > 0) {
            state.SkipWithError("a battle ran before the first battle: run BM_FirstBattle alone");
            break;
        }
        double setUpMs = 0;
        auto t0 = Clock::now();
        int frames = coldFirstBattle(setUpMs);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.counters["frames"] = frames;
        state.counters["cold_ms"] = ms;
        state.counters["cold_setup_ms"] = setUpMs;
        state.counters["x_goal"] = ms / kColdGoalMs;
    }
}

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
    balancedBattle();  // the case file and its database, before the first counted set-up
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
BENCHMARK(BM_FirstBattle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountedBattles)->Iterations(1);
