/*
 * Keeps a machine's slot count with a retained item array and prices the next slot.
 */
#include "home/HomeMachine.h"

#include "gamedata/StaticConstants.h"
#include "home/model/StaticRow.h"

USING_NS_CC;

HomeMachine::HomeMachine(int machineId, int slotCount)
    : m_machineId(machineId), m_slotCount(slotCount), m_items(CCArray::create()) {
    m_items->retain();
}

HomeMachine::~HomeMachine() {
    CC_SAFE_RELEASE(m_items);
}

// Retaining before releasing keeps the array alive when the held one is passed again.
void HomeMachine::setItems(CCArray* items) {
    CC_SAFE_RETAIN(items);
    CC_SAFE_RELEASE(m_items);
    m_items = items;
}

// With 3 slots the key is machine_4.
int HomeMachine::getNextSlotPrice() const {
    return StaticConstants::intOf("machine_" + std::to_string(m_slotCount + 1), 0, 0);
}
