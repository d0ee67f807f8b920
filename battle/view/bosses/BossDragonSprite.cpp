/*
 * Shows the dragon by turning the battle's action numbers and frame points into armature
 * movements, sounds, a crossing shadow and fireballs. init adds the body and the shadow under
 * fixed tags, and the other methods fetch them by tag and allow for their absence. onActionStart
 * picks the movement, onActionPoint adds what falls within an action, and onActionEnd brings the
 * health bar back. Bullets are drawn through playLaunch and playHit, apart from the body.
 */
#include "BossDragonSprite.h"

#include <cstdlib>

#include "battle/view/BattleBackGroundLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/bosses/Boss.h"
#include "battle/bosses/BossDragon.h"
#include "battle/bosses/BossDragonEffects.h"
#include "BossEffects.h"
#include "extensions/CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "ui/CCShake.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
const char* const kFireball = "Boss/dragon/b_dragon_skill_1_bullet_icon.png";
const char* const kFireballParticles = "Boss/dragon/b_dragon_skill_1_bullet_par.plist";
const char* const kAirFireball = "Boss/dragon/b_dragon_skill_2_bullet_icon.png";
const char* const kAirFireballParticles = "Boss/dragon/b_dragon_skill_2_bullet_par.plist";
const char* const kReceiver = "Boss/dragon/b_dragon_skill_receiver_par.plist";
constexpr float kPartRise = 100;

enum Sound { kDie = 132, kEarthquake = 133, kExplosion = 134, kFly = 135, kSkim = 136, kWhip = 137, kWing = 138 };

// Gives null while there is no battle scene, so its users test the result first.
BattleBackGroundLayer* background() {
    BattleScene* scene = BattleScene::getInstance();
    return scene ? scene->getBackGroundLayer() : nullptr;
}
}  // namespace

bool BossDragonSprite::init(CCNode* layer, Boss* boss) {
    if (!CCNode::init()) return false;
    // Registered before the body is built, because the armature is created by the name this data
    // defines.
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "Boss/dragon/dragon-test0.png", "Boss/dragon/dragon-test0.plist", "Boss/dragon/dragon-test.ExportJson");
    CCSize w = winSize();
    // Without its art the dragon's body spans the middle of its row, towering over it.
    sizeMissingArt("Boss/dragon/dragon-test0.png", 3.5f, 2);
    CCNode* body = bosseffects::armature("dragon-test", "Boss/dragon/dragon-test0.png");
    body->setPosition(ccp(w.width / 2, w.height / 2 + 270));
    addChild(body, 0, kArmatureTag);
    CCSprite* shadow = spriteOrEmpty("Boss/dragon/b_dragon_skill_3_bullet_icon.png");
    // Hidden until pass sends it across the field.
    shadow->setVisible(false);
    addChild(shadow, 0, kShadowTag);
    auto* dragon = dynamic_cast<BossDragon*>(boss);
    // In a special battle the body stays hidden until the entrance or a landing shows it. The cast
    // gives null for a boss of another class, which leaves the body visible.
    if (dragon && dragon->isSpecialBattle()) body->setVisible(false);
    // The part cards are looked up only after this has succeeded; a part without a card is
    // skipped.
    if (!initWithBoss(layer, boss)) return false;
    // The dragon towers over its row: the part cards stand higher.
    for (int k = 0; k < Boss::kPartCount; ++k)
        if (CCNode* card = partNode(k)) card->setPositionY(card->getPositionY() + kPartRise);
    return true;
}

// When the art is missing the body is a plain picture, and playMovement then does nothing.
void BossDragonSprite::play(const char* movement, int loop) {
    bosseffects::playMovement(getChildByTag(kArmatureTag), movement, loop);
}

void BossDragonSprite::setBodyVisible(bool on) {
    if (CCNode* body = getChildByTag(kArmatureTag)) body->setVisible(on);
}

// Pausing a cocos2d node does not reach its children, so the body and the shadow are paused one by
// one; resumeNodes has to mirror this list.
void BossDragonSprite::pause() {
    bosseffects::pauseNode(getChildByTag(kArmatureTag), true);
    bosseffects::pauseNode(getChildByTag(kShadowTag), true);
}

