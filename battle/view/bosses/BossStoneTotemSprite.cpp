/*
 * Builds the five stones and plays the totem's lights, faces, particles and beams as the boss
 * reports its actions. Nodes are found by tags derived from the part number p: p is a stone's
 * node, p + 5 its picture, p + 10 its glow, and p + 15 a face under the centre node. A laser runs
 * through onActionPoint, where sender records the part in m_laser. beams and onHeroAffected later
 * build their file names from that field, so sender has to come first.
 */
#include "BossStoneTotemSprite.h"

#include <cstdio>

#include "battle/bosses/Boss.h"
#include "battle/bosses/BossStoneTotem.h"
#include "ui/CGameHelpers.h"
#include "BossEffects.h"

using namespace cocos2d;

namespace {
// These are sound numbers for playSound. kLaser here is a sound, whereas BossStoneTotem::kLaser is
// an action id, so the qualifier matters in the code below.
enum Sound { kDie = 159, kFire = 160, kFrozen = 161, kLaser = 162, kPoison = 163, kPrepare = 164, kSilent = 165 };
// This table and the two after it share the part number as index, left to right, and init reads
// them up to Boss::kPartCount. The centre's entry in kFaceAt is a filler that keeps the others in
// step.
const char* const kStones[] = {"ll", "l", "c", "r", "rr"};
const CCPoint kOffsets[] = {ccp(-370, 45), ccp(-210, 70), ccp(0, 80), ccp(210, 70), ccp(370, 55)};
const CCPoint kFaceAt[] = {ccp(-8.5f, 125), ccp(-7, 125.5f), CCPointZero, ccp(-7, 125.5f), ccp(-8.5f, 125)};
constexpr int kCentre = 2;
constexpr int kSenderTag = 26, kBeamTag = 20;

// One cycle lasts twice the given seconds, so pulse(50, 255, 0.1f) repeats every 0.2 seconds. It
// has no end of its own; the node's actions must be stopped to end it.
CCActionInterval* pulse(float low, float high, float seconds) {
    return CCRepeatForever::create(
        CCSequence::create(CCFadeTo::create(seconds, static_cast<GLubyte>(low)),
                           CCFadeTo::create(seconds, static_cast<GLubyte>(high)), nullptr));
}
}  // namespace

bool BossStoneTotemSprite::init(CCNode* layer, Boss* boss) {
    if (!CCNode::init()) return false;
    CCSize w = winSize();
    char name[96];
    for (int p = 0; p < Boss::kPartCount; ++p) {
        CCNode* node = CCNode::create();
        node->setPosition(ccpAdd(ccp(w.width / 2, w.height / 2), kOffsets[p]));
        addChild(node, 0, p);
        snprintf(name, sizeof name, "Boss/stonetotem/b_boss_stonetotem_%s.png", kStones[p]);
        CCSprite* stone = spriteOrEmpty(name);
        // Anchored at the middle of its foot, a stone stands on its node's position. The glow uses
        // the same anchor, so the two pictures share that foot point.
        stone->setAnchorPoint(ccp(0.5f, 0));
        node->addChild(stone, 0, p + 5);
        // The centre has no glow, so light(2) returns null and charge or blink events for it do
        // nothing.
        if (p == kCentre) continue;
        snprintf(name, sizeof name, "Boss/stonetotem/b_boss_stonetotem_%s_active.png", kStones[p]);
        CCSprite* glow = spriteOrEmpty(name);
        glow->setAnchorPoint(ccp(0.5f, 0));
        // Glows and faces exist from the start but are fully transparent; later events only change
        // their opacity.
        glow->setOpacity(0);
        node->addChild(glow, 1, p + 10);
    }
    // The faces need a second pass because they hang under the centre node, which does not exist
    // yet when parts 0 and 1 are built.
    CCNode* centre = getChildByTag(kCentre);
    for (int p = 0; p < Boss::kPartCount; ++p) {
        if (p == kCentre) continue;
        snprintf(name, sizeof name, "Boss/stonetotem/b_boss_stonetotem_c_face_%s.png", kStones[p]);
        CCSprite* f = spriteOrEmpty(name);
        f->setPosition(kFaceAt[p]);
        f->setOpacity(0);
        centre->addChild(f, 2, p + 15);
    }
    return initWithBoss(layer, boss);
}

