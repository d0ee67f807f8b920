/*
 * Connects the platform's application callbacks to the engine, the audio and the PVP manager.
 * Construction installs the client seams and sets up libcurl; launch then prepares crash
 * reporting, the view and the frame rate before it builds and runs the splash scene. Going to the
 * background and coming back mirror each other, with the PVP manager told last and only during a
 * real-time PVP battle.
 */
#include "app/ClientServices.h"
#include "app/platform/AppDelegate.h"

#include <curl/curl.h>

#include "SimpleAudioEngine.h"
#include "app/SplashScene.h"
#include "app/platform/CrashReporter.h"
#include "battle/BattleRules.h"
#include "cocos-ext.h"
#include "pvp/PVPManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"

USING_NS_CC;

namespace {

bool s_curlInitialised = false;

// The design space every screen is laid out in; the height is kept and the width follows the
// screen's shape.
const float kDesignWidth = 1024;
const float kDesignHeight = 768;
const double kFrameInterval = 1.0 / 30;

}  // namespace

AppDelegate::AppDelegate() {
    installClientSeams();
    if (!s_curlInitialised) {
        curl_global_init(CURL_GLOBAL_ALL);
        s_curlInitialised = true;
    }
}

AppDelegate::~AppDelegate() {
    extension::CCArmatureDataManager::purge();
}

bool AppDelegate::isCurlInitialised() {
    return s_curlInitialised;
}

bool AppDelegate::applicationDidFinishLaunching() {
    // First, so that a crash in the rest of the launch is already reported.
    installCrashReporter();
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    // Must precede building the scene, which may lay itself out by this size. A 1920x1080 frame
    // scales by 1080/768 = 1.40625, giving a design width of about 1365.
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, kResolutionFixedHeight);
    director->setAnimationInterval(kFrameInterval);
    CCScene* scene = SplashScene::scene();
    // Only now: the splash and the overlays' first textures keep the default 32-bit format.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // Observers run inside this call, so textures they release can go in the purge below.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_DID_ENTER_BACKGROUND");
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    CCDirector::sharedDirector()->stopAnimation();
    CocosDenshion::SimpleAudioEngine* audio = CocosDenshion::SimpleAudioEngine::sharedEngine();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    if (isRealtimePVPBattle()) PVPManager::getInstance()->onEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    // Frames and sound are running again before observers hear of the return.
    CCDirector::sharedDirector()->startAnimation();
    CocosDenshion::SimpleAudioEngine* audio = CocosDenshion::SimpleAudioEngine::sharedEngine();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_WILL_ENTER_FOREGROUND");
    if (isRealtimePVPBattle()) PVPManager::getInstance()->onEnterForeground();
}
