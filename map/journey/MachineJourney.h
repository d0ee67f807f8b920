#pragma once
// The hero journey's machine panel of the home base (kind 4, machine type 8): it keeps the
// collection's journey record and builds no job table. Its panel grows with the journey screens.
#include "home/MachineBase.h"

class MachineJourney : public MachineBase {
public:
    static MachineJourney* create(HomeMachine* record, int machineType);

    void showFullHint() override {}
    void hideFullHint(const cocos2d::CCPoint*) override {}
    cocos2d::CCPoint getDropPoint() override;
    void showEmptyState() override {}
    void showWorkingState() override {}
    void showFullState() override {}
    std::string getTitle() override { return {}; }
};
