// A balanced 5-against-5 battle with back rows, headless: both sides' heroes at the same level,
// commanders with lives enough to last the three minutes, the auto battle casting on both
// sides. BM_WholeBattle times set-up and all the battle's frames together and reports its time
// over the goal of 5 ms ("x_goal", at most 1 meets it) and the share of frames on which both
// sides have a living hero on the field ("both_fielded").
//
// bench/battle/balanced_5v5.json says "stand_in_skills": false: the heroes cast the real skill
// classes (QOR_BENCH_REAL_SKILLS=1 forces that for a file that says otherwise).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/HeadlessBattles.h"

namespace {

const double kGoalMs = 5.0;

const BattleCase& balancedBattle() {
    static BattleCase c = [] {
        std::string dir = QOR_BENCH_DIR;
        BattleCase out;
        std::string error;
        if (!BattleCase::load(dir + "/battle/balanced_5v5.json", out, error)) {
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

// One untimed run, frame by frame: how long both sides stay on the field.
struct Shape {
    int frames = 0;
    int bothFielded = 0;
};

const Shape& battleShape() {
    static Shape s = [] {
        Shape out;
        auto d = newBattle();
        while (d->update()) {
            ++out.frames;
            if (fielded(d->battle(), 0) && fielded(d->battle(), 1)) ++out.bothFielded;
        }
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
    state.counters["ms_per_battle"] = ms;
    state.counters["x_goal"] = ms / kGoalMs;
    state.SetLabel(balancedBattle().json.get("stand_in_skills", false).asBool() ? "stand-in skills" : "real skills");
}

} // namespace

BENCHMARK(BM_BattleSetUp);
BENCHMARK(BM_BattleSteps);
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);
