/*
 * Runs scene changes in steps: fade a black layer in, switch the director's scene and the mirrored
 * stack, carry the overlays over, fade out and finish. The public calls set the kTransition flag,
 * which refuses further changes until finishTransition clears it; a request made meanwhile is
 * dropped, not queued. A negative fade passed to the replace and pop-to-root calls does it all at
 * once. init creates the overlays and their table of depths and touch priorities, which
 * attachOverlays walks for the scene taking over. tearDown releases them, from purge or from the
 * destructor.
 */
#include "CGameSceneManager.h"

#include "CGameLoadingLayer.h"
#include "CGameSceneFadeLayer.h"
#include "CGameTalkingLayer.h"
#include "player/CGameTimerLayer.h"
#include "FTUEScene.h"
#include "economy/CGameLevelUpLayer.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameDialogLayer.h"
#include "ui/CGameErrDialogLayer.h"
#include "ui/CGameFloatNoticeLayer.h"

USING_NS_CC;

namespace {

CGameSceneManager* s_instance = nullptr;

// create returns an autoreleased layer; the retain keeps it alive between scenes, and tearDown
// releases it.
template <class T>
T* makeOverlay() {
    T* layer = T::create();
    CC_SAFE_RETAIN(layer);
    return layer;
}

}  // namespace

CGameSceneManager* CGameSceneManager::getInstance() {
    if (!s_instance) {
        // The pointer is assigned before init runs, so an overlay that calls getInstance while
        // being created gets this same manager and does not start a second one.
        s_instance = new CGameSceneManager();
        s_instance->init();
    }
    return s_instance;
}

CGameSceneManager* CGameSceneManager::existingInstance() {
    return s_instance;
}

namespace {
CGameSceneManager::WelcomeSceneMaker* s_welcomeSceneMaker = nullptr;
}  // namespace

void CGameSceneManager::setWelcomeSceneMaker(WelcomeSceneMaker* maker) {
    s_welcomeSceneMaker = maker;
}

CCScene* CGameSceneManager::createWelcomeScene() {
    return s_welcomeSceneMaker ? s_welcomeSceneMaker->welcomeScene() : nullptr;
}

void CGameSceneManager::purge() {
    if (!s_instance) return;
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(s_instance, "MSG_ANDROID_BACK");
    CGameSceneManager* m = s_instance;
    s_instance = nullptr;
    // Stopping the overlays' actions first lets go of any transition step that still holds us.
    m->tearDown();
    m->release();
}

CGameSceneManager::CGameSceneManager() = default;

bool CGameSceneManager::init() {
    m_fadeLayer = makeOverlay<CGameSceneFadeLayer>();
    m_blockLayer = makeOverlay<CGameSceneFadeLayer>();
    m_dimLayer = makeOverlay<CGameSceneFadeLayer>();
    m_timerLayer = makeOverlay<CGameTimerLayer>();
    m_levelUpLayer = makeOverlay<CGameLevelUpLayer>();
    m_loadingLayer = makeOverlay<CGameLoadingLayer>();
    m_talkingLayer = makeOverlay<CGameTalkingLayer>();
    m_messageBox = makeOverlay<CGameDialogLayer>();
    m_floatNoticeLayer = makeOverlay<CGameFloatNoticeLayer>();
    m_guideLayer = makeOverlay<FTUEScene>();
    m_guideLayer->setVisible(false);
    m_errorDimLayer = makeOverlay<CGameSceneFadeLayer>();
    m_errorDialog = makeOverlay<CGameErrDialogLayer>();
    m_playerInfoLayer = makeOverlay<CGamePlayerInfoLayer>();
    m_playerInfoLayer->hideItemsImmediately();

    // Attach order; depths and priorities are fixed so every scene stacks the overlays alike.
    m_overlays = {
        {m_playerInfoLayer, 600010, 0, -1},
        {m_guideLayer, 610000, -600100, kGuide},
        {m_fadeLayer, 600000, -600010, kTransition},
        {m_blockLayer, 600020, -600020, kBlocker},
        {m_dimLayer, 600030, -600030, kDimmer},
        {m_timerLayer, 600031, 0, -1},
        {m_levelUpLayer, 600040, -600040, kLevelUp},
        {m_loadingLayer, 600050, -600050, kLoading},
        {m_talkingLayer, 600060, -600060, kTalk},
        {m_messageBox, 600070, -600070, kMessageBox},
        {m_floatNoticeLayer, 600090, 0, -1},
        {m_errorDimLayer, 620000, -600110, kErrorDimmer},
        {m_errorDialog, 620010, -600120, kErrorDialog},
    };

    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameSceneManager::onAndroidBack), "MSG_ANDROID_BACK", nullptr);
    observeClosings();
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
    return true;
}

