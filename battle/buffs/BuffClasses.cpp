/*
 * Gives the buff classes their effects. The timed ones call Buff::tick first, then test onBeat on
 * the lowered count and act on a living holder with damage, healing or bullets. Others react to a
 * hit or a rebirth, or set their flags at construction. Particles and sounds go through
 * battleView, which may return null, so the changes to HP do not depend on it.
 */
#include "BuffClasses.h"

#include "battle/BattleViewDelegate.h"
#include "battle/Bullet.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/skills/Skills36to39.h"
#include "gamedata/ServerReply.h"

namespace {

BattleViewDelegate* battleView() {
    DataManager* dm = DataManager::getInstance();
    return dm ? dm->getView() : nullptr;
}

}  // namespace

// A count of 90 hits at 60, 30 and 0, the last on the frame the buff ends. A count that starts at
// 0 stays there and beats each frame, while -1 never does.
void BuffBurn::tick(float dt) {
    Buff::tick(dt);
    if (onBeat() && holder && holder->isAlive())
        holder->takeSkillDamage(ServerReply::heldInt(value), creditedId, false);
}

void DebuffJuDuXinXing::tick(float dt) {
    Buff::tick(dt);
    if (!onBeat() || !holder || !holder->isAlive()) return;
    // The cap comes before the holder's own damage rules, so a raised intake can still kill.
    int d = ServerReply::heldInt(value);
    // With 100 HP left a value of 150 becomes 99; with 1 HP left it becomes 0.
    if (d >= holder->getHp()) d = holder->getHp() - 1;
    holder->takeSkillDamage(d, creditedId, false);
}

void BuffRejuvenation::tick(float dt) {
    Buff::tick(dt);
    if (!onBeat() || !holder || !holder->isAlive()) return;
    if (BattleViewDelegate* v = battleView())
        v->playParticles("BattleEffect/b_skill_63_receiver_par.plist", holder->getSide(), holder->getSlot(),
                         0, -50, 0, 1.0f);
    holder->heal(ServerReply::heldInt(value));
}

void BuffFrostArmor::onHolderDamaged(int, int kind) {
    if (kind == 1 || !holder) return;
    DataManager* dm = DataManager::getInstance();
    // The answer goes to the hero in the same slot on the other side, for value3 frames at
    // strength value2.
    Hero* front = dm ? dm->getHero(1 - holder->getSide(), holder->getSlot()) : nullptr;
    if (!front || !front->isAlive()) return;
    front->addBuff(Buff::createBuff(52, ServerReply::heldInt(value3), -1, value2), true);
    front->addStatus(Status::createStatus(45, ServerReply::heldInt(value3), -1), true);
}

void BuffSuperNova::tick(float dt) {
    Buff::tick(dt);
    if (!holder) return;
    DataManager* dm = DataManager::getInstance();
    if (onBeat() && holder->isAlive() && dm) {
        int side = holder->getSide(), slot = holder->getSlot();
        if (BattleViewDelegate* v = battleView())
            v->playParticles("BattleEffect/b_skill_37_sender_2_par.plist", side, slot, 0, 0, 0, 0.7f);
        for (int k = slot - 1; k <= slot + 1; ++k) {
            // At the edge of the row, such as slot -1 beside slot 0, this counts on getHero
            // returning null.
            if (!dm->getHero(1 - side, k)) continue;
            Bullet* b = new BulletChaoJiXinXing(side, slot, 1 - side, k, 15, value);
            dm->addBullet(b);
            b->release();
        }
    }
    if (!active && holder->isAlive()) {
        // The fixed maximum is switched off before getMaxHp is read, and HP starts from 0 so that
        // the heal covers the whole of it.
        holder->setUseFixedMaxHp(false);
        holder->setHp(0);
        holder->heal(holder->getMaxHp());
        if (BattleViewDelegate* v = battleView()) v->playSound(96, false);
    }
}

void BuffReborn::onTrigger() {
    if (!holder) return;
    if (BattleViewDelegate* v = battleView()) {
        v->playArmature("b_skill_5_sender_armature", 1, holder->getSide(), holder->getSlot(), 0, 0, 1, 0,
                        0.68333f);
        v->playSound(45, false);
    }
}

BuffChannel::BuffChannel(int type_, int frames_, int sourceId_, float value_)
    : Buff(type_, frames_, sourceId_, value_) {
    removable = false;
    freezesCooldown = true;
    disabling = true;
}
