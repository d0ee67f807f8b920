// The card's attack, cast, hurt, death, reserve and movement animations.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/Hero.h"
#include "battle/view/BattleBackGroundLayer.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroCardArt.h"
#include "battle/view/HeroCardGeometry.h"
#include "battle/view/HeroSprite.h"
#include "device/sound/CGameSoundManager.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Builds the card's motion out of cocos2d actions: most methods here queue timed steps on the
// sprite, its inner card node or a temporary effect node and return at once, and the engine plays
// them. Temporary sprites end their sequence with removeChildNode, so they take themselves away.
// Directions depend on m_side: side 1 leaves upward and side 0 downward. Sprite moves aim at
// m_home, while death and reserve moves shift the inner card node. Several methods work in pairs,
// such as playCastStart with playCastEnd and pulseBars with stopPulseBars, and playHurt arms a
// counter that update then runs down.
const int kDeathSound = 16, kDropSound = 17;

BattleScene* scene() {
    return BattleScene::getInstance();
}

// Picks the effect layer when the scene has one and otherwise the fallback, so effects still have
// somewhere to go without a scene. The result is null if the fallback is null too.
CCNode* effectLayerOr(CCNode* fallback) {
    BattleScene* s = scene();
    CCNode* layer = s ? s->getEffectLayer() : nullptr;
    return layer ? layer : fallback;
}

void playSound(int number) {
    CGameSoundManager::getInstance()->playEffect(number);
}

CCActionInterval* sineOut(CCActionInterval* a) {
    return CCEaseSineOut::create(a);
}

// The superweapon swing that plays over the card in the effect layer.
void playWeaponSwing(HeroSprite* card, const char* name, int movement, float speed, const CCPoint& at,
                     float seconds) {
    CCArmature* arm = HeroCardArt::armature(name, {});
    if (!arm) return;
    arm->setPosition(at);
    if (card->getSide() == 1) arm->setRotation(180);
    arm->getAnimation()->setSpeedScale(speed);
    HeroCardArt::playMovement(arm, movement, 0);
    // Removal runs on a timer rather than on the end of the movement, so the time given by the
    // caller decides how long the swing is seen.
    arm->runAction(card->removeAfter(seconds));
    effectLayerOr(card->getParent())->addChild(arm);
}

}  // namespace

// --- Per-frame hurt tint ---

void HeroSprite::update(float) {
    // Runs the tint that playHurt arms. It counts updates, not seconds, so the length on screen
    // follows the frame rate.
    if (!m_hurtTintActive) return;
    // Full strength until the last quarter, then a linear fade. With a length of 20, t stays 1
    // from 20 down to 5, giving colour (200, 50, 50). At 2 left t is 0.4, giving about (233, 173,
    // 173).
    float t = std::min(1.0f, m_hurtTintLeft / (m_hurtTintLength * 0.25f));
    if (CCSprite* portrait = dynamic_cast<CCSprite*>(barChild(kPortraitTag)))
        portrait->setColor(ccc3(static_cast<GLubyte>(255 - 55 * t), static_cast<GLubyte>(255 - 205 * t),
                                static_cast<GLubyte>(255 - 205 * t)));
    // Counted down after colouring, so the last tinted frame still has a value above zero and the
    // code below runs once, when the count runs out.
    if (--m_hurtTintLeft > 0) return;
    m_hurtTintActive = false;
    m_hurtTintLeft = m_hurtTintLength;
    // The fade itself stops just short of white, so the exact colour is put back here.
    if (CCSprite* portrait = dynamic_cast<CCSprite*>(barChild(kPortraitTag)))
        portrait->setColor(ccc3(255, 255, 255));
}

// Set on each draw because these children come and go at any time. cocos2d draws a node before its
// children of z order zero or more, so a newly added effect glows from its first frame.
void HeroSprite::draw() {
    // Effects that skills and the card put straight on the sprite glow additively.
    static const int kAdditiveTags[] = {4018, 4019, kGuardShieldTag, kHurtTag, 4022, kSkillHitTag};
    for (int tag : kAdditiveTags)
        if (CCNode* n = getChildByTag(tag)) HeroCardArt::setAdditive(n);
}

