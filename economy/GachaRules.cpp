/*
 * Turns the check reply into the state of the draw machines and answers what follows from it. A
 * button maps to a draw kind through drawKindOf, and that kind then selects the charge, the badge
 * and the tracking event. Unknown kinds fall through to a zero charge, a null badge and event 0.
 */
#include "economy/GachaRules.h"

#include <algorithm>

#include "cocos2d.h"
#include "economy/EconomyReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"

namespace gacha {

MachineState MachineState::fromCheck(cocos2d::CCDictionary* data, int purpleCycle) {
    MachineState s;
    s.tenFreeSeconds = economy::intOf(data, "time_ten");
    s.gemFreeSeconds = economy::intOf(data, "time_yuanbao");
    s.coinDrawFree = ServerReply::boolOf(data, "free");
    s.purpleCountdown = economy::intOf(data, "niudan_times");
    s.purpleCycle = purpleCycle;
    // The reply marks a free gem draw with -1. It becomes a flag here and the seconds go to 0,
    // while tenFreeSeconds keeps its -1.
    if (s.gemFreeSeconds == -1) {
        s.gemFreeSeconds = 0;
        s.gemDrawFree = true;
    }
    s.tenDrawFree = s.tenFreeSeconds == -1;
    return s;
}

DrawKind MachineState::drawKindOf(int button) const {
    switch (button) {
        case kCoinFree:
            return kFreeCoinDraw;
        case kCoinPaid:
            return kCoinDraw;
        case kTen:
            return tenDrawFree ? kFreeTenDraw : kTenDraw;
        case kGemPaid:
            return kGemDraw;
        case kGemFree:
            return kFreeGemDraw;
        default:
            return kNone;
    }
}

void MachineState::countGemDraw() {
    // With a cycle of 9, a draw at 0 sets the counter to 9 and nine more bring it back to 0, so
    // the guaranteed draw comes every tenth time.
    purpleCountdown = purpleCountdown == 0 ? purpleCycle : purpleCountdown - 1;
}

std::string MachineState::guaranteeText() const {
    if (purpleCountdown == 0) return TranslationDirector::getText("Gacha.title.9");
    return formatLocalized("Gacha.title.8", purpleCountdown);
}

Charge chargeOf(DrawKind kind, int coinPrice, int gemPrice, int tenPrice) {
    switch (kind) {
        case kCoinDraw:
            return {coinPrice, 11};
        case kTenDraw:
            return {tenPrice, 12};
        case kGemDraw:
            return {gemPrice, 12};
        default:
            return {};
    }
}

const char* badgeOf(DrawKind kind) {
    switch (kind) {
        case kFreeCoinDraw:
            return "notify_free_niudan";
        case kFreeTenDraw:
            return "notify_ten_niudan";
        case kFreeGemDraw:
            return "notify_niudan";
        default:
            return nullptr;
    }
}

int trackEventOf(DrawKind kind) {
    switch (kind) {
        case kFreeCoinDraw:
            return 19;
        case kFreeGemDraw:
            return 20;
        case kCoinDraw:
            return 21;
        case kTenDraw:
            return 22;
        case kGemDraw:
            return 23;
        case kFreeTenDraw:
            return 33;
        default:
            return 0;
    }
}

bool isGemDraw(DrawKind kind) {
    return kind == kGemDraw || kind == kFreeGemDraw;
}

bool isTenDraw(DrawKind kind) {
    return kind == kTenDraw || kind == kFreeTenDraw;
}

// Rarity 0 gives row 0, 4 gives row 3 and 9 gives row 5, so the result can index a six-row table
// directly.
int rarityIndex(int rarity) {
    return std::clamp(rarity, 1, 6) - 1;
}

}  // namespace gacha
