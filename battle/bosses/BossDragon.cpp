/*
 * Runs a boss that strikes from the ground and takes off once it has taken enough damage.
 * castSkill turns a chosen skill into a timeline, whose points deal the damage or throw the
 * fireballs from the numbers in currentSkill. Ground attacks restart the skill pause at their hit,
 * a flight at its landing, so no other skill can cut in before that. onActionEnd links the
 * actions: attacks return to idle, while take-off leads to flying and then landing. In the special
 * battle the boss enters by air, and its take-off becomes a departure that ends the fight.
 */
#include "BossDragon.h"

#include <iterator>
#include <cstring>

#include "BossDragonEffects.h"
#include "BossRules.h"
#include "BossView.h"
#include "battle/BattleFrames.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroVirtual.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

BossDragon::BossDragon(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp_,
                       float hp_)
    : Boss(r, side, sideIndex, layer, maxHp_, hp_) {
    const char* names[] = {"发呆", "头部攻击", "前爪攻击", "翅膀攻击", "后腿攻击", "尾巴攻击", "起飞", "飞行中.", "降落", "受创"};
    for (int i = 0; i < 10; ++i) std::strncpy(behaviourNames[i], names[i], sizeof behaviourNames[i] - 1);

    // With a length of -1 idle finishes on every step, and onActionEnd does nothing for it, so it
    // lasts until another action is played.
    addAction(BossAction(this, -1, kIdle));
    BossAction head(this, 120, kHeadAttack);
    head.addPoint(kFireballFrame, &BossDragon::headFireball);
    head.addPoint(kNeckBackFrame, &BossDragon::neckBack);
    // addAction stores a copy, so the points have to be added before it.
    addAction(head);
    BossAction claw(this, 120, kClaw);
    claw.addPoint(kClawFrame, &BossDragon::clawHit);
    addAction(claw);
    BossAction wing(this, 120, kWing);
    wing.addPoint(kWingFrame, &BossDragon::wingHit);
    wing.addPoint(kWingBackFrame, &BossDragon::wingBack);
    addAction(wing);
    // No skill plays the hind leg; it stays in the repertoire.
    BossAction hind(this, 120, kHindLeg);
    hind.addPoint(kHindLegFrame, &BossDragon::hindLegHit);
    addAction(hind);
    BossAction tail(this, 90, kTail);
    tail.addPoint(kTailFrame, &BossDragon::tailHit);
    addAction(tail);
    addAction(BossAction(this, 150, kTakeOff));
    BossAction flying(this, 210, kFlying);
    flying.addPoint(kDownPassFrame, &BossDragon::downwardPass);
    flying.addPoint(kAirFireballFrame, &BossDragon::airFireballs);
    flying.addPoint(kUpPassFrame, &BossDragon::upwardPass);
    addAction(flying);
    addAction(BossAction(this, 75, kLanding));
    BossAction entrance(this, 150, kEntrance);
    entrance.addPoint(kEntrancePassFrame, &BossDragon::upwardPass);
    entrance.addPoint(kEntranceShowFrame, &BossDragon::entranceShow);
    addAction(entrance);
    BossAction departure(this, 210, kDeparture);
    departure.addPoint(kDeparturePassFrame, &BossDragon::downwardPass);
    addAction(departure);

    // Nothing is played here; this is the action replayCurrentAction starts.
    currentActionId = kIdle;
    damageSinceTakeOff = 0;
    special = battleParams().special_boss;
    if (special) {
        // Scripted: it flies in first, out of reach until it has landed.
        currentActionId = kEntrance;
        setPartsTargetable(false);
    }
    createView(layer);
}

// Has no null check: the base constructor has filled all five parts.
void BossDragon::setPartsTargetable(bool on) {
    for (HeroVirtual* p : parts) {
        p->setTargetable(on);
        p->setSelectable(on);
    }
}

void BossDragon::point(int actionId, int frame) {
    if (view()) view()->onActionPoint(actionId, frame);
}

// Returning before the base's update also freezes the timeline at death, so an attack under way no
// longer reaches its hit.
void BossDragon::update(float dt) {
    if (dead) return;
    Boss::update(dt);
    if (view()) updateDebugText();
}

void BossDragon::takeNormalDamage(float damage, int part) {
    Boss::takeNormalDamage(damage, part);
    damageSinceTakeOff += damage;
}

void BossDragon::takeSkillDamage(float damage, int part) {
    Boss::takeSkillDamage(damage, part);
    damageSinceTakeOff += damage;
}

// A skill id without a branch plays nothing, and then nothing here restarts the pause.
void BossDragon::castSkill(BossSkill& skill) {
    // The attacks read the numbers of the skill that runs.
    if (&skill != &currentSkill) currentSkill = skill;
    const int id = skill.skillId;
    if (id == headSkillId)
        playAction(kHeadAttack);
    else if (id == clawSkillId)
        playAction(kClaw);
    else if (id == wingSkillId)
        playAction(kWing);
    else if (id == tailSkillId)
        playAction(kTail);
    else if (id == flySkillId)
        playAction(special ? kDeparture : kTakeOff);
}

// A yes has a cost: it takes the threshold off the sum. With maxHp 10000 and A 0.2 the threshold
// is 2000, so 2600 damage answers 1 and leaves 600. The other skills answer 0 because they are not
// triggered by a condition.
int BossDragon::canUseSkill(BossSkill& skill) {
    if (skill.skillId != flySkillId) return 0;
    // What lies beyond the threshold counts towards the next take-off.
    float threshold = skill.A * maxHp;
    if (damageSinceTakeOff < threshold) return 0;
    damageSinceTakeOff -= threshold;
    return 1;
}

