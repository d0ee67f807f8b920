#pragma once
// The decisions of the dungeon levels panel and its fight and mop-up buttons that need no screen:
// the bag check, the free mop-up and gem arithmetic, row sizes and markers, and the battle
// dictionary of a corps team boss fight.
#include <array>
#include <string>

#include "cocos2d.h"

// Best rank 0: never fought; 8: lost; 1 to 6 the rank of a won fight.
inline bool isLevelWon(int bestRank) { return (bestRank & ~8) != 0; }

enum class BagCheck { Ok, CardsExtendable, CardsSellOnly, ItemsExtendable, ItemsSellOnly };

struct BagCounts {
    int cards = 0;
    int cardBagSize = 0;
    int itemSlotsUsed = 0;
    int itemBagSize = 0;
    int bagMax = 0;  // the static value "Bag_Max"
};
// strictSize: a bag exactly at its size still passes (the ceiling always refuses).
BagCheck checkBags(const BagCounts& counts, bool strictSize = false);
// The message key of a refused bag check; null for Ok.
const char* bagCheckMessage(BagCheck check);
inline bool bagCheckExtendable(BagCheck c) {
    return c == BagCheck::CardsExtendable || c == BagCheck::ItemsExtendable;
}

// What a mop-up of `times` sweeps asks before it is sent.
struct MopUpAsk {
    bool needsEnergy = false;  // refused: tip 1
    int gemsToPay = 0;         // above 0: the gem prompt comes first
};
MopUpAsk askMopUp(int times, int freeLeft, int energy, int energyCost, bool askForGems);

// What a mop-up reply of `sweeps` sweeps does to the player's counters.
struct MopUpCharge {
    int energy = 0;
    int freeLeft = 0;
    int cash = 0;
    int paidSweeps = 0;  // tracked as gem outflow when above 0
};
MopUpCharge chargeMopUp(int sweeps, int freeLeft, int energy, int energyCost, int cash);

// Height of a row: `open` adds the info panel. tab 0 is the dungeon's own levels, 1 the corps
// levels (or a supply dungeon's explanations).
float levelRowHeight(int dungeonId, bool supply, int tab, int index, bool open, bool won,
                     bool teamBoss);
constexpr float kLevelRowWidth = 485;

// The rank image of a won level's best rank; null for a rank without one.
const char* rankImage(int bestRank);
enum class RowMarker { Rank, Open, Locked };
RowMarker levelRowMarker(bool open, int bestRank);
// The marker image of a normal or supply row.
const char* levelRowMarkerImage(bool open, int bestRank, bool miniBoss);

// The power light of a level against the own fight score: red above 1.4 times it, yellow above
// 1.1 times, else green.
const char* powerLightImage(int enemyPower, int ownScore);

// The last corps status of a corps level.
struct CorpsLevelStatus {
    int currentHp = 0;
    int maximumHp = 0;
    int teamCoins = 0;
    bool fresh = false;
    std::array<int, 10> monsterHp{};
};
// The dictionary a team boss battle starts from (values as "%d" texts); autoreleased.
cocos2d::CCDictionary* corpsBattleDictionary(const CorpsLevelStatus& status, int commanderId);

// Sweep and mop-up box rows: 250 high below 6 items, else 400.
inline float mopUpRowHeight(int itemCount) { return itemCount < 6 ? 250.f : 400.f; }
