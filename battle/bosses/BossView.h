#pragma once
#include "cocos2d_base.h"

class Boss;
class Bullet;

// What a boss tells its view. The boss sprites implement it; the rules call it only when the
// boss has one, which happens only in a battle with a view, so a boss runs without drawing.
class BossView {
public:
    virtual ~BossView() = default;

    // The view library installs the maker of boss sprites (null removes it; the installer keeps
    // ownership); without one (headless) no boss has a view. The maker picks the sprite by the
    // boss's type.
    class Maker {
    public:
        virtual ~Maker() = default;
        virtual BossView* make(Boss* boss, cocos2d::CCNode* layer) = 0;
    };
    static void installMaker(Maker* maker);
    static BossView* create(Boss* boss, cocos2d::CCNode* layer);
    // The boss is gone: the view lets go of it (a node the scene graph holds stays there).
    virtual void releaseView() { delete this; }

    virtual void pause() {}
    virtual void resume() {}
    virtual void resumeNodes() {}
    // Plays the appearance; the story waits this many seconds.
    virtual float playEnter() { return 0; }
    // Plays the death; at its end the view calls Boss::setDeathShown.
    virtual void playDeath() {}
    virtual void setHpPercent(float ratio) { (void)ratio; }
    virtual void onHealed(float ratio) { (void)ratio; }
    virtual void hideHpBar() {}
    virtual void showHpBar() {}
    virtual void hideHpBarNow() {}
    virtual void showHpBarNow() {}
    virtual void setDamageText(int total) { (void)total; }
    virtual void showPartNode(int index) { (void)index; }

    // The boss's timelines: each sprite shows and sounds what its boss's actions and points mean.
    virtual void onActionStart(int actionId) { (void)actionId; }
    virtual void onActionEnd(int actionId) { (void)actionId; }
    virtual void onActionPoint(int actionId, int frame) { (void)actionId, (void)frame; }
    // Once per battle step while the boss lives: the part cards' places and the like.
    virtual void onStep() {}
    // The boss was hit by a skill and answers (the lava giant's reflection sound and the like).
    virtual void onSkillHit(int part) { (void)part; }
    // The boss's own projectiles: their flight at launch and their landing at the target; those
    // that fly in legs tell of each next leg and of their end.
    virtual void playLaunch(const Bullet& bullet) { (void)bullet; }
    virtual void playHit(const Bullet& bullet) { (void)bullet; }
    virtual void playStep(const Bullet& bullet) { (void)bullet; }
    virtual void playEnd(const Bullet& bullet) { (void)bullet; }
    // A part does something of its own (a head winds up, a puppet rises); the event is the
    // boss's own number.
    virtual void onPartEvent(int part, int event) { (void)part, (void)event; }
    // Two parts changed places.
    virtual void onPartsSwapped(int a, int b) { (void)a, (void)b; }
    // An effect of the boss lands on the player's hero in the slot.
    virtual void onHeroAffected(int slot) { (void)slot; }
};
