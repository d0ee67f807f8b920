#pragma once
// The tracking glue: numbered game events become calls of the tracking client, with the
// identity from "zorozud.plist", the device's first activation, active days, sessions, crash
// markers and the names of currency sources.
#include <string>

#include "cocos2d.h"

class CGameTrackManager {
public:
    static CGameTrackManager* getInstance();

    void start();
    // a1..a3 are the event's optional texts (null when not given).
    void trackEvent(int id, cocos2d::CCString* a1 = nullptr, cocos2d::CCString* a2 = nullptr,
                    cocos2d::CCString* a3 = nullptr);
    void trackInflow(int event, int source, int amount);
    void trackOutflow(int event, int source, int amount);
    // True when this call counted a new calendar day (and sent the active-day event).
    bool checkActiveDay();
    void reportCrashLogs();
    int getBattleResultCode(cocos2d::CCDictionary* battle, bool opponentSide);
    void addObservers();

    static const char* getInflowSourceName(int source);
    static const char* getOutflowSourceName(int source);

    const std::string& getAppId() const { return m_appId; }
    // Forgets the identity start() read, as before the first start (a test's end).
    void forgetIdentity() {
        m_appId.clear();
        m_publisherId = m_channelId = 0;
    }
    int getPublisherId() const { return m_publisherId; }
    int getChannelId() const { return m_channelId; }

    // Handlers of "MSG_DID_ENTER_BACKGROUND", "MSG_WILL_ENTER_FOREGROUND", "MSG_RETURN_FROM_PUSH".
    void onEnterBackground(cocos2d::CCObject* = nullptr);
    void onEnterForeground(cocos2d::CCObject* = nullptr);
    void onReturnFromPush(cocos2d::CCObject* = nullptr);

private:
    CGameTrackManager();
    ~CGameTrackManager();
    std::string m_appId;
    int m_publisherId = 0;
    int m_channelId = 0;
    cocos2d::CCObject* m_observer;
};
