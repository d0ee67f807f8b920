// The world map's ambient decorations: they loop on their own actions for as long as the map
// lives. Their randomness is the C library's, never the battle generator.
#include <cstdlib>
#include <vector>

#include "GameMapAmbience.h"
#include "GameMapLayer.h"
#include "cocos-ext.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameHelpers.h"
#include "ui/MapEffects.h"
#include "ui/SpriteGroup.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const std::string kFolder = "Map/Effects";

// With a RAND_MAX of 2^31 - 1 this spans 0 to 1. The narrowing to float can round the very largest
// values up to exactly 1, so use it for comparisons and scaling, not as a bare array index.
float r() {
    return float(std::rand() / 2147483648.0);
}

// Returns a temporary string, so a c_str() taken from it holds only until the end of the calling
// statement.
std::string effect(const char* file) {
    return kFolder + "/" + file;
}

struct ArmatureDecoration {
    const char* name;
    float speed;
    CCPoint position;
};
const ArmatureDecoration kArmatures[] = {
    {"m_mapAn_brier_arm", 1.0f, {2105, 105}},   {"m_mapAn_dragon_arm", 0.6f, {2910, 475}},
    {"m_mapAn_tree_1_arm", 0.6f, {2173, 558}},  {"m_mapAn_tree_2_arm", 0.8f, {2045, 544}},
    {"m_mapAn_tree_3_arm", 1.0f, {2095, 656}},
};

struct TurningDecoration {
    const char* image;
    CCPoint position;
    float rotation;
    float turnPerSecond;
    GLubyte opacity;
    float scale;
};
// Some whirlpools share a position on purpose of layering: two faint sprites at (4050, 340) turn
// at 120 and 250 degrees a second, one over the other.
const TurningDecoration kTurning[] = {
    {"m_mapAn_whirlpool_1_icon.png", {1024, 720}, 0, -240, 150, 1},
    {"m_mapAn_whirlpool_2_icon.png", {4050, 340}, 0, -120, 50, 1},
    {"m_mapAn_whirlpool_2_icon.png", {4200, 670}, 200, -200, 50, 1},
    {"m_mapAn_whirlpool_2_icon.png", {4050, 340}, 300, -250, 30, 1},
    {"m_mapAn_whirlpool_2_icon.png", {4250, 220}, 300, -50, 30, 2.0f},
    {"m_mapAn_whirlpool_2_icon.png", {4250, 220}, 300, -80, 10, 1.85f},
    {"m_mapAn_windmill_icon.png", {1452, 277}, 0, 10, 255, 1},
};

// The same two points head kParticles as corona particles, so a glow that moves has to move there
// as well.
const CCPoint kGlows[] = {{1200, 355}, {2325.5f, 360}};

// Placed once by start() and left to run, unlike the birds, volcano and light, which are replaced
// again and again.
struct EndlessParticle {
    const char* plist;
    CCPoint position;
};
const EndlessParticle kParticles[] = {
    {"m_mapAn_corona_par.plist", {1200, 355}},       {"m_mapAn_corona_par.plist", {2325.5f, 360}},
    {"m_mapAn_dust_par.plist", {1550, 100}},         {"m_mapAn_falls_par.plist", {1600, 450}},
    {"m_mapAn_village_par.plist", {1780, 460}},      {"m_mapAn_village_par.plist", {1830, 430}},
    {"m_mapAn_volcanosmoke_par.plist", {790, 395}},  {"m_mapAn_volcanosmoke_par.plist", {810, 332}},
    {"m_mapAn_beacon_par.plist", {1937, 195}},       {"m_mapAn_beacon_par.plist", {3415, 500}},
};

// A walk: the points and the time of each leg.
struct WalkPath {
    // points holds one entry more than legs: legs[i] is the time in seconds from points[i] to
    // points[i + 1]. A path needs at least two legs, because the first carries the fade-in and
    // only a later last one the fade-out.
    std::vector<CCPoint> points;
    std::vector<float> legs;
};
// The two paths of a pair run in opposite directions, a few units apart. A last leg should last at
// least 9 seconds, the time makeWalker's fade-out takes to finish.
const WalkPath kVillagePaths[] = {
    {{{345, 260}, {299, 203}, {240, 175}}, {10, 9}},
    {{{254, 175}, {309, 203}, {351, 260}}, {10, 9}},
};
const WalkPath kHarbourPaths[] = {
    {{{3120, 300}, {3067, 280}, {3006, 217}, {2945, 217}, {2879, 143}, {2830, 143}}, {10, 15, 10, 18, 9}},
    {{{2845, 133}, {2879, 139}, {2947, 213}, {3008, 213}, {3069, 276}, {3122, 296}}, {9, 18, 10, 15, 10}},
};

