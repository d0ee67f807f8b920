#pragma once
// The game's calls of the publisher's account client. The client is not part of this platform:
// this stand-in keeps the publisher id and the delegate it was given, answers the login view with
// the outcome a test or the runner chose (on a thread of its own, as the real client may; a
// closed view goes to the delegate), logs the addresses it is asked to open and keeps the events
// reported to it.
#include <map>
#include <string>
#include <vector>

#include "cocos2d.h"

class MVPayBackDelegate;

class MVSDKHelper {
public:
    // What the next login view answers.
    enum LoginOutcome { kLoginSucceeds, kLoginFails, kLoginClosed };
    // Also set from the environment: QOR_PUBLISHER_LOGIN = "ok" (default), "fail" or "close".
    static void setLoginOutcome(LoginOutcome outcome);
    // The result fields of a successful login.
    static void setLoginResult(const std::string& gameId, const std::string& openId,
                               const std::string& sessionId);

    // Who hears the login view's result (ok, token, publisher id text): the login logic, above the
    // platform, installs it at start-up (the installer keeps ownership). It may be called on the
    // view's own thread.
    class LoginResultHandler {
    public:
        virtual ~LoginResultHandler() = default;
        virtual void onLoginResult(int ok, const char* token, const char* publisherId) = 0;
    };
    static void setLoginResultHandler(LoginResultHandler* handler);

    // Reads the publisher id and gives the client a new delegate.
    static void initSDK();
    static int getPublisherId();
    static MVPayBackDelegate* getDelegate();
    static void onGameCreate() {}
    static void onGamePause() {}
    static void onGameResume() {}
    static void onGameDestroy() {}
    static void showLoginView();
    // Waits for the login view's thread (tests, teardown).
    static void joinLoginView();
    static void showFloatView() {}
    // Only http and https addresses are opened.
    static bool openURL(const char* address);
    static const std::vector<std::string>& openedAddresses();
    static void reset();

    static void hideFloatView() {}
    static void onAccountAction(int) {}
    static void reportRoleLevel(int) {}
    // An event for the publisher; its parameters (text values) may be null.
    static void reportEvent(const char* name, cocos2d::CCDictionary* parameters = nullptr);
    struct ReportedEvent {
        std::string name;
        std::map<std::string, std::string> parameters;
    };
    static const std::vector<ReportedEvent>& reportedEvents();
    static void reportZoneId(const char*) {}
};

void inviteThirdPartyFriends();
void reportAchievement(const char* identifier, int percent);
void reportLeaderboardScore(const char* board, int score);
