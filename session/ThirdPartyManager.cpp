/*
 * Keeps partner account bindings in the user defaults and turns server events into achievement and
 * leader-board reports. A bind goes out through requestBind() and returns to onBindResponse(),
 * which saves it on success and then tells the delegate either way. One instance is shared:
 * getInstance() creates it and registers it for server events, and purge() undoes both.
 */
#include "ThirdPartyManager.h"

#include <cstdlib>
#include <string>

#include "CGameSceneManager.h"
#include "device/MVSDKHelper.h"
#include "gamedata/ServerReply.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"

USING_NS_CC;

namespace {

ThirdPartyManager* s_instance = nullptr;

std::string bindKey(const char* format, const char* partner) {
    return std::string(format) + (partner ? partner : "");
}

CCUserDefault* defaults() {
    return CCUserDefault::sharedUserDefault();
}

}  // namespace

ThirdPartyManager* ThirdPartyManager::getInstance() {
    if (!s_instance) {
        s_instance = new ThirdPartyManager();
        CGameServerEventManager::getInstance()->addListener(
            s_instance, servereventhandler_selector(ThirdPartyManager::onServerEvent));
    }
    return s_instance;
}

bool ThirdPartyManager::hasInstance() {
    return s_instance != nullptr;
}

// The shared pointer is cleared first, so hasInstance() is already false while the listener is
// removed, and a later getInstance() builds and registers a new manager. With no instance the call
// does nothing.
void ThirdPartyManager::purge() {
    ThirdPartyManager* m = s_instance;
    s_instance = nullptr;
    if (!m) return;
    // The registry holds its listeners: without this the manager would never go.
    CGameServerEventManager::getInstance()->removeListener(m);
    m->release();
}

// m_pending is created with new and not autoreleased, so the manager owns one reference until its
// destructor releases it.
ThirdPartyManager::ThirdPartyManager()
    : m_pending(new CCDictionary()),
      m_achievementReporter(&reportAchievement),
      m_leaderboardReporter(&reportLeaderboardScore) {}

ThirdPartyManager::~ThirdPartyManager() {
    CC_SAFE_RELEASE(m_pending);
}

// Null restores the default, so both reporters can be called without a null check.
void ThirdPartyManager::setReporters(Reporter achievement, Reporter leaderboard) {
    m_achievementReporter = achievement ? achievement : &reportAchievement;
    m_leaderboardReporter = leaderboard ? leaderboard : &reportLeaderboardScore;
}

// The uid and the name of one partner use separate keys: partner "x" has "bind.x" and
// "bind.name.x". Null is saved as an empty string.
void ThirdPartyManager::saveBindUid(const char* uid, const char* partner) {
    defaults()->setStringForKey(bindKey("bind.", partner).c_str(), uid ? uid : "");
    defaults()->flush();
}

void ThirdPartyManager::saveBindName(const char* name, const char* partner) {
    defaults()->setStringForKey(bindKey("bind.name.", partner).c_str(), name ? name : "");
    defaults()->flush();
}

std::string ThirdPartyManager::getBindUid(const char* partner) {
    return defaults()->getStringForKey(bindKey("bind.", partner).c_str());
}

std::string ThirdPartyManager::getBindName(const char* partner) {
    return defaults()->getStringForKey(bindKey("bind.name.", partner).c_str());
}

void ThirdPartyManager::switchAccount(const char* uid, const char* name, const char* partner) {
    saveBindUid(uid, partner);
    saveBindName(name, partner);
    defaults()->setStringForKey("bind.auto_switch_account", "true");
    defaults()->flush();
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    http->setToken(CCString::create(""));
    http->userId = 0;
    http->tgId = 0;
}

void ThirdPartyManager::requestBind(const char* uid, const char* name, const char* partner) {
    CGameSceneHttpManager::getInstance()->requestUserBindThirdParty(
        uid ? uid : "", name ? name : "", partner ? partner : "", this,
        callfuncO_selector(ThirdPartyManager::onBindResponse));
}

// An object that is not a dictionary is read as an empty one: its values come out as empty strings
// and the bind counts as failed. The delegate still gets the result of the cast, which is then
// null.
void ThirdPartyManager::onBindResponse(CCObject* object) {
    auto* reply = dynamic_cast<CCDictionary*>(object);
    CCDictionary* read = reply ? reply : CCDictionary::create();
    std::string uid = read->valueForKey("p_uid")->getCString();
    std::string partner = read->valueForKey("p_parter")->getCString();
    std::string name = read->valueForKey("p_name")->getCString();
    // A success that does not say which account was bound binds nothing.
    bool ok = ServerReply::succeeded(read) && !uid.empty() && !partner.empty();
    if (ok) {
        saveBindName(name.c_str(), partner.c_str());
        saveBindUid(uid.c_str(), partner.c_str());
        CCLog("onBindThirdPartyCompleted SUCCESS!!!");
    } else {
        CCLog("onBindThirdPartyCompleted FAIL!!!");
    }
    // Called after the saves, so the delegate can already read a new binding with getBindUid().
    if (m_delegate) m_delegate->onBindThirdPartyCompleted(reply);
}

void ThirdPartyManager::report(Reporter reporter, CCDictionary* data, const char* idKey,
                               const char* valueKey) {
    if (!data) return;
    const CCString* id = data->valueForKey(idKey);
    const CCString* value = data->valueForKey(valueKey);
    // valueForKey() gives an empty string, not null, for a missing key. The length test tells a
    // missing value from a zero: "0" has length 1 and is reported, an absent one is not.
    if (id->length() == 0 || value->length() == 0) return;
    reporter(id->getCString(), value->intValue());
}

bool ThirdPartyManager::onServerEvent(CGameServerEvent* event) {
    if (!event) return true;
    std::string name = event->getName();
    auto* data = dynamic_cast<CCDictionary*>(event->getData());
    if (name == "report_achievement") {
        report(m_achievementReporter, data, "identifier", "percent");
    } else if (name == "leader_board") {
        report(m_leaderboardReporter, data, "id", "score");
    } else if (name == "every_request") {
        // Entries stay in m_pending after being reported, so the next such event reports them
        // again. An entry that is not a string is sent as 0.
        CCDICT_FOREACH(m_pending, e) {
            auto* percent = dynamic_cast<CCString*>(e->getObject());
            m_achievementReporter(e->getStrKey(), percent ? percent->intValue() : 0);
        }
    }
    return true;
}

void ThirdPartyManager::showRatePrompt() {
    CGameSceneManager::getInstance()->showMessageBox(
        "Love Ashmere? Can you take a second to rate our app?", "Rate Ashmere", "Sure!",
        menu_selector(ThirdPartyManager::onRateSure), this, "No thanks",
        menu_selector(ThirdPartyManager::onRateNever), this, "Not now",
        menu_selector(ThirdPartyManager::onRateLater), this, 45);
}

void ThirdPartyManager::onRateSure(CCObject*) {}

// Flushed at once so that the answer survives the game being closed.
void ThirdPartyManager::onRateNever(CCObject*) {
    defaults()->setBoolForKey("never_evaluate_game", true);
    defaults()->flush();
}

void ThirdPartyManager::onRateLater(CCObject*) {}