// Both loops begin and end at (3300, 550), so either can follow the other without a jump.
const std::vector<CCPoint> kHawkPaths[] = {
    {{3300, 550}, {3400, 550}, {3450, 450}, {3400, 350}, {3200, 350}, {3150, 450}, {3200, 520}, {3300, 550}},
    {{3300, 550}, {3370, 590}, {3450, 480}, {3320, 350}, {3240, 350}, {3150, 450}, {3280, 520}, {3300, 550}},
};

}  // namespace

// Returns an autoreleased object, so the caller has to add it to a parent to keep it. The three
// fields are set after init(), which therefore can't rely on them.
GameMapAmbience* GameMapAmbience::create(CCNode* ambient, CCNode* tileStrip, int fest) {
    auto* a = new GameMapAmbience();
    if (!a->init()) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    a->m_ambient = ambient;
    a->m_tiles = tileStrip;
    a->m_fest = fest;
    return a;
}

// Meant to run once per map: a second call would add every decoration again. A decoration whose
// resource fails to load is skipped and the rest still appear.
void GameMapAmbience::start() {
    for (const ArmatureDecoration& d : kArmatures) {
        if (CCArmature* armature = mapfx::createArmature(kFolder, d.name, d.speed)) {
            armature->setPosition(d.position);
            m_ambient->addChild(armature);
        }
    }
    for (const TurningDecoration& d : kTurning) {
        CCSprite* sprite = CCSprite::create(effect(d.image).c_str());
        if (!sprite) continue;
        sprite->setPosition(d.position);
        sprite->setRotation(d.rotation);
        sprite->setOpacity(d.opacity);
        sprite->setScale(d.scale);
        sprite->runAction(CCRepeatForever::create(CCRotateBy::create(1, d.turnPerSecond)));
        m_ambient->addChild(sprite);
    }
    for (const CCPoint& p : kGlows) {
        CCSprite* glow = CCSprite::create(effect("m_mapAn_corona_icon.png").c_str());
        if (!glow) continue;
        glow->setPosition(p);
        // Fade and bobbing both take 8 seconds a round (4 x 2, and 3.7 + 0.3 + 3.7 + 0.3), so they
        // stay in step. The moves of +5 and -5 cancel out, which keeps the glow from drifting.
        glow->runAction(CCRepeatForever::create(CCSequence::create(CCFadeTo::create(2, 150), CCFadeTo::create(2, 255),
                                                                   CCFadeTo::create(2, 150), CCFadeTo::create(2, 255),
                                                                   nullptr)));
        glow->runAction(CCRepeatForever::create(
            CCSequence::create(CCMoveBy::create(3.7f, ccp(0, 5)), CCDelayTime::create(0.3f),
                               CCMoveBy::create(3.7f, ccp(0, -5)), CCDelayTime::create(0.3f), nullptr)));
        m_ambient->addChild(glow);
    }
    for (const EndlessParticle& p : kParticles) {
        if (CCParticleSystemQuad* particle = mapfx::createParticle(effect(p.plist))) {
            particle->setPosition(p.position);
            m_ambient->addChild(particle);
        }
    }

    startEmitter(effect("m_mapAn_bird_par.plist"), ccp(300, 600), callfuncN_selector(GameMapAmbience::respawnBirds));
    startEmitter(effect("m_mapAn_volcano_par.plist"), ccp(809, 332),
                 callfuncN_selector(GameMapAmbience::respawnVolcano));
    // The light doesn't go through startEmitter because its first emitter has to shine from the
    // start instead of being stopped.
    if (CCParticleSystemQuad* light = mapfx::createParticle(effect("m_mapAn_light_par.plist"))) {
        light->setPosition(ccp(3860, 500));
        m_ambient->addChild(light);
        light->runAction(CCSequence::create(CCDelayTime::create(1.5f),
                                            CCCallFuncN::create(this, callfuncN_selector(GameMapAmbience::replaceLight)),
                                            nullptr));
    }

    // These counts hold from here on, since each walker that finishes makes its own successor.
    for (int i = 0; i < kVillageWalkers; ++i) makeWalker(false);
    for (int i = 0; i < kHarbourWalkers; ++i) makeWalker(true);
    makeHawk();

    // Festival 1 turns the rain spawner into a second snow spawner; otherwise there is one of
    // each.
    const int kinds[] = {m_fest == 1 ? kSnowCloud : kRainCloud, kSnowCloud};
    for (int kind : kinds) {
        CCNode* spawner = CCNode::create();
        spawner->setTag(kind);
        m_ambient->addChild(spawner);
        // The call precedes the delay, so the first cloud is made right away and another every 20
        // seconds. The spawner's tag tells makeCloud which kind to build. A cloud can last up to
        // 41 seconds, so one spawner may hold three at a time.
        spawner->runAction(CCRepeatForever::create(CCSequence::create(
            CCCallFuncN::create(this, callfuncN_selector(GameMapAmbience::makeCloud)), CCDelayTime::create(20), nullptr)));
    }
}

