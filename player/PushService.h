#pragma once
// A stand-in for the push service's client, which this platform lacks: it keeps what it was
// told (the registration and the launch options, the device token, the remote notifications
// handed on, tags, alias, local notifications by key) and answers tag and alias calls through
// PushHelperImp with the result codes a test queues (0 by default). Code 6002 is a time-out,
// retried by PushHelperImp after 5 s.
#include <deque>
#include <map>
#include <set>
#include <string>

#include "cocos2d.h"

class PushService {
public:
    static PushService* getInstance();
    static void purge();
    ~PushService();

    // The start-up's registration: the notification types (badge, sound and alert are 7) and the
    // options the application was launched with (null when none).
    void registerForRemoteNotificationTypes(int types);
    void setupWithOption(cocos2d::CCDictionary* launchOptions);
    void registerDeviceToken(const std::string& token);
    // A remote notification the platform delivered; nothing for null.
    void handleRemoteNotification(cocos2d::CCDictionary* payload);

    void setTags(const std::set<std::string>& tags);
    void setAlias(const std::string& alias);
    void scheduleLocalNotification(long fireDate, const std::string& text, const std::string& key);
    void deleteLocalNotification(const std::string& key);

    struct Local {
        long fireDate;
        std::string text;
    };
    int registeredTypes() const { return m_types; }
    bool isSetUp() const { return m_setUp; }
    cocos2d::CCDictionary* launchOptions() const { return m_launchOptions; }
    const std::string& deviceToken() const { return m_deviceToken; }
    cocos2d::CCArray* receivedNotifications() const { return m_received; }
    const std::set<std::string>& tags() const { return m_tags; }
    const std::string& alias() const { return m_alias; }
    const std::map<std::string, Local>& localNotifications() const { return m_locals; }
    int tagCalls() const { return m_tagCalls; }
    int aliasCalls() const { return m_aliasCalls; }
    // The codes the next calls answer, in order.
    void queueResultCode(int code) { m_codes.push_back(code); }

private:
    PushService();
    int nextCode();
    int m_types = 0;
    bool m_setUp = false;
    cocos2d::CCDictionary* m_launchOptions = nullptr;  // retained
    std::string m_deviceToken;
    cocos2d::CCArray* m_received;  // retained, in arrival order
    std::set<std::string> m_tags;
    std::string m_alias;
    std::map<std::string, Local> m_locals;
    std::deque<int> m_codes;
    int m_tagCalls = 0;
    int m_aliasCalls = 0;
};

// Receives the client's results and retries a timed-out call after 5 s on the main thread.
class PushHelperImp : public cocos2d::CCObject {
public:
    static PushHelperImp* getInstance();
    void tagsCallback(int code, const std::set<std::string>& tags, const std::string& alias);
    void aliasCallback(int code, const std::set<std::string>& tags, const std::string& alias);

private:
    void retryTags(float);
    void retryAlias(float);
    std::set<std::string> m_retryTags;
    std::string m_retryAlias;
};