// Adds a one-shot burst on the card and restarts the portrait tint. The cast to CCFiniteTimeAction
// is needed because a sequence accepts nothing else.
void HeroSprite::playHurt() {
    CCSprite* hurt = CCSprite::create();
    if (CCAction* a = HeroCardArt::animation("BattleEffect", "effect_herohurt", 7, 0.03f, 0))
        if (CCFiniteTimeAction* f = dynamic_cast<CCFiniteTimeAction*>(a))
            hurt->runAction(CCSequence::createWithTwoActions(
                f, CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
    // The burst sits on the edge facing the middle of the field: above the centre for side 0,
    // below it for side 1, with the picture flipped to match.
    hurt->setFlipY(m_side == 0);
    hurt->setPosition(ccp(0, m_side == 1 ? -53 : 53));
    addChild(hurt, 2, kHurtTag);
    notifyEffectLayer();
    // A hit during a running tint sets the counter back to full length, so the tint starts over
    // instead of adding up.
    m_hurtTintActive = true;
    m_hurtTintLeft = m_hurtTintLength;
}

// Shakes the card vertically for 0.15 seconds in five moves of 0.03. The targets are absolute,
// m_home plus 4, -3, 2, -1 and 0, so a shake that is cut short leaves no lasting drift once the
// next one runs.
void HeroSprite::playLightShake() {
    resetView(false);
    m_actionKind = kActionHit;
    // The action kind is already set at this point, so a hero that does not look alive still
    // counts as hit but does not move.
    if (!heroLooksAlive()) return;
    static const float kShake[] = {4, -3, 2, -1, 0};
    CCArray* steps = CCArray::create();
    for (float dy : kShake) steps->addObject(CCMoveTo::create(0.03f, m_home + ccp(0, dy)));
    steps->addObject(CCCallFunc::create(this, callfunc_selector(HeroSprite::placeAtHome)));
    runAction(CCSequence::create(steps));
}

// --- Attacks ---

void HeroSprite::playAttack(float speed) {
    resetView(false);
    m_actionKind = kActionAttack;
    Hero* h = hero();
    if (!h) return;
    // Two separate timings: speed scales how fast the armature plays, while interval decides when
    // the attack ends and the card goes back to idle.
    float interval = h->getBattleInfo().speed;
    int weapon = h->getWeaponId();
    // This weapon replaces the card's own attack movement, hence the early return. Weapon 10 below
    // adds its swing on top of the normal movement instead.
    if (weapon == 12) {
        CCArmature* arm = HeroCardArt::armature("b_card_attack_superweapons_3_arm", {});
        if (!arm) return;
        arm->setPosition(m_home + ccp(0, m_side == 1 ? 5 : -5));
        if (m_side == 1) arm->setRotation(180);
        HeroCardArt::setAdditive(arm);
        HeroCardArt::playMovement(arm, 0, 0);
        arm->runAction(removeAfter(interval));
        effectLayerOr(getParent())->addChild(arm);
        return;
    }
    if (weapon == 10) playWeaponSwing(this, "b_card_attack_superweapons_1_arm", 3, speed, m_home, interval);
    CCArmature* arm = dynamic_cast<CCArmature*>(cardChild(kArmatureTag));
    if (!arm) return;
    arm->getAnimation()->setSpeedScale(speed);
    HeroCardArt::playMovement(arm, 0, 0);
    // Drops the return timer of an earlier attack. With an interval of 2 seconds and a second
    // attack at 1.5, the old timer would otherwise cut the new movement off after half a second.
    arm->stopActionByTag(kArmatureTag);
    CCAction* back = CCSequence::createWithTwoActions(
        CCDelayTime::create(interval),
        CCCallFuncN::create(this, callfuncN_selector(HeroSprite::returnToIdle)));
    // The tag lets the next attack find this timer. Action tags and child tags are looked up
    // separately, so reusing the armature's number does not clash.
    back->setTag(kArmatureTag);
    arm->runAction(back);
}

// Called by the timer from playAttack with the armature that ran it. The playback speed must go
// back to 1, or the idle movement would keep the attack's pace.
void HeroSprite::returnToIdle(CCNode* node) {
    CCArmature* arm = dynamic_cast<CCArmature*>(node);
    if (!arm) return;
    arm->getAnimation()->setSpeedScale(1.0f);
    HeroCardArt::playMovement(arm, 1);
}

// Sends a fireball from the card towards the opposite edge of the screen, with an explosion timed
// to its arrival. Positions are in world space because both sprites live in a layer outside the
// card.
void HeroSprite::playSiegeAttack() {
    m_actionKind = kActionIdle;
    CCPoint w = convertToWorldSpace(CCPointZero);
    float height = CCDirector::sharedDirector()->getVisibleSize().height;
    CCSprite* fireball = CCSprite::create();
    if (CCAction* a = !HeroCardArt::exists("CardUI/b_ui_attack_fireball_ani.plist")
                          ? nullptr
                          : createFrameAnimationWrapped("CardUI", "b_ui_attack_fireball_ani", 1 + rand() % 3,
                                                        4, 4, -1, 0.05f, false))
        fireball->runAction(a);
    fireball->setAnchorPoint(ccp(0.5f, 0.745f));
    // Side 1 fires down to 78 above the bottom edge and side 0 up to 78 below the top. Both start
    // 80 away from the card in the direction of flight.
    CCPoint target;
    if (m_side == 1) {
        fireball->setPosition(ccp(w.x, w.y - 80));
        fireball->setRotation(180);
        target = ccp(w.x, 78);
    } else {
        fireball->setPosition(ccp(w.x, w.y + 80));
        target = ccp(w.x, height - 78);
    }
    // A spawn lasts as long as its longest part, so the fireball is removed after the 0.6 second
    // flight, not after the short fade.
    fireball->runAction(CCSequence::createWithTwoActions(
        CCSpawn::createWithTwoActions(CCMoveTo::create(0.6f, target), CCFadeTo::create(0.05f, 255)),
        CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
    CCSprite* explosion = CCSprite::create();
    explosion->setAnchorPoint(ccp(0.5f, 1.0f));
    explosion->setPosition(ccp(w.x, m_side == 1 ? 13 : height - 13));
    if (m_side == 1) explosion->setRotation(180);
    CCArray* steps = CCArray::create();
    // Matches the flight time, so the explosion opens as the fireball lands. Change both together.
    steps->addObject(CCDelayTime::create(0.6f));
    if (auto* f = dynamic_cast<CCFiniteTimeAction*>(
            HeroCardArt::animation("CardUI", "b_ui_attack_explosion_ani", 5, 0.05f, 0)))
        steps->addObject(f);
    steps->addObject(CCFadeTo::create(0.05f, 0));
    steps->addObject(CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode)));
    explosion->runAction(CCSequence::create(steps));
    BattleScene* s = scene();
    // The command UI layer is preferred, then the effect layer, then the card's parent. With none
    // of them, nothing is shown.
    CCNode* layer = s ? s->getCommandUILayer() : nullptr;
    if (!layer) layer = effectLayerOr(getParent());
    if (!layer) return;
    // The actions were queued before the sprites joined a layer. cocos2d keeps them paused until
    // the node enters a running scene, so flight and explosion start together.
    layer->addChild(fireball, 1000001);
    layer->addChild(explosion, 1000001);
}

// --- Casts ---

void HeroSprite::playCastStart() {
    // The particle system sits inside a batch node, so it takes two lookups. It must be reset here
    // because playCastEnd stops it.
    if (CCNode* batch = cardChild(kCastingBatchTag))
        if (auto* p = dynamic_cast<CCParticleSystem*>(batch->getChildByTag(kCastingParticleTag))) {
            p->setScale(1.3f);
            p->runAction(CCScaleTo::create(0.1f, 1.0f));
            p->resetSystem();
        }
    hideSkillReady();
    // Lifts the card over its neighbours while it is enlarged. playCastEnd puts the order back.
    if (CCNode* p = getParent()) p->reorderChild(this, kMovingZOrder);
    if (BattleScene* s = scene())
        if (BattleFieldLayer* field = s->getFieldLayer()) field->showSkillLight(m_side, m_slot);
    if (CCNode* light = cardChild(kLightTag)) {
        // Shown opaque again: the last cast left it faded out.
        HeroCardArt::setOpacityOf(light, 255);
        light->setVisible(true);
        HeroCardArt::playMovement(light, 0, 0);
        light->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCFadeTo::create(0.1f, 0),
                                            CCHide::create(), nullptr));
    }
    if (CCNode* bars = barsNode()) {
        // Ends a pulse left running by pulseBars, which would fight the growth to 1.1 and never
        // finish.
        bars->stopAllActions();
        bars->runAction(
            CCSequence::createWithTwoActions(CCDelayTime::create(0.3f), CCScaleTo::create(0.07f, 1.1f)));
    }
    if (CCNode* glow = cardChild(kCastingGlowTag)) {
        glow->setVisible(true);
        glow->runAction(
            CCSpawn::createWithTwoActions(CCFadeTo::create(0.03f, 255), CCScaleTo::create(0.05f, 1.1f)));
    }
    if (CCNode* card = cardNode()) {
        CCSprite* flash = spriteOrEmpty("CardUI/b_card_skill_casting_back.png");
        flash->setPosition(m_cardCentre);
        flash->setOpacity(0);
        CCFiniteTimeAction* blink =
            CCSequence::createWithTwoActions(CCFadeTo::create(0.03f, 255), CCFadeTo::create(0.05f, 0));
        // The flash waits 0.3 seconds, in step with the bars, then brightens and fades within 0.08
        // seconds while growing to 1.5, and removes itself.
        flash->runAction(CCSequence::create(
            CCDelayTime::create(0.3f), CCSpawn::createWithTwoActions(blink, CCScaleTo::create(0.08f, 1.5f)),
            CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode)), nullptr));
        card->addChild(flash, 1);
    }
    playSkillBannerWithHit();
}

