/*
 * Runs a five-part boss on timelines: castSkill picks a laser or the huge laser, playAction starts
 * it, and the points added in the constructor drive the strike and the view's events. A laser adds
 * one charge to its part, and canUseSkill grants the huge laser once the four side parts reach the
 * level that hugeCount asks for. laserCharging and hugeCharging mark the stretch in which breaking
 * a part interrupts. Code that changes charge must call updateParts afterwards, since the parts
 * hold settings chosen by it.
 */
#include "BossStoneTotem.h"

#include <cstring>

#include "BossRules.h"
#include "BossView.h"
#include "battle/BattleFrames.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroVirtual.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

namespace {

constexpr int kSideParts[] = {0, 1, 3, 4};

// Statuses and buffs of the lasers.
constexpr int kSilence = 37;
constexpr int kBurnStatus = 39, kBurnBuff = 49;
constexpr int kFrostStatus = 43, kFrostBuff = 52;
constexpr int kPoisonStatus = 41, kPoisonBuff = 50;

void give(Hero* h, int statusType, int buffType, int frames, float value) {
    h->addStatus(Status::createStatus(statusType, frames, -1), false);
    h->addBuff(Buff::createBuff(buffType, frames, -1, value), false);
}

// What a side part takes at its charge: its damage-taken rate, whether a normal hit is a weak
// spot, and the fixed damage of a hit (-1 none).
struct PartSetting {
    float rate;
    bool weakSpot;
    float fixedDamage;
};

}  // namespace

BossStoneTotem::BossStoneTotem(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer,
                               int maxHp_, float hp_)
    : Boss(r, side, sideIndex, layer, maxHp_, hp_) {
    const char* names[] = {"IDLE", "LASER", "HUGE LASER"};
    for (int i = 0; i < 3; ++i) std::strncpy(stateNames[i], names[i], sizeof stateNames[i] - 1);
    addAction(BossAction(this, -1, kIdle));
    BossAction laser(this, 165, kLaser);
    laser.addPoint(kFaceFrame, &BossStoneTotem::faceLights);
    laser.addPoint(kSenderFrame, &BossStoneTotem::laserSender);
    laser.addPoint(kChargeShownFrame, &BossStoneTotem::laserCharged);
    laser.addPoint(kBeamFrame, &BossStoneTotem::aimBeams);
    laser.addPoint(kStrikeFrame, &BossStoneTotem::laserStrike);
    laser.addPoint(kFacesOffFrame, &BossStoneTotem::facesOff);
    addAction(laser);
    BossAction huge(this, 150, kHugeLaser);
    huge.addPoint(kHugeSenderFrame, &BossStoneTotem::hugeSender);
    huge.addPoint(kHugeChargedFrame, &BossStoneTotem::hugeCharged);
    huge.addPoint(kHugeStrikeFrame, &BossStoneTotem::hugeStrike);
    huge.addPoint(kHugeChargesFrame, &BossStoneTotem::hugeCharges);
    addAction(huge);
    addAction(BossAction(this, 15, kInterrupted));
    currentActionId = kIdle;

    // Skill 5 is a table of part values: A is the HP, B the defence, and updateParts reads C and
    // D. The centre keeps the rate of 1 set here.
    BossSkill partValues = findSkill(partSkillId);
    for (HeroVirtual* p : parts) {
        p->setPartMaxHp(ServerReply::heldInt(partValues.A));
        p->setPartDefence(ServerReply::heldInt(partValues.B));
        p->setDamageTakenRate(1.0f);
    }
    updateParts();
    createView(layer);
}

// Turns charge into the way a side part takes hits: at 0 a fixed damage of C, at 1 the plain rate,
// at 2 the rate D as a weak spot. A charge outside 0 to 2 falls back to the first row instead of
// reading past the table.
void BossStoneTotem::updateParts() {
    BossSkill partValues = findSkill(partSkillId);
    const PartSetting byCharge[] = {
        {1.0f, false, static_cast<float>(ServerReply::heldInt(partValues.C))},
        {1.0f, false, -1},
        {static_cast<float>(ServerReply::heldInt(partValues.D)), true, -1},
    };
    for (int p : kSideParts) {
        const PartSetting& s = byCharge[charge[p] >= 0 && charge[p] <= 2 ? charge[p] : 0];
        parts[p]->setDamageTakenRate(s.rate);
        parts[p]->setWeakPoint(s.weakSpot);
        parts[p]->setFixedDamage(s.fixedDamage);
    }
}

void BossStoneTotem::partEvent(int part, int event) {
    if (view()) view()->onPartEvent(part, event);
}

void BossStoneTotem::showCharges() {
    for (int p : kSideParts) partEvent(p, kShowCharge + charge[p]);
}

void BossStoneTotem::update(float dt) {
    if (dead) return;
    Boss::update(dt);
    if (view()) updateDebugText();
}

