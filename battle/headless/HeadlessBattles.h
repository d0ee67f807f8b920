#pragma once
// The battle service of a run without a client (the headless driver, the benchmark): no player
// state hears a battle's end, no story is loaded, no battle kind is set and no match scene waits.
#include "services/Services.h"

class HeadlessBattles final : public NoBattleService {
public:
    // Installs one for the life of the process unless a battle service is in place.
    static void installIfMissing() {
        if (Services::installed().battles) return;
        static HeadlessBattles battles;
        Services::Set set = Services::installed();
        set.battles = &battles;
        Services::install(set);
    }
};
