#pragma once
// The login logic: carries a player from the publisher's login to a filled player state. It
// hands the publisher's result to whoever asked, sends the game server's login, register and
// auto-login, fills the player state and its neighbours from the login reply, runs the chain of
// requests the first scene needs (map progress, cards, groups, card components), and keeps the
// server list the splash fetched.
#include <string>

#include "gamedata/PlayerVIPData.h"
#include "cocos2d.h"

// The last login reply's "activity": the world map picks its supply entrance art by it.
extern int currentActivity;

class CGameLoginLogic : public cocos2d::CCObject {
public:
    static CGameLoginLogic* getInstance();
    static void purge();

    bool isInGame() const { return m_inGame; }
    void setInGame(bool inGame) { m_inGame = inGame; }
    bool isLoggedIn() const { return m_loggedIn; }
    void setLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
    // Forgets the publisher callback and observes the new notification centre (return to login).
    void resetState();

    const std::string& getPartner() const { return m_partner; }
    const std::string& getPublisherToken() const { return m_publisherToken; }
    int getPublisherResult() const { return m_publisherResult; }
    int getNewUser() const { return m_newUser; }

    // Opens the publisher's login view unless one is pending; the outcome reaches the callback
    // on the main thread as {"optcode", "errcode"} (99997 for a failed login).
    void showPublisherLogin(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO callback);
    bool isPublisherLoginPending() const { return m_publisherTarget != nullptr; }
    // Any thread: keeps the result for the main thread.
    static void onPublisherLoginResult(int ok, const char* token, const char* publisherIdText);
    void deliverPublisherLoginResult();
    void onCloseLoginView(cocos2d::CCObject* = nullptr);

    // The game server's login and registration; the outcome goes to the callback at the end of
    // the post-login chain, or on a failure the caller handles (no reply, not JSON, no role).
    void requestLogin(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO callback);
    void requestRegister(int headId, const char* nickname, cocos2d::CCObject* target,
                         cocos2d::SEL_CallFuncO callback);
    // An extra receiver of the raw login or register reply (used once).
    void setLoginCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO callback);
    void requestAutoLogin();

    void setServerList(cocos2d::CCObject* list);
    cocos2d::CCObject* getServerList() const { return m_serverList; }

    void onUserClickPush(cocos2d::CCObject* payload);
    cocos2d::CCDictionary* getPendingPush() const { return m_pendingPush; }

    // Reply handlers: the login reply, then the chain in its order, and the daily refresh.
    void onLoginResponse(cocos2d::CCObject* reply);
    void onMapIndexResponse(cocos2d::CCObject* reply);
    void onCardsResponse(cocos2d::CCObject* reply);
    void onGroupsResponse(cocos2d::CCObject* reply);
    void onCardComponentsResponse(cocos2d::CCObject* reply);
    void onAutoLoginResponse(cocos2d::CCObject* reply);
    void onPushAwardResponse(cocos2d::CCObject*) {}

    void closeErrorBox(cocos2d::CCObject* = nullptr);
    cocos2d::CCNode* getErrorBox() const { return m_errorBox; }

    // The user-default and secure-store keys of the session entries for an environment; null
    // for an environment that stores none.
    static const char* tgIdKeyFor(int environment);
    static const char* tokenKeyFor(int environment);

private:
    CGameLoginLogic();
    ~CGameLoginLogic() override;
    void observe();
    void pollPublisherLoginResult(float dt);
    void setRequester(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO callback);
    // Hands the reply to the requester; clears it when asked.
    void tellRequester(cocos2d::CCObject* reply, bool clear);
    void showErrorBox(cocos2d::CCDictionary* reply);
    // The reply of a step of the chain after the login, or null when it failed.
    cocos2d::CCDictionary* chainStepReply(cocos2d::CCObject* object, bool lastStep);
    void loadAfterLogin();
    void fillFromLogin(cocos2d::CCDictionary* data);
    void storeCredentials();
    void sendPushAward(cocos2d::CCDictionary* payload);
    // Shared by the login and the daily refresh.
    static PlayerVIPData vipRecordFrom(cocos2d::CCDictionary* data);
    static void scheduleMapBadgeFrom(cocos2d::CCDictionary* data);

    std::string m_partner = "mirva";
    std::string m_publisherToken;
    int m_publisherResult = 0;
    int m_newUser = 0;
    bool m_inGame = false;
    bool m_loggedIn = false;
    // Callbacks hold their targets until used.
    cocos2d::CCObject* m_publisherTarget = nullptr;
    cocos2d::SEL_CallFuncO m_publisherCallback = nullptr;
    cocos2d::CCObject* m_requesterTarget = nullptr;
    cocos2d::SEL_CallFuncO m_requesterCallback = nullptr;
    cocos2d::CCObject* m_loginTarget = nullptr;
    cocos2d::SEL_CallFuncO m_loginCallback = nullptr;
    cocos2d::CCNode* m_errorBox = nullptr;  // retained while shown
    cocos2d::CCObject* m_serverList = nullptr;
    cocos2d::CCDictionary* m_pendingPush = nullptr;
};
