/*
 * Draws a five-headed boss as child armatures of one node, with heads tagged from 0 and their
 * water from kWaterTag, all made in init before initWithBoss. Action and part callbacks then
 * choose head movements through playHead, which also sets the playing speed. The tags are the
 * shared state: a head's tag is the column it stands in, and onPartsSwapped keeps that true after
 * a swap. Launches and hits keep no record here; they put effects on the effect layer that end by
 * themselves.
 */
#include "BossHydraSprite.h"

#include <cstdio>
#include <cstdlib>

#include "battle/bosses/Boss.h"
#include "battle/bosses/BossHydra.h"
#include "battle/bosses/BossHydraBullets.h"
#include "BossEffects.h"
#include "extensions/CocoStudio/Armature/CCArmature.h"
#include "extensions/CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "ui/CCShake.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
const char* const kBall = "Boss/dragon/b_dragon_skill_1_bullet_icon.png";
const char* const kBallParticles = "Boss/dragon/b_dragon_skill_1_bullet_par.plist";
const char* const kReceiver = "Boss/dragon/b_dragon_skill_receiver_par.plist";
constexpr float kPartRise = 100;

enum Sound { kDie = 139, kHeal = 140, kRise = 141, kSpurt = 142, kBallActive = 143, kBallExplosion = 144 };

// Does nothing for a fallback picture or a null node, because the cast then gives null.
void setSpeed(CCNode* node, float speed) {
    auto* a = dynamic_cast<CCArmature*>(node);
    if (a && a->getAnimation()) a->getAnimation()->setSpeedScale(speed);
}
}  // namespace

// Gives 0.5 for a random value of 0, 0.65 for one halfway and close to 0.8 at the top, so
// neighbouring heads drift out of step.
float BossHydraSprite::swaySpeed() {
    return 0.5f + 0.3f * static_cast<float>(std::rand()) / (static_cast<float>(RAND_MAX) + 1.0f);
}

bool BossHydraSprite::init(CCNode* layer, Boss* boss) {
    if (!CCNode::init()) return false;
    CCArmatureDataManager* data = CCArmatureDataManager::sharedArmatureDataManager();
    char png[64], plist[64], json[64], name[32];
    // The files have to be registered before the armatures are made below, or
    // bosseffects::armature would fall back to still pictures.
    for (int k = 1; k <= 5; ++k) {
        snprintf(png, sizeof png, "Boss/hydra/haiguai%d0.png", k);
        snprintf(plist, sizeof plist, "Boss/hydra/haiguai%d0.plist", k);
        snprintf(json, sizeof json, "Boss/hydra/haiguai%d.ExportJson", k);
        data->addArmatureFileInfo(png, plist, json);
    }
    data->addArmatureFileInfo("Boss/hydra/gudingshuiwen0.png", "Boss/hydra/gudingshuiwen0.plist",
                              "Boss/hydra/gudingshuiwen.ExportJson");
    CCSize w = winSize();
    for (int k = 0; k < Boss::kPartCount; ++k) {
        snprintf(name, sizeof name, "haiguai%d", k + 1);
        snprintf(png, sizeof png, "Boss/hydra/haiguai%d0.png", k + 1);
        CCNode* head = bosseffects::armature(name, png);
        // Five columns 192 apart around the screen centre: k = 0 stands at -384, k = 2 at 0 and k
        // = 4 at +384. The water uses the same x, 20 higher, and a greater z so that it covers the
        // head.
        head->setPosition(ccp(w.width / 2 - 384 + 192 * k, w.height / 2 + 75));
        bosseffects::playMovement(head, "huang", -1);
        setSpeed(head, swaySpeed());
        addChild(head, 0, k);
        CCNode* water = bosseffects::armature("gudingshuiwen", "Boss/hydra/gudingshuiwen0.png");
        water->setPosition(ccp(w.width / 2 - 384 + 192 * k, w.height / 2 + 95));
        bosseffects::playMovement(water, "Animation1", -1);
        setSpeed(water, swaySpeed());
        addChild(water, 1, kWaterTag + k);
    }
    if (!initWithBoss(layer, boss)) return false;
    // The rise is added to the height a card already has, so this must run once, after
    // initWithBoss.
    for (int k = 0; k < Boss::kPartCount; ++k)
        if (CCNode* card = partNode(k)) card->setPositionY(card->getPositionY() + kPartRise);
    return true;
}

