// A 5-against-5 battle with back rows, headless, heroes attacking, stand-in skills cast by both
// sides' auto battle, sieges, deaths and revivals: set-up, simulated steps, and whole battles of
// three minutes (commanders with lives enough to last), each timed apart.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/DataManager.h"
#include "battle/headless/BattleDriver.h"

namespace {

const BattleCase& threeMinuteBattle() {
    static BattleCase c = [] {
        std::string dir = __FILE__;
        dir = dir.substr(0, dir.find_last_of('/'));
        BattleCase out;
        std::string error;
        if (!BattleCase::load(dir + "/../tests/fixtures/battle/golden/auto_5v5_stand_in_skills.json", out,
                              error))
            fprintf(stderr, "%s\n", error.c_str());
        out.json["description"]["battle_info"]["total_game_time"] = "180";
        for (const char* side : {"local", "remote"})
            out.json["description"][side]["commander"]["commander_init_hp"] = "1000";
        return out;
    }();
    return c;
}

std::unique_ptr<BattleDriver> newBattle() {
    auto d = std::make_unique<BattleDriver>(threeMinuteBattle());
    d->setUp();
    return d;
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
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = newBattle();
        state.ResumeTiming();
        BattleOutcome o = d->runToEnd();
        steps += o.frames;
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_BattleSetUp);
BENCHMARK(BM_BattleSteps);
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);
