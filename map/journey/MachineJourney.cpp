#include "map/journey/MachineJourney.h"

USING_NS_CC;

MachineJourney* MachineJourney::create(HomeMachine* record, int machineType) {
    auto* machine = new MachineJourney();
    if (!machine->initWithMachine(record, machineType)) {
        delete machine;
        return nullptr;
    }
    machine->autorelease();
    return machine;
}

CCPoint MachineJourney::getDropPoint() {
    return ccp(m_screenSize.width / 2, m_screenSize.height / 2 + 137);
}
