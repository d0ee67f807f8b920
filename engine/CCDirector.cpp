#include "CCDirector.h"

#include "CCRenderer.h"
#include "CCScheduler.h"
#include "actions/CCActionManager.h"
#include "cocoa/CCAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "platform/CCClock.h"
#include "platform/CCCommon.h"
#include "platform/CCEGLView.h"
#include "platform/CCImage.h"
#include "shaders/CCShaderCache.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/CCNotificationCenter.h"
#include "support/CCUserDefault.h"
#include "textures/CCTextureCache.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

namespace {
CCDirector* s_SharedDirector = nullptr;
bool s_bCreating = false;

unsigned framesForLog() {
    return s_SharedDirector ? s_SharedDirector->getTotalFrames() : 0;
}

template <class T>
void replaceRetained(T*& slot, T* value) {
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(slot);
    slot = value;
}
}  // namespace

CCDirector* CCDirector::sharedDirector() {
    if (!s_SharedDirector && !s_bCreating) {
        // Nodes made while the director builds itself must not build a second one.
        s_bCreating = true;
        s_SharedDirector = new CCDirector();
        s_SharedDirector->init();
        s_bCreating = false;
    }
    return s_SharedDirector;
}

void CCDirector::purgeSharedDirector() {
    if (!s_SharedDirector) return;
    CCDirector* director = s_SharedDirector;
    director->tearDown();
    if (director->m_pobOpenGLView) director->m_pobOpenGLView->end();
    director->m_pobOpenGLView = nullptr;
    s_SharedDirector = nullptr;
    director->release();
}

CCDirector::CCDirector() = default;

CCDirector::~CCDirector() {
    CC_SAFE_RELEASE(m_pRunningScene);
    CC_SAFE_RELEASE(m_pNotificationNode);
    CC_SAFE_RELEASE(m_pobScenesStack);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pTouchDispatcher);
    CC_SAFE_RELEASE(m_pClock);
    if (s_SharedDirector == this) s_SharedDirector = nullptr;
}

bool CCDirector::init() {
    m_pobScenesStack = new CCArray();
    m_pobScenesStack->init();
    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    // Actions run before every other update of the frame.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pClock = new CCSystemClock();
    m_dAnimationInterval = m_dOldAnimationInterval = 1.0 / 60;
    setOpenGLView(CCEGLView::sharedOpenGLView());
    setLogFrameSource(&framesForLog);
    return true;
}

// --- Services ---

void CCDirector::setScheduler(CCScheduler* pScheduler) {
    replaceRetained(m_pScheduler, pScheduler);
}

void CCDirector::setActionManager(CCActionManager* pActionManager) {
    replaceRetained(m_pActionManager, pActionManager);
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* pTouchDispatcher) {
    replaceRetained(m_pTouchDispatcher, pTouchDispatcher);
    if (m_pobOpenGLView) m_pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
}

void CCDirector::setClock(CCClock* pClock) {
    replaceRetained(m_pClock, pClock);
    m_bHasLastTime = false;
}

void CCDirector::setNotificationNode(CCNode* node) {
    replaceRetained(m_pNotificationNode, node);
}