// Keeps a slow glow going on cards of skill kind 3, two seconds per cycle between opacity 50 and
// 255. The sprite is made on the first call and reused later.
void HeroSprite::pulseGlow() {
    if (m_skillKind != 3) return;
    CCNode* card = cardNode();
    if (!card) return;
    // A glow layer of its own: the cast's end fades out and hides the casting glow right after
    // the cast that starts the pulse.
    CCNode* glow = cardChild(kGlowPulseTag);
    if (!glow) {
        CCSprite* sprite = spriteOrEmpty("CardUI/b_card_skill_casting_back.png");
        sprite->setPosition(m_cardCentre);
        sprite->setOpacity(50);
        card->addChild(sprite, 6, kGlowPulseTag);
        glow = sprite;
    }
    // Stops the previous loop first, since two endless fades on one node would fight over its
    // opacity.
    glow->stopAllActions();
    glow->setVisible(true);
    glow->runAction(CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCFadeTo::create(1.0f, 255), CCFadeTo::create(1.0f, 50))));
}

// Loops a quick throb on its own node, separate from the glow that playCastStart lights. It runs
// until hideCastingGlow.
void HeroSprite::showCastingGlow() {
    CCNode* pulse = cardChild(kCastingPulseTag);
    if (!pulse) return;
    pulse->setVisible(true);
    pulse->stopAllActions();
    pulse->runAction(CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCScaleTo::create(0.1f, 1.1f), CCScaleTo::create(0.1f, 1.0f))));
}