void BossDragonSprite::resumeNodes() {
    bosseffects::pauseNode(getChildByTag(kArmatureTag), false);
    bosseffects::pauseNode(getChildByTag(kShadowTag), false);
}

float BossDragonSprite::playEnter() {
    showHpBar();
    return 1.0f;
}

void BossDragonSprite::playDeath() {
    playSound(kDie);
    runAction(CCShake::create(5, 10));
    // The fade ends at 0.5 + 1.5 = 2.0 seconds, just when the sequence below removes the dragon,
    // so the two timings should change together.
    if (CCNode* body = getChildByTag(kArmatureTag))
        body->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCFadeOut::create(1.5f), nullptr));
    // The finishing action stands before CCRemoveSelf, because removing the node stops whatever is
    // left of its own sequence.
    runAction(CCSequence::create(CCDelayTime::create(2.0f), finishDeathAction(), CCRemoveSelf::create(), nullptr));
}

void BossDragonSprite::onActionStart(int actionId) {
    switch (actionId) {
        case BossDragon::kIdle:
            // A loop of -1 leaves looping to the movement's exported data, while the default 0 of
            // the other calls plays the movement once.
            play("micro", -1);
            break;
        case BossDragon::kHeadAttack:
            play("neck");
            break;
        case BossDragon::kClaw:
            play("foot1");
            break;
        case BossDragon::kWing:
            playSound(kWing);
            play("wing");
            break;
        case BossDragon::kHindLeg:
            play("foot2");
            break;
        case BossDragon::kTail:
            play("tail");
            break;
        // Both leave the ground with the same movement. The health bar hidden here comes back in
        // onActionEnd.
        case BossDragon::kTakeOff:
        case BossDragon::kDeparture:
            playSound(kFly);
            hideHpBar();
            play("feizou");
            break;
        case BossDragon::kFlying:
            // During the flight only the shadow sent by pass stands for the dragon.
            setBodyVisible(false);
            break;
        case BossDragon::kLanding:
            // Shown before the movement starts, since the flight left the body hidden.
            setBodyVisible(true);
            play("feihui");
            break;
        default:
            break;
    }
}

void BossDragonSprite::onActionEnd(int actionId) {
    // The bar returns when the landing or entrance has ended, not when it begins, so it does not
    // show over a dragon still coming down.
    if (actionId == BossDragon::kLanding || actionId == BossDragon::kEntrance) showHpBar();
}

// Claw, hind leg, tail and departure react to each point they receive, whatever its frame. The
// head attack, wing, flight and entrance compare the frame and ignore points they do not know.
void BossDragonSprite::onActionPoint(int actionId, int frame) {
    switch (actionId) {
        case BossDragon::kHeadAttack:
            // Reaching out and drawing back are two movements; the battle's frame decides when the
            // second one takes over, and the wing works the same way.
            if (frame == BossDragon::kNeckBackFrame) play("neck_back");
            break;
        case BossDragon::kWing:
            if (frame == BossDragon::kWingBackFrame) play("wing_back");
            break;
        case BossDragon::kClaw:
        case BossDragon::kHindLeg:
            playSound(kEarthquake);
            if (BattleBackGroundLayer* bg = background()) bg->onBossRoar(0, 0, 0);
            break;
        case BossDragon::kTail: {
            playSound(kWhip);
            CCSize w = winSize();
            CCSprite* tail = bosseffects::animated("Boss/dragon", "b_dragon_skill_tail", 1, 7, 0, 0.033f);
            tail->setPosition(ccp(w.width / 2 + 50, w.height / 2 - 115));
            // Seven frames of 0.033 seconds take about 0.23, so removal at 0.25 lets the last one
            // show.
            tail->runAction(CCSequence::create(CCDelayTime::create(0.25f), CCRemoveSelf::create(), nullptr));
            addChild(tail, 1);
            break;
        }
        case BossDragon::kFlying:
            if (frame == BossDragon::kDownPassFrame) {
                playSound(kSkim);
                pass(true);
            } else if (frame == BossDragon::kUpPassFrame) {
                pass(false);
            }
            break;
        case BossDragon::kEntrance:
            if (frame == BossDragon::kEntrancePassFrame) {
                pass(false);
            } else if (frame == BossDragon::kEntranceShowFrame) {
                setBodyVisible(true);
                play("feihui");
            }
            break;
        case BossDragon::kDeparture:
            playSound(kSkim);
            pass(true);
            break;
        default:
            break;
    }
}

