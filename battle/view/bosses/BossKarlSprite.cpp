/*
 * Draws a boss with one armature, three runes with brightening copies, puppets over its parts and
 * an icon for each flying ghost. Part events drive the runes and puppets, and placeCards moves the
 * part cards whenever a puppet comes or goes, reading puppet health from the boss itself. Ghost
 * icons live on the effect layer and are found again through m_ghosts, keyed by the bullet's
 * address. A ghost therefore goes through playLaunch, any number of playStep calls and one
 * playEnd, which drops the reference taken at launch.
 */
#include "BossKarlSprite.h"

#include <cmath>
#include <cstdlib>

#include "battle/bosses/Boss.h"
#include "battle/bosses/BossKarl.h"
#include "battle/bosses/BossKarlBullets.h"
#include "BossEffects.h"
#include "extensions/CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "ui/CCShake.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
enum Sound { kArmy = 145, kDie = 146, kPuppetSound = 147 };
const char* const kGhostIcon = "BattleEffect/b_skill_19_bullet_icon.png";
// The percentage that stands for full health: on a radial timer 30.56% of a turn is an arc of 110
// degrees.
constexpr float kPuppetBarFull = 30.555555f;

// A random fraction from 0 up to about 1, used for angles.
float unit() {
    return static_cast<float>(std::rand()) / (static_cast<float>(RAND_MAX) + 1.0f);
}
}  // namespace

// Drops the references playLaunch took for ghosts whose playEnd has not come.
BossKarlSprite::~BossKarlSprite() {
    for (auto& g : m_ghosts) g.second->release();
}

bool BossKarlSprite::init(CCNode* layer, Boss* boss) {
    if (!CCNode::init()) return false;
    CCSize w = winSize();
    CCNode* runes = CCNode::create();
    runes->setPosition(ccp(w.width / 2, w.height / 2 + 300));
    addChild(runes, 0, kRunesTag);
    char name[32];
    // Rune k has tag k and its copy k + 3, so tags 1 to 6 cover both sets. The copies blend
    // additively and lie above the runes, which makes a visible copy brighten the rune under it.
    // All start fully transparent until lightRune fades them in.
    for (int k = 1; k <= 3; ++k) {
        snprintf(name, sizeof name, "Boss/karl/%d.png", k);
        CCSprite* rune = spriteOrEmpty(name);
        rune->setOpacity(0);
        runes->addChild(rune, 0, k);
        CCSprite* copy = spriteOrEmpty(name);
        copy->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
        copy->setOpacity(0);
        runes->addChild(copy, 1, k + 3);
    }
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "Boss/karl/kabulasi0.png", "Boss/karl/kabulasi0.plist", "Boss/karl/kabulasi.ExportJson");
    CCNode* body = bosseffects::armature("kabulasi", "Boss/karl/kabulasi0.png");
    bosseffects::playMovement(body, "normal", -1);
    body->setPosition(ccp(w.width / 2, w.height / 2 + 125));
    body->setScale(0.85f);
    addChild(body, 1, kArmatureTag);
    if (!initWithBoss(layer, boss)) return false;
    // Needs m_boss and the part cards, so it has to follow initWithBoss.
    placeCards();
    schedule(schedule_selector(BossKarlSprite::glow), 4.0f);
    return true;
}