// The scale stays where the throb stopped. That does no harm, as the next showCastingGlow scales
// to absolute values.
void HeroSprite::hideCastingGlow() {
    CCNode* pulse = cardChild(kCastingPulseTag);
    if (!pulse) return;
    pulse->stopAllActions();
    pulse->setVisible(false);
}

// Undoes what playCastStart set up: z order, bar scale, glow and particles.
void HeroSprite::playCastEnd() {
    restoreZOrder();
    if (CCNode* bars = barsNode()) bars->runAction(CCEaseBackIn::create(CCScaleTo::create(0.1f, 1.0f)));
    // The hide comes after the fade and shrink, so the glow does not vanish abruptly.
    if (CCNode* glow = cardChild(kCastingGlowTag))
        glow->runAction(CCSequence::createWithTwoActions(
            CCSpawn::createWithTwoActions(CCFadeTo::create(0.07f, 0), sineOut(CCScaleTo::create(0.1f, 1.0f))),
            CCHide::create()));
    if (CCNode* batch = cardChild(kCastingBatchTag))
        if (auto* p = dynamic_cast<CCParticleSystem*>(batch->getChildByTag(kCastingParticleTag)))
            p->stopSystem();
    if (CCNode* card = cardNode())
        card->runAction(CCSequence::createWithTwoActions(CCScaleTo::create(0.05f, 0.99f),
                                                         CCScaleTo::create(0.05f, 1.0f)));
}

// --- Death, revival and the reserve ---

void HeroSprite::fadeFace(GLubyte opacity) {
    // Fades the shadow, card back and armature, skipping whichever is absent. Callers pass 0 to
    // hide them and 255 to bring them back.
    for (CCNode* n : {getChildByTag(kShadowTag), cardChild(kCardBackTag), cardChild(kArmatureTag)})
        if (n) n->runAction(CCFadeTo::create(0.2f, opacity));
}

