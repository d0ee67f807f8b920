#pragma once
// The journey: no machine panel; journeyHero() answers the hero a test sets.
#include "services/JourneyService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Journey : public JourneyService, public Recorder {
public:
    using Recorder::Recorder;
    HomeCard* heroAnswer = nullptr;

    MachineBase* createJourneyMachine(HomeMachine*) override { return nullptr; }
    HomeCard* journeyHero() override { return heroAnswer; }
};

}  // namespace recording
