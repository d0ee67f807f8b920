/*
 * Builds an animated scene from tagged groups and keeps it moving with timers. initWithHero() lays
 * out the groups, then starts two independent timer chains, one for the weather and one for the
 * volcano. The weather chain writes m_weather; the action loops on the clouds and bolts read it on
 * each round to choose their timing or to stop. didAccelerate() shifts four groups from the base
 * positions kept in m_base and turns the logo.
 */
#include "WelcomeBackgroundLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "cocos-ext.h"
#include "gamedata/text/TranslationDirector.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

struct HeroChoice {
    const char* name;
    CCPoint position;
};

// The second draw picks among these; a first draw of 3 takes the last one at once.
const HeroChoice kHeroes[] = {
    {"l_effect_huonv_arm", {-280, -50}},
    {"l_effect_dalaolu_arm", {-270, -40}},
    {"l_effect_jiansheng_arm", {-285, -35}},
    {"l_effect_yingnv_arm", {-265, -90}},
};

// Parallax factor of each moving group per unit of smoothed tilt.
struct Parallax {
    int tag;
    float factor;
};
// An entry's index is also its index in m_tilt, and didAccelerate() walks exactly four entries. A
// negative factor moves a group against the tilt and the positive one moves the front with it, so
// the layers slide apart.
const Parallax kParallax[] = {{WelcomeBackgroundLayer::kFar, -0.1f},
                              {WelcomeBackgroundLayer::kLake, -0.4f},
                              {WelcomeBackgroundLayer::kMiddle, -1.0f},
                              {WelcomeBackgroundLayer::kFront, 2.0f}};

// Lake emitters: position and scale.
struct Emitter {
    CCPoint position;
    float scaleX, scaleY;
};
const Emitter kLakeEmitters[] = {
    {{160, 0}, 1, 1}, {{-30, 0}, 1, 1}, {{-40, 80}, 0.6f, 0.4f}, {{55, 72}, 0.6f, 0.3f}};

CCSprite* addSprite(CCNode* parent, const char* image, const CCPoint& position, int tag = -1) {
    CCSprite* sprite = CCSprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, 0, tag);
    return sprite;
}

CCParticleSystemQuad* addParticles(CCNode* parent, const char* plist, const CCPoint& position, int tag = -1) {
    CCParticleSystemQuad* particles = CCParticleSystemQuad::create(plist);
    if (!particles) return nullptr;
    // They move as a group with their parent.
    particles->setPositionType(kCCPositionTypeGrouped);
    particles->setPosition(position);
    parent->addChild(particles, 0, tag);
    return particles;
}

// An armature from its three files: name + "0.png", name + "0.plist", name + ".ExportJson".
CCArmature* addArmature(CCNode* parent, const std::string& folder, const char* name, const CCPoint& position,
                        int tag = -1) {
    std::string base = folder + name;
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        (base + "0.png").c_str(), (base + "0.plist").c_str(), (base + ".ExportJson").c_str());
    CCArmature* armature = CCArmature::create(name);
    if (!armature) return nullptr;
    armature->setPosition(position);
    // Drawn at z 1, above the sprites and particles of the same group, which use 0, whatever order
    // they were added in.
    parent->addChild(armature, 1, tag);
    return armature;
}

}  // namespace

WelcomeBackgroundLayer* WelcomeBackgroundLayer::create() {
    return create(true);
}