// The first emitter of a re-spawning kind stops at once and hands over to the first re-spawn.
void GameMapAmbience::startEmitter(const std::string& plist, const CCPoint& position, SEL_CallFuncN respawn) {
    CCParticleSystemQuad* first = mapfx::createParticle(plist);
    if (!first) return;
    first->setPosition(position);
    first->stopSystem();
    m_ambient->addChild(first);
    // Waits 0.5 to 1 second. The callback comes before the removal, so the re-spawn still receives
    // a live node as its previous emitter.
    first->runAction(CCSequence::create(CCDelayTime::create(0.5f + 0.5f * r()), CCCallFuncN::create(this, respawn),
                                        CCRemoveSelf::create(), nullptr));
}

// One link of an endless chain: stops the previous emitter, adds a new one to the tile strip and
// schedules next with that new one as its argument. If the particle can't be created, the chain
// ends here.
void GameMapAmbience::respawn(CCNode* previous, const std::string& plist, const CCPoint& position, float shortWait,
                              float shortSpan, SEL_CallFuncN next) {
    // Stopping ends only the emission. Particles already in flight stay until the old emitter's
    // own sequence removes it a second later.
    if (auto* old = dynamic_cast<CCParticleSystem*>(previous)) old->stopSystem();
    CCParticleSystemQuad* emitter = mapfx::createParticle(plist);
    if (!emitter) return;
    emitter->setPosition(position);
    m_tiles->addChild(emitter, 0);
    // About three times in ten the wait is short, for birds 0.2 to 0.7 seconds; otherwise it is 4
    // to 10 seconds.
    const float wait = r() > 0.7f ? shortWait + shortSpan * r() : 4 + 6 * r();
    emitter->runAction(CCSequence::create(CCDelayTime::create(wait), CCCallFuncN::create(this, next),
                                          CCDelayTime::create(1), CCRemoveSelf::create(), nullptr));
}

void GameMapAmbience::respawnBirds(CCNode* previous) {
    const float x = 100 * r();
    // The sideways spread grows with the height: at x = 0 the flock starts at exactly (400, 600),
    // at x = 100 it starts at y = 700 with an x between 370 and 430.
    const CCPoint at(400 - 0.3f * x + 0.6f * x * r(), 600 + x);
    respawn(previous, effect("m_mapAn_bird_par.plist"), at, 0.2f, 0.5f,
            callfuncN_selector(GameMapAmbience::respawnBirds));
}

void GameMapAmbience::respawnVolcano(CCNode* previous) {
    respawn(previous, effect("m_mapAn_volcano_par.plist"), ccp(809, 332), 0.1f, 0.3f,
            callfuncN_selector(GameMapAmbience::respawnVolcano));
}

void GameMapAmbience::replaceLight(CCNode* previous) {
    // The old light stays for another half second, overlapping the new one so that the glow
    // doesn't blink out between them.
    if (previous) previous->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCRemoveSelf::create(), nullptr));
    CCParticleSystemQuad* light = mapfx::createParticle(effect("m_mapAn_light_par.plist"));
    if (!light) return;
    light->setPosition(ccp(3860, 500));
    m_tiles->addChild(light, 0);
    light->runAction(CCSequence::create(CCDelayTime::create(1.5f),
                                        CCCallFuncN::create(this, callfuncN_selector(GameMapAmbience::replaceLight)),
                                        nullptr));
}