// The glow is a grandchild, so its own stone has to be found first: part 3 means child 3, then its
// child 13. Callers must expect null.
CCNode* BossStoneTotemSprite::light(int part) {
    CCNode* node = getChildByTag(part);
    return node ? node->getChildByTag(part + 10) : nullptr;
}

CCNode* BossStoneTotemSprite::face(int part) {
    CCNode* centre = getChildByTag(kCentre);
    return centre ? centre->getChildByTag(part + 15) : nullptr;
}

// Pausing a node does not reach its children, and the fades, particles and beams run one level
// below the stones, so both levels are walked. The loop macro accepts a node that has no child
// array.
void BossStoneTotemSprite::pause() {
    for (int p = 0; p < Boss::kPartCount; ++p)
        if (CCNode* n = getChildByTag(p)) {
            n->pauseSchedulerAndActions();
            CCObject* o = nullptr;
            CCARRAY_FOREACH(n->getChildren(), o) static_cast<CCNode*>(o)->pauseSchedulerAndActions();
        }
}

void BossStoneTotemSprite::resumeNodes() {
    for (int p = 0; p < Boss::kPartCount; ++p)
        if (CCNode* n = getChildByTag(p)) {
            n->resumeSchedulerAndActions();
            CCObject* o = nullptr;
            CCARRAY_FOREACH(n->getChildren(), o) static_cast<CCNode*>(o)->resumeSchedulerAndActions();
        }
}

float BossStoneTotemSprite::playEnter() {
    showHpBar();
    return 1.0f;
}

void BossStoneTotemSprite::playDeath() {
    // The totem stays standing; its fall is only a pause.
    playSound(kDie);
    runAction(CCSequence::create(CCDelayTime::create(2.0f), finishDeathAction(), nullptr));
}

void BossStoneTotemSprite::showCharge(int part, int level) {
    CCNode* l = light(part);
    if (!l) return;
    // A blink repeats forever and would go on changing the opacity against the new fade.
    l->stopAllActions();
    if (level >= 2)
        l->runAction(CCSequence::create(CCFadeTo::create(0.1f, 255), pulse(100, 255, 0.5f), nullptr));
    else if (level == 1)
        l->runAction(CCSequence::create(CCFadeTo::create(0.3f, 150), pulse(120, 150, 1.0f), nullptr));
    else
        l->runAction(CCFadeTo::create(0.1f, 0));
}

void BossStoneTotemSprite::facesOut() {
    for (int p = 0; p < Boss::kPartCount; ++p)
        if (CCNode* f = face(p)) {
            // A face may still be fading in. Its fade out then starts from whatever opacity it has
            // reached.
            f->stopAllActions();
            f->runAction(CCFadeTo::create(0.1f, 0));
        }
}

void BossStoneTotemSprite::onPartEvent(int part, int event) {
    switch (event) {
        case BossStoneTotem::kBlink:
            if (CCNode* l = light(part)) {
                l->stopAllActions();
                l->runAction(pulse(50, 255, 0.1f));
            }
            break;
        case BossStoneTotem::kFaceLights:
            facesOut();
            // This face also has the fade out that facesOut has just started. Both last 0.1
            // seconds and a node's actions run in the order they were added, so the fade in writes
            // last on each frame and wins. Calling facesOut afterwards would leave the face dark.
            if (CCNode* f = face(part)) f->runAction(CCFadeTo::create(0.1f, 255));
            break;
        case BossStoneTotem::kFacesOut:
            facesOut();
            break;
        default:
            // The event number carries the charge level: kShowCharge + 1 is level 1. Numbers
            // outside these three are ignored.
            if (event >= BossStoneTotem::kShowCharge && event <= BossStoneTotem::kShowCharge + 2)
                showCharge(part, event - BossStoneTotem::kShowCharge);
            break;
    }
}

void BossStoneTotemSprite::onActionStart(int actionId) {
    if (actionId == BossStoneTotem::kLaser || actionId == BossStoneTotem::kHugeLaser) playSound(kPrepare);
}

void BossStoneTotemSprite::sender(int part) {
    // Stored before any early return, so the later steps know the part even when its particles
    // could not be made.
    m_laser = part;
    char plist[96];
    snprintf(plist, sizeof plist, "Boss/stonetotem/b_boss_stone_laser_%d_sender_par.plist", part);
    CCNode* centre = getChildByTag(kCentre);
    CCNode* p = centre ? bosseffects::particles(plist) : nullptr;
    if (!p) return;
    // An action started on a node outside the scene stays paused until the node enters it, so the
    // 2.5 seconds count from addChild.
    p->runAction(CCSequence::create(CCDelayTime::create(2.5f), CCRemoveSelf::create(), nullptr));
    centre->addChild(p, 0, kSenderTag);
}

