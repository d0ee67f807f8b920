#pragma once
#include "battle/BattleSetup.h"

class Hero;

// What a hero tells its card. The card (the scene's hero sprite) implements it; the rules call it
// only when the hero has one, which happens only in a battle with a view.
class HeroView {
public:
    virtual ~HeroView() = default;
    // The hero is gone and lets go of its card; a card the scene graph also holds stays there.
    virtual void releaseView() { delete this; }

    // The maker of cards: the scene installs one (null removes it; the installer keeps
    // ownership); without one (headless) no hero has a card.
    class Maker {
    public:
        virtual ~Maker() = default;
        virtual HeroView* make(Hero* hero, cocos2d::CCNode* layer, int side, int index, const HeroBattleInfo& info,
                               int startReviving) = 0;
    };
    static void installMaker(Maker* maker);
    static HeroView* create(Hero* hero, cocos2d::CCNode* layer, int side, int index,
                            const HeroBattleInfo& info, int startReviving);

    virtual void setHpRatio(float ratio) { (void)ratio; }
    virtual void playAttack(float speed) { (void)speed; }
    virtual void playSiegeAttack() {}
    virtual void showHit(int damage, int kind) { (void)damage, (void)kind; }
    virtual void showSkillHit(int damage) { (void)damage; }
    virtual void showHeal(int amount) { (void)amount; }
    virtual void playDrainBurst() {}
    virtual void playDrainEffect() {}
    virtual void playGuardShield() {}
    virtual void setSkillCost(float cost) { (void)cost; }
    virtual void setLitCrystals(float mana) { (void)mana; }
    virtual void showSelectRing() {}
    virtual void hideSelectRing() {}
    virtual void brightenSkillName() {}
    virtual void setCooldownRatio(float ratio) { (void)ratio; }
    virtual void pulseBars() {}
    virtual void stopPulseBars() {}
    virtual void showTargetMarks() {}
    virtual void hideTargetMarks() {}
    virtual void resumeCardVisuals() {}
    virtual void playCastStart() {}
    virtual void playSkill26Receiver() {}
    virtual void setSkillBarRatio(float ratio) { (void)ratio; }
    virtual void setSkillBar2Ratio(float ratio) { (void)ratio; }
    virtual void playCastEnd() {}
    virtual void moveToSlot(int slot, float seconds) { (void)slot, (void)seconds; }
    virtual void setSlot(int slot) { (void)slot; }
    virtual void setRowCol(int row, int column) { (void)row, (void)column; }
    virtual void useBattleTouch() {}
    virtual void shrinkToReserve() {}
    virtual void enableTouch() {}
    virtual void restoreFromReserve() {}
    virtual void playDeath() {}
    virtual void refreshStatusVisuals() {}
    virtual void setSkillInfo(const SkillLevelInfo& skill) { (void)skill; }
    // A new skill of the hero: its kind and cost come with it.
    virtual void setSkillInfoAndCost(const SkillLevelInfo& skill) { setSkillInfo(skill); }
    virtual void showLifeSteal() {}
    virtual void showHurt() {}
    // Formation changes: slide to a cell, stand on it at once, or leave the field (a back row
    // while a received formation is shown).
    virtual void moveToRowCol(int row, int column) { (void)row, (void)column; }
    virtual void layoutFormationCard(int row, int column) { (void)row, (void)column; }
    virtual void slideOffField() {}
    // The fallen card makes room for its replacement during the tutorial (400 points).
    virtual void moveAsideForReplacement(float dy) { (void)dy; }
};
