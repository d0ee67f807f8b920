#pragma once
// The texts the two clients of a real-time match send each other through the PvP server: flat
// "key:value," pairs whose "MT" pair names the kind. The other client is another player's
// program, so reading clamps every count and refuses sides, slots and cells out of range.
#include <string>
#include <vector>

enum class PvpMessageKind {
    kInvalid,  // not a message this client reads, or one whose values are out of range
    kSendAlly,
    kStartGame,
    kAdjust,
    kStep,
    kOp,
    kOpBack,
    kBattleFinish,
    kBattleFinishBack,
    kEnterBackground,
    kEnterForeground,
    kOpponentLeft,
    kGameOver,
};

// One hero of a ranked line-up as the sender holds it.
struct PvpAllyHero {
    int heroId = 0;
    int level = 0;
    int skillLevel = 0;
    std::vector<int> equip;
    std::vector<int> fequip;
    int weapon = 0;
    bool operator==(const PvpAllyHero&) const = default;
};

struct PvpMessage {
    static constexpr int kCells = 10;
    static constexpr int kMostHeroes = 10;
    // Entries of one hero's equipment list read at most.
    static constexpr int kMostEquip = 16;

    PvpMessageKind kind = PvpMessageKind::kInvalid;

    // SENDALLY
    bool ranked = false;
    int seed = -1;  // "rs", the host's only; -1 when absent
    std::string commanderName;
    std::string commanderId;
    int rank = 0;                  // ranked
    std::vector<int> heroIds;      // normal: ten entries
    std::vector<PvpAllyHero> heroes;  // ranked
    // adjust: for each cell the cell its hero began in, or -1
    std::vector<int> cells;
    // st
    int stepCount = 0;
    // op, opb, bf, bfb
    int key = 0;
    int side = 0, slot = 0, targetSide = -1, targetSlot = -1;  // op, as the sender sees them
    unsigned long param = 0;  // op "tc"; bf "tc" is the sender's frame (frame)
    int frame = 0;            // op/opb "ltc"; bf "tc"
    double stepClock = 0;     // op/opb "tt"
    bool win = false;         // bf
};

const char* pvpMessageType(PvpMessageKind kind);

// The text of a message of any kind (keys in the order the receiver's lookup needs).
std::string encodePvpMessage(const PvpMessage& m);
// A received text; kind kInvalid when it is none of the kinds or breaks a bound.
PvpMessage decodePvpMessage(const std::string& text);

// The sender's side number as the receiver sees it: 0 and 1 swap, anything else stays.
int mirrorPvpSide(int side);
