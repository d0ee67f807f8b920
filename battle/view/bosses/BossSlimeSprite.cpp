/*
 * Draws a boss that is either one big slime or five small ones, all created in init and then faded
 * in and out instead of being rebuilt. A split or merge action starts the change of picture, and
 * its end moves the part cards and brings the health bar or the big slime's breathing up to date.
 * The small slimes return to an endless wobble through startIdle after each one-shot movement.
 * Before a new movement a slime's running actions are stopped, since several of them set the same
 * scale, skew or opacity.
 */
#include "BossSlimeSprite.h"

#include "BossEffects.h"
#include "battle/DataManager.h"
#include "battle/bosses/Boss.h"
#include "battle/bosses/BossSlimeBase.h"
#include "battle/bosses/BossSlimeEffects.h"
#include "ui/CCShake.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;

namespace {
enum Sound { kDie = 154, kMerge = 155, kSnotActive = 156, kSnotExplosion = 157, kSplit = 158 };
// The small slimes carry the tags 1 to 5, while parts count from 0.
constexpr int kSmallCount = 5;

CCActionInterval* eased(CCActionInterval* a) {
    return CCEaseSineInOut::create(a);
}
}  // namespace

bool BossSlimeSprite::init(CCNode* layer, Boss* boss) {
    if (!CCNode::init()) return false;
    CCSize w = winSize();
    const char* folder = m_folder.c_str();
    // Without its art a small slime fills its part's cell; the big one spans the middle three.
    sizeMissingArt((m_folder + "/b_boss_slime_small_ani_*").c_str(), 1, 0.8f);
    sizeMissingArt((m_folder + "/b_boss_slime_ani_*").c_str(), 2.5f, 1.8f);
    CCSprite* bigSlime = bosseffects::animated(folder, "b_boss_slime_ani", 16, 1, -1, 0.1f);
    bigSlime->setAnchorPoint(ccp(0.5f, -0.05f));
    bigSlime->setPosition(ccp(w.width / 2, w.height / 2));
    bigSlime->setOpacity(0);
    addChild(bigSlime, 0, kBigTag);
    for (int k = 1; k <= kSmallCount; ++k) {
        CCSprite* s = bosseffects::animated(folder, "b_boss_slime_small_ani", 1, 1, -1, 0.1f);
        // An anchor near the bottom edge makes the slime stretch upwards from its foot when its
        // height is scaled.
        s->setAnchorPoint(ccp(0.5f, 0.05f));
        s->setPosition(ccp(w.width / 2 - 30 - 384 + 192 * (k - 1), w.height / 2 + 50));
        // Starts flat and transparent; playEnter lets it grow from here.
        s->setScaleY(0.1f);
        s->setOpacity(0);
        addChild(s, 2, k);
    }
    return initWithBoss(layer, boss);
}

// One range covers the big slime and all the small ones, which needs kBigTag to be no greater than
// 1.
void BossSlimeSprite::pause() {
    for (int tag = kBigTag; tag <= kSmallCount; ++tag)
        if (CCNode* n = getChildByTag(tag)) n->pauseSchedulerAndActions();
}

void BossSlimeSprite::resumeNodes() {
    for (int tag = kBigTag; tag <= kSmallCount; ++tag)
        if (CCNode* n = getChildByTag(tag)) n->resumeSchedulerAndActions();
}

// One round is four eased steps of 0.5 s, so 2 s: the slime leans by 5, 15, 5 and -5 degrees while
// its height goes between 0.65 and 1. Each call builds a new action, because a running action
// belongs to one node.
CCAction* BossSlimeSprite::idleWobble() const {
    CCArray* steps = CCArray::create();
    const float skews[] = {5, 15, 5, -5};
    const float scales[] = {0.65f, 1, 0.65f, 1};
    for (int i = 0; i < 4; ++i)
        steps->addObject(CCSpawn::createWithTwoActions(eased(CCSkewTo::create(0.5f, skews[i], 0)),
                                                       eased(CCScaleTo::create(0.5f, 1, scales[i]))));
    return CCRepeatForever::create(CCSequence::create(steps));
}

float BossSlimeSprite::playEnter() {
    for (int k = 0; k < kSmallCount; ++k) {
        CCNode* s = small(k + 1);
        if (!s) continue;
        s->stopAllActions();
        auto* grow = CCSpawn::createWithTwoActions(CCScaleTo::create(0.25f, 1, 1.1f), CCFadeIn::create(0.05f));
        // The delays fall from 1.3 s for the first slime to 0.1 s for the fifth, so they rise from
        // right to left.
        s->runAction(CCSequence::create(CCDelayTime::create(1.3f - 0.3f * k), grow,
                                        CCCallFuncN::create(this, callfuncN_selector(BossSlimeSprite::startIdle)),
                                        nullptr));
    }
    return 1.5f;
}

