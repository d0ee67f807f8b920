#pragma once
// A talk script: the lines "<key>.0" .. "<key>.<count - 1>" of the text table, the count under
// "<key>.count", each line of the form "[layout][portrait][name][shake]text".
#include <string>

#include "cocos2d.h"

struct CGameTalkLine {
    enum Layout { kLeft = 0, kRight = 1, kNarrator = 2 };
    enum Shake { kNoShake = 0, kSmallShake = 1, kBigShake = 2 };
    // Each text field holds at most this many bytes, cut at a whole character.
    static const size_t kFieldLimit = 999;

    int layout = -1;  // -1 when missing: a left speaker
    std::string portrait;
    std::string name;
    int shake = -1;  // -1 when missing: no shake
    std::string text;

    // Reads the fields in order and stops at the first that does not match, leaving it and the
    // rest at their defaults. A bracket field needs at least one character. The text is the rest
    // of the line, leading and trailing blanks dropped, inner blanks kept.
    static CGameTalkLine parse(const char* line);

    // "-1" or empty: the player speaks, with their own portrait and nickname.
    bool isPlayer() const { return portrait.empty() || portrait == "-1"; }
    bool shakes() const { return shake == kSmallShake || shake == kBigShake; }
};

namespace CGameTalkScript {
// Scripts longer than this are cut: a corrupt count must not stall the game.
const int kMaxLines = 1000;
// The number of lines under key: 0 when the count is missing, not a number or negative.
int lineCount(const char* key);
// The script's lines as engine strings, in order (autoreleased).
cocos2d::CCArray* readLines(const char* key);
}  // namespace CGameTalkScript
