#pragma once
// The record of one home machine: its id (8 is the journey machine), how many slots it has and
// the items in them.
#include "cocos2d.h"

class HomeMachine : public cocos2d::CCObject {
public:
    // An empty item array.
    HomeMachine(int machineId, int slotCount);
    ~HomeMachine() override;

    int getMachineId() const { return m_machineId; }
    int getSlotCount() const { return m_slotCount; }
    // A place bought.
    void setSlotCount(int count) { m_slotCount = count; }
    cocos2d::CCArray* getItems() const { return m_items; }
    // The machine holds the new array in place of the old one.
    void setItems(cocos2d::CCArray* items);
    // The cash price of one more slot, from the constants table.
    int getNextSlotPrice() const;

private:
    int m_machineId;
    int m_slotCount;
    cocos2d::CCArray* m_items;  // retained
};