void BossDragon::takeOff() {
    for (HeroVirtual* p : parts) {
        p->clearEffects();
        p->setTargetable(false);
        p->setSelectable(false);
        p->clearAttackWindup();
    }
}

void BossDragon::onActionStart(int actionId) {
    if (view()) view()->onActionStart(actionId);
    if (actionId == kTakeOff || actionId == kDeparture) takeOff();
}

// An action ends on the step after its length, so take-off, flying and landing of 150, 210 and 75
// frames keep the parts out of reach for 151 + 211 + 76 = 438 steps.
void BossDragon::onActionEnd(int actionId) {
    switch (actionId) {
        case kHeadAttack:
        case kClaw:
        case kWing:
        case kHindLeg:
        case kTail:
            playAction(kIdle);
            break;
        case kTakeOff:
            playAction(kFlying);
            break;
        case kFlying:
            playAction(kLanding);
            break;
        case kLanding:
            // The entrance skips this line, since the first pause has been running from the
            // constructor on.
            startCooldown();
            [[fallthrough]];
        case kEntrance:
            if (view()) view()->onActionEnd(actionId);
            setPartsTargetable(true);
            playAction(kIdle);
            break;
        case kDeparture:
            // Flown away: the battle is over without a kill, and there is no death to show.
            active = false;
            deathShown = true;
            setPartsTargetable(false);
            if (DataManager* dm = DataManager::getInstance()) dm->onBossDefeated();
            break;
        default:
            break;
    }
}

// Hits the slots from first to last inclusive on side 0, with A as the damage and B as the stun in
// seconds. The stun is a buff and a status of equal length, made anew for each hero. The pause
// starts even if nobody was hit; otherwise the boss would choose no further skill.
void BossDragon::strike(int firstSlot, int lastSlot, bool stun) {
    DataManager* dm = DataManager::getInstance();
    for (int slot = firstSlot; dm && slot <= lastSlot; ++slot) {
        Hero* h = dm->getHero(0, slot);
        if (!bossrules::isHittable(h)) continue;
        h->takeSkillDamage(ServerReply::heldInt(currentSkill.A), -1, false);
        if (!stun) continue;
        int frames = framesOfSeconds(currentSkill.B);
        h->addBuff(Buff::createBuff(kStunBuffType, frames, -1, 0), false);
        h->addStatus(Status::createStatus(kStunStatusType, frames, -1), false);
    }
    startCooldown();
}

void BossDragon::clawHit() {
    point(kClaw, kClawFrame);
    strike(0, 2, true);
}

void BossDragon::hindLegHit() {
    point(kHindLeg, kHindLegFrame);
    strike(2, 4, true);
}

// Deals the damage without telling the view, which is told at wingBack's later point.
void BossDragon::wingHit() {
    strike(1, 3, false);
}

void BossDragon::wingBack() {
    point(kWing, kWingBackFrame);
}

void BossDragon::tailHit() {
    point(kTail, kTailFrame);
    strike(0, 4, false);
}

void BossDragon::neckBack() {
    point(kHeadAttack, kNeckBackFrame);
}

void BossDragon::headFireball() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    // The slot is drawn again while nobody lives there; with nobody living at all (the last hero
    // fell earlier in this step) the fireball is not thrown.
    bool anyone = false;
    for (int slot = 0; slot < 5; ++slot)
        if (Hero* h = dm->getHero(0, slot); h && h->isAlive()) anyone = true;
    if (anyone) {
        int t = 0;
        for (;;) {
            // A draw of 0.4 gives slot 2. The number of draws depends on who is alive, so a replay
            // needs the same living heroes here to stay in step.
            t = ServerReply::heldInt(dm->random() * 5);
            Hero* h = dm->getHero(0, t);
            if (h && h->isAlive()) break;
        }
        bossrules::launch(new BulletBossDragonFireball(t, bossrules::flightTicks(t, 0.6f), currentSkill.A,
                                                       currentSkill.B, framesOfSeconds(currentSkill.C)));
    }
    startCooldown();
}

// Shared by flying and departure, so it passes on the running action's own id and frame.
void BossDragon::downwardPass() {
    point(action.id, action.frame);
}

void BossDragon::upwardPass() {
    point(action.id, action.frame);
}

void BossDragon::entranceShow() {
    point(kEntrance, kEntranceShowFrame);
}

// Every slot gets a fireball, living hero or not, and nothing is drawn. The numbers start at B
// because A is the take-off threshold; currentSkill is still the flight, as no skill is chosen
// before the landing.
void BossDragon::airFireballs() {
    for (int slot = 0; slot < 5; ++slot)
        bossrules::launch(new BulletBossDragonAirFireball(slot, currentSkill.B, currentSkill.C,
                                                          framesOfSeconds(currentSkill.D)));
}

void BossDragon::updateDebugText() {
    static const char* const kPartNames[kPartCount] = {"头", "前爪", "翅膀", "后爪", "尾"};
    showPartsAndBehaviour(kPartNames, behaviourNames, static_cast<int>(std::size(behaviourNames)));
}

// Both added values steer the fight: the sum decides when it takes off, special whether that is a
// departure.
uint64_t BossDragon::hashState(uint64_t h) const {
    using statehash::mix;
    return mix(mix(Boss::hashState(h), damageSinceTakeOff), special);
}