// Recomputes each card's place from scratch, so it can be called at any time and in any order. It
// trusts getPuppetHp, so a puppet's health must already be changed in the boss when the rise or
// end event arrives.
void BossKarlSprite::placeCards() {
    auto* karl = dynamic_cast<BossKarl*>(m_boss);
    if (!karl) return;
    CCSize w = winSize();
    auto has = [&](int p) { return karl->getPuppetHp(p) > 0; };
    // Where a part's card stands: its own place, or lower beside or in place of a puppet.
    const float x[] = {-192, -192, 0, 192, 192};
    for (int p = 0; p < Boss::kPartCount; ++p) {
        CCNode* card = partNode(p);
        if (!card) continue;
        // Without puppets, cards 0 and 1 share one place on the left and 3 and 4 one on the right,
        // with card 2 higher in the middle.
        CCPoint at = ccp(x[p], p == 2 ? 200 : 150);
        if (p == 0 && has(0)) at = ccp(-384, 50);
        if (p == 4 && has(4)) at = ccp(384, 50);
        if (p == 2 && has(2)) at = ccp(0, 50);
        // An outer card without a puppet of its own follows its inner neighbour down. With a
        // puppet on part 1 alone, cards 0 and 1 both go to (-192, 50), card 2 stays at (0, 200)
        // and cards 3 and 4 at (192, 150).
        if ((p == 1 && has(1)) || (p == 0 && !has(0) && has(1))) at = ccp(-192, 50);
        if ((p == 3 && has(3)) || (p == 4 && !has(4) && has(3))) at = ccp(192, 50);
        card->setPosition(ccp(w.width / 2 + at.x, w.height / 2 + at.y));
    }
}

void BossKarlSprite::pause() {
    bosseffects::pauseNode(getChildByTag(kArmatureTag), true);
    if (CCNode* runes = getChildByTag(kRunesTag))
        for (int k = 1; k <= 6; ++k) bosseffects::pauseNode(runes->getChildByTag(k), true);
}

void BossKarlSprite::resumeNodes() {
    bosseffects::pauseNode(getChildByTag(kArmatureTag), false);
    if (CCNode* runes = getChildByTag(kRunesTag))
        for (int k = 1; k <= 6; ++k) bosseffects::pauseNode(runes->getChildByTag(k), false);
}

float BossKarlSprite::playEnter() {
    showHpBar();
    return 1.0f;
}

// The body's 0.5 s wait and 1.5 s fade fill the 2 s before the death is reported; the report
// precedes CCRemoveSelf because removal ends this node's actions.
void BossKarlSprite::playDeath() {
    playSound(kDie);
    runAction(CCShake::create(5, 10));
    if (CCNode* body = getChildByTag(kArmatureTag))
        body->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCFadeOut::create(1.5f), nullptr));
    runAction(CCSequence::create(CCDelayTime::create(2.0f), finishDeathAction(), CCRemoveSelf::create(), nullptr));
}

// The two casting actions play "gongji" once; any other action returns the body to its looping
// "normal".
void BossKarlSprite::onActionStart(int actionId) {
    if (actionId == BossKarl::kGhostCall || actionId == BossKarl::kPuppet)
        bosseffects::playMovement(getChildByTag(kArmatureTag), "gongji", 0);
    else
        bosseffects::playMovement(getChildByTag(kArmatureTag), "normal", -1);
}

void BossKarlSprite::onActionPoint(int actionId, int) {
    if (actionId == BossKarl::kGhostCall || actionId == BossKarl::kGhostWave) playSound(kArmy);
}

// Takes rune numbers 1 to 3; the check comes before m_runes is indexed with k - 1. The value 2
// marks the rune as lit, which is what glow looks for.
void BossKarlSprite::lightRune(int k) {
    CCNode* runes = getChildByTag(kRunesTag);
    CCNode* rune = runes ? runes->getChildByTag(k) : nullptr;
    CCNode* copy = runes ? runes->getChildByTag(k + 3) : nullptr;
    if (!rune || !copy || k < 1 || k > 3) return;
    m_runes[k - 1] = 2;
    auto* beat = CCRepeatForever::create(CCSequence::create(CCDelayTime::create(0.1f), CCFadeTo::create(1.0f, 255),
                                                            CCDelayTime::create(0.1f), CCFadeTo::create(1.0f, 200),
                                                            nullptr));
    rune->runAction(CCSequence::create(CCFadeTo::create(0.5f, 255), CCDelayTime::create(2), beat, nullptr));
    // The copy gives one flash of 2.5 s (0.5 in, 1.5 held, 0.5 out); later flashes come from glow.
    copy->runAction(CCSequence::create(CCFadeTo::create(0.5f, 255), CCDelayTime::create(1.5f),
                                       CCFadeTo::create(0.5f, 0), nullptr));
}