void BossStoneTotem::takeNormalDamage(float damage, int part) {
    if (part == kCentre) Boss::takeNormalDamage(damage, part);
}

void BossStoneTotem::takeSkillDamage(float damage, int part) {
    if (part == kCentre) Boss::takeSkillDamage(damage, part);
}

// The charge is cleared before the interruption, so showCharges at the end of kInterrupted shows
// the broken part at 0. Breaking another side part during a single laser costs that part its
// charge but lets the laser go on.
void BossStoneTotem::onPartDepleted(int part) {
    if (!isSidePart(part)) return;
    charge[part] = 0;
    updateParts();
    partEvent(part, kShowCharge);
    // A laser is cut short while its part still charges (before its charge shows), a huge laser
    // while any side part does.
    if ((part == laserPart && laserCharging) || hugeCharging) playAction(kInterrupted);
}

void BossStoneTotem::castSkill(BossSkill& skill) {
    // The lasers read the numbers of the skill that runs.
    if (&skill != &currentSkill) currentSkill = skill;
    const int id = skill.skillId;
    // Indexed by id minus fireSkillId, so poison, id 3, takes entry 2, which is part 0;
    // laserStrike switches on these same part numbers. The four ids must stay consecutive.
    const int laserParts[] = {4, 1, 0, 3};  // skills 1 to 4: fire, frost, poison, silence
    if (id >= fireSkillId && id <= silenceSkillId) {
        // With hugeCount 0 a part at charge 0 fires and goes to 1, then is skipped while it stays
        // there; hugeCount 1 lets it go on to 2.
        laserPart = laserParts[id - fireSkillId];
        // A part charges at most one above the huge lasers fired: its laser is skipped instead.
        if (hugeCount < charge[laserPart])
            resetSkillTimer();
        else
            playAction(kLaser);
    } else if (id == firstHugeSkillId || id == secondHugeSkillId) {
        playAction(kHugeLaser);
    } else {
        // The part values are not an attack: should the data offer them, the turn goes back.
        resetSkillTimer();
    }
}

// Answering yes changes state: hugeGranted makes later calls return 0 until a huge laser or an
// interruption ends. Skill 6 needs hugeCount 0 and all side parts at 1; skill 7 needs hugeCount 1
// and all of them at 2.
int BossStoneTotem::canUseSkill(BossSkill& skill) {
    int level = skill.skillId == firstHugeSkillId ? 1 : skill.skillId == secondHugeSkillId ? 2 : 0;
    if (level == 0 || hugeCount != level - 1) return 0;
    for (int p : kSideParts)
        if (charge[p] != level) return 0;
    if (hugeGranted) return 0;
    hugeGranted = true;
    return 1;
}

void BossStoneTotem::onActionStart(int actionId) {
    if (actionId == kLaser) {
        laserCharging = true;
        // The charge rises at the start, so the part takes damage by its new level at once, though
        // the view shows it only at kChargeShownFrame.
        if (laserPart >= 0) ++charge[laserPart];
        updateParts();
        laserTarget = -1;
        DataManager* dm = DataManager::getInstance();
        bool anyone = false;
        for (int slot = 0; dm && slot < 5; ++slot)
            if (Hero* h = dm->getHero(0, slot); h && h->isAlive() && h->isIdleOrCasting()) anyone = true;
        // With nobody to aim at no number is drawn and the laser strikes nobody.
        while (anyone) {
            // Draws slots until one holds a living hero who is idle or casting, so the number of
            // random draws varies with the state of the side. The scan above keeps this loop from
            // running forever.
            const int t = ServerReply::heldInt(dm->random() * 5);
            Hero* h = dm->getHero(0, t);
            if (h && h->isAlive() && h->isIdleOrCasting()) {
                laserTarget = t;
                break;
            }
        }
        partEvent(laserPart, kBlink);
    } else if (actionId == kHugeLaser) {
        hugeCharging = true;
        partEvent(-1, kFacesOut);
        for (int p : kSideParts) partEvent(p, kBlink);
    } else if (actionId == kInterrupted) {
        laserCharging = hugeCharging = false;
    }
    if (view()) view()->onActionStart(actionId);
}

void BossStoneTotem::onActionEnd(int actionId) {
    if (actionId == kLaser) {
        startCooldown();
        laserPart = -1;
        playAction(kIdle);
        return;
    }
    if (actionId == kHugeLaser) {
        startCooldown();
        partEvent(-1, kFacesOut);
        // After the first huge laser the charges stay and can build on to 2; after the second the
        // cycle starts over from 0. An interrupted huge laser leaves hugeCount alone, so the same
        // one is due again once the broken part is recharged.
        if (hugeCount == 0) {
            hugeCount = 1;
        } else {
            for (int& c : charge) c = 0;
            hugeCount = 0;
            updateParts();
        }
        hugeGranted = false;
    }
    if (actionId == kHugeLaser || actionId == kInterrupted) {
        startCooldown();
        laserPart = -1;
        hugeGranted = false;
        showCharges();
        playAction(kIdle);
    }
}

