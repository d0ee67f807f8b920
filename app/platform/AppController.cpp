/*
 * Turns the platform's lifecycle events into calls on the engine and the game's services.
 * didFinishLaunching comes first: it sizes the view, starts the reachability monitor, stores the
 * screen size, registers for push and then runs the engine application. Later events are passed on
 * as they come: notifications to the push service, network changes to DeviceInfo, pausing and
 * resuming to the director. The shared controller owns the monitor and observes its notifications,
 * and its destructor ends both.
 */
#include "app/platform/AppController.h"

#include <algorithm>

#include "app/platform/QorReachability.h"
#include "device/DeviceInfo.h"
#include "gamedata/ServerReply.h"
#include "platform/CCApplication.h"
#include "session/CGameSettingDataManager.h"
#include "player/PushHelper.h"
#include "player/PushService.h"

USING_NS_CC;

namespace {
AppController* s_controller = nullptr;
std::string s_reachabilityHost = "www.example.com";
const char* const kReachabilityChanged = "kNetworkReachabilityChangedNotification";
// Badge, sound and alert.
const int kPushTypes = 7;
// The background fetch's result: new data.
const int kFetchNewData = 0;
}  // namespace

const char* const AppController::kLaunchRemoteNotificationKey =
    "UIApplicationLaunchOptionsRemoteNotificationKey";

AppController* AppController::sharedController() {
    if (!s_controller) s_controller = new AppController();
    return s_controller;
}

void AppController::purge() {
    // The pointer is cleared as well, so the next sharedController call makes a new controller
    // without a monitor.
    CC_SAFE_RELEASE_NULL(s_controller);
}

AppController::~AppController() {
    // The notification centre does not retain its observers, so an entry left behind would point
    // to a deleted controller.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kReachabilityChanged);
    if (m_reachability) m_reachability->stopNotifier();
    CC_SAFE_RELEASE(m_reachability);
}

// The host is read when the monitor is created, so it has to be set before the first
// didFinishLaunching; a later change does not move a running monitor.
void AppController::setReachabilityHost(const std::string& host) {
    s_reachabilityHost = host;
}

const std::string& AppController::getReachabilityHost() {
    return s_reachabilityHost;
}

bool AppController::didFinishLaunching(float frameWidth, float frameHeight, CCDictionary* launchOptions) {
    CCEGLView::sharedOpenGLView()->setFrameSize(frameWidth, frameHeight);

    // A repeated launch call keeps the first monitor and does not register the observer twice.
    if (!m_reachability) {
        m_reachability = QorReachability::reachabilityWithHostName(s_reachabilityHost.c_str());
        m_reachability->retain();
        // No sender is named, so the notification is accepted from any object.
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(AppController::reachabilityChanged), kReachabilityChanged, nullptr);
    }
    // Started after the observer is in place, so that an early change is not missed.
    m_reachability->startNotifier();

    // The screen as seen in landscape: the long side is the width.
    CGameSettingDataManager* settings = CGameSettingDataManager::getInstance();
    // A frame of 768 by 1024 is stored as 1024 by 768, while the view keeps the frame as given.
    settings->screenWidth = std::max(frameWidth, frameHeight);
    settings->screenHeight = std::min(frameWidth, frameHeight);

    // Badge, sound and alert, no categories; then the client sees how the game was launched.
    PushService* push = PushService::getInstance();
    push->registerForRemoteNotificationTypes(kPushTypes);
    push->setupWithOption(launchOptions);
    // A launch from a tapped notification hands its payload on (the login logic keeps it until a
    // player is in).
    CCDictionary* remoteNotification =
        launchOptions ? dynamic_cast<CCDictionary*>(launchOptions->objectForKey(kLaunchRemoteNotificationKey))
                      : nullptr;
    if (remoteNotification)
        PushHelper::getInstance()->postUserClickPush(clickPayloadFrom(remoteNotification));

    CCApplication* app = CCApplication::sharedApplication();
    // run starts the game itself, so the screen size and a tapped notification's payload have to
    // be handed over before it.
    if (app) app->run();
    return true;
}

CCDictionary* AppController::clickPayloadFrom(CCDictionary* payload) {
    if (!payload) return nullptr;
    CCDictionary* click = CCDictionary::create();
    click->setObject(CCString::createWithFormat("%d", ServerReply::intOf(payload, "msgType")), "msgType");
    const char* alert = "";
    // Without "aps", or with an "alert" that is no string, the text stays empty, so "msg" is
    // present in each payload made here.
    if (CCDictionary* aps = dynamic_cast<CCDictionary*>(payload->objectForKey("aps")))
        alert = aps->valueForKey("alert")->getCString();
    // The alert goes in as an argument and not as the format, so a percent sign in it stays plain
    // text.
    click->setObject(CCString::createWithFormat("%s", alert), "msg");
    return click;
}

void AppController::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) {
    PushService::getInstance()->registerDeviceToken(token);
}

void AppController::didReceiveRemoteNotification(CCDictionary* payload) {
    PushService::getInstance()->handleRemoteNotification(payload);
    PushHelper::getInstance()->postUserClickPush(clickPayloadFrom(payload));
}

void AppController::didReceiveRemoteNotification(CCDictionary* payload,
                                                 const std::function<void(int)>& completionHandler) {
    PushService::getInstance()->handleRemoteNotification(payload);
    // Calling an empty std::function throws, so a caller may leave the handler out.
    if (completionHandler) completionHandler(kFetchNewData);
}

void AppController::reachabilityChanged(CCObject* notification) {
    // The notification object is expected to be the monitor itself; null or another type is
    // ignored.
    QorReachability* r = dynamic_cast<QorReachability*>(notification);
    if (!r) return;
    DeviceInfo::getInstance()->setNetworkStatus(r->currentReachabilityStatus());
}

// A paused director stops its scheduler but still draws at a low rate.
void AppController::willResignActive() {
    CCDirector::sharedDirector()->pause();
}

void AppController::didBecomeActive() {
    CCDirector::sharedDirector()->resume();
}

void AppController::didEnterBackground() {
    if (CCApplication* app = CCApplication::sharedApplication()) app->applicationDidEnterBackground();
}

void AppController::willEnterForeground() {
    if (CCApplication* app = CCApplication::sharedApplication()) app->applicationWillEnterForeground();
}

void AppController::didReceiveMemoryWarning() {
    // Textures that nothing else holds are freed; sprites in use keep theirs.
    CCDirector::sharedDirector()->purgeCachedData();
}

void AppController::viewDidAppear() {
    CCLog("View Did Appear....");
    // Resuming restores the normal frame interval before the loop starts again.
    CCDirector::sharedDirector()->resume();
    CCDirector::sharedDirector()->startAnimation();
}

void AppController::viewWillDisappear() {
    CCLog("View will Disappear...");
    CCDirector::sharedDirector()->pause();
    // Pausing alone would leave the loop drawing slowly; this stops it until viewDidAppear.
    CCDirector::sharedDirector()->stopAnimation();
}
