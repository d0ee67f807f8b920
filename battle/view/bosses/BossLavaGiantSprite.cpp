/*
 * Draws a boss as a single armature, or a still picture in its place, and moves its part cards to
 * fit the body. Action starts choose the armature's movement, while the fire action's points show
 * the charge ball and later take it away as the volley leaves. onStep sets the card positions
 * again on each call from the boss's enraged state, so no pose is remembered here. Fireballs and
 * bursts go to the effect layer and remove themselves.
 */
#include "BossLavaGiantSprite.h"

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"
#include "battle/bosses/Boss.h"
#include "battle/bosses/BossLavaGiant.h"
#include "battle/bosses/BossLavaGiantBullets.h"
#include "BossEffects.h"
#include "extensions/CocoStudio/Armature/CCArmature.h"
#include "extensions/CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "ui/CCShake.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
const char* const kFireball = "Boss/lavagiant/b_boss_lavagiant_fireball_icon.png";
const char* const kFireballParticles = "Boss/lavagiant/b_boss_lavagiant_fireball_par.plist";
const char* const kReceiver = "Boss/dragon/b_dragon_skill_receiver_par.plist";
// Armature plays take the engine's durations and this tween easing.
constexpr int kTweenEasing = 10000;
// The parts' x offsets from the screen centre: hands, arms and head.
constexpr float kPartX[Boss::kPartCount] = {-200, -200, -60, 100, 260};
// Replaces the left hand's -200 while the giant is enraged.
constexpr float kEnragedLeftHandX = -460;
constexpr float kEnragedHeadRise = 30;

enum Sound { kDie = 148, kFireballActive = 149, kFireballEnlarge = 150, kExplosion = 151, kReflect = 152,
             kWarmland = 153 };
}  // namespace

bool BossLavaGiantSprite::init(CCNode* layer, Boss* boss) {
    if (!CCNode::init()) return false;
    CCArmatureDataManager* data = CCArmatureDataManager::sharedArmatureDataManager();
    const char* json = "Boss/lavagiant/rongyanjuren-1-16.ExportJson";
    // Both texture sheets belong to the one export file and have to be registered before the
    // armature is created.
    data->addArmatureFileInfo("Boss/lavagiant/rongyanjuren-1-160.png", "Boss/lavagiant/rongyanjuren-1-160.plist",
                              json);
    data->addArmatureFileInfo("Boss/lavagiant/rongyanjuren-1-161.png", "Boss/lavagiant/rongyanjuren-1-161.plist",
                              json);
    CCSize w = winSize();
    CCNode* body = CCArmature::create("rongyanjuren");
    if (auto* a = dynamic_cast<CCArmature*>(body); a && a->getAnimation())
        a->getAnimation()->play("zzzzzz", -1, -1, 1, kTweenEasing);
    // Without its armature the giant still stands where it would.
    if (!body) body = spriteOrEmpty("Boss/lavagiant/rongyanjuren-1-160.png");
    body->setPosition(ccp(w.width / 2 - 120, w.height / 2));
    // The fallback picture gets the same tag, so playDeath fades whichever of the two is there.
    addChild(body, 0, kArmatureTag);
    return initWithBoss(layer, boss);
}

// Null when the fallback picture stands in, which makes playAnimation do nothing and leaves pause
// and resumeNodes with the charge ball alone.
CCArmature* BossLavaGiantSprite::armature() {
    return dynamic_cast<CCArmature*>(getChildByTag(kArmatureTag));
}

// A loop of 0 plays the movement once and -1 leaves looping to the armature data; the two -1
// durations also come from that data.
void BossLavaGiantSprite::playAnimation(const char* name, int loop) {
    if (CCArmature* a = armature(); a && a->getAnimation()) a->getAnimation()->play(name, -1, -1, loop, kTweenEasing);
}

void BossLavaGiantSprite::pause() {
    if (CCArmature* a = armature(); a && a->getAnimation()) a->getAnimation()->pause();
    // The ball is looked up each time because it exists only from the charge frame to the volley
    // frame.
    if (CCNode* c = getChildByTag(kChargeTag)) c->pauseSchedulerAndActions();
}

void BossLavaGiantSprite::resumeNodes() {
    if (CCArmature* a = armature(); a && a->getAnimation()) a->getAnimation()->resume();
    if (CCNode* c = getChildByTag(kChargeTag)) c->resumeSchedulerAndActions();
}

float BossLavaGiantSprite::playEnter() {
    showHpBar();
    return 1.0f;
}

// The body is gone after 0.5 + 1.5 s, when the 2 s delay ends and the death is reported.
// CCRemoveSelf has to stay last, as it stops whatever this node still has to run.
void BossLavaGiantSprite::playDeath() {
    playSound(kDie);
    runAction(CCShake::create(5, 10));
    if (CCNode* body = getChildByTag(kArmatureTag))
        body->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCFadeOut::create(1.5f), nullptr));
    runAction(CCSequence::create(CCDelayTime::create(2.0f), finishDeathAction(), CCRemoveSelf::create(), nullptr));
}

