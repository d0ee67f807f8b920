#pragma once
// Links the game account to partner accounts: the binding of each partner kept on the device,
// the bind request, the switch of the device to another bound account, the achievement and
// leader-board reports that server events ask for, and the rate-the-game prompt.
#include <string>

#include "ThirdPartyDelegate.h"
#include "cocos2d.h"

class CGameServerEvent;

class ThirdPartyManager : public cocos2d::CCObject {
public:
    static ThirdPartyManager* getInstance();
    static bool hasInstance();
    static void purge();

    void setDelegate(ThirdPartyDelegate* delegate) { m_delegate = delegate; }
    ThirdPartyDelegate* getDelegate() const { return m_delegate; }
    void removeDelegate() { m_delegate = nullptr; }

    void saveBindUid(const char* uid, const char* partner);
    void saveBindName(const char* name, const char* partner);
    static std::string getBindUid(const char* partner);
    static std::string getBindName(const char* partner);
    // Saves the binding and leaves the HTTP manager logged out; the caller returns to login.
    void switchAccount(const char* uid, const char* name, const char* partner);
    void requestBind(const char* uid, const char* name, const char* partner);
    void onBindResponse(cocos2d::CCObject* reply);
    void showRatePrompt();

    // The server-event registry's listener; always lets the dispatch go on.
    bool onServerEvent(CGameServerEvent* event);
    cocos2d::CCDictionary* getPendingAchievements() const { return m_pending; }

    // Where reports go: the publisher glue by default (tests record them instead).
    typedef void (*Reporter)(const char* id, int value);
    void setReporters(Reporter achievement, Reporter leaderboard);

    void onRateSure(cocos2d::CCObject* sender);
    void onRateNever(cocos2d::CCObject* sender);
    void onRateLater(cocos2d::CCObject* sender);

    ~ThirdPartyManager() override;

private:
    ThirdPartyManager();
    void report(Reporter reporter, cocos2d::CCDictionary* data, const char* idKey, const char* valueKey);

    cocos2d::CCDictionary* m_pending;  // achievement identifier -> percent
    ThirdPartyDelegate* m_delegate = nullptr;
    Reporter m_achievementReporter;
    Reporter m_leaderboardReporter;
};