CGameSceneManager::~CGameSceneManager() {
    tearDown();
}

void CGameSceneManager::tearDown() {
    // purge calls this and the destructor calls it again; the emptied table makes the second run
    // do nothing.
    if (m_overlays.empty()) return;
    forgetClosings();
    // The scheduler holds a reference to its update targets, so the release in purge could not
    // destroy the manager while it stayed scheduled.
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    dropWebView();
    for (const Overlay& o : m_overlays) {
        o.layer->removeFromParentAndCleanup(true);
        o.layer->cleanup();  // also when it was never attached
        if (o.flag >= 0 && m_showing[o.flag]) unregisterTouches(o.layer);
    }
    std::vector<Overlay> overlays;
    overlays.swap(m_overlays);
    for (const Overlay& o : overlays) o.layer->release();
    CC_SAFE_RELEASE_NULL(m_pendingScene);
    m_stack.clear();
}

CGamePlayerInfoLayer* CGameSceneManager::sharedPlayerInfoLayer() {
    return getInstance()->getPlayerInfoLayer();
}

// Lower numbers are asked first, and true makes a claimed touch stop there. The error dialog at
// -600120 thus goes before the blocker at -600020, and the blocker before the fade layer at
// -600010.
void CGameSceneManager::registerTouches(CCLayer* layer, int priority) {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(layer, priority, true);
}

void CGameSceneManager::unregisterTouches(CCLayer* layer) {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(layer);
}

// kDownload has no row in the table, so it gets 0 here and null from layerOf.
int CGameSceneManager::priorityOf(Flag flag) const {
    for (const Overlay& o : m_overlays)
        if (o.flag == flag) return o.priority;
    return 0;
}

CCLayer* CGameSceneManager::layerOf(Flag flag) const {
    for (const Overlay& o : m_overlays)
        if (o.flag == flag) return o.layer;
    return nullptr;
}

void CGameSceneManager::attachOverlays(CCScene* scene) {
    for (const Overlay& o : m_overlays) {
        // Removal without cleanup keeps an overlay's running actions and scheduled calls, so what
        // it is doing can carry on in the next scene.
        o.layer->removeFromParentAndCleanup(false);
        scene->addChild(o.layer, o.depth);
        if (o.flag >= 0 && m_showing[o.flag]) registerTouches(o.layer, o.priority);
    }
}

void CGameSceneManager::detachOverlays() {
    for (const Overlay& o : m_overlays) {
        o.layer->removeFromParentAndCleanup(false);
        if (o.flag >= 0 && m_showing[o.flag]) unregisterTouches(o.layer);
    }
}

// --- Transitions: fade in, switch, fade out, finish. ---

void CGameSceneManager::setRootScene(CCScene* scene) {
    // Only the mirrored stack and the overlays are set; running the scene in the director is left
    // to the caller.
    if (!scene) return;
    m_stack.clear();
    m_stack.push_back(scene);
    attachOverlays(scene);
}

void CGameSceneManager::startFadeIn(SEL_CallFunc switchStep) {
    m_fadeLayer->stopAllActions();
    m_fadeLayer->runAction(CCSequence::create(CCFadeTo::create(m_fadeDuration, 255),
                                              CCCallFunc::create(this, switchStep), nullptr));
    registerTouches(m_fadeLayer, priorityOf(kTransition));
}

void CGameSceneManager::fadeOutThenFinish() {
    // A negative duration means no fade-in ran, so the layer is still clear and the end can follow
    // at once, within the caller's own call.
    if (m_fadeDuration < 0) {
        finishTransition();
        return;
    }
    m_fadeLayer->runAction(CCSequence::create(
        CCFadeTo::create(m_fadeDuration, 0),
        CCCallFunc::create(this, callfunc_selector(CGameSceneManager::finishTransition)), nullptr));
}

void CGameSceneManager::finishTransition() {
    // Needed even without a fade: attachOverlays registers the fade layer because the transition
    // flag is set.
    unregisterTouches(m_fadeLayer);
    m_showing[kTransition] = false;
    CC_SAFE_RELEASE_NULL(m_pendingScene);
    m_fadeDuration = 0;
}

