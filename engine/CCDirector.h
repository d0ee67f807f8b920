#pragma once
#include <string>

#include "CCProtocols.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCScene;
class CCNode;
class CCScheduler;
class CCActionManager;
class CCTouchDispatcher;
class CCEGLView;
class CCClock;
class CCRenderer;

enum ccDirectorProjection {
    kCCDirectorProjection2D,
    kCCDirectorProjection3D,
    kCCDirectorProjectionCustom,
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

// Runs the game: one frame per mainLoop call (input, scene change, scheduler with the
// actions, drawing, autorelease drain), the scene stack, and the window sizes.
// Time comes from a clock: the system clock, or a fixed clock on which every frame lasts
// exactly the animation interval.
class CCDirector : public CCObject {
public:
    CCDirector();
    ~CCDirector() override;
    bool init();

    static CCDirector* sharedDirector();
    // Tears the shared director down at once (tests); end() is the game's way out.
    static void purgeSharedDirector();

    // --- Scenes ---
    CCScene* getRunningScene() { return m_pRunningScene; }
    // The first scene; also starts the animation.
    void runWithScene(CCScene* pScene);
    // Suspends the running scene and runs this one on top of it.
    void pushScene(CCScene* pScene);
    // Back to the scene below; popping the last scene ends the director.
    void popScene();
    void popToRootScene();
    void popToSceneStackLevel(int level);
    // Replaces the running scene (cleaned up); takes effect at the start of the next frame.
    void replaceScene(CCScene* pScene);
    bool isSendCleanupToScene() { return m_bSendCleanupToScene; }
    unsigned int getSceneStackCount() const { return m_pobScenesStack ? m_pobScenesStack->count() : 0; }

    // A node visited after the running scene, every frame (overlays above all scenes).
    CCNode* getNotificationNode() { return m_pNotificationNode; }
    void setNotificationNode(CCNode* node);

    // --- Frames ---
    // One frame: input, then (when not purging) drawScene, then the autorelease drain.
    void mainLoop();
    void drawScene();
    // The director purges itself on the next mainLoop: scenes end, caches are purged,
    // "OnGameClose" is posted, then the user defaults and the notification centre go.
    void end();
    // Stops updating the scheduler (actions and selectors); drawing goes on slowly.
    void pause();
    void resume();
    bool isPaused() { return m_bPaused; }
    // Stops and restarts the frames themselves (background).
    void stopAnimation();
    void startAnimation();
    bool isAnimationRunning() const { return !m_bInvalid; }

    double getAnimationInterval() { return m_dAnimationInterval; }
    void setAnimationInterval(double dValue);
    float getDeltaTime() { return m_fDeltaTime; }
    bool isNextDeltaTimeZero() { return m_bNextDeltaTimeZero; }
    void setNextDeltaTimeZero(bool bNextDeltaTimeZero) { m_bNextDeltaTimeZero = bNextDeltaTimeZero; }
    unsigned int getTotalFrames() { return m_uTotalFrames; }
    float getSecondsPerFrame() { return m_fSecondsPerFrame; }
    bool isDisplayStats() { return m_bDisplayStats; }
    void setDisplayStats(bool bDisplayStats) { m_bDisplayStats = bDisplayStats; }

    // The time source; the director keeps a reference.
    void setClock(CCClock* pClock);
    CCClock* getClock() { return m_pClock; }
    // The drawing back end; null headless (the director does not own it).
    void setRenderer(CCRenderer* pRenderer) { m_pRenderer = pRenderer; }
    CCRenderer* getRenderer() { return m_pRenderer; }
    // Writes the last frame drawn as a PNG file (opaque); false without a renderer or a file.
    bool saveScreenshot(const std::string& path);

    // --- View and sizes ---
    CCEGLView* getOpenGLView() { return m_pobOpenGLView; }
    void setOpenGLView(CCEGLView* pobOpenGLView);
    // The design resolution (after the policy's adjustment).
    CCSize getWinSize();
    CCSize getWinSizeInPixels();
    CCSize getVisibleSize();
    CCPoint getVisibleOrigin();
    // View coordinates (top left origin) to GL coordinates (bottom left) and back.
    CCPoint convertToGL(const CCPoint& obPoint);
    CCPoint convertToUI(const CCPoint& obPoint);
    float getZEye();

    ccDirectorProjection getProjection() { return m_eProjection; }
    void setProjection(ccDirectorProjection kProjection) { m_eProjection = kProjection; }
    void setViewport() {}
    void setGLDefaultValues() {}
    void setAlphaBlending(bool bOn) { CC_UNUSED_PARAM(bOn); }
    void setDepthTest(bool bOn) { CC_UNUSED_PARAM(bOn); }
    void setContentScaleFactor(float scaleFactor) { CC_UNUSED_PARAM(scaleFactor); }
    float getContentScaleFactor() { return 1.0f; }
    CCDirectorDelegate* getDelegate() const { return m_pProjectionDelegate; }
    void setDelegate(CCDirectorDelegate* pDelegate) { m_pProjectionDelegate = pDelegate; }

    // Drops what the caches can rebuild (memory warnings): textures nothing else holds.
    void purgeCachedData();

    // --- Services ---
    CCScheduler* getScheduler() { return m_pScheduler; }
    void setScheduler(CCScheduler* pScheduler);
    CCActionManager* getActionManager() { return m_pActionManager; }
    void setActionManager(CCActionManager* pActionManager);
    CCTouchDispatcher* getTouchDispatcher() { return m_pTouchDispatcher; }
    void setTouchDispatcher(CCTouchDispatcher* pTouchDispatcher);

protected:
    void setNextScene();
    void calculateDeltaTime();
    void purgeDirector();
    // Ends the scenes and releases the services; common to end() and purgeSharedDirector.
    void tearDown();

    CCEGLView* m_pobOpenGLView = nullptr;
    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
    CCTouchDispatcher* m_pTouchDispatcher = nullptr;
    CCClock* m_pClock = nullptr;
    CCRenderer* m_pRenderer = nullptr;
    CCDirectorDelegate* m_pProjectionDelegate = nullptr;

    double m_dAnimationInterval = 1.0 / 60;
    double m_dOldAnimationInterval = 1.0 / 60;
    double m_dLastTime = 0;
    bool m_bHasLastTime = false;
    float m_fDeltaTime = 0;
    bool m_bNextDeltaTimeZero = false;
    bool m_bLandscape = false;
    bool m_bDisplayStats = false;
    bool m_bPaused = false;
    bool m_bInvalid = false;
    bool m_bPurgeDirecotorInNextLoop = false;
    bool m_bSendCleanupToScene = false;
    unsigned int m_uTotalFrames = 0;
    float m_fSecondsPerFrame = 0;

    CCScene* m_pRunningScene = nullptr;  // retained
    CCScene* m_pNextScene = nullptr;     // held by the stack
    CCArray* m_pobScenesStack = nullptr;
    CCNode* m_pNotificationNode = nullptr;
    CCSize m_obWinSizeInPoints;
    ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
};

NS_CC_END
