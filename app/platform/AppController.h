#pragma once
// The platform's application delegate on this system: the window is the engine's headless view,
// and the platform's lifecycle events are method calls, made by the runner's script or by tests.
#include <functional>
#include <string>

#include "cocos2d.h"

class QorReachability;

class AppController : public cocos2d::CCObject {
public:
    static AppController* sharedController();
    static void purge();

    // The launch options' entry for the tapped notification the game was launched from.
    static const char* const kLaunchRemoteNotificationKey;

    // The start-up sequence: view, reachability monitor, screen size, the push client's
    // registration with the launch options (may be null), the tapped notification among them,
    // then the engine application's launch. The frame is the screen in pixels.
    bool didFinishLaunching(float frameWidth = 1024, float frameHeight = 768,
                            cocos2d::CCDictionary* launchOptions = nullptr);
    // The platform's device token for remote notifications, handed to the push client.
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token);
    // A remote notification the player tapped: the push client gets it, and its click payload
    // goes to the login logic.
    void didReceiveRemoteNotification(cocos2d::CCDictionary* payload);
    // The background-fetch form: the push client gets it and the handler is told 0 (new data);
    // no click payload.
    void didReceiveRemoteNotification(cocos2d::CCDictionary* payload,
                                      const std::function<void(int)>& completionHandler);
    // {"msgType": the payload's "msgType" as "%d", "msg": its "aps" "alert" text}; null for null.
    static cocos2d::CCDictionary* clickPayloadFrom(cocos2d::CCDictionary* payload);

    void reachabilityChanged(cocos2d::CCObject* notification);
    void willResignActive();
    void didBecomeActive();
    void didEnterBackground();
    void willEnterForeground();
    void didReceiveMemoryWarning();
    // The engine view's own appearance, apart from the application's: it shows, it goes.
    void viewDidAppear();
    void viewWillDisappear();
    void willTerminate() {}

    // The public host whose reachability is watched (a setting).
    static void setReachabilityHost(const std::string& host);
    static const std::string& getReachabilityHost();

    QorReachability* getReachability() const { return m_reachability; }

private:
    AppController() = default;
    ~AppController() override;

    QorReachability* m_reachability = nullptr;
};
