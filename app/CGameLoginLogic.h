#pragma once
// The login logic: carries a player from the publisher's login to the game server's login. For
// now it holds the flags the HTTP manager reads, the daily silent re-login and the hand-over of
// the publisher's login result, which may arrive on another thread, to the main thread.
#include <string>

#include "cocos2d.h"

class CGameLoginLogic : public cocos2d::CCObject {
public:
    static CGameLoginLogic* getInstance();
    static void purge();

    bool isInGame() const { return m_inGame; }
    void setInGame(bool inGame) { m_inGame = inGame; }
    bool isLoggedIn() const { return m_loggedIn; }
    void setLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
    // Forgets the callbacks and the publisher's result (return to the login screen).
    void resetState();

    const std::string& getPartner() const { return m_partner; }
    const std::string& getPublisherToken() const { return m_publisherToken; }
    int getPublisherResult() const { return m_publisherResult; }

    // Opens the publisher's login view unless one is pending; the outcome reaches the callback
    // on the main thread as {"optcode", "errcode"} (99997 for a failed login).
    void showPublisherLogin(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO callback);
    bool isPublisherLoginPending() const { return m_publisherTarget != nullptr; }
    // Any thread: keeps the result for the main thread.
    static void onPublisherLoginResult(int ok, const char* token, const char* publisherIdText);
    void deliverPublisherLoginResult();
    void onCloseLoginView(cocos2d::CCObject* = nullptr);

    // The first page of the server list, as the splash received it (retained).
    void setServerList(cocos2d::CCObject* list);
    cocos2d::CCObject* getServerList() const { return m_serverList; }

    void requestAutoLogin();
    void onAutoLoginResponse(cocos2d::CCObject* reply);

private:
    CGameLoginLogic();
    ~CGameLoginLogic() override;
    void pollPublisherLoginResult(float dt);

    std::string m_partner = "mirva";
    std::string m_publisherToken;
    int m_publisherResult = 0;
    bool m_inGame = false;
    bool m_loggedIn = false;
    cocos2d::CCObject* m_publisherTarget = nullptr;
    cocos2d::SEL_CallFuncO m_publisherCallback = nullptr;
    cocos2d::CCObject* m_serverList = nullptr;
};