// Called at the end of a sequence because an endless action can't be a step inside one; it has to
// be started on the node by itself.
void BossSlimeSprite::startIdle(CCNode* node) {
    if (node) node->runAction(idleWobble());
}

// Takes a slime number from 1. The idle wobble must stop first, as it sets the same skew and
// scale. The squash, leap, shiver and landing take 1.2 s in total, after which the wobble starts
// again.
void BossSlimeSprite::playAttackWobble(int k) {
    CCNode* s = small(k);
    if (!s) return;
    s->stopAllActions();
    CCArray* steps = CCArray::create();
    steps->addObject(CCSpawn::createWithTwoActions(CCSkewTo::create(0.1f, 5, 0), CCScaleTo::create(0.1f, 1, 0.55f)));
    steps->addObject(CCScaleTo::create(0.15f, 0.95f, 1.5f));
    steps->addObject(CCDelayTime::create(0.2f));
    for (int i = 0; i < 5; ++i) {
        steps->addObject(CCSkewTo::create(0.05f, 4, 0));
        steps->addObject(CCSkewTo::create(0.05f, 6, 0));
    }
    steps->addObject(CCSkewTo::create(0.05f, 5, 0));
    steps->addObject(CCScaleTo::create(0.1f, 1.2f, 0.5f));
    steps->addObject(CCDelayTime::create(0.1f));
    steps->addObject(CCCallFuncN::create(this, callfuncN_selector(BossSlimeSprite::startIdle)));
    s->runAction(CCSequence::create(steps));
}

void BossSlimeSprite::playSplit() {
    hideHpBar();
    const char* folder = m_folder.c_str();
    if (CCNode* b = big()) {
        b->stopAllActions();
        if (CCAction* a = createFrameAnimationFrom(folder, "b_boss_slime_ani", 16, 11, 0, 0.1f, true)) b->runAction(a);
        // Runs beside the frame animation, leaving the big slime invisible after 1 s.
        b->runAction(CCSequence::create(CCDelayTime::create(0.75f), CCFadeOut::create(0.25f), nullptr));
    }
    for (int k = 1; k <= kSmallCount; ++k) {
        CCNode* s = small(k);
        if (!s) continue;
        s->stopAllActions();
        CCArray* steps = CCArray::create();
        // The fifth slime appears after 0.75 s, just as the big one begins to fade, and the first
        // after 1.95 s.
        steps->addObject(CCDelayTime::create(1.95f - 0.3f * (k - 1)));
        // A fade of zero length makes the slime visible at once, on the first frame of its
        // animation.
        steps->addObject(CCFadeIn::create(0));
        if (CCAction* a = createFrameAnimationFrom(folder, "b_boss_slime_small_ani", 5, 5, 0, 0.1f, true))
            steps->addObject(a);
        steps->addObject(CCCallFuncN::create(this, callfuncN_selector(BossSlimeSprite::startIdle)));
        s->runAction(CCSequence::create(steps));
    }
}

void BossSlimeSprite::playMerge() {
    showHpBar();
    const char* folder = m_folder.c_str();
    for (int k = 1; k <= kSmallCount; ++k) {
        CCNode* s = small(k);
        if (!s) continue;
        s->stopAllActions();
        if (CCAction* a = createFrameAnimationFrom(folder, "b_boss_slime_small_ani", 1, 5, 0, 0.1f, false))
            s->runAction(a);
        // The small slimes are gone after 0.5 s, which is when the big one's frames start.
        s->runAction(CCSequence::create(CCDelayTime::create(0.35f), CCFadeOut::create(0.15f), nullptr));
    }
    if (CCNode* b = big()) {
        b->stopAllActions();
        CCArray* steps = CCArray::create();
        steps->addObject(CCDelayTime::create(0.5f));
        if (CCAction* a = createFrameAnimationFrom(folder, "b_boss_slime_ani", 6, 11, 0, 0.1f, false))
            steps->addObject(static_cast<CCFiniteTimeAction*>(a));
        b->runAction(CCSequence::create(steps));
        // A separate action, so that it overlaps the frames: they start at 0.5 s, but the big
        // slime is seen from 0.85 s and is solid at 1 s.
        b->runAction(CCSequence::create(CCDelayTime::create(0.85f), CCFadeIn::create(0.15f), nullptr));
    }
}

