#pragma once
#include "Boss.h"

class Bullet;

// The two forms of the slime bosses. Split, five small slimes stand on the parts, each with its
// own HP, and the boss's HP is untouched; they spit at the heroes facing them. When any small
// slime's HP runs out they merge into one big slime that heals the boss and takes the damage
// into the boss's HP, until it splits again. The running action's id is the boss's state. The
// slime and its subspecies differ only in their spit and their view.
class BossSlimeBase : public Boss {
public:
    enum ActionId { kSplit = 0, kSplitIdle = 1, kAttack = 2, kMerge = 3, kHeal = 4, kMergedIdle = 5 };
    static constexpr int kSplitLength = 75;
    static constexpr int kAttackLength = 78;
    static constexpr int kMergeLength = 30;
    static constexpr int kHealLength = 6;

    void update(float dt) override;
    void takeNormalDamage(float damage, int part) override;
    void takeSkillDamage(float damage, int part) override;
    void onPartDepleted(int part) override;
    void showPartNode(int index) override;
    void onActionStart(int actionId) override;
    void onActionEnd(int actionId) override;
    void castSkill(BossSkill& skill) override;
    int canUseSkill(BossSkill& skill) override;
    void updateDebugText() override;
    uint64_t hashState(uint64_t h) const override;

    int getState() const { return action.id; }
    int getSplitIdleFrames() const { return splitIdleFrames; }
    int getMergedIdleFrames() const { return mergedIdleFrames; }
    float getSpitDamage() const { return spitDamage; }
    int getSpitFrames() const { return spitFrames; }

    // Timeline points of the attack: small slime K wobbles; part K spits.
    template <int K>
    void wobble() {
        onAttackPoint(K);
    }
    template <int K>
    void spitFrom() {
        spit(K);
    }

protected:
    // The subclass sets the spit's frames from its own skill-1 number, then makes its view.
    BossSlimeBase(const BossRecord& record, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp,
                  float hp);
    // The projectile of part k at the hero facing it.
    virtual Bullet* makeSpit(int slot) = 0;

    int attackSkillId = 1;
    int healSkillId = 2;
    int splitSkillId = 3;
    float spitDamage = 0;
    int spitFrames = 0;
    int splitIdleFrames = 0;
    int mergedIdleFrames = 0;

private:
    void spit(int slot);
    void onAttackPoint(int smallSlime);
    // Every part targetable and selectable, or neither.
    void setPartsTargetable(bool on);
    bool takesBossDamage() const { return action.id == kHeal || action.id == kMergedIdle; }
};
