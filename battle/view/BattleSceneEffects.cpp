// The combat effects the rules ask of the scene: particles, armatures, frame animations, flying
// sprites, sounds, and the few skill effects made of several of them. Effects are placed at the
// cards' homes on the effect layer and remove themselves. Art that is missing stands in as the
// effect's picture ("BattleEffect/<name>.png"), which a run with placeholders shows and a run
// without them leaves empty. Random placements use the platform's ordinary generator.
#include <cmath>
#include <string>

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleBackGroundLayer.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleEffectPlacement.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleSceneView.h"
#include "battle/view/HeroCardArt.h"
#include "battle/view/HeroSprite.h"
#include "cocos-ext.h"
#include "device/sound/CGameSoundManager.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using namespace effectplacement;

namespace {

// The removal runs as an action on the node itself, so stopping that node's actions also cancels
// its removal. The delay counts in the scheduler's scaled time and stretches when the battle is
// slowed.
void removeAfter(CCNode* node, float seconds) {
    node->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(seconds), CCRemoveSelf::create()));
}

// The picture that stands in for missing art: the file's name with ".png".
CCSprite* standIn(const std::string& name) {
    // A trailing extension is cut only when no slash follows the dot, so a dot in a folder name
    // survives. "fire.plist" becomes "BattleEffect/fire.png", while "skill/ice.plist" keeps its
    // own folder and becomes "skill/ice.png".
    std::string file = name;
    size_t dot = file.rfind('.');
    if (dot != std::string::npos && file.find('/', dot) == std::string::npos) file.resize(dot);
    if (file.find('/') == std::string::npos) file = "BattleEffect/" + file;
    return spriteOrEmpty((file + ".png").c_str());
}

// Runs with the debug level list what they showed.
void logEffect(const char* name, int side, int slot) {
    CCLogLevel(LogLevel::Debug, "battle effect: %s at %d/%d", name, side, slot);
}

// Adds the node at a cell's card, turned, for the given seconds.
void placeFor(CCNode* node, int side, int slot, float dx, float dy, float rotation, float seconds) {
    // When the node can't be put at the cell, it gets no rotation and no timer. With seconds at
    // zero or below, the node is placed without a timed removal.
    if (!put(node, side, slot, dx, dy)) return;
    node->setRotation(rotation);
    if (seconds > 0) removeAfter(node, seconds);
}

float platformRandom() {
    return CCRANDOM_0_1();
}

// The distance is a fixed radius and only the angle is random, so the result lies on the circle,
// not inside it. A draw of 0.25 with distance 50 gives a point 50 above the centre.
CCPoint randomAround(const CCPoint& centre, float distance) {
    float a = platformRandom() * 6.2831853f;
    return ccp(centre.x + std::cos(a) * distance, centre.y + std::sin(a) * distance);
}

CCFiniteTimeAction* splineThrough(std::initializer_list<CCPoint> points, float seconds) {
    // The spline passes through each control point and sets absolute positions, so a path whose
    // first point isn't the node's current position makes the node jump there at the start.
    CCPointArray* path = CCPointArray::create(points.size());
    for (const CCPoint& p : points) path->addControlPoint(p);
    return CCCardinalSplineTo::create(seconds, path, 0);
}

}  // namespace

// Each tracked sprite still holds the reference taken in addTrackedSprite. That keeps the pointer
// valid here even if its layer has already gone, and the release balances it.
BattleSceneView::~BattleSceneView() {
    for (auto& [handle, node] : m_tracked) {
        node->removeFromParent();
        node->release();
    }
}

// The returned value is the handle that stopSound expects.
int BattleSceneView::playSound(int number, bool loop) {
    return CGameSoundManager::getInstance()->playEffect(number, loop);
}

void BattleSceneView::stopSound(int handle) {
    CGameSoundManager::stopEffect(handle);
}

CCNode* BattleSceneView::particlesFor(const char* plist, int side, int slot) {
    logEffect(plist, side, slot);
    CCNode* p = HeroCardArt::particle(plist);
    return p ? p : standIn(plist);
}

