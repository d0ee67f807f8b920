/*
 * Plays the change between two scenes from inside a third one, the transition, which holds a
 * reference to both and draws them itself. Entering it turns touch dispatch off and enters the
 * incoming scene; a subclass then runs its actions, the last of which calls finish(). That puts
 * both scenes back to a plain state and schedules setNewScene(), which hands the incoming scene to
 * the director. Leaving the transition turns touches on again, exits the outgoing scene and tells
 * the incoming one that the transition is over.
 */
#include "layers_scenes_transitions_nodes/CCTransition.h"

#include "CCCamera.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "actions/CCActionColor.h"
#include "actions/CCActionEase.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionTransform.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

namespace {
const int kSceneFade = 0xFADEFADE;

// The arguments pick the initWithDuration overload of T. A failed init gives null, and deleting
// the object releases whatever scenes it had already retained.
template <class T, class... Args>
T* makeTransition(Args... args) {
    T* p = new T();
    if (p->initWithDuration(args...)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// Undoes what an effect may have done to a scene, so that it can be shown normally afterwards.
void restoreScene(CCScene* scene, bool visible) {
    scene->setVisible(visible);
    scene->setPosition(ccp(0, 0));
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->getCamera()->restore();
}
}  // namespace

// --- CCTransitionScene ---

CCTransitionScene::~CCTransitionScene() {
    CC_SAFE_RELEASE(m_pInScene);
    CC_SAFE_RELEASE(m_pOutScene);
}

CCTransitionScene* CCTransitionScene::create(float t, CCScene* scene) {
    return makeTransition<CCTransitionScene>(t, scene);
}

// Fails on a null scene and on one that is already running. In the second case both members hold a
// reference to the same scene, which the destructor releases twice to match.
bool CCTransitionScene::initWithDuration(float t, CCScene* scene) {
    if (!scene || !CCScene::init()) return false;
    m_fDuration = t;
    // Retaining before releasing keeps the scene alive if it is the one already stored.
    CC_SAFE_RETAIN(scene);
    CC_SAFE_RELEASE(m_pInScene);
    m_pInScene = scene;
    CCScene* out = CCDirector::sharedDirector()->getRunningScene();
    if (!out) {
        // The first scene of the game: fade from nothing.
        out = new CCScene();
        // The new scene's initial reference passes to m_pOutScene. The running scene is retained
        // in the other branch, so one release in the destructor balances either case.
        out->init();
    } else {
        out->retain();
    }
    CC_SAFE_RELEASE(m_pOutScene);
    m_pOutScene = out;
    if (m_pInScene == m_pOutScene) {
        CCLogLevel(LogLevel::Warning, "CCTransitionScene: incoming scene is the running scene");
        return false;
    }
    // Called from init rather than the constructor, so a subclass override takes effect.
    sceneOrder();
    return true;
}

void CCTransitionScene::sceneOrder() {
    m_bIsInSceneOnTop = true;
}

// The scenes are members, not children, so nothing else in this class visits them. The one visited
// last covers the other.
void CCTransitionScene::draw() {
    CCScene::draw();
    if (m_bIsInSceneOnTop) {
        m_pOutScene->visit();
        m_pInScene->visit();
    } else {
        m_pInScene->visit();
        m_pOutScene->visit();
    }
}

// Both scenes are reset because either may have been moved, scaled or hidden by the effect.
void CCTransitionScene::finish() {
    restoreScene(m_pInScene, true);
    restoreScene(m_pOutScene, false);
    // Hand over on the next frame, outside the action that called this.
    schedule(schedule_selector(CCTransitionScene::setNewScene), 0);
}

void CCTransitionScene::setNewScene(float dt) {
    CC_UNUSED_PARAM(dt);
    // An interval of 0 would call this every frame; unscheduling first makes the handover happen
    // once.
    unschedule(schedule_selector(CCTransitionScene::setNewScene));
    CCDirector* director = CCDirector::sharedDirector();
    // Whether the scene before the transition was replaced (cleaned) or pushed over.
    m_bIsSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(m_pInScene);
    // finish() hid the outgoing scene. It has to be visible again in case it is shown later, for
    // example after being pushed over.
    m_pOutScene->setVisible(true);
}

void CCTransitionScene::hideOutShowIn() {
    m_pInScene->setVisible(true);
    m_pOutScene->setVisible(false);
}

// Subclasses call this first and add their effect afterwards, because the incoming scene must be
// running before actions are started on it.
void CCTransitionScene::onEnter() {
    CCScene::onEnter();
    if (CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher())
        d->setDispatchEvents(false);
    m_pOutScene->onExitTransitionDidStart();
    m_pInScene->onEnter();
}

void CCTransitionScene::onExit() {
    CCScene::onExit();
    if (CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher()) d->setDispatchEvents(true);
    m_pOutScene->onExit();
    m_pInScene->onEnterTransitionDidFinish();
}

// The outgoing scene is cleaned only when it is being replaced for good; a scene that was pushed
// over keeps its actions and schedules.
void CCTransitionScene::cleanup() {
    CCScene::cleanup();
    if (m_bIsSendCleanupToScene) m_pOutScene->cleanup();
}

// --- CCTransitionSceneOriented ---

CCTransitionSceneOriented* CCTransitionSceneOriented::create(float t, CCScene* scene,
                                                             tOrientation orientation) {
    return makeTransition<CCTransitionSceneOriented>(t, scene, orientation);
}

bool CCTransitionSceneOriented::initWithDuration(float t, CCScene* scene, tOrientation orientation) {
    if (!CCTransitionScene::initWithDuration(t, scene)) return false;
    m_eOrientation = orientation;
    return true;
}

// --- CCTransitionFade ---

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene, const ccColor3B& color) {
    return makeTransition<CCTransitionFade>(duration, scene, color);
}

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene) {
    return create(duration, scene, ccBLACK);
}