// Actions without a case keep the movement that is already playing.
void BossLavaGiantSprite::onActionStart(int actionId) {
    switch (actionId) {
        case BossLavaGiant::kIdle:
            playAnimation("huang", -1);
            break;
        case BossLavaGiant::kWakeUp:
            playSound(kWarmland);
            playAnimation("wakeup", 0);
            break;
        case BossLavaGiant::kFire:
            playAnimation("gongji_back", 0);
            break;
        default:
            break;
    }
}

// The ball and its particles are separate children, so the volley has to remove both.
void BossLavaGiantSprite::onActionPoint(int actionId, int frame) {
    if (actionId != BossLavaGiant::kFire) return;
    if (frame == BossLavaGiant::kChargeFrame) {
        playSound(kFireballEnlarge);
        showCharge();
    } else if (frame == BossLavaGiant::kVolleyFrame) {
        playSound(kFireballActive);
        removeChildByTag(kChargeTag, true);
        removeChildByTag(kChargeParticlesTag, true);
    }
}

// Clears an earlier charge first, so that a repeated charge frame can't leave two balls under one
// tag, of which the volley would remove one.
void BossLavaGiantSprite::showCharge() {
    removeChildByTag(kChargeTag, true);
    removeChildByTag(kChargeParticlesTag, true);
    CCSize w = winSize();
    CCPoint at = ccp(w.width / 2 - 414, w.height / 2 + 300);
    CCSprite* ball = spriteOrEmpty(kFireball);
    // Scaling and turning both happen about this off-centre point of the picture.
    ball->setAnchorPoint(ccp(0.55f, 0.35f));
    ball->setPosition(at);
    ball->setScale(0);
    ball->runAction(CCScaleTo::create(0.8f, 0.8f));
    // 540 degrees each 0.1 s makes 15 turns a second, and runs until the ball is removed.
    ball->runAction(CCRepeatForever::create(CCRotateBy::create(0.1f, 540)));
    addChild(ball, 1, kChargeTag);
    if (CCNode* p = bosseffects::particles(kFireballParticles)) {
        p->setPosition(at);
        addChild(p, 2, kChargeParticlesTag);
    }
}

// Writes fixed positions instead of adding to the present ones, so it can run every step without
// the cards drifting. Sideways, part 0 alone depends on the enraged state; the other parts keep
// their kPartX offset, and each card keeps its height except the head.
void BossLavaGiantSprite::onStep() {
    auto* giant = dynamic_cast<BossLavaGiant*>(m_boss);
    if (!giant) return;
    CCSize w = winSize();
    for (int k = 0; k < Boss::kPartCount; ++k) {
        CCNode* node = partNode(k);
        if (!node) continue;
        float x = k == 0 && giant->isEnraged() ? kEnragedLeftHandX : kPartX[k];
        node->setPosition(ccp(w.width / 2 + x, node->getPositionY()));
    }
    // Awake, the head stands a little higher than the card row (once, not a step at a time).
    if (CCNode* head = partNode(2))
        head->setPositionY(w.height / 2 + 100 + (giant->isEnraged() ? kEnragedHeadRise : 0));
}

void BossLavaGiantSprite::onSkillHit(int) {
    playSound(kReflect);
}

void BossLavaGiantSprite::playLaunch(const Bullet& bullet) {
    CCSize w = winSize();
    // Source slots are 192 apart from -304, so slot 0 starts at -304 and slot 4 at +464 from the
    // centre.
    CCPoint from = ccp(w.width / 2 + 192.0f * bullet.sourceSlot - 304, w.height / 2 + 170);
    // A back fireball starts at the card of the part that sent it and falls back to the slot's
    // point when that card is absent.
    if (dynamic_cast<const BossLavaGiantBackFireball*>(&bullet))
        if (CCNode* part = partNode(bullet.sourceSlot)) from = part->getPosition();
    CCPoint to = bosseffects::cellCentre(bullet.targetSide, bullet.targetSlot);
    // At 30 ticks a second, 30 flight ticks give 1.1 s with the added tenth.
    bosseffects::flyFireball(effectLayer(), kFireball, kFireballParticles, from, to,
                             static_cast<float>(bullet.flightTicks) / 30 + 0.1f);
}

void BossLavaGiantSprite::playHit(const Bullet& bullet) {
    // Other bullets burst in the same way but without this sound.
    if (dynamic_cast<const BossLavaGiantFireball*>(&bullet)) playSound(kExplosion);
    bosseffects::burst(effectLayer(), kReceiver, bosseffects::cellCentre(bullet.targetSide, bullet.targetSlot),
                       1.0f);
}