WelcomeBackgroundLayer* WelcomeBackgroundLayer::create(bool withHero) {
    WelcomeBackgroundLayer* layer = new WelcomeBackgroundLayer();
    if (layer->initWithHero(withHero)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

float WelcomeBackgroundLayer::random01() {
    return float(double(std::rand()) / 2147483648.0);
}

CCNode* WelcomeBackgroundLayer::addGroup(int tag, int z, const CCPoint& position) {
    CCNode* group = CCNode::create();
    group->setPosition(position);
    // Kept because didAccelerate() places the group from this point each time; offsets from the
    // current position would add up. The tag is also the index into m_base.
    m_base[tag] = position;
    addChild(group, z, tag);
    return group;
}

bool WelcomeBackgroundLayer::initWithHero(bool withHero) {
    if (!CCLayer::init()) return false;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    float w = win.width, h = win.height;

    std::srand(unsigned(std::time(nullptr)));
    float draw = 0;
    // Only the last of the 100 draws counts. The choice has to come before buildFar(), which stops
    // the smoke of a quiet volcano.
    for (int i = 0; i < 100; ++i) draw = random01();
    m_erupting = draw > 0.5f;

    // The design's height fills the screen and a wider screen shows more of the design's width:
    // the sky, a picture of the design's size, grows to reach both sides rather than leave bands.
    if (CCSprite* sky = addSprite(addGroup(kSky, 0, ccp(w / 2, h / 2)), "LoginUI/dl_sky.jpg", CCPointZero)) {
        const CCSize art = sky->getContentSize();
        // The larger ratio covers both sides, and 1 is the floor, so the picture is never shrunk.
        // A 1000 x 600 picture in a 1200 x 600 window gets max(1, max(1.2, 1)) = 1.2.
        if (art.width > 0 && art.height > 0) sky->setScale(std::max(1.0f, std::max(w / art.width, h / art.height)));
    }
    buildFar(addGroup(kFar, 1, ccp(w / 2, h / 2 + 190)));
    buildLake(addGroup(kLake, 2, ccp(w / 2, h / 2 - 70)));
    CCNode* middle = addGroup(kMiddle, 3, ccp(w / 2, h / 2 - 155));
    addSprite(middle, "LoginUI/dl_midground.png", CCPointZero);
    if (CCArmature* tree = addArmature(middle, "LoginUI/", "l_effect_treehou_arm", CCPointZero))
        tree->getAnimation()->playByIndex(0);
    addSprite(addGroup(kLogo, 4, ccp(w / 2 + 6, h / 2 + 130)), "LoginUI/logo_ashmere.png", CCPointZero);
    buildFront(addGroup(kFront, 5, ccp(w / 2, h / 2)), withHero);
    showPlayerName();

    setAccelerometerEnabled(true);
    weatherStart();
    scheduleOnce(schedule_selector(WelcomeBackgroundLayer::volcanoStep), randomIn(4, 6));
    return true;
}

void WelcomeBackgroundLayer::buildFar(CCNode* far) {
    addSprite(far, "LoginUI/dl_skyroll.png", ccp(300, 140));
    for (int tag : {kCloud1Tag, kCloud2Tag}) {
        const char* image =
            tag == kCloud1Tag ? "LoginUI/l_effect_clouds_1_icon.png" : "LoginUI/l_effect_clouds_2_icon.png";
        if (CCSprite* cloud = addSprite(far, image, CCPointZero, tag)) cloud->setOpacity(1);
    }
    CCParticleSystemQuad* smoke = addParticles(far, "LoginUI/l_effect_volcanosmoke_par.plist", ccp(-250, 50));
    if (smoke && !m_erupting) smoke->stopSystem();
    for (int i = 0; i < kLightnings; ++i) {
        if (CCArmature* bolt =
                addArmature(far, "LoginUI/", "m_mapAn_lighting_arm", CCPointZero, kLightningTag + i))
            bolt->setOpacity(0);
    }
    if (CCParticleSystemQuad* rain =
            addParticles(far, "LoginUI/l_effect_rain_par.plist", ccp(300, 140), kRainTag)) {
        // A duration of -1 means endless emission, so once started the rain lasts until
        // enterClear() stops it.
        rain->setDuration(-1);
        rain->stopSystem();
    }
    if (CCParticleSystemQuad* volcano =
            addParticles(far, "LoginUI/l_effect_volcano_par.plist", ccp(-250, 60), kVolcanoTag))
        volcano->stopSystem();
    if (CCSprite* glow = addSprite(far, "LoginUI/l_effect_volcano_icon.png", ccp(-235, 20), kGlowTag)) {
        glow->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
        glow->setOpacity(0);
    }
}

void WelcomeBackgroundLayer::buildLake(CCNode* lake) {
    for (const Emitter& e : kLakeEmitters) {
        if (CCParticleSystemQuad* p = addParticles(lake, "LoginUI/l_effect_lake_par.plist", e.position)) {
            p->setScaleX(e.scaleX);
            p->setScaleY(e.scaleY);
        }
    }
}

void WelcomeBackgroundLayer::buildFront(CCNode* front, bool withHero) {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The group's origin is the screen centre, so half the size leads to the edges: a height of
    // 640 gives -320. The corner anchors then hold the two pictures in the bottom corners at any
    // width.
    float bottom = -win.height / 2;
    if (CCSprite* left = addSprite(front, "LoginUI/dl_foreground_l.png", CCPointZero)) {
        left->setAnchorPoint(ccp(0, 0));
        left->setPosition(ccp(-win.width / 2, bottom));
    }
    if (CCSprite* right = addSprite(front, "LoginUI/dl_foreground_r.png", CCPointZero)) {
        right->setAnchorPoint(ccp(1, 0));
        right->setPosition(ccp(win.width / 2, bottom));
    }
    addArmature(front, "LoginUI/", "l_effect_treeqian_arm", ccp(-425, 0));
    addArmature(front, "LoginUI/", "l_effect_treeyou_arm", ccp(310, -150));
    if (withHero) chooseHero(front);
    addParticles(front, "LoginUI/l_effect_tree_par.plist", ccp(0, win.height / 2));
    addParticles(front, "LoginUI/l_effect_dust_par.plist", CCPointZero);
}

void WelcomeBackgroundLayer::chooseHero(CCNode* front) {
    // A first draw of 3 stands; any other is thrown away and drawn again. The last hero thus comes
    // up with a chance of about 1/4 + 3/4 * 1/4 = 7/16 and each other with 3/16. Draws of 0.3 and
    // 0.6 give 1, then 2.
    int pick = int(random01() * 4);
    if (pick != 3) pick = int(random01() * 4);
    const HeroChoice& hero = kHeroes[pick];
    m_hero = addArmature(front, "LoginUI/hero/", hero.name, hero.position);
    if (CCArmature* armature = dynamic_cast<CCArmature*>(m_hero)) armature->getAnimation()->playByIndex(0);
}

void WelcomeBackgroundLayer::showPlayerName() {
    std::string name = CCUserDefault::sharedUserDefault()->getStringForKey("PlayerName");
    if (name.empty()) return;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCLabelTTF* label = CCLabelTTF::create(name.c_str(), TranslationDirector::getText("text.font"), 30);
    label->setPosition(ccp(win.width / 2, win.height / 2 + label->getContentSize().height / 2 - 100));
    addChild(label, 1);
}

void WelcomeBackgroundLayer::didAccelerate(CCAcceleration* acceleration) {
    float a = float(10 * acceleration->x);
    for (size_t i = 0; i < 4; ++i) {
        // Each sample is added to half of the previous value, which smooths jitter and settles at
        // twice the input. With x held at 0.1 from zero, a is 1 and m_tilt goes 1, 1.5, 1.75
        // towards 2; the front group then stands 2 * 2 = 4 to the right of its base.
        m_tilt[i] = a + m_tilt[i] / 2;
        if (CCNode* group = getChildByTag(kParallax[i].tag))
            group->setPosition(ccpAdd(m_base[kParallax[i].tag], ccp(kParallax[i].factor * m_tilt[i], 0)));
    }
    // The logo turns about its vertical axis: its eye on a circle around it.
    CCNode* logo = getChildByTag(kLogo);
    if (!logo) return;
    float angle = float(15 * acceleration->x * M_PI / 180);
    float r = CCCamera::getZEye();
    // The eye keeps its distance r while turning 15 degrees per unit of x; with x at 0 it is back
    // at (0, 0, r), the straight view.
    logo->getCamera()->setEyeXYZ(r * std::sin(angle), 0, r * std::cos(angle));
}

// Starts a round of the weather: clear, clouds, lightning, rain, clear. Each state sets m_weather
// and schedules the next one, so the cycle repeats without a central timer.
void WelcomeBackgroundLayer::weatherStart(float) {
    m_weather = kClear;
    scheduleOnce(schedule_selector(WelcomeBackgroundLayer::enterClouds), randomIn(1, 2));
}

void WelcomeBackgroundLayer::enterClouds(float) {
    m_weather = kClouds;
    CCNode* far = getChildByTag(kFar);
    for (int tag : {kCloud1Tag, kCloud2Tag}) {
        CCNode* cloud = far ? far->getChildByTag(tag) : nullptr;
        if (!cloud) continue;
        cloud->runAction(CCSequence::create(
            CCDelayTime::create(randomIn(0, 4)), CCFadeTo::create(0.5f, 100),
            CCDelayTime::create(randomIn(0.1f, 0.4f)), CCFadeTo::create(0.5f, 1),
            CCCallFuncN::create(this, callfuncN_selector(WelcomeBackgroundLayer::cloudFlicker)), nullptr));
    }
    scheduleOnce(schedule_selector(WelcomeBackgroundLayer::enterLightning), randomIn(40, 60));
}

void WelcomeBackgroundLayer::enterLightning(float) {
    m_weather = kLightning;
    CCNode* far = getChildByTag(kFar);
    for (int i = 0; i < kLightnings; ++i) {
        if (CCNode* bolt = far ? far->getChildByTag(kLightningTag + i) : nullptr) strikeLoop(bolt);
    }
    scheduleOnce(schedule_selector(WelcomeBackgroundLayer::enterRain), randomIn(2, 7));
}

void WelcomeBackgroundLayer::enterRain(float) {
    m_weather = kRain;
    CCNode* far = getChildByTag(kFar);
    if (auto* rain = dynamic_cast<CCParticleSystem*>(far ? far->getChildByTag(kRainTag) : nullptr))
        rain->resetSystem();
    scheduleOnce(schedule_selector(WelcomeBackgroundLayer::enterClear), randomIn(20, 30));
}

void WelcomeBackgroundLayer::enterClear(float) {
    m_weather = kClear;
    CCNode* far = getChildByTag(kFar);
    if (auto* rain = dynamic_cast<CCParticleSystem*>(far ? far->getChildByTag(kRainTag) : nullptr))
        rain->stopSystem();
    // The clear spell has to outlast a round of the cloud loop, which ends itself on seeing
    // kClear. A round takes at most 2 + 0.5 + 0.4 + 0.5 = 3.4 s and the clouds return after at
    // least 5 + 1 s; a shorter spell could leave the old loop running beside the new one.
    scheduleOnce(schedule_selector(WelcomeBackgroundLayer::weatherStart), randomIn(5, 10));
}

// Ends by not queuing another round once the weather is clear. In lightning the pauses are shorter
// and the cloud rests at 50 between flickers; in clouds and rain it drops back to 1.
void WelcomeBackgroundLayer::cloudFlicker(CCNode* cloud) {
    if (m_weather == kClear) return;
    bool storm = m_weather == kLightning;
    float delay = storm ? randomIn(0.1f, 0.5f) : randomIn(0, 2);
    float low = storm ? 50 : 30;
    float back = storm ? 50 : 1;
    cloud->runAction(CCSequence::create(
        CCDelayTime::create(delay), CCFadeTo::create(0.5f, GLubyte(randomIn(low, 2 * low))),
        CCDelayTime::create(randomIn(0.1f, 0.4f)), CCFadeTo::create(0.5f, GLubyte(back)),
        CCCallFuncN::create(this, callfuncN_selector(WelcomeBackgroundLayer::cloudFlicker)), nullptr));
}

// Half of a bolt's cycle: it fades the bolt out, then strikeDecide() may light it and leads back
// here. A round lasts about 0.1 + 0.2 + 1.2 = 1.5 s in lightning and 0.1 + 1 + 1.2 = 2.3 s in
// rain.
void WelcomeBackgroundLayer::strikeLoop(CCNode* lightning) {
    if (CCArmature* armature = dynamic_cast<CCArmature*>(lightning)) armature->getAnimation()->stop();
    float wait = m_weather == kLightning ? 0.2f : m_weather == kClear ? 0.0f : 1.0f;
    lightning->runAction(CCSequence::create(
        CCFadeTo::create(0.1f, 0), CCDelayTime::create(wait),
        CCCallFuncN::create(this, callfuncN_selector(WelcomeBackgroundLayer::strikeDecide)), nullptr));
}

void WelcomeBackgroundLayer::strikeDecide(CCNode* lightning) {
    if (m_weather == kClear) return;
    float threshold = m_weather == kClouds ? 0.8f : m_weather == kLightning ? 0.4f : 0.9f;
    // A higher threshold makes strikes rarer: 0.4 in lightning lets about 60% of the rounds
    // strike, 0.9 in rain about 10%.
    if (random01() > threshold) {
        if (CCArmature* armature = dynamic_cast<CCArmature*>(lightning)) {
            armature->setOpacity(255);
            armature->getAnimation()->playByIndex(int(random01() * 3));
        }
    }
    // Queued whether or not the bolt struck; the 1.2 s let a strike's animation show before
    // strikeLoop() stops it.
    lightning->runAction(CCSequence::create(
        CCDelayTime::create(1.2f),
        CCCallFuncN::create(this, callfuncN_selector(WelcomeBackgroundLayer::strikeLoop)), nullptr));
}

void WelcomeBackgroundLayer::volcanoStep(float) {
    CCNode* far = getChildByTag(kFar);
    CCNode* glow = far ? far->getChildByTag(kGlowTag) : nullptr;
    // An erupting volcano restarts its particles with a quick full glow; a quiet one only glows
    // slowly, up to 100.
    if (glow && m_erupting) {
        if (auto* volcano = dynamic_cast<CCParticleSystem*>(far->getChildByTag(kVolcanoTag)))
            volcano->resetSystem();
        glow->runAction(CCSequence::create(CCFadeTo::create(0.5f, 255), CCDelayTime::create(0.3f),
                                           CCFadeTo::create(2.0f, 0), nullptr));
    } else if (glow) {
        glow->runAction(CCSequence::create(CCFadeTo::create(2.0f, 100), CCDelayTime::create(0.5f),
                                           CCFadeTo::create(4.0f, 0), nullptr));
    }
    // Outside the branches, so the chain goes on even when the glow is missing.
    scheduleOnce(schedule_selector(WelcomeBackgroundLayer::volcanoStep), randomIn(4, 14));
}
