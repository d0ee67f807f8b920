#pragma once
// The hero journey, as the home base sees it.
class HomeCard;
class HomeMachine;
class MachineBase;

class JourneyService {
public:
    virtual ~JourneyService() = default;
    // The journey machine's panel of its record, and the hero on the journey now.
    virtual MachineBase* createJourneyMachine(HomeMachine* record) = 0;
    virtual HomeCard* journeyHero() = 0;
};
