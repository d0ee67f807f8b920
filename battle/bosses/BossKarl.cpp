/*
 * Runs a boss that grows stronger as player heroes fall. Its timeline points mostly set counters
 * and states, which update then works off: sendGhosts releases the ghosts over the following
 * steps, and puppets stand in for the boss when a part is hit. Each death raises the number of
 * ghosts in a call, and the second and third each arm one wave. A wave flag goes from locked to
 * armed, in use and spent, so each wave is released once.
 */
#include "BossKarl.h"

#include <cmath>
#include <cstring>

#include "BossKarlBullets.h"
#include "BossRules.h"
#include "BossView.h"
#include "battle/BattleFrames.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

namespace {

// Makes one draw from the battle's random source; the caller must have checked the manager for
// null.
int randomSlot(DataManager* dm) {
    return ServerReply::heldInt(dm->random() * 5);
}

}  // namespace

BossKarl::BossKarl(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp_,
                   float hp_)
    : Boss(r, side, sideIndex, layer, maxHp_, hp_) {
    std::strncpy(stateNames[0], "IDLE", sizeof stateNames[0] - 1);
    BossSkill ghost = findSkill(ghostSkillId);
    ghostA = ghost.A;
    ghostB = ghost.B;
    ghostC = ghost.C;
    // D is the count before any death; onPlayerHeroDied replaces it with E, F and G in turn.
    ghostCount = ghost.D;
    BossSkill wave = findSkill(waveSkillId);
    waveA = wave.A;
    waveB = wave.B;
    waveC = wave.C;
    waveD = wave.D;

    addAction(BossAction(this, -1, kIdle));
    BossAction call(this, 66, kGhostCall);
    call.addPoint(kGhostCallFrame, &BossKarl::ghostCall);
    addAction(call);
    // The puppet rises at frame 51 and is armed at 66. In the 15 frames between, its part is taken
    // but not yet shielded.
    BossAction puppet(this, 75, kPuppet);
    puppet.addPoint(kPuppetRiseFrame, &BossKarl::puppetRising);
    puppet.addPoint(kPuppetReadyFrame, &BossKarl::puppetReady);
    addAction(puppet);
    BossAction waveAction(this, 120, kGhostWave);
    waveAction.addPoint(kWaveFrame, &BossKarl::waveStart);
    addAction(waveAction);
    currentActionId = kIdle;
    createView(layer);
}

void BossKarl::update(float dt) {
    if (dead) return;
    Boss::update(dt);
    if (view()) updateDebugText();
    // After the base update, so a call or wave begun at a timeline point in this step sends its
    // first ghosts at once.
    sendGhosts();
}

void BossKarl::sendGhosts() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    // One ghost leaves a step; a wave step sends two from each hand.
    if (ghostsLeft > 0) {
        --ghostsLeft;
        // All ghosts of a call share one target. The added 1 is for the final blow: with B at 3
        // the ghost gets 4 hits, three of A and a last one of C.
        bossrules::launch(new BulletKarlGhost(1, 1, 0, ghostTarget, ServerReply::heldInt(ghostA),
                                          ServerReply::clampedSum(ServerReply::heldInt(ghostB), 1), ServerReply::heldInt(ghostC)));
    }
    if (waveFramesLeft > 0) {
        --waveFramesLeft;
        // Only whole seconds of D count, so 2.7 waits as long as 2.
        const int wait = framesOfSeconds(std::trunc(waveD));
        for (int i = 0; i < 2; ++i) {
            // Every ghost draws its own target slot, and what it drains heals through slot 2, the
            // head.
            bossrules::launch(new BulletKarlRegionGhost(1, 0, 0, randomSlot(dm), 90, wait, ServerReply::heldInt(waveB),
                                                    waveC, 2));
            bossrules::launch(new BulletKarlRegionGhost(1, 4, 0, randomSlot(dm), 90, wait, ServerReply::heldInt(waveB),
                                                    waveC, 2));
        }
    }
}

// Only an active puppet shields; a rising one lets the hit through to the boss. With 100 HP and a
// hit of 150 the puppet ends, and true is still returned, so the boss loses nothing.
bool BossKarl::puppetTakes(float damage, int part) {
    if (!valid(part) || puppetState[part] != kActive) return false;
    // The puppet takes the whole hit; what exceeds its HP is lost.
    puppetHp[part] = ServerReply::heldInt(static_cast<float>(puppetHp[part]) - damage);
    if (puppetHp[part] < 1) {
        puppetHp[part] = 0;
        puppetState[part] = kNoPuppet;
        if (view()) view()->onPartEvent(part, kPuppetEnds);
    } else if (view()) {
        view()->onPartEvent(part, kPuppetHit);
    }
    return true;
}

void BossKarl::takeNormalDamage(float damage, int part) {
    if (!puppetTakes(damage, part)) Boss::takeNormalDamage(damage, part);
}

void BossKarl::takeSkillDamage(float damage, int part) {
    if (!puppetTakes(damage, part)) Boss::takeSkillDamage(damage, part);
}

// Counts calls and ignores the slot, so it matters how many deaths are reported, not whose. From
// the fourth on only the counter grows.
void BossKarl::onPlayerHeroDied(int) {
    const int c = fallen++;
    BossSkill ghost = findSkill(ghostSkillId);
    if (c == 0) {
        ghostCount = ghost.E;
    } else if (c == 1) {
        ghostCount = ghost.F;
        secondWave = kArmed;
    } else if (c == 2) {
        ghostCount = ghost.G;
        thirdWave = kArmed;
    } else {
        return;
    }
    if (view()) view()->onPartEvent(-1, c + 1);  // rune c + 1 lights
}

