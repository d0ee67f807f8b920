#pragma once
#include "battle/view/CommanderSprite.h"
#include "cocos2d.h"

// The black strips with their frames behind the two commander panels, the drops of killed
// enemies and the final chest of a beaten boss. Commander panels and their effects are its
// children too.
class BattleCommandUILayer : public cocos2d::CCLayer {
public:
    enum Tags {
        kTopFrameTag = 0,
        kTopStripTag = 1,
        kBottomFrameTag = 2,
        kBottomStripTag = 3,
        kBottomPanelTag = 4
    };

    CREATE_FUNC(BattleCommandUILayer);
    bool init() override;

    // One panel per side that has a commander; their mana tells the listener of whole numbers.
    void createCommanderPanels(cocos2d::CCObject* manaTarget, SEL_CommanderMana manaSelector);
    void showDrop(int slot);
    void showFinalChest();
    void hideTopPanels();
    void hideBottomPanel();
    // During a story talk the bottom frame stands at 120 points.
    void raiseBottomPanel();
    void restoreBottomPanel();
    void pauseAll();
    void resumeAll();

    float getPanelHeight() const { return m_panelHeight; }
    int getDropCount() const { return m_dropCount; }

private:
    float m_panelHeight = 80;
    int m_dropCount = 0;
};