void CGameSceneManager::closeInfoFrame() {
    m_playerInfoLayer->removeInfoFrame();
}

void CGameSceneManager::replaceScene(CCScene* scene, float fade) {
    if (m_showing[kTransition] || !scene) return;
    m_showing[kTransition] = true;
    // Nothing else may hold the scene until the director takes it, so it is retained for the
    // length of the fade. switchReplace lets go after the director has it. With fade 0.3 the
    // switch comes after 0.3 seconds and the finish about 0.6 seconds in.
    scene->retain();
    m_pendingScene = scene;
    m_fadeDuration = fade;
    if (fade < 0)
        switchReplace();
    else
        startFadeIn(callfunc_selector(CGameSceneManager::switchReplace));
    closeInfoFrame();
}

void CGameSceneManager::switchReplace() {
    CCScene* scene = m_pendingScene;
    if (!m_stack.empty()) m_stack.pop_back();
    CCDirector::sharedDirector()->replaceScene(scene);
    attachOverlays(scene);
    m_stack.push_back(scene);
    m_pendingScene = nullptr;
    scene->release();
    fadeOutThenFinish();
}

void CGameSceneManager::pushScene(CCScene* scene, float fade) {
    if (m_showing[kTransition] || !scene) return;
    m_showing[kTransition] = true;
    scene->retain();
    m_pendingScene = scene;
    // Pushes always fade: a non-positive fade completes within a frame.
    m_fadeDuration = fade < 0 ? 0 : fade;
    startFadeIn(callfunc_selector(CGameSceneManager::switchPush));
    closeInfoFrame();
}

void CGameSceneManager::switchPush() {
    CCScene* scene = m_pendingScene;
    CCDirector::sharedDirector()->pushScene(scene);
    attachOverlays(scene);
    m_stack.push_back(scene);
    m_pendingScene = nullptr;
    scene->release();
    fadeOutThenFinish();
}

void CGameSceneManager::popScene(float fade) {
    // The bottom scene is never popped.
    if (m_showing[kTransition] || m_stack.size() < 2) return;
    m_showing[kTransition] = true;
    m_fadeDuration = fade < 0 ? 0 : fade;
    startFadeIn(callfunc_selector(CGameSceneManager::switchPop));
    closeInfoFrame();
}

void CGameSceneManager::switchPop() {
    // Takes the touch registrations off with the old scene; attachOverlays then puts them back for
    // the scene below. popScene made sure of at least two entries, so back() exists after the pop.
    detachOverlays();
    m_stack.pop_back();
    CCDirector::sharedDirector()->popScene();
    attachOverlays(m_stack.back());
    fadeOutThenFinish();
}

void CGameSceneManager::popToRootScene(float fade) {
    if (m_showing[kTransition] || m_stack.empty()) return;
    m_showing[kTransition] = true;
    m_fadeDuration = fade;
    if (fade < 0)
        switchPopToRoot();
    else
        startFadeIn(callfunc_selector(CGameSceneManager::switchPopToRoot));
}

// Overlays move to the root scene before the director unwinds, since it cleans up the scenes it
// drops, children included, and that would stop the overlays' actions.
void CGameSceneManager::switchPopToRoot() {
    detachOverlays();
    attachOverlays(m_stack.front());
    m_stack.resize(1);
    CCDirector::sharedDirector()->popToRootScene();
    fadeOutThenFinish();
}

void CGameSceneManager::replaceRootScene(CCScene* scene, float fade) {
    if (!m_showing[kTransition] && !m_stack.empty()) {
        m_showing[kTransition] = true;
        // -1 makes switchPopToRoot finish in this same call and clear the transition flag. With 0
        // or more the flag would still be set and replaceScene below would refuse the scene.
        m_fadeDuration = -1;
        switchPopToRoot();
    }
    replaceScene(scene, fade);
}

// Timers sit on an overlay, so they belong to the manager and not to the scene that started them.
void CGameSceneManager::addTimer(int id, float totalSeconds, CCObject* finishTarget,
                                 SEL_CallFunc finishCallback, float tickSeconds, CCObject* tickTarget,
                                 SEL_CallFunc tickCallback) {
    m_timerLayer->addTimer(id, totalSeconds, finishTarget, finishCallback, tickSeconds, tickTarget,
                           tickCallback);
}

void CGameSceneManager::removeTimer(int id) {
    m_timerLayer->removeTimer(id);
}
