#pragma once
// One sweep of a mop-up as the server reports it: its currencies and the items it yielded.
#include <functional>

#include "cocos2d.h"

class HomeCardDelegate;

struct MopUpSweepResult {
    int coins = 0;
    int exp = 0;
    int dust = 0;
    cocos2d::CCArray* items = nullptr;  // retained

    MopUpSweepResult();
    MopUpSweepResult(const MopUpSweepResult& other);
    MopUpSweepResult& operator=(const MopUpSweepResult& other);
    ~MopUpSweepResult();
    int itemCount() const;
};

// Gains one reward (HomeData::gainItem's arguments); returns the item or null for a currency.
using SweepGain = std::function<HomeCardDelegate*(int cardId, int type, int id, int count, int level,
                                                  int skillLevel, int newFlag, int bindFlag)>;

// Reads one sweep record and gains its "FreeItems". A gain that yields no item (a currency)
// adds nothing to the list. A record that is not a dictionary gives an empty sweep.
MopUpSweepResult readSweep(cocos2d::CCObject* record, const SweepGain& gain);
