#pragma once
// The training machine (machine type 2): a hero card and gems dropped into it train the card.
// Its slots, preview and training grow here; until then it is the generic machine.
#include "home/MachineBase.h"

class HomeScene;

class HomeItemTrainingLayer : public MachineBase {
public:
    static HomeItemTrainingLayer* create(HomeMachine* record, int machineType, HomeScene* homeScreen);
    explicit HomeItemTrainingLayer(HomeScene* homeScreen) : m_homeScreen(homeScreen) {}

    void showFullHint() override {}
    void hideFullHint(const cocos2d::CCPoint* point) override;
    cocos2d::CCPoint getDropPoint() override;
    void showEmptyState() override {}
    void showWorkingState() override {}
    void showFullState() override {}
    std::string getTitle() override { return {}; }

private:
    HomeScene* m_homeScreen;  // not retained: it owns the home area that owns this panel
};
