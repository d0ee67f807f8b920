#include "home/MachineRecipe.h"

USING_NS_CC;

void MachineRecipe::hideFullHint(const CCPoint* point) {
    if (point) onBuySlotTapped(false, *point);
}

CCPoint MachineRecipe::getDropPoint() {
    // The machine's tray, left of the start button.
    return ccp(m_screenSize.width / 2 - 90, m_screenSize.height / 2 + 137);
}