// Sends one walker along a randomly chosen path: an invisible wait, a fade-in on the first leg,
// the middle legs, a fade-out on the last, then onWalkEnded. If the sprite can't be loaded, this
// walker's chain stops.
void GameMapAmbience::makeWalker(bool harbour) {
    const char* image = r() < 0.5f ? "m_mapAn_man_1_icon.png" : "m_mapAn_man_2_icon.png";
    CCSprite* walker = CCSprite::create(effect(image).c_str());
    if (!walker) return;
    const WalkPath& path = (harbour ? kHarbourPaths : kVillagePaths)[r() < 0.5f ? 0 : 1];
    walker->setOpacity(0);
    walker->setPosition(path.points.front());
    // The tag is how onWalkEnded learns which kind of successor to make.
    m_ambient->addChild(walker, 0, harbour ? kHarbourWalkerTag : kVillageWalkerTag);

    CCArray* steps = CCArray::create();
    // The random wait, up to 60 seconds at the harbour and 20 in the village, spreads the walkers
    // out along the paths.
    steps->addObject(CCDelayTime::create((harbour ? 60 : 20) * r()));
    const size_t legs = path.legs.size();
    // The fade-out is over 9 seconds into the last leg (8.5 + 0.5). A leg of 9 ends just as the
    // walker vanishes; one of 10 has its last second walked unseen. The spawn lasts as long as its
    // longer part, so the move still completes.
    for (size_t i = 0; i < legs; ++i) {
        CCFiniteTimeAction* move = CCMoveTo::create(path.legs[i], path.points[i + 1]);
        if (i == 0)
            steps->addObject(CCSpawn::create(CCFadeIn::create(0.5f), move, nullptr));
        else if (i + 1 == legs)
            steps->addObject(CCSpawn::create(
                move, CCSequence::create(CCDelayTime::create(8.5f), CCFadeOut::create(0.5f), nullptr), nullptr));
        else
            steps->addObject(move);
    }
    steps->addObject(CCCallFuncN::create(this, callfuncN_selector(GameMapAmbience::onWalkEnded)));
    walker->runAction(CCSequence::create(steps));
}

void GameMapAmbience::onWalkEnded(CCNode* walker) {
    // The tag is read before the removal, which may free the walker; nothing may touch it
    // afterwards.
    makeWalker(walker->getTag() == kHarbourWalkerTag);
    walker->removeFromParent();
}

// The hawk is a bare node that carries both wing animations, so moving it moves whichever is
// visible. Tags 6 and 7 are what beatWings looks up. The timer must already be a child of the hawk
// when beatWings runs, as it finds the hawk through its parent.
void GameMapAmbience::makeHawk() {
    CCNode* hawk = CCNode::create();
    hawk->setPosition(ccp(3300, 450));
    m_ambient->addChild(hawk, 0, 5);
    if (CCSprite* flapping = createAnimatedSprite(kFolder.c_str(), "m_mapAn_hawk_icon", 3, -1, 0.1f))
        hawk->addChild(flapping, 0, 6);
    if (CCSprite* gliding = createAnimatedSpriteFrom(kFolder.c_str(), "m_mapAn_hawk_icon", 3, 1, -1, 0.1f))
        hawk->addChild(gliding, 0, 7);
    CCNode* timer = CCNode::create();
    hawk->addChild(timer, 0, 8);
    flyHawk(hawk);
    beatWings(timer);
}

// Flies one loop in 10 seconds and then calls itself for the next, choosing the path anew each
// time. With tension 0 the curve passes through the control points.
void GameMapAmbience::flyHawk(CCNode* hawk) {
    const std::vector<CCPoint>& path = kHawkPaths[r() < 0.5f ? 0 : 1];
    CCPointArray* points = CCPointArray::create(path.size());
    for (const CCPoint& p : path) points->addControlPoint(p);
    hawk->runAction(CCSequence::create(CCCardinalSplineTo::create(10, points, 0),
                                       CCCallFuncN::create(this, callfuncN_selector(GameMapAmbience::flyHawk)),
                                       nullptr));
}