void BossKarl::castSkill(BossSkill& skill) {
    if (skill.skillId == ghostSkillId) {
        playAction(kGhostCall);
    } else if (skill.skillId == puppetSkillId) {
        bool free = false;
        // One free part is enough to start; which part gets the puppet is drawn later, in
        // puppetRising.
        for (int s : puppetState) free = free || s == kNoPuppet;
        // Before a hero has fallen, or with a puppet on every part, the turn is handed back.
        if (fallen < 1 || !free)
            resetSkillTimer();
        else
            playAction(kPuppet);
    } else if (skill.skillId == waveSkillId) {
        playAction(kGhostWave);
    }
}

// Not a mere query: a yes marks the wave as in use, so asking again gives 0.
int BossKarl::canUseSkill(BossSkill& skill) {
    if (skill.skillId != waveSkillId) return 0;
    // The third wave gets its turn only once the second is spent. If both are armed, the third
    // waits until the second wave's action has ended.
    int& flag = secondWave == kSpent ? thirdWave : secondWave;
    if (flag != kArmed) return 0;
    flag = kInUse;
    return 1;
}

void BossKarl::onActionStart(int actionId) {
    if (view()) view()->onActionStart(actionId);
}

void BossKarl::onActionEnd(int actionId) {
    if (actionId == kGhostCall || actionId == kPuppet) {
        playAction(kIdle);
    } else if (actionId == kGhostWave) {
        // The other two actions start their cooldown at their timeline points; the wave starts it
        // here.
        startCooldown();
        playAction(kIdle);
        // At most one flag is in use at a time, so each ending spends a single wave.
        if (secondWave == kInUse) secondWave = kSpent;
        if (thirdWave == kInUse) thirdWave = kSpent;
    }
}

void BossKarl::onActionStop(int actionId) {
    // A puppet cut short between its rising and its arming would hold its part for good.
    if (actionId != kPuppet || !valid(chosenPuppet) || puppetState[chosenPuppet] != kRising) return;
    puppetState[chosenPuppet] = kNoPuppet;
    if (view()) view()->onPartEvent(chosenPuppet, kPuppetEnds);
}

// Tries up to 21 draws for a living hero. If all miss, the last slot drawn stays the target and
// the ghosts still leave; each one checks its target again on arrival.
void BossKarl::ghostCall() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    ghostsLeft = static_cast<int>(ghostCount);
    bool found = false;
    for (int i = 0; i < kDraws && !found; ++i) {
        ghostTarget = randomSlot(dm);
        Hero* h = dm->getHero(0, ghostTarget);
        found = h && h->isAlive();
    }
    startCooldown();
    if (found && view()) view()->onActionPoint(kGhostCall, kGhostCallFrame);
}

void BossKarl::puppetRising() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    // Cleared first, so a rising that finds no free part leaves puppetReady nothing to arm.
    chosenPuppet = -1;
    int drawn = -1;
    for (int i = 0; i < kDraws && chosenPuppet < 0; ++i) {
        drawn = randomSlot(dm);
        if (puppetState[drawn] == kNoPuppet) chosenPuppet = drawn;
    }
    if (chosenPuppet >= 0) {
        puppetState[chosenPuppet] = kRising;
        if (view()) view()->onPartEvent(chosenPuppet, kPuppetRises);
    }
    // Starts even if 21 draws found no free part, so a failed attempt costs the boss its turn as
    // well.
    startCooldown();
}

void BossKarl::puppetReady() {
    // Only the part whose puppet rose is armed: a part that already has one keeps it.
    if (!valid(chosenPuppet) || puppetState[chosenPuppet] != kRising) return;
    puppetState[chosenPuppet] = kActive;
    puppetHp[chosenPuppet] = getPuppetMaxHp();
}

void BossKarl::waveStart() {
    if (view()) view()->onActionPoint(kGhostWave, kWaveFrame);
    // Each wave step releases four ghosts, so a quarter of A steps makes A ghosts in all: 40 gives
    // 10 steps.
    waveFramesLeft = ServerReply::heldInt(waveA * 0.25f);
}

void BossKarl::updateDebugText() {
    setCommonDebugLines();
    static const char* const kPartNames[kPartCount] = {"左手", "左臂", "头", "右臂", "右手"};
    setPartDebugLines(6, kPartNames);
    setDebugLine(11, "%s", "");
    // The name table has ten rows, hence the bound; only row 0 is filled, so the other actions
    // show an empty name.
    if (action.id < 0)
        setDebugLine(12, "%s", "");
    else
        setDebugLine(12, "行为 %s", action.id < 10 ? stateNames[action.id] : "");
    showDebugLines(13);
}

// Leaves out the ghost and wave settings copied in the constructor, which stay fixed; ghostCount
// is mixed in because deaths change it.
uint64_t BossKarl::hashState(uint64_t h) const {
    using statehash::mix;
    h = Boss::hashState(h);
    for (int k = 0; k < kPartCount; ++k) h = mix(mix(h, puppetHp[k]), puppetState[k]);
    h = mix(mix(mix(mix(h, chosenPuppet), ghostTarget), ghostsLeft), waveFramesLeft);
    return mix(mix(mix(mix(h, fallen), secondWave), thirdWave), ghostCount);
}