// Runs every 4 s and flashes the copies of lit runes one after another. With the 0.2 s rise and
// 0.5 s fall the three take 2.6, 2.9 and 3.0 s, so each has gone dark before the next round
// starts. Longer delays or holds must keep the total under 4 s.
void BossKarlSprite::glow(float) {
    CCNode* runes = getChildByTag(kRunesTag);
    const float delays[] = {0.1f, 0.7f, 1.3f}, holds[] = {1.8f, 1.5f, 1.0f};
    for (int k = 1; runes && k <= 3; ++k) {
        if (m_runes[k - 1] != 2) continue;
        if (CCNode* copy = runes->getChildByTag(k + 3))
            copy->runAction(CCSequence::create(CCDelayTime::create(delays[k - 1]), CCFadeTo::create(0.2f, 255),
                                               CCDelayTime::create(holds[k - 1]), CCFadeTo::create(0.5f, 0),
                                               nullptr));
    }
}

void BossKarlSprite::onPartEvent(int part, int event) {
    // With a negative part, the event argument is a rune number and not one of the event codes
    // below.
    if (part < 0) return lightRune(event);  // a fallen hero lights a rune
    auto* karl = dynamic_cast<BossKarl*>(m_boss);
    switch (event) {
        case BossKarl::kPuppetRises:
            puppetRises(part);
            playSound(kPuppetSound);
            break;
        case BossKarl::kPuppetHit:
            // The maximum is checked first because it divides: a puppet at 3 of 4 health shows
            // 30.56 * 0.75, about 22.9%.
            if (CCNode* node = getChildByTag(kPuppetTag + part); node && karl && karl->getPuppetMaxHp() > 0)
                if (auto* bar = dynamic_cast<CCProgressTimer*>(node->getChildByTag(30)))
                    bar->setPercentage(kPuppetBarFull * static_cast<float>(karl->getPuppetHp(part)) /
                                       static_cast<float>(karl->getPuppetMaxHp()));
            break;
        case BossKarl::kPuppetEnds:
            puppetEnds(part);
            break;
        default:
            break;
    }
}

void BossKarlSprite::puppetRises(int part) {
    CCSize w = winSize();
    // Clears a puppet still standing on this part, so the tag leads to one node. One that is
    // already fading out has lost its tag and is left to finish.
    removeChildByTag(kPuppetTag + part, true);
    CCSprite* node = CCSprite::create();
    // Lets the fades on this node reach the figure and the bar, which are its children.
    node->setCascadeOpacityEnabled(true);
    node->setPosition(ccp(w.width / 2 + 192.0f * part - 384, w.height / 2 + 110));
    node->setOpacity(0);
    CCSprite* figure = bosseffects::animated("BattleEffect", "b_skill_69_sender_ani", 1, 4, -1, 0.08f);
    figure->setRotation(180);
    node->addChild(figure);
    CCSprite* image = spriteOrEmpty("CardUI/b_card_hero_blood_bar.png");
    if (CCProgressTimer* bar = CCProgressTimer::create(image)) {
        bar->setType(kCCProgressTimerTypeRadial);
        bar->setReverseDirection(true);
        bar->setRotation(235);
        bar->setOpacity(200);
        bar->setPosition(ccp(0, 22));
        bar->setPercentage(kPuppetBarFull);
        // The bar stays hidden for the 0.5 s that the puppet takes to fade in.
        bar->setVisible(false);
        node->addChild(bar, 3, 30);
        node->runAction(CCSequence::create(CCFadeIn::create(0.5f), CCShow::create(), nullptr));
        bar->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCShow::create(), nullptr));
    }
    addChild(node, 2, kPuppetTag + part);
    placeCards();
}