void CCDirector::purgeCachedData() {
    if (m_pobOpenGLView) CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

// --- View and sizes ---

void CCDirector::setOpenGLView(CCEGLView* pobOpenGLView) {
    if (!pobOpenGLView) return;
    m_pobOpenGLView = pobOpenGLView;
    m_obWinSizeInPoints = pobOpenGLView->getDesignResolutionSize();
    pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
}

CCSize CCDirector::getWinSize() {
    return m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize() : m_obWinSizeInPoints;
}

CCSize CCDirector::getWinSizeInPixels() {
    return getWinSize();
}

CCSize CCDirector::getVisibleSize() {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleSize() : getWinSize();
}

CCPoint CCDirector::getVisibleOrigin() {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : CCPointZero;
}

CCPoint CCDirector::convertToGL(const CCPoint& p) {
    return CCPoint(p.x, getWinSize().height - p.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& p) {
    return CCPoint(p.x, getWinSize().height - p.y);
}

float CCDirector::getZEye() {
    return getWinSize().height / 1.1566f;
}

// --- Frames ---

void CCDirector::setAnimationInterval(double dValue) {
    if (dValue <= 0) return;
    m_dAnimationInterval = dValue;
}

void CCDirector::calculateDeltaTime() {
    if (m_pClock && m_pClock->isFixed()) {
        m_fDeltaTime = float(m_dAnimationInterval);
        m_pClock->advance(m_dAnimationInterval);
        m_bNextDeltaTimeZero = false;
        return;
    }
    double now = m_pClock ? m_pClock->now() : 0;
    if (m_bNextDeltaTimeZero || !m_bHasLastTime) {
        m_fDeltaTime = 0;
        m_bNextDeltaTimeZero = false;
    } else {
        m_fDeltaTime = float(std::max(0.0, now - m_dLastTime));
    }
    m_dLastTime = now;
    m_bHasLastTime = true;
}

void CCDirector::drawScene() {
    calculateDeltaTime();
    // A scene set by run, push, pop or replace starts at the beginning of the next frame, so its
    // actions and selectors get this frame's update.
    if (m_pNextScene) setNextScene();
    if (!m_bPaused) m_pScheduler->update(m_fDeltaTime);
    if (m_pRenderer) m_pRenderer->beginFrame();
    if (m_pRunningScene) m_pRunningScene->visit();
    if (m_pNotificationNode) m_pNotificationNode->visit();
    if (m_pRenderer) m_pRenderer->endFrame();
    ++m_uTotalFrames;
    m_fSecondsPerFrame = m_fDeltaTime;
    if (m_pobOpenGLView) m_pobOpenGLView->swapBuffers();
}

bool CCDirector::saveScreenshot(const std::string& path) {
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    if (!m_pRenderer || !m_pRenderer->readFrame(pixels, width, height)) {
        CCLog("CCDirector: no frame to save as %s", path.c_str());
        return false;
    }
    CCImage image;
    // The image takes the frame over: a screenshot holds it once while it is written.
    if (!image.initWithRawData(std::move(pixels), width, height) ||
        !image.saveToFileWithFormat(path.c_str(), CCImage::kFmtPng, true)) {
        CCLog("CCDirector: cannot write the screenshot %s", path.c_str());
        return false;
    }
    return true;
}

void CCDirector::mainLoop() {
    if (m_bPurgeDirecotorInNextLoop) {
        m_bPurgeDirecotorInNextLoop = false;
        purgeDirector();
    } else if (!m_bInvalid) {
        retain();  // a touch handler or a selector may end or purge the director mid-frame
        if (m_pobOpenGLView) m_pobOpenGLView->pollInputEvents();
        drawScene();
        release();
    }
    CCPoolManager::sharedPoolManager()->pop();
}

void CCDirector::pause() {
    if (m_bPaused) return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    // While paused the engine draws only a few frames a second.
    setAnimationInterval(1 / 4.0);
    m_bPaused = true;
}

void CCDirector::resume() {
    if (!m_bPaused) return;
    setAnimationInterval(m_dOldAnimationInterval);
    m_bPaused = false;
    m_bNextDeltaTimeZero = true;
}

void CCDirector::stopAnimation() {
    m_bInvalid = true;
}

void CCDirector::startAnimation() {
    m_bInvalid = false;
    m_bNextDeltaTimeZero = true;
}

// --- Scene stack ---

void CCDirector::runWithScene(CCScene* pScene) {
    if (!pScene || m_pRunningScene) {
        CCLogLevel(LogLevel::Warning, "CCDirector::runWithScene: %s",
                   pScene ? "a scene already runs" : "null scene");
        return;
    }
    pushScene(pScene);
    startAnimation();
}

void CCDirector::pushScene(CCScene* pScene) {
    if (!pScene) return;
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(pScene);
    m_pNextScene = pScene;
}

void CCDirector::replaceScene(CCScene* pScene) {
    if (!pScene) return;
    unsigned int index = m_pobScenesStack->count();
    m_bSendCleanupToScene = true;
    if (index == 0) {
        m_pobScenesStack->addObject(pScene);
    } else {
        // A replaced scene that is not the running one (a scene under a pop to the root, or one
        // pushed this frame) never runs again: clean it now, the running one is cleaned on exit.
        CCScene* old = static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(index - 1));
        if (old != m_pRunningScene && old != pScene) old->cleanup();
        m_pobScenesStack->replaceObjectAtIndex(index - 1, pScene);
    }
    m_pNextScene = pScene;
}

void CCDirector::popScene() {
    if (m_pobScenesStack->count() == 0) return;
    m_pobScenesStack->removeLastObject();
    unsigned int c = m_pobScenesStack->count();
    if (c == 0) {
        end();
    } else {
        m_bSendCleanupToScene = true;
        m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(c - 1));
    }
}