void BossStoneTotemSprite::beams(int target) {
    CCNode* centre = getChildByTag(kCentre);
    // A negative target means there is no cell to aim at, so no beam is drawn.
    if (!centre || target < 0) return;
    char name[64];
    snprintf(name, sizeof name, "b_boss_stone_laser_%d_check", m_laser);
    CCPoint aim = bosseffects::cellCentre(0, target);
    const CCPoint at[] = {ccp(-23, 142), ccp(7, 142)};
    for (int i = 0; i < 2; ++i) {
        CCSprite* beam = bosseffects::animated("Boss/stonetotem", name, 1, 5, -1, 0.033f);
        // The anchor at the top middle keeps the beam's upper end on its start point however it is
        // turned.
        beam->setAnchorPoint(ccp(0.5f, 1));
        beam->setPosition(at[i]);
        CCPoint from = centre->convertToWorldSpace(at[i]);
        beam->setRotation(CC_RADIANS_TO_DEGREES(ccpToAngle(ccpSub(from, aim))) - 90);
        beam->setOpacity(0);
        // The beam lives 0.2 + 1.4 + 0.4 = 2 seconds and then removes itself. It starts
        // transparent because the fade in begins from nothing.
        beam->runAction(CCSequence::create(CCFadeIn::create(0.2f), CCDelayTime::create(1.4f),
                                           CCFadeOut::create(0.4f), CCRemoveSelf::create(), nullptr));
        centre->addChild(beam, 1, kBeamTag + i);
    }
}

void BossStoneTotemSprite::bigLaser() {
    CCNode* centre = getChildByTag(kCentre);
    if (!centre) return;
    CCSprite* beam = bosseffects::animated("Boss/stonetotem", "b_boss_stone_big_laser_line", 1, 5, -1, 0.033f);
    beam->setRotation(-60);
    beam->setScaleY(1.7f);
    // Turning by 60 from -60 brings the beam to 0 after one second, at which moment it is removed.
    beam->runAction(CCSequence::create(CCRotateBy::create(1, 60), CCRemoveSelf::create(), nullptr));
    centre->addChild(beam, 2, 31);
    bosseffects::burst(this, "Boss/stonetotem/b_boss_stone_big_laser_receiver_par.plist",
                       bosseffects::cellCentre(0, 2), 2.0f);
}

void BossStoneTotemSprite::onActionPoint(int actionId, int frame) {
    // The cast gives null once the boss has been released, and the steps that ask the totem for
    // its part or target are then skipped.
    auto* totem = dynamic_cast<BossStoneTotem*>(m_boss);
    if (actionId == BossStoneTotem::kLaser) {
        if (frame == BossStoneTotem::kSenderFrame && totem) sender(totem->getLaserPart());
        if (frame == BossStoneTotem::kBeamFrame && totem) beams(totem->getLaserTarget());
        if (frame == BossStoneTotem::kStrikeFrame && totem) {
            const int part = totem->getLaserPart();
            // Parts 0, 1 and 3 have a sound of their own; part 4 takes the last choice, kFire.
            playSound(part == 0 ? kPoison : part == 1 ? kFrozen : part == 3 ? kSilent : kFire);
        }
    } else if (actionId == BossStoneTotem::kHugeLaser) {
        if (frame == BossStoneTotem::kHugeSenderFrame)
            for (int p : {0, 1, 3, 4}) sender(p);
        if (frame == BossStoneTotem::kHugeChargedFrame) bigLaser();
        if (frame == BossStoneTotem::kHugeStrikeFrame) playSound(kLaser);
    }
}

// Relies on the part that the latest sender call stored: after a laser from part 1, the file with
// laser_1 in its name is loaded.
void BossStoneTotemSprite::onHeroAffected(int slot) {
    char plist[96];
    snprintf(plist, sizeof plist, "Boss/stonetotem/b_boss_stone_laser_%d_receiver_fire_par.plist", m_laser);
    bosseffects::burst(this, plist, bosseffects::cellCentre(0, slot), 3.0f);
}
