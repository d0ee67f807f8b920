#include "home/HomeItemTrainingLayer.h"

USING_NS_CC;

HomeItemTrainingLayer* HomeItemTrainingLayer::create(HomeMachine* record, int machineType, HomeScene* homeScreen) {
    auto* layer = new HomeItemTrainingLayer(homeScreen);
    if (!layer->initWithMachine(record, machineType)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void HomeItemTrainingLayer::hideFullHint(const CCPoint* point) {
    if (point) onBuySlotTapped(false, *point);
}

CCPoint HomeItemTrainingLayer::getDropPoint() {
    // The card slot, left of the start button.
    return ccp(m_screenSize.width / 2 - 90, m_screenSize.height / 2 + 137);
}
