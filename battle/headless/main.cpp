// Runs battle files headless and checks each against its expected hash.
//   battle_driver FILE...           prints "hash ok" or "MISMATCH" per file
//   battle_driver --update FILE...  writes each file's outcome in as its expected values
//   battle_driver --show FILE...    also prints each result dictionary
//   battle_driver --outcome FILE... prints each file's hash, frames and result, checking nothing
#include <cstdio>
#include <cstring>

#include "battle/headless/BattleDriver.h"
#include "battle/headless/HeadlessBattles.h"

int main(int argc, char** argv) {
    HeadlessBattles::installIfMissing();
    bool update = false, show = false, outcome = false;
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--update") == 0 || std::strcmp(argv[i], "--show") == 0) {
            (argv[i][2] == 'u' ? update : show) = true;
            continue;
        }
        if (std::strcmp(argv[i], "--outcome") == 0) {
            outcome = true;
            continue;
        }
        BattleCase c;
        std::string error;
        if (!BattleCase::load(argv[i], c, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
            continue;
        }
        BattleOutcome o;
        {
            BattleDriver d(c);
            if (!d.setUp(&error)) {
                std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
                ++failures;
                continue;
            }
            o = d.runToEnd();
        }
        std::string hash = BattleDriver::hashText(o.hash);
        if (show) std::printf("%s", o.resultText.c_str());
        if (outcome) {
            std::printf("%s: %s (%d frames, result %d)\n", argv[i], hash.c_str(), o.frames, o.result);
        } else if (update) {
            if (!BattleDriver::writeExpected(c, o, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ++failures;
            } else {
                std::printf("%s: %s (%d frames, result %d)\n", argv[i], hash.c_str(), o.frames, o.result);
            }
        } else if (hash == c.expectedHash()) {
            std::printf("%s: hash ok\n", argv[i]);
        } else {
            std::printf("%s: MISMATCH %s, expected %s\n", argv[i], hash.c_str(), c.expectedHash().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