// Shows the flapping sprite six times in ten, else the gliding one, and decides again after 1 to 3
// seconds. Running on its own node keeps this rhythm independent of the 10-second flights.
void GameMapAmbience::beatWings(CCNode* timer) {
    CCNode* hawk = timer->getParent();
    const bool flap = r() < 0.6f;
    if (CCNode* flapping = hawk->getChildByTag(6)) flapping->setVisible(flap);
    if (CCNode* gliding = hawk->getChildByTag(7)) gliding->setVisible(!flap);
    timer->runAction(CCSequence::create(CCDelayTime::create(1 + 2 * r()),
                                        CCCallFuncN::create(this, callfuncN_selector(GameMapAmbience::beatWings)),
                                        nullptr));
}

void GameMapAmbience::makeCloud(CCNode* spawner) {
    const bool snow = spawner->getTag() == kSnowCloud;
    CCNodeRGBA* cloud = CCNodeRGBA::create();
    // Lets the fades run on the parent node reach the cloud sprite below it.
    cloud->setCascadeOpacityEnabled(true);
    // Snow clouds start at x 2800 to 4000, rain clouds at 300 to 3200, both at y 100 to 700.
    cloud->setPosition(snow ? ccp(4000 - 1200 * r(), 100 + 600 * r()) : ccp(300 + 2900 * r(), 100 + 600 * r()));
    CCParticleSystemQuad* particle =
        mapfx::createParticle(effect(snow ? "m_mapAn_snow_par.plist" : "m_mapAn_rain_par.plist"));
    if (particle) {
        // The particles stay off until startCloudParticle; clouds on the dry branch below never
        // turn them on.
        particle->stopSystem();
        particle->setPosition(snow ? ccp(-10, -30) : ccp(-10, -20));
        cloud->addChild(particle, 0, snow ? 12 : 10);
    }
    if (CCSprite* sprite = CCSprite::create(effect("m_mapAn_cloud_icon.png").c_str())) cloud->addChild(sprite);
    cloud->setOpacity(0);
    spawner->addChild(cloud, 0, snow ? kSnowCloud : kRainCloud);
    ++m_cloudsMade[snow ? 1 : 0];

    // Both actions wait the same d, so the drift begins together with the fade-in. The drift is 5
    // units a second for 60 seconds, but the cloud is removed at most 31 seconds after d, having
    // moved about 155 units.
    const float d = 10 * r();
    cloud->runAction(CCSequence::create(CCDelayTime::create(d), CCMoveBy::create(60, ccp(-300, 0)), nullptr));
    CCFiniteTimeAction* life = nullptr;
    if (r() < 0.4f) {
        life = CCSequence::create(CCDelayTime::create(d), CCFadeIn::create(1), CCDelayTime::create(10 + 15 * r()),
                                  CCFadeOut::create(1), CCRemoveSelf::create(), nullptr);
    } else {
        // The particles start 2 seconds after the fade-in and stop 2 seconds before the fade-out,
        // which gives those still falling time to go before the cloud does.
        life = CCSequence::create(
            CCDelayTime::create(d), CCFadeIn::create(1), CCDelayTime::create(2),
            CCCallFuncN::create(this, callfuncN_selector(GameMapAmbience::startCloudParticle)),
            CCDelayTime::create(10 + 15 * r()),
            CCCallFuncN::create(this, callfuncN_selector(GameMapAmbience::stopCloudParticle)), CCDelayTime::create(2),
            CCFadeOut::create(1), CCRemoveSelf::create(), nullptr);
    }
    cloud->runAction(life);
}

void GameMapAmbience::startCloudParticle(CCNode* cloud) {
    // A cloud has at most one of the two tags, 10 for rain and 12 for snow. The missing child
    // comes back as null, and the cast passes that on.
    for (int tag : {10, 12}) {
        if (auto* particle = dynamic_cast<CCParticleSystem*>(cloud->getChildByTag(tag))) particle->resetSystem();
    }
}

void GameMapAmbience::stopCloudParticle(CCNode* cloud) {
    for (int tag : {10, 12}) {
        if (auto* particle = dynamic_cast<CCParticleSystem*>(cloud->getChildByTag(tag))) particle->stopSystem();
    }
}

void GameMapLayer::startAmbientAnimations() {
    GameMapAmbience* ambience =
        GameMapAmbience::create(m_ambient, m_tiles, CGamePlayerInfoManager::getInstance()->getFestival());
    if (!ambience) return;
    // Adding it to the layer first gives it an owner before start() hands it out as the target of
    // its callbacks.
    m_ambient->addChild(ambience, 0, GameMapAmbience::kTag);
    ambience->start();
}