void BattleSceneView::playParticles(const char* plist, int side, int slot, float dx, float dy, float rotation,
                                    float seconds) {
    placeFor(particlesFor(plist, side, slot), side, slot, dx, dy, rotation, seconds);
}

void BattleSceneView::registerArmature(const char* image, const char* plist, const char* config) {
    // Only the config file is checked. Register before playArmature asks for an armature it
    // describes, because the engine builds armatures from registered data.
    if (HeroCardArt::exists(config))
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(image, plist, config);
}

void BattleSceneView::playArmature(const char* name, int animation, int side, int slot, float dx, float dy,
                                   float scale, float rotation, float seconds) {
    logEffect(name, side, slot);
    CCNode* a = HeroCardArt::armature(name, {});
    if (a)
        HeroCardArt::playMovement(a, animation, 0);
    else
        a = standIn(name);
    if (!a) return;
    a->setScale(scale);
    placeFor(a, side, slot, dx, dy, rotation, seconds);
}

void BattleSceneView::playFrameAnimation(const char* name, int frames, float delay, int side, int slot, float dx,
                                         float dy, float rotation) {
    logEffect(name, side, slot);
    // With an animation, the sprite starts blank and the action supplies its frames. Either way it
    // stays for frames times delay: 12 frames at 0.05 s give 0.6 s.
    CCAction* a = HeroCardArt::animation("BattleEffect", name, frames, delay, 0);
    CCSprite* s = a ? CCSprite::create() : standIn(name);
    if (!s) return;
    if (a) s->runAction(a);
    placeFor(s, side, slot, dx, dy, rotation, static_cast<float>(frames) * delay);
}

void BattleSceneView::playFlyingSprite(const char* image, int frames, int fromSide, int fromSlot, int toSide,
                                       int toSlot, float seconds) {
    CCNode* layer = effectLayer();
    CCPoint from, to;
    // Both ends must resolve before anything is created, so a flight with an unknown cell shows
    // nothing.
    if (!layer || !cellPosition(fromSide, fromSlot, 0, 0, from) || !cellPosition(toSide, toSlot, 0, 0, to)) return;
    logEffect(image, fromSide, fromSlot);
    CCAction* a = frames > 0 ? HeroCardArt::animation("BattleEffect", image, frames, 0.03f, -1) : nullptr;
    CCSprite* s = a ? CCSprite::create() : frames > 0 ? standIn(image) : spriteOrEmpty(image);
    if (!s) return;
    if (a) s->runAction(a);
    s->setPosition(from);
    s->setRotation(rotationAngleBetween(from, to));
    layer->addChild(s, kEffectZ);
    // The flight runs beside the frame animation, and its end removes the sprite, so no separate
    // timer is needed.
    s->runAction(CCSequence::createWithTwoActions(CCMoveTo::create(seconds, to), CCRemoveSelf::create()));
}

void BattleSceneView::playFlyingParticles(const char* plist, int fromSide, int fromSlot, int toSide, int toSlot,
                                          float seconds, bool alongFlight) {
    CCNode* layer = effectLayer();
    CCPoint from, to;
    if (!layer || !cellPosition(fromSide, fromSlot, 0, 0, from) || !cellPosition(toSide, toSlot, 0, 0, to)) return;
    logEffect(plist, fromSide, fromSlot);
    CCParticleSystemQuad* p = HeroCardArt::particle(plist);
    CCNode* node = p ? static_cast<CCNode*>(p) : standIn(plist);
    if (!node) return;
    if (p && alongFlight) {
        // The emission angle is turned, not the node. Particle angles grow anticlockwise and node
        // rotations clockwise, hence the subtraction: r = 90 gives 180, and r = 300 gives 330.
        // Adding 360 keeps the remainder from going negative for r up to 630.
        int r = static_cast<int>(rotationAngleBetween(from, to));
        p->setAngle(static_cast<float>((270 - r + 360) % 360));
    }
    node->setPosition(from);
    layer->addChild(node, kEffectZ);
    node->runAction(CCSequence::createWithTwoActions(CCMoveTo::create(seconds, to), CCRemoveSelf::create()));
}