void BossKarlSprite::puppetEnds(int part) {
    if (CCNode* node = getChildByTag(kPuppetTag + part)) {
        // Cancels a pending CCShow, which could otherwise make the bar appear in the middle of the
        // fade.
        if (CCNode* bar = node->getChildByTag(30)) bar->stopAllActions();
        node->runAction(CCSequence::create(CCFadeTo::create(0.5f, 0), CCRemoveSelf::create(), nullptr));
        // Gives up the tag at once while the node fades for another 0.5 s, so hits and a new
        // puppet on the same part no longer find this one.
        node->setTag(-1);
    }
    placeCards();
}

// Spreads the points evenly along the straight line, then pushes each off it by r in a random
// direction. Four points lie at 0.2, 0.4, 0.6 and 0.8 of the way. A positive spread is used as r
// for all of them; otherwise r grows by 30 a point: 30, 60, 90, 120. The spline works in absolute
// positions, so from should be where the node stands or it jumps at the start.
CCActionInterval* BossKarlSprite::wander(const CCPoint& from, const CCPoint& to, int points, float spread,
                                         float seconds) {
    CCPointArray* path = CCPointArray::create(points + 2);
    path->addControlPoint(from);
    for (int i = 1; i <= points; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(points + 1);
        float a = unit() * 6.2831853f, r = spread > 0 ? spread : 30.0f * static_cast<float>(i);
        path->addControlPoint(ccpAdd(ccpLerp(from, to, t), ccp(r * std::cos(a), r * std::sin(a))));
    }
    path->addControlPoint(to);
    return CCCardinalSplineTo::create(seconds, path, 0);
}

void BossKarlSprite::playLaunch(const Bullet& bullet) {
    CCNode* layer = effectLayer();
    if (!layer) return;
    CCSprite* icon = spriteOrEmpty(kGhostIcon);
    icon->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
    icon->setOpacity(180);
    CCPoint from = bosseffects::cellCentre(bullet.sourceSide, bullet.sourceSlot);
    CCPoint to = bosseffects::cellCentre(bullet.targetSide, bullet.targetSlot);
    icon->setPosition(from);
    if (dynamic_cast<const BulletKarlRegionGhost*>(&bullet)) {
        // Up and away first, within 90 degrees of straight up.
        from = ccpAdd(from, ccp(0, 50));
        icon->setPosition(from);
        // A random fraction of 0 gives 45 degrees, 0.5 gives 90 and 1 gives 135; the factor turns
        // degrees into radians. The flight covers one screen width and ignores the target, which
        // playStep heads for later.
        float a = (90 + (unit() - 0.5f) * 90) * 0.0174533f;
        float far = winSize().width;
        icon->runAction(wander(from, ccpAdd(from, ccp(far * std::cos(a), far * std::sin(a))), 10, 0, 3));
    } else {
        icon->runAction(wander(from, to, 4, 0, static_cast<float>(bullet.flightTicks) / 30));
    }
    layer->addChild(icon);
    // The map holds a plain pointer, so this reference keeps the icon alive even if the layer
    // drops it first. It is paired with the release in playEnd or the destructor.
    icon->retain();
    m_ghosts[&bullet] = icon;
}

// Turns the ghost from wherever it now is towards the bullet's current target. The old path must
// be stopped first, or two splines would set the position in the same frame. A bullet without an
// icon is ignored.
void BossKarlSprite::playStep(const Bullet& bullet) {
    auto it = m_ghosts.find(&bullet);
    if (it == m_ghosts.end()) return;
    CCNode* icon = it->second;
    CCPoint to = bosseffects::cellCentre(bullet.targetSide, bullet.targetSlot);
    icon->stopAllActions();
    if (dynamic_cast<const BulletKarlRegionGhost*>(&bullet))
        icon->runAction(wander(icon->getPosition(), to, 10, 50, 3));
    else
        icon->runAction(wander(icon->getPosition(), to, 3, 50, 1));
}

// The entry must go with the bullet: the key is its address, which a later bullet could be given.
void BossKarlSprite::playEnd(const Bullet& bullet) {
    auto it = m_ghosts.find(&bullet);
    if (it == m_ghosts.end()) return;
    it->second->removeFromParentAndCleanup(true);
    it->second->release();
    m_ghosts.erase(it);
}