void CCDirector::popToRootScene() {
    popToSceneStackLevel(1);
}

void CCDirector::popToSceneStackLevel(int level) {
    if (level == 0) {
        end();
        return;
    }
    int c = int(m_pobScenesStack->count());
    if (level < 0 || level >= c) return;
    // The scenes above the level end now; the one at the level runs next frame.
    while (c > level) {
        CCScene* current = static_cast<CCScene*>(m_pobScenesStack->lastObject());
        current->retain();
        if (current->isRunning()) {
            current->onExitTransitionDidStart();
            current->onExit();
        }
        current->cleanup();
        m_pobScenesStack->removeLastObject();
        if (current == m_pRunningScene) {
            m_pRunningScene->release();
            m_pRunningScene = nullptr;
        }
        current->release();
        --c;
    }
    m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->lastObject());
    m_bSendCleanupToScene = false;
}

void CCDirector::setNextScene() {
    bool runningIsTransition = dynamic_cast<CCTransitionScene*>(m_pRunningScene) != nullptr;
    bool newIsTransition = dynamic_cast<CCTransitionScene*>(m_pNextScene) != nullptr;
    CCScene* previous = m_pRunningScene;
    CCScene* next = m_pNextScene;
    m_pNextScene = nullptr;
    // A transition makes the scenes' exit and entry calls itself.
    if (!newIsTransition && previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (m_bSendCleanupToScene) previous->cleanup();
    }
    next->retain();
    m_pRunningScene = next;
    CC_SAFE_RELEASE(previous);
    if (!runningIsTransition && m_pRunningScene) {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionDidFinish();
    }
    // A scene that has gone for good (not one a transition still draws) leaves its pictures
    // behind; what the new scene holds stays, and anything asked for again is loaded again.
    if (previous && !newIsTransition) CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

// --- Teardown ---

void CCDirector::end() {
    m_bPurgeDirecotorInNextLoop = true;
}

void CCDirector::tearDown() {
    retain();
    if (m_pTouchDispatcher) m_pTouchDispatcher->removeAllDelegates();
    if (m_pRunningScene) {
        CCScene* scene = m_pRunningScene;
        m_pRunningScene = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    m_pNextScene = nullptr;
    if (m_pobScenesStack) m_pobScenesStack->removeAllObjects();
    CC_SAFE_RELEASE_NULL(m_pNotificationNode);
    stopAnimation();
    // Scheduled targets and running actions hold their nodes: let them all go.
    if (m_pActionManager) m_pActionManager->removeAllActions();
    if (m_pScheduler) {
        m_pScheduler->unscheduleAll();
        m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    }
    release();
}

void CCDirector::purgeDirector() {
    tearDown();
    // The engine's caches, in the engine's order (label and drawing caches would come first).
    // The file utilities keep no cache, and their roots are settings that stay.
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    CCShaderCache::purgeSharedShaderCache();
    // The game's own teardown hangs on this, while settings and notifications still work.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("OnGameClose");
    CCUserDefault::purgeSharedUserDefault();
    CCNotificationCenter::purgeNotificationCenter();
    if (m_pobOpenGLView) m_pobOpenGLView->end();
    m_pobOpenGLView = nullptr;
    if (s_SharedDirector == this) s_SharedDirector = nullptr;
    release();
}

NS_CC_END