// Scales and shifts the inner card node, leaving the sprite's own position alone. The shift is
// relative, so calling it twice moves the card twice.
void HeroSprite::moveCardContainer(float scale, const CCPoint& by, float seconds) {
    CCNode* card = cardNode();
    if (!card) return;
    card->stopAllActions();
    card->runAction(sineOut(CCScaleTo::create(seconds, scale)));
    card->runAction(sineOut(CCMoveBy::create(seconds, by)));
}

// Returns to scale 1 and position zero with absolute targets, so it works from wherever an earlier
// or interrupted move left the card.
void HeroSprite::restoreCardContainer() {
    CCNode* card = cardNode();
    if (!card) return;
    card->stopAllActions();
    card->runAction(sineOut(CCScaleTo::create(0.2f, 1.0f)));
    card->runAction(sineOut(CCMoveTo::create(0.2f, CCPointZero)));
}

void HeroSprite::playDeath() {
    playSound(kDeathSound);
    if (BattleScene* s = scene())
        if (BattleBackGroundLayer* bg = s->getBackGroundLayer()) bg->playShake(0.2f, 5, 0);
    resetView(true);
    fadeFace(0);
    setPortraitGrey(true);
    if (CCNode* card = cardNode()) {
        CCPoint by = ccp(0, m_side == 1 ? 400 : -400);
        card->stopAllActions();
        // The card slides 400 off its own side while shrinking to 0.7 over 0.8 seconds, then
        // hides. The node is kept, so playRevive can show it again.
        card->runAction(CCSpawn::createWithTwoActions(
            sineOut(CCScaleTo::create(0.8f, 0.7f)),
            CCSequence::create(sineOut(CCMoveBy::create(0.8f, by)), CCHide::create(), nullptr)));
    }
    disableTouch();
    hideSelectRing();
}

// Reverses the look left by playDeath. restoreCardContainer also stops a death slide still in
// progress, whose final hide would otherwise make the revived card disappear.
void HeroSprite::playRevive() {
    resetView(true);
    fadeFace(255);
    setPortraitGrey(false);
    if (CCNode* card = cardNode()) card->setVisible(true);
    restoreCardContainer();
    setHpRatio(1.0f);
}

// Swaps the portrait between its grey and coloured textures, both derived from one file name: id 7
// gives a_hero_pic_007_small.png. If no texture comes back, the current one stays.
void HeroSprite::setPortraitGrey(bool grey) {
    CCSprite* portrait = dynamic_cast<CCSprite*>(barChild(kPortraitTag));
    if (!portrait) return;
    char file[64];
    snprintf(file, sizeof file, "HeroUI/a_hero_pic_%03d_small.png", m_textureId);
    CCTexture2D* t =
        grey ? HeroCardArt::greyTexture(file) : CCTextureCache::sharedTextureCache()->addImage(file);
    if (t) portrait->setTexture(t);
}

// Fades the face and tucks the card 100 towards its own side at scale 0.7. restoreFromReserve
// reverses the fade and the move.
void HeroSprite::shrinkToReserve() {
    setSkillBar2Ratio(0);
    fadeFace(0);
    moveCardContainer(0.7f, ccp(0, m_side == 1 ? 100 : -100), 0.2f);
}

void HeroSprite::playReserveEntry() {
    fadeFace(0);
    // Jumps 500 outward first, because the move below starts from the current position. For side 1
    // starting at zero, 500 minus 400 leaves 100, the same resting place as shrinkToReserve.
    if (CCNode* card = cardNode()) card->setPosition(card->getPosition() + ccp(0, m_side == 1 ? 500 : -500));
    moveCardContainer(0.7f, ccp(0, m_side == 1 ? -400 : 400), 0.2f);
}

// Serves both shrinkToReserve and playReserveEntry, since the card returns to absolute zero.
void HeroSprite::restoreFromReserve() {
    fadeFace(255);
    restoreCardContainer();
}

// Swings between 1.1 and 1.05 and so never returns to normal size by itself; stopPulseBars does
// that.
void HeroSprite::pulseBars() {
    CCNode* bars = barsNode();
    if (!bars) return;
    bars->stopAllActions();
    bars->runAction(CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCScaleTo::create(0.2f, 1.1f), CCScaleTo::create(0.2f, 1.05f))));
}

