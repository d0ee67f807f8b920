#pragma once
// The gacha screen's state apart from its nodes: the three machines' free rules read from the
// check reply, what each draw button does, and the counter of gem draws left until the
// guaranteed purple card.
#include <string>

namespace cocos2d {
class CCDictionary;
}

namespace gacha {

// The draw buttons by what they do (their button index).
enum Button { kCoinFree = 0, kCoinPaid = 1, kTen = 2, kGemPaid = 3, kGemFree = 4 };

// The replies a draw gets, by request and price.
enum DrawKind { kNone, kFreeCoinDraw, kCoinDraw, kFreeTenDraw, kTenDraw, kFreeGemDraw, kGemDraw };

struct MachineState {
    int tenFreeSeconds = 0;  // -1 free now, 0 never free, above 0 seconds until free
    int gemFreeSeconds = 0;  // seconds until the gem draw is free
    int purpleCountdown = 0;
    int purpleCycle = 0;
    bool coinDrawFree = false;
    bool gemDrawFree = false;
    bool tenDrawFree = false;

    // From the "data" of the check reply; a missing member reads as 0.
    static MachineState fromCheck(cocos2d::CCDictionary* data, int purpleCycle);

    int coinButton() const { return coinDrawFree ? kCoinFree : kCoinPaid; }
    int gemButton() const { return gemDrawFree ? kGemFree : kGemPaid; }
    // The reply a press of a button gets; the scripted tutorial draw gets none.
    DrawKind drawKindOf(int button) const;
    // One gem draw made: the counter goes down, and a draw at 0 starts the next cycle.
    void countGemDraw();
    // The guarantee text's key and number ("Gacha.title.8" with the draws left, "Gacha.title.9"
    // at the guaranteed draw).
    std::string guaranteeText() const;
};

// The price a draw kind is charged locally (0 for the free ones) and the currency it comes off:
// 11 coins, 12 gems.
struct Charge {
    int amount = 0;
    int itemType = 0;
};
Charge chargeOf(DrawKind kind, int coinPrice, int gemPrice, int tenPrice);
// The badge key a free draw clears, or null.
const char* badgeOf(DrawKind kind);
// The tracking event of a draw's cards.
int trackEventOf(DrawKind kind);
bool isGemDraw(DrawKind kind);
bool isTenDraw(DrawKind kind);

// The row of the six-row rarity table for a card's rarity; a rarity outside 1 to 6 (a hero
// missing from the static data) takes the nearest row.
int rarityIndex(int rarity);

}  // namespace gacha
