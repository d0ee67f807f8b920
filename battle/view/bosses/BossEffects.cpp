/*
 * Builds and runs the pieces boss sprites are drawn with: frame animations, particles, armatures,
 * fireballs and bursts. Where an animation or armature cannot be built, a still picture takes its
 * place so the caller gets a node to position. Fireballs and bursts carry an action that removes
 * them, so nobody has to track them. The functions keep no state between calls.
 */
#include "BossEffects.h"

#include <cmath>
#include <cstdio>

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"
#include "extensions/CocoStudio/Armature/CCArmature.h"
#include "ui/CCParticleSystemQuadExt.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;

namespace bosseffects {

namespace {
// The first frame an animation shows, or null when it has none.
CCSpriteFrame* firstFrame(CCAction* action) {
    // A repeating animation is unwrapped to reach the CCAnimate inside. An action of another
    // shape, such as a sequence, gives null.
    if (auto* forever = dynamic_cast<CCRepeatForever*>(action)) action = forever->getInnerAction();
    auto* animate = dynamic_cast<CCAnimate*>(action);
    CCArray* frames = animate && animate->getAnimation() ? animate->getAnimation()->getFrames() : nullptr;
    auto* frame = frames && frames->count() ? dynamic_cast<CCAnimationFrame*>(frames->objectAtIndex(0)) : nullptr;
    return frame ? frame->getSpriteFrame() : nullptr;
}
}  // namespace

CCSprite* animated(const char* folder, const char* name, int start, int count, int repeat, float delay) {
    CCAction* a = createFrameAnimationFrom(folder, name, start, count, repeat, delay, false);
    // The sprite shows its first frame at once, at its size, even when its actions are stopped
    // before the animation's first step.
    if (CCSpriteFrame* first = a ? firstFrame(a) : nullptr) {
        CCSprite* s = CCSprite::createWithSpriteFrame(first);
        s->runAction(a);
        return s;
    }
    // The action is still run when its first frame cannot be read; the sprite starts empty and
    // gets its picture once the animation sets one.
    if (a) {
        CCSprite* s = CCSprite::create();
        s->runAction(a);
        return s;
    }
    char frame[256];
    // Folder Boss/dragon, name b_dragon_skill_tail and start 1 give
    // Boss/dragon/b_dragon_skill_tail_001.png.
    snprintf(frame, sizeof frame, "%s/%s_%03d.png", folder, name, start);
    return spriteOrEmpty(frame);
}

CCNode* particles(const char* plist) {
    return CCParticleSystemQuadExt::create(plist);
}

CCPoint cellCentre(int side, int slot) {
    DataManager* dm = DataManager::getInstance();
    // Negative values are ruled out before the cast, which would turn a side of -1 into a huge
    // unsigned number.
    Hero* h = dm && side >= 0 && slot >= 0 ? dm->getHero(static_cast<unsigned>(side), slot) : nullptr;
    if (auto* card = h ? dynamic_cast<CCNode*>(h->getSprite()) : nullptr) return card->getPosition();
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    // Used when no card is found: columns stand 192 apart with slot 2 in the middle, since 192 x 2
    // - 384 is 0. Side 1 lies 100 above the centre line, other values 100 below.
    return ccp(w.width / 2 + 192.0f * slot - 384, w.height / 2 + (side == 1 ? 100 : -100));
}

void flyFireball(CCNode* layer, const char* icon, const char* plist, const CCPoint& from, const CCPoint& to,
                 float seconds) {
    if (!layer) return;
    float angle = rotationAngleBetween(from, to);
    CCSprite* ball = spriteOrEmpty(icon);
    ball->setAnchorPoint(ccp(0.55f, 0.35f));
    ball->setRotation(angle - 180);
    ball->setPosition(from);
    // Starts transparent and fades in over 0.05 seconds while already moving, so the ball does not
    // appear abruptly.
    ball->setOpacity(0);
    ball->runAction(CCFadeIn::create(0.05f));
    ball->runAction(CCSequence::create(CCMoveTo::create(seconds, to), CCRemoveSelf::create(), nullptr));
    layer->addChild(ball);
    // When the particle file cannot be loaded, the ball flies without a trail.
    if (auto* p = dynamic_cast<CCParticleSystem*>(particles(plist))) {
        // Adding 360 keeps the value positive before fmod brings it under 360: an angle of 30
        // gives 600 and then 240, and one of 300 gives 330.
        p->setAngle(std::fmod(270 - angle + 360, 360.0f));
        p->setPosition(from);
        p->runAction(CCSequence::create(CCMoveTo::create(seconds, to), CCRemoveSelf::create(), nullptr));
        layer->addChild(p);
    }
}

// The result may be a plain sprite, so code that needs an armature has to test the type, as
// playMovement and pauseNode do.
CCNode* armature(const char* name, const char* fallback) {
    CCNode* a = extension::CCArmature::create(name);
    return a ? a : spriteOrEmpty(fallback);
}

void playMovement(CCNode* node, const char* movement, int loop) {
    // Armature plays take the engine's durations and this tween easing.
    constexpr int kTweenEasing = 10000;
    auto* a = dynamic_cast<extension::CCArmature*>(node);
    if (a && a->getAnimation()) a->getAnimation()->play(movement, -1, -1, loop, kTweenEasing);
}

void pauseNode(CCNode* node, bool pause) {
    if (!node) return;
    // An armature's animation has a paused state of its own beside the node's scheduler and
    // actions, so both are switched; another kind of node needs only the latter.
    auto* a = dynamic_cast<extension::CCArmature*>(node);
    if (a && a->getAnimation()) {
        if (pause)
            a->getAnimation()->pause();
        else
            a->getAnimation()->resume();
    }
    if (pause)
        node->pauseSchedulerAndActions();
    else
        node->resumeSchedulerAndActions();
}

void burst(CCNode* layer, const char* plist, const CCPoint& at, float seconds) {
    // The layer is tested first so that no particles are created without a place to go. They are
    // removed after the given seconds even if still emitting.
    CCNode* p = layer ? particles(plist) : nullptr;
    if (!p) return;
    p->setPosition(at);
    p->runAction(CCSequence::create(CCDelayTime::create(seconds), CCRemoveSelf::create(), nullptr));
    layer->addChild(p);
}

}  // namespace bosseffects
