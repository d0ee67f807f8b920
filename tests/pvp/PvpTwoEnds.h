#pragma once
// Both ends of one real-time match, each in its own process since the battle and the match are
// one per process: the test's process plays the host, a forked child the guest. The two take
// turns tick by tick over a pair of pipes, so a run is the same every time: in its tick an end
// takes the moves due for it, taps its hero cards, runs its display frames and hands over what
// it sent. The wire holds every move for as many ticks as the case says, and an end that
// disconnects is reported to the other as gone, as the server does.
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "PvpMatchFixture.h"
#include "pvp/BattleRecord.h"
#include "pvp/PvpMatchReport.h"

namespace pvptest {

// How one end runs.
struct EndPlan {
    int framesPerTick = 1;  // display frames per tick: a starved end runs fewer than its peer
    int tapEvery = 0;       // ticks between taps on the own hero cards (0: none)
    int tapFrom = 0;        // the first tick with a tap
};

struct TwoEndCase {
    const char* name;
    EndPlan host, guest;
    int wireTicks;  // ticks a move waits on the wire
    int battleSeconds = 20;
};

// What an end shows once the match is over.
struct EndResult {
    uint64_t hash = 0;
    int frame = -1;
    bool over = false;
    bool lost = false;
    int result = 0;
    int taps = 0;                       // taps that gave a command
    int finishes = 0, finishAnswers = 0;  // "bf" and "bfb" this end put on the wire
    std::vector<std::string> commands;  // executed casts in the host's numbering, with their frames
    std::string record;                 // the battle's record text (the host's end only)
};

inline std::string describe(const EndResult& r) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frame %d, %s, result %d, lost %s, %zu commands of %d taps, %d bf, %d bfb, hash %016" PRIx64,
                  r.frame, r.over ? "over" : "running", r.result, r.lost ? "yes" : "no", r.commands.size(), r.taps,
                  r.finishes, r.finishAnswers, r.hash);
    return line;
}

class PvpTwoEndsTest : public PvpMatchTest, public ::testing::WithParamInterface<TwoEndCase> {
public:
    static constexpr int kMostTicks = 20000;

    // Plays the case: the host here, the guest in a child. Both results, the host's first.
    std::pair<EndResult, EndResult> play(const TwoEndCase& c) {
        int toGuest[2], toHost[2];
        if (pipe(toGuest) != 0 || pipe(toHost) != 0) return {};
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            for (int fd : {toGuest[0], toGuest[1], toHost[0], toHost[1]}) close(fd);
            return {};
        }
        if (child == 0) {
            close(toGuest[1]);
            close(toHost[0]);
            FILE* in = fdopen(toGuest[0], "r");
            FILE* out = fdopen(toHost[1], "w");
            const EndResult r = runEnd(false, c, c.guest, in, out);
            writeResult(out, r);
            std::fflush(out);
            _exit(0);  // nothing of the test's own teardown runs twice
        }
        close(toGuest[0]);
        close(toHost[1]);
        FILE* in = fdopen(toHost[0], "r");
        FILE* out = fdopen(toGuest[1], "w");
        EndResult host = runEnd(true, c, c.host, in, out);
        EndResult guest = readResult(in);
        std::fclose(in);
        std::fclose(out);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) guest.frame = -2;
        return {host, guest};
    }