void BossDragonSprite::pass(bool downward) {
    auto* shadow = dynamic_cast<CCSprite*>(getChildByTag(kShadowTag));
    if (!shadow) return;
    CCSize w = winSize();
    float h = shadow->getContentSize().height;
    // Where the shadow crosses is a look only: the platform's random, not the battle's.
    float u = static_cast<float>(std::rand()) / (static_cast<float>(RAND_MAX) + 1.0f);
    // Covers the screen, the shadow's height at both ends and a margin of 50 on each side. With a
    // screen height of 640 and a shadow of 200, a downward pass starts at 890, travels 1140 and
    // ends at -250, wholly out of view.
    float travel = w.height + 2 * h + 100;
    // A pass still under way is cut short; otherwise its CCHide would hide the shadow in the
    // middle of the new one.
    shadow->stopAllActions();
    shadow->setVisible(true);
    // The picture is used as it is on the way down and mirrored on the way up.
    shadow->setFlipY(!downward);
    shadow->setPosition(ccp(200 + 800 * u, downward ? w.height + h + 50 : -h - 50));
    shadow->runAction(CCSequence::create(CCMoveBy::create(2.5f, ccp(0, downward ? -travel : travel)),
                                         CCHide::create(), nullptr));
}

void BossDragonSprite::playLaunch(const Bullet& bullet) {
    CCSize w = winSize();
    if (dynamic_cast<const BulletBossDragonAirFireball*>(&bullet)) {
        // One picture stands for the whole volley: the ball aimed at the middle column draws.
        if (bullet.targetSlot != 2) return;
        CCPoint from = ccp(w.width / 2, w.height + 300), to = ccp(w.width / 2, w.height / 2 - 50);
        // Flight is counted in ticks of a thirtieth of a second, so 45 ticks move the ball for 1.5
        // seconds.
        float seconds = static_cast<float>(bullet.flightTicks) / 30;
        CCNode* layer = effectLayer();
        CCSprite* ball = spriteOrEmpty(kAirFireball);
        ball->setAnchorPoint(ccp(0.55f, 0.35f));
        ball->setPosition(from);
        ball->runAction(CCSequence::create(CCMoveTo::create(seconds, to), CCRemoveSelf::create(), nullptr));
        if (layer) layer->addChild(ball);
        if (CCNode* p = layer ? bosseffects::particles(kAirFireballParticles) : nullptr) {
            // The particles keep 40 below the ball at both ends of the path and take the same
            // time, so they stay with it all the way.
            p->setPosition(ccp(from.x, from.y - 40));
            p->runAction(CCSequence::create(CCMoveTo::create(seconds, ccp(to.x, to.y - 40)), CCRemoveSelf::create(),
                                            nullptr));
            layer->addChild(p);
        }
        return;
    }
    // The start moves 192 to the right for each source slot: slot 0 is 304 left of the middle,
    // slot 2 is 80 right of it.
    CCPoint from = ccp(w.width / 2 + 192.0f * bullet.sourceSlot - 304, w.height / 2 + 170);
    CCPoint to = bosseffects::cellCentre(bullet.targetSide, bullet.targetSlot);
    // A flight of 30 ticks is drawn over 1.05 seconds, slightly longer than the ticks alone.
    bosseffects::flyFireball(effectLayer(), kFireball, kFireballParticles, from, to,
                             static_cast<float>(bullet.flightTicks) / 30 + 0.05f);
}

void BossDragonSprite::playHit(const Bullet& bullet) {
    playSound(kExplosion);
    // An air fireball sets the whole background on fire and returns, so it gets no burst on a
    // single cell. The explosion sound above belongs to both kinds.
    if (dynamic_cast<const BulletBossDragonAirFireball*>(&bullet)) {
        if (BattleBackGroundLayer* bg = background()) bg->showFireField();
        return;
    }
    bosseffects::burst(effectLayer(), kReceiver, bosseffects::cellCentre(bullet.targetSide, bullet.targetSlot),
                       1.0f);
}