// Merged, all part cards lie on one point over the big slime; split, they stand 192 apart, from
// -384 for part 0 to +384 for part 4.
void BossSlimeSprite::placeParts(bool merged) {
    CCSize w = winSize();
    for (int k = 0; k < Boss::kPartCount; ++k)
        if (CCNode* part = partNode(k))
            part->setPosition(merged ? ccp(w.width / 2, w.height / 2 + 150)
                                     : ccp(w.width / 2 - 384 + 192 * k, w.height / 2 + 100));
}

void BossSlimeSprite::onActionStart(int actionId) {
    if (actionId == BossSlimeBase::kSplit) {
        playSound(kSplit);
        playSplit();
    } else if (actionId == BossSlimeBase::kMerge) {
        playSound(kMerge);
        playMerge();
    }
}

// The cards move here and not at the start, so they keep their old places while the picture
// changes.
void BossSlimeSprite::onActionEnd(int actionId) {
    if (actionId == BossSlimeBase::kSplit) {
        // The bar takes a fraction: 50 of 200 health gives 0.25, and health below zero counts as
        // 0. The maximum is checked first because it divides.
        if (m_boss && m_boss->getMaxHp() > 0) setHpPercent(std::max(m_boss->getHp() / m_boss->getMaxHp(), 0.0f));
        placeParts(false);
    } else if (actionId == BossSlimeBase::kMerge) {
        placeParts(true);
        if (CCNode* b = big()) {
            // A slow 4 s breath that repeats until playSplit or the next playMerge stops the big
            // slime's actions.
            auto* breathe = CCSequence::createWithTwoActions(eased(CCScaleTo::create(2, 1.01f, 0.97f)),
                                                             eased(CCScaleTo::create(2, 1, 1)));
            b->runAction(CCRepeatForever::create(breathe));
        }
    }
}

// For an attack the second argument is the slime's number, passed on as a tag from 1.
void BossSlimeSprite::onActionPoint(int actionId, int smallSlime) {
    if (actionId == BossSlimeBase::kAttack) playAttackWobble(smallSlime);
}

void BossSlimeSprite::onHealed(float ratio) {
    setHpPercent(ratio);
}

void BossSlimeSprite::showPartNode(int index) {
    CCNode* n = m_layer ? m_layer->getChildByTag(kPartNodeTag + index) : nullptr;
    if (!n) return;
    // Ends running actions first, so that a leftover one can't hide or fade the node after it is
    // shown.
    n->stopAllActions();
    n->setVisible(true);
}

void BossSlimeSprite::playLaunch(const Bullet& bullet) {
    playSound(kSnotActive);
    CCNode* layer = effectLayer();
    if (!layer) return;
    CCSize w = winSize();
    std::string image = m_folder + "/b_slime_skill_1_bullet_icon.png";
    CCSprite* spit = spriteOrEmpty(image);
    // Shots from side 0 go down the screen and those from the other side go up.
    float dir = bullet.sourceSide == 0 ? -1.0f : 1.0f;
    CCPoint at = ccp(w.width / 2 + 192.0f * bullet.sourceSlot - 384, w.height / 2 + 60);
    spit->runAction(CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCSkewTo::create(0.05f, 4, 0), CCSkewTo::create(0.05f, -4, 0))));
    CCFiniteTimeAction* flight = nullptr;
    if (bullet.targetSlot < 0) {
        // At the commander: straight on from a little further out.
        spit->setPosition(ccpAdd(at, ccp(0, 80 * dir)));
        // With dir = 1 the spit starts 140 above the centre and ends at 360.
        flight = CCMoveBy::create(0.54f, ccp(0, 220 * dir));
    } else {
        spit->setAnchorPoint(ccp(0.35f, 0.15f));
        spit->setPosition(at);
        spit->setOpacity(0);
        spit->runAction(CCFadeIn::create(0.05f));
        // A short spurt of 80 out of the slime, whatever the target cell or flight time.
        flight = CCMoveBy::create(0.2f, ccp(0, 80 * dir));
    }
    // Removing the spit also ends its endless shiver.
    spit->runAction(CCSequence::create(flight, CCRemoveSelf::create(), nullptr));
    layer->addChild(spit);
}

void BossSlimeSprite::playHit(const Bullet&) {
    playSound(kSnotExplosion);
}

void BossSlimeSprite::playDeath() {
    playSound(kDie);
    CCNode* b = big();
    // Without a big slime there is nothing to run the fade on, so the death is reported at once
    // instead of never.
    if (!b) {
        finishDeath();
        return;
    }
    b->runAction(CCShake::create(2, 10));
    b->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCFadeOut::create(1.5f), finishDeathAction(), nullptr));
}