void BossStoneTotem::onActionStop(int actionId) {
    // A laser stopped before kFacesOffFrame does not reach facesOff, so its face is put out here.
    if (actionId == kLaser) partEvent(-1, kFacesOut);
}

void BossStoneTotem::faceLights() {
    partEvent(laserPart, kFaceLights);
}

void BossStoneTotem::laserSender() {
    if (view()) view()->onActionPoint(kLaser, kSenderFrame);
}

void BossStoneTotem::laserCharged() {
    // From here on, breaking the part still clears its charge but no longer stops the strike,
    // which comes 36 frames later.
    laserCharging = false;
    if (laserPart >= 0) partEvent(laserPart, kShowCharge + charge[laserPart]);
}

void BossStoneTotem::aimBeams() {
    if (view()) view()->onActionPoint(kLaser, kBeamFrame);
}

void BossStoneTotem::laserStrike() {
    // The sound plays whether or not the target can be struck.
    if (view()) view()->onActionPoint(kLaser, kStrikeFrame);
    DataManager* dm = DataManager::getInstance();
    // The target was drawn when the action began and may have died since. With laserTarget at -1
    // the hero is null, which isHittable has to refuse because h is used right after.
    Hero* h = dm && laserTarget >= 0 ? dm->getHero(0, laserTarget) : nullptr;
    if (!bossrules::isHittable(h)) return;
    if (view()) view()->onHeroAffected(laserTarget);
    h->takeSkillDamage(ServerReply::heldInt(currentSkill.A), -1, false);
    const int byC = framesOfSeconds(currentSkill.C);
    switch (laserPart) {
        case 0:
            give(h, kPoisonStatus, kPoisonBuff, byC, currentSkill.B);
            break;
        case 1:
            give(h, kFrostStatus, kFrostBuff, byC, currentSkill.B);
            break;
        case 3:  // the silence lasts B
            give(h, kSilence, kSilence, framesOfSeconds(currentSkill.B), 0);
            break;
        case 4:
            give(h, kBurnStatus, kBurnBuff, byC, currentSkill.B);
            break;
        default:
            break;
    }
}

void BossStoneTotem::facesOff() {
    partEvent(-1, kFacesOut);
}

void BossStoneTotem::hugeSender() {
    if (view()) view()->onActionPoint(kHugeLaser, kHugeSenderFrame);
}

void BossStoneTotem::hugeCharged() {
    hugeCharging = false;
    if (view()) view()->onActionPoint(kHugeLaser, kHugeChargedFrame);
}

void BossStoneTotem::hugeStrike() {
    if (view()) view()->onActionPoint(kHugeLaser, kHugeStrikeFrame);
    DataManager* dm = DataManager::getInstance();
    // Burn, frost and silence share the duration D, while B and C are the strengths of burn and
    // frost; in the single fire, frost and poison lasers C is the duration instead.
    const int f = framesOfSeconds(currentSkill.D);
    for (int slot = 0; dm && slot < 5; ++slot) {
        Hero* h = dm->getHero(0, slot);
        if (!bossrules::isHittable(h)) continue;
        h->takeSkillDamage(ServerReply::heldInt(currentSkill.A), -1, false);
        give(h, kBurnStatus, kBurnBuff, f, currentSkill.B);
        give(h, kFrostStatus, kFrostBuff, f, currentSkill.C);
        give(h, kSilence, kSilence, f, 0);
    }
}

void BossStoneTotem::hugeCharges() {
    // onActionEnd has not run yet, so at the second huge laser unbroken parts still show 2 here
    // and 0 at its end.
    showCharges();
}

void BossStoneTotem::updateDebugText() {
    setCommonDebugLines();
    const int order[] = {2, 0, 1, 3, 4};
    const char* names[] = {"中间", "左左", "左侧", "右侧", "右右"};
    for (int i = 0; i < kPartCount; ++i) {
        HeroVirtual* p = parts[order[i]];
        setDebugLine(6 + i, "%s %d/%d  [%d]", names[i], p ? p->getHp() : 0, p ? p->getMaxHp() : 0, charge[order[i]]);
    }
    setDebugLine(11, "%s", "");
    if (action.id < 0)
        setDebugLine(12, "%s", "");
    else
        setDebugLine(12, "行为 %s", action.id < 10 ? stateNames[action.id] : "");
    showDebugLines(13);
}

uint64_t BossStoneTotem::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(mix(mix(Boss::hashState(h), laserPart), laserTarget), hugeCount);
    for (int c : charge) h = mix(h, c);
    return mix(mix(mix(h, hugeGranted), laserCharging), hugeCharging);
}