void BattleSceneView::showSkillName(int side, int slot) {
    if (HeroSprite* card = cardAt(side, slot)) card->playSkillBanner();
}

void BattleSceneView::playQuake() {
    if (BattleScene* scene = BattleScene::getInstance())
        if (BattleBackGroundLayer* bg = scene->getBackGroundLayer()) bg->playQuake();
}

// Returns 0 when there is no layer or sprite. A new sprite sits at the layer's origin until
// moveTrackedSprite places it, so start with kBoltPlace unless it should fly in from there.
int BattleSceneView::addTrackedSprite(const char* image, float opacity) {
    CCNode* layer = effectLayer();
    CCSprite* s = layer ? spriteOrEmpty(image) : nullptr;
    if (!s) return 0;
    logEffect(image, -1, -1);
    s->setAnchorPoint(ccp(0.5f, 0.5f));
    // Opacity is on the 0 to 255 scale and must stay within it for the cast; fractions are
    // dropped, so 127.5 becomes 127.
    s->setOpacity(static_cast<GLubyte>(opacity));
    layer->addChild(s, kEffectZ);
    // The map needs its own reference because the layer may drop the sprite while the handle is
    // still in use. removeTrackedSprite or the destructor gives it back.
    s->retain();
    int handle = m_nextTracked++;
    m_tracked[handle] = s;
    return handle;
}

void BattleSceneView::moveTrackedSprite(int handle, int path, int side, int slot, float seconds) {
    auto it = m_tracked.find(handle);
    CCPoint to;
    if (it == m_tracked.end() || !cellPosition(side, slot, 0, 0, to)) return;
    CCNode* s = it->second;
    // A new move starts from wherever the sprite is now, even in mid-flight. The old actions must
    // stop first, or two moves would both set its position.
    CCPoint from = s->getPosition();
    s->stopAllActions();
    switch (path) {
        case kBoltPlace:
            s->setPosition(to);
            return;
        case kBoltStraight:
            s->setRotation(rotationAngleBetween(from, to));
            s->runAction(CCMoveTo::create(seconds, to));
            return;
        case kBoltCurve: {
            // The quarter points shift up or down by as much as 100 while the middle stays on the
            // line. From (0, 0) to (400, 0), the path passes x = 100 and x = 300 at random heights
            // and crosses (200, 0).
            CCPoint q1 = ccpLerp(from, to, 0.25f), mid = ccpLerp(from, to, 0.5f), q3 = ccpLerp(from, to, 0.75f);
            q1.y += platformRandom() * 200 - 100;
            q3.y += platformRandom() * 200 - 100;
            s->runAction(splineThrough({from, q1, mid, q3, to}, seconds));
            return;
        }
        // The sprite wanders through three points 50 away from its start before it heads for the
        // target.
        case kBoltWobble:
            s->runAction(
                splineThrough({from, randomAround(from, 50), randomAround(from, 50), randomAround(from, 50), to}, seconds));
            return;
        // Any other path value makes a closed loop around the target cell, 80 out. It begins at
        // the target, so a sprite elsewhere jumps there first.
        default:
            s->runAction(splineThrough({to, randomAround(to, 80), randomAround(to, 80), randomAround(to, 80), to}, seconds));
            return;
    }
}

void BattleSceneView::removeTrackedSprite(int handle, float fadeSeconds) {
    auto it = m_tracked.find(handle);
    if (it == m_tracked.end()) return;
    CCNode* s = it->second;
    // The handle dies at once, even if a fade follows: later moves and a second removal find
    // nothing.
    m_tracked.erase(it);
    // This has to come before the fade is started, or it would cancel it. A sprite in flight
    // therefore fades where it stopped.
    s->stopAllActions();
    if (fadeSeconds > 0)
        s->runAction(CCSequence::createWithTwoActions(CCFadeOut::create(fadeSeconds), CCRemoveSelf::create()));
    else
        s->removeFromParent();
    // The map's reference goes last, since removeFromParent may have dropped the only other one.
    // During a fade, the parent keeps the sprite alive until CCRemoveSelf runs.
    s->release();
}