// The speed scale is set on each play because the armature keeps the last one: without the reset
// to 1, a one-shot movement after "huang" would run at the slow sway speed.
void BossHydraSprite::playHead(int tag, const char* movement, int loop) {
    CCNode* head = getChildByTag(tag);
    bosseffects::playMovement(head, movement, loop);
    setSpeed(head, std::string(movement) == "huang" ? swaySpeed() : 1.0f);
}

void BossHydraSprite::pause() {
    for (int k = 0; k < Boss::kPartCount; ++k) {
        bosseffects::pauseNode(getChildByTag(k), true);
        bosseffects::pauseNode(getChildByTag(kWaterTag + k), true);
    }
}

void BossHydraSprite::resumeNodes() {
    for (int k = 0; k < Boss::kPartCount; ++k) {
        bosseffects::pauseNode(getChildByTag(k), false);
        bosseffects::pauseNode(getChildByTag(kWaterTag + k), false);
    }
}

float BossHydraSprite::playEnter() {
    showHpBar();
    return 1.0f;
}

// The heads wait 0.5 s and fade for 1.5 s, which ends just as the 2 s delay on this node does. The
// death has to be reported before CCRemoveSelf, since the removal stops the node's remaining
// actions.
void BossHydraSprite::playDeath() {
    playSound(kDie);
    runAction(CCShake::create(5, 10));
    for (int k = 0; k < Boss::kPartCount; ++k)
        if (CCNode* head = getChildByTag(k))
            head->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCFadeOut::create(1.5f), nullptr));
    runAction(CCSequence::create(CCDelayTime::create(2.0f), finishDeathAction(), CCRemoveSelf::create(), nullptr));
}

// Idle loops as the armature data says (-1) and the dive plays once (0); other actions leave the
// heads as they are.
void BossHydraSprite::onActionStart(int actionId) {
    const char* movement = actionId == BossHydra::kIdle ? "huang" : actionId == BossHydra::kDive ? "rushui" : nullptr;
    if (!movement) return;
    for (int k = 0; k < Boss::kPartCount; ++k) playHead(k, movement, actionId == BossHydra::kIdle ? -1 : 0);
}

// The dive's second half: the heads play "chushui" once and go back to swaying at the next idle
// start or part event.
void BossHydraSprite::onActionPoint(int actionId, int) {
    if (actionId != BossHydra::kDive) return;
    playSound(kRise);
    for (int k = 0; k < Boss::kPartCount; ++k) playHead(k, "chushui", 0);
}

// An event other than the wind-up puts this one head back to its sway, at a newly drawn speed.
void BossHydraSprite::onPartEvent(int part, int event) {
    playHead(part, event == BossHydra::kHeadWindUp ? "gongji" : "huang", event == BossHydra::kHeadWindUp ? 0 : -1);
}

// Head a moves to b's place and takes tag b, and the reverse, so later lookups by part still find
// the head standing in that column. The water stays put, being the same in each column. If either
// head is absent nothing changes, which avoids two heads with one tag.
void BossHydraSprite::onPartsSwapped(int a, int b) {
    CCNode* ha = getChildByTag(a);
    CCNode* hb = getChildByTag(b);
    if (!ha || !hb) return;
    CCPoint pa = ha->getPosition();
    ha->setPosition(hb->getPosition());
    hb->setPosition(pa);
    ha->setTag(b);
    hb->setTag(a);
}

void BossHydraSprite::onHealed(float) {
    playSound(kHeal);
}

void BossHydraSprite::playLaunch(const Bullet& bullet) {
    playSound(kBallActive);
    CCNode* part = partNode(bullet.sourceSlot);
    CCPoint from = part ? part->getPosition() : bosseffects::cellCentre(1, bullet.sourceSlot);
    // Flight ticks become seconds at 30 a second plus 0.1: 15 ticks fly for 0.6 s.
    bosseffects::flyFireball(effectLayer(), kBall, kBallParticles, from,
                             bosseffects::cellCentre(bullet.targetSide, bullet.targetSlot),
                             static_cast<float>(bullet.flightTicks) / 30 + 0.1f);
}

void BossHydraSprite::playHit(const Bullet& bullet) {
    playSound(kBallExplosion);
    if (dynamic_cast<const BulletBossHydraWaterballSputtering*>(&bullet)) playSound(kSpurt);
    // A negative slot has no cell to burst on, so such a hit is heard but not drawn.
    if (bullet.targetSlot < 0) return;
    bosseffects::burst(effectLayer(), kReceiver, bosseffects::cellCentre(bullet.targetSide, bullet.targetSlot),
                       1.0f);
}