bool CCTransitionFade::initWithDuration(float t, CCScene* scene, const ccColor3B& color) {
    if (!CCTransitionScene::initWithDuration(t, scene)) return false;
    // Alpha 0 makes the colour layer start out invisible, so the outgoing scene shows until the
    // fade in covers it.
    m_tColor = ccc4(color.r, color.g, color.b, 0);
    return true;
}

bool CCTransitionFade::initWithDuration(float t, CCScene* scene) {
    return initWithDuration(t, scene, ccBLACK);
}

void CCTransitionFade::onEnter() {
    CCTransitionScene::onEnter();
    CCLayerColor* layer = CCLayerColor::create(m_tColor);
    // draw() visits both scenes, so the incoming one must stay hidden until the colour covers the
    // window. With a duration of 1 second the swap comes at 0.5 and finish() at 1.
    m_pInScene->setVisible(false);
    addChild(layer, 2, kSceneFade);
    // Half the time to the colour, swap the scenes, half the time back.
    CCActionInterval* a =
        CCSequence::create(CCFadeIn::create(m_fDuration / 2),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
                           CCFadeOut::create(m_fDuration / 2),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr);
    layer->runAction(a);
}

void CCTransitionFade::onExit() {
    CCTransitionScene::onExit();
    removeChildByTag(kSceneFade, false);
}

// --- Move in ---

CCTransitionMoveInL* CCTransitionMoveInL::create(float t, CCScene* scene) {
    return makeTransition<CCTransitionMoveInL>(t, scene);
}

CCTransitionMoveInR* CCTransitionMoveInR::create(float t, CCScene* scene) {
    return makeTransition<CCTransitionMoveInR>(t, scene);
}

CCTransitionMoveInT* CCTransitionMoveInT::create(float t, CCScene* scene) {
    return makeTransition<CCTransitionMoveInT>(t, scene);
}

CCTransitionMoveInB* CCTransitionMoveInB::create(float t, CCScene* scene) {
    return makeTransition<CCTransitionMoveInB>(t, scene);
}

// The four directions differ only in this offset. In a 480 x 320 window the incoming scene starts
// at (-480, 0) here, and at (480, 0), (0, 320) and (0, -320) in the R, T and B variants.
CCPoint CCTransitionMoveInL::startOffset() {
    return ccp(-CCDirector::sharedDirector()->getWinSize().width, 0);
}
CCPoint CCTransitionMoveInR::startOffset() {
    return ccp(CCDirector::sharedDirector()->getWinSize().width, 0);
}
CCPoint CCTransitionMoveInT::startOffset() {
    return ccp(0, CCDirector::sharedDirector()->getWinSize().height);
}
CCPoint CCTransitionMoveInB::startOffset() {
    return ccp(0, -CCDirector::sharedDirector()->getWinSize().height);
}

void CCTransitionMoveInL::initScenes() {
    m_pInScene->setPosition(startOffset());
}

// Only the incoming scene moves. It is on top by default, so it gradually covers the outgoing one,
// which stays in place.
void CCTransitionMoveInL::onEnter() {
    CCTransitionScene::onEnter();
    initScenes();
    m_pInScene->runAction(
        // Slows down as it arrives.
        CCSequence::create(CCEaseOut::create(CCMoveTo::create(m_fDuration, ccp(0, 0)), 2.0f),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr));
}

NS_CC_END