void HeroSprite::stopPulseBars() {
    CCNode* bars = barsNode();
    if (!bars) return;
    bars->stopAllActions();
    bars->runAction(CCScaleTo::create(0.07f, 1.0f));
}

// --- Movement ---

void HeroSprite::playEnterMove() {
    // The duration is worked out from the current and home heights. The card first goes to the
    // overshoot point for its side, then settles on m_home in 0.1 seconds.
    float seconds = HeroCardGeometry::enterMoveSeconds(getPositionY(), m_home.y);
    runAction(CCSequence::createWithTwoActions(
        CCMoveTo::create(seconds, HeroCardGeometry::enterOvershoot(m_home, m_side)),
        sineOut(CCMoveTo::create(0.1f, m_home))));
}

// Stops the sprite's own actions first, so a shake or entry move cannot pull the card back. The
// target is counted from m_home, not from where the card is now.
void HeroSprite::playMoveOut(float seconds) {
    stopAllActions();
    runAction(CCMoveTo::create(seconds, m_home + ccp(0, m_side == 1 ? 400 : -400)));
}

// Gives the sound a member function without arguments, the form CCCallFunc needs in playDrop's
// sequence.
void HeroSprite::playDropSound() {
    playSound(kDropSound);
}

void HeroSprite::playDrop(float delay) {
    CCNode* card = cardNode();
    CCNode* shadow = getChildByTag(kShadowTag);
    if (card) {
        card->stopAllActions();
        // Pops up to 1.25 in 0.03 seconds, then falls for 0.5. Ease-in at rate 8 raises time to
        // the eighth power, so halfway through the fall under 1% of the shrink is done: the card
        // hangs, then slams down.
        card->runAction(CCSequence::create(CCDelayTime::create(delay),
                                           CCEaseOut::create(CCScaleTo::create(0.03f, 1.25f), 6),
                                           CCEaseIn::create(CCScaleTo::create(0.5f, 0.98f), 8),
                                           CCEaseIn::create(CCScaleTo::create(0.01f, 1.0f), 2), nullptr));
    }
    if (shadow) {
        shadow->stopAllActions();
        const CCPoint o = m_shadowOffset;
        // Builds one shadow step that scales, fades and moves together. A negative opacity leaves
        // the fade out. The flag picks ease-out or ease-in.
        auto phase = [&](float seconds, float scale, int opacity, const CCPoint& at, float rate, bool out) {
            CCArray* parts = CCArray::create();
            parts->addObject(CCScaleTo::create(seconds, scale));
            if (opacity >= 0) parts->addObject(CCFadeTo::create(seconds, static_cast<GLubyte>(opacity)));
            parts->addObject(CCMoveTo::create(seconds, at));
            CCActionInterval* together = CCSpawn::create(parts);
            return out ? static_cast<CCActionInterval*>(CCEaseOut::create(together, rate))
                       : static_cast<CCActionInterval*>(CCEaseIn::create(together, rate));
        };
        // Uses the same durations as the card so the two stay in step. The shadow slides away and
        // dims while the card is up, and ends exactly at m_shadowOffset.
        shadow->runAction(CCSequence::create(
            CCDelayTime::create(delay), phase(0.03f, 0.85f, 200, o + ccp(-17, -11), 6, true),
            phase(0.5f, 0.98f, 255, o + ccp(2, 1), 8, false), phase(0.01f, 1.0f, -1, o, 2, false), nullptr));
    }
    CCSprite* dust = CCSprite::create();
    CCArray* steps = CCArray::create();
    // With a delay of 0.2, sound and dust start at 0.5 seconds and the card reaches its low point
    // at 0.73. Retime these along with the card's steps.
    steps->addObject(CCDelayTime::create(delay + 0.3f));
    steps->addObject(CCCallFunc::create(this, callfunc_selector(HeroSprite::playDropSound)));
    if (auto* f = dynamic_cast<CCFiniteTimeAction*>(
            HeroCardArt::animation("CardUI", "b_map_dust_ani", 26, 0.05f, 0)))
        steps->addObject(f);
    steps->addObject(CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode)));
    dust->runAction(CCSequence::create(steps));
    addChild(dust, 0);
    if (BattleScene* s = scene())
        if (BattleBackGroundLayer* bg = s->getBackGroundLayer()) bg->shakeOnHit(delay + 0.5f);
}