private:
    struct Pending {
        int due;
        std::string line;  // "M <move>" or "L" (the other end is gone)
    };

    // The host leads the turns: its batch, then the guest's; it says when both are done.
    EndResult runEnd(bool host, const TwoEndCase& c, const EndPlan& plan, FILE* in, FILE* out) {
        PVPManager* m = pairedMatch(host);
        DataManager* dm = nullptr;
        std::deque<Pending> wire;
        size_t sentMoves = 0;
        bool gone = false;
        EndResult r;
        for (int tick = 0; tick < kMostTicks; ++tick) {
            if (!host && !readBatch(in, tick + c.wireTicks, wire)) break;
            // The moves due now, in the order they were sent.
            while (!wire.empty() && wire.front().due <= tick) {
                const std::string line = wire.front().line;
                wire.pop_front();
                if (line == "L")
                    push("onLEAVE", "{}");
                else
                    peer(line.substr(2));
                // The battle starts as the opponent's line-up arrives: loading takes no time here.
                if (!dm && !started.empty()) dm = startEnd(host, c, m);
            }
            if (dm && plan.tapEvery > 0 && tick >= plan.tapFrom && (tick - plan.tapFrom) % plan.tapEvery == 0)
                r.taps += tap(dm, m, (tick / plan.tapEvery) % 5);
            for (int f = 0; f < plan.framesPerTick; ++f) {
                pump();
                if (dm) dm->update(kFrameSeconds * (speedFactors.empty() ? 1.0f : speedFactors.back()));
            }
            // What this end sent during its tick goes on the wire.
            std::string batch;
            for (; sentMoves < link.moves.size(); ++sentMoves) batch += "M " + link.moves[sentMoves] + "\n";
            if (!gone && link.sent("disconnect")) {
                gone = true;
                batch += "L\n";
            }
            const bool done = dm && dm->getState() == DataManager::kEnded;
            std::fprintf(out, "%s%s\n", batch.c_str(), done ? "D" : "E");
            std::fflush(out);
            if (host) {
                bool peerDone = false;
                if (!readBatch(in, tick + 1 + c.wireTicks, wire, &peerDone)) break;
                if (done && peerDone) break;
            }
        }
        if (host) {
            std::fputs("S\n", out);
            std::fflush(out);
        }
        if (dm) {
            if (host) encodeBattleRecord(r.record);
            r.hash = pvpHostSideHash();
            r.frame = dm->getFrame();
            r.over = dm->isBattleOver();
            r.result = dm->getResult();
            for (const BattleCommand& b : pvpHostSideCommands())
                r.commands.push_back(std::to_string(b.side) + " " + std::to_string(b.slot) + " -> " +
                                     std::to_string(b.targetSide) + " " + std::to_string(b.targetSlot) +
                                     " at " + std::to_string(b.frame));
        }
        if (PVPManager* now = PVPManager::getInstance()) r.lost = now->lostConnection;
        for (const std::string& type : link.moveTypes()) {
            r.finishes += type == "bf";
            r.finishAnswers += type == "bfb";
        }
        return r;
    }

    // Both line-ups are known: the battle starts on the shared seed, both players ready, the
    // preparation skipped. The guest's own side, commander included, is the host's opponent.
    DataManager* startEnd(bool host, const TwoEndCase& c, PVPManager* m) {
        using namespace cocos2d;
        Skill::setFactory(battletest::makeFakeSkill);
        std::vector<battletest::HeroSpec> first(5, {101, 0}), second(5, {101, 0});
        for (int i = 0; i < 5; ++i) first[i].uid = i + 1, second[i].uid = i + 11;
        CCDictionary* sides[] = {battletest::sideEntry(first, 1), battletest::sideEntry(second, 2)};
        const std::string seed = std::to_string(int(m->seed));
        const std::string seconds = std::to_string(c.battleSeconds);
        setStageBattleParams(1, 1);
        CCDictionary* d = CCDictionary::create();
        d->setObject(info({{"skip_ready_go", "true"},
                           {"battle_type", host ? "3" : "4"},
                           {"random_seed", seed.c_str()},
                           {"total_game_time", seconds.c_str()}}),
                     "battle_info");
        d->setObject(sides[host ? 0 : 1], "local");
        d->setObject(sides[host ? 1 : 0], "remote");
        DataManager::loadBattleInfo(d, false);
        DataManager* dm = DataManager::create(battleParams().random_seed, false);
        dm->beginFighting();
        m->selfReady = m->opponentReady = true;
        return dm;
    }

    // A tap on the card of an own hero ready to cast, as the touch layer gives it.
    static int tap(DataManager* dm, PVPManager* m, int slot) {
        // The touch layer takes no touch once the battle is over.
        if (dm->isBattleOver()) return 0;
        Hero* hero = dm->getHero(0, slot);
        if (!hero || !hero->looksReadyToCast() || dm->isCommandPending(0, slot)) return 0;
        const int before = dm->countPendingCommands(0);
        const int turn = m->localStep;
        dm->addCommand(0, slot, -1, -1, turn, 0, BattleCommand::kCast, turn * 100 + slot, 0, dm->getFrame(),
                       0);
        return dm->countPendingCommands(0) > before ? 1 : 0;
    }

    // One batch of the other end, due at the given tick. False once the host says stop.
    static bool readBatch(FILE* in, int due, std::deque<Pending>& wire, bool* done = nullptr) {
        char* line = nullptr;
        size_t size = 0;
        bool more = false;
        for (ssize_t n; (n = getline(&line, &size, in)) > 0;) {
            std::string text(line, size_t(n));
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (text == "E" || text == "D") {
                if (done) *done = text == "D";
                more = true;
                break;
            }
            if (text == "S") break;
            wire.push_back({due, text});
        }
        std::free(line);
        return more;
    }

    static void writeResult(FILE* out, const EndResult& r) {
        std::fprintf(out, "%" PRIu64 " %d %d %d %d %d %d %d\n", r.hash, r.frame, r.over, r.lost, r.result, r.taps,
                     r.finishes, r.finishAnswers);
        for (const std::string& c : r.commands) std::fprintf(out, "%s\n", c.c_str());
        std::fputs("E\n", out);
    }

    static EndResult readResult(FILE* in) {
        EndResult r;
        int over = 0, lost = 0;
        if (std::fscanf(in, "%" SCNu64 " %d %d %d %d %d %d %d\n", &r.hash, &r.frame, &over, &lost, &r.result,
                        &r.taps, &r.finishes, &r.finishAnswers) != 8)
            return r;
        r.over = over, r.lost = lost;
        char* line = nullptr;
        size_t size = 0;
        for (ssize_t n; (n = getline(&line, &size, in)) > 0;) {
            std::string text(line, size_t(n) - (line[n - 1] == '\n'));
            if (text == "E") break;
            r.commands.push_back(text);
        }
        std::free(line);
        return r;
    }

    static constexpr float kFrameSeconds = 1.0f / 30;
};

}  // namespace pvptest
