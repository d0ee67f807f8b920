#pragma once
// The journey's service as the client's: its machine panel built by the map's journey screen, the
// hero the journey manager holds.
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/journey/MachineJourney.h"
#include "support/recording/Journey.h"

namespace maptest {

class PanelJourney : public recording::Journey {
public:
    using Journey::Journey;
    MachineBase* createJourneyMachine(HomeMachine* record) override {
        return MachineJourney::create(record, MachineJourney::kMachineType);
    }
    HomeCard* journeyHero() override { return CGameHeroJourneyManager::getInstance()->getCurrentHero(); }
};

}  // namespace maptest
