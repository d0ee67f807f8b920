#include "net/CGameSceneHttpManager.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/DeviceInfo.h"
#include "net/CGameHttpActionTable.h"
#include "net/CGameHttpCipher.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameTrackManager.h"
#include "ui/MD5.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

CGameSceneHttpManager* s_instance = nullptr;

time_t systemClock() {
    return time(nullptr);
}
time_t (*s_clock)() = &systemClock;

// The battle results carry the digest of the static data they were fought with.
bool sendsDatabaseDigest(int optcode) {
    static const int kCodes[] = {12002, 12006, 12102, 12302, 12304, 30012, 90005};
    for (int code : kCodes)
        if (code == optcode) return true;
    return false;
}

std::string databaseDigest() {
    std::ifstream in(CCFileUtils::sharedFileUtils()->getWritablePath() + "qor.db", std::ios::binary);
    if (!in) return std::string();
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return std::string();
    MD5 md5;
    md5.update(bytes.data(), unsigned(bytes.size()));
    return md5.hexdigest();
}

void addText(CCDictionary* params, const char* key, const std::string& value) {
    params->setObject(CCString::create(value), key);
}

}  // namespace

CGameSceneHttpManager* CGameSceneHttpManager::getInstance() {
    if (!s_instance) s_instance = new CGameSceneHttpManager();
    return s_instance;
}

bool CGameSceneHttpManager::hasInstance() {
    return s_instance != nullptr;
}

void CGameSceneHttpManager::purgeInstance() {
    // A pending return to login holds the manager through the scheduler.
    if (s_instance)
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CGameSceneHttpManager::performReturnToLogin), s_instance);
    CC_SAFE_RELEASE_NULL(s_instance);
    CCHttpClient::destroyInstance();
}

CGameSceneHttpManager::CGameSceneHttpManager() {
    observeLogout();
}

CGameSceneHttpManager::~CGameSceneHttpManager() {
    CC_SAFE_RELEASE(m_token);
    CC_SAFE_RELEASE(m_lastParams);
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_SDK_LOGOUT");
}

void CGameSceneHttpManager::observeLogout() {
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameSceneHttpManager::onSdkLogout), "MSG_SDK_LOGOUT", nullptr);
}

void CGameSceneHttpManager::setToken(CCString* token) {
    if (token == m_token) return;
    CC_SAFE_RETAIN(token);
    CC_SAFE_RELEASE(m_token);
    m_token = token;
}

void CGameSceneHttpManager::setServer(const std::string& socialEndpoint, const std::string& gameEndpoint,
                                      const std::string& name, const std::string& id) {
    m_socialEndpoint = socialEndpoint;
    m_gameEndpoint = gameEndpoint;
    serverName = name;
    domainId = id;
}

// Environment 4 is the live servers from the server list; an unknown index means the test ones.
std::string CGameSceneHttpManager::gameEndpoint() const {
    if (m_environment == 4) return m_gameEndpoint;
    int env = m_environment >= 0 && m_environment < 4 ? m_environment : 1;
    return CGameHttpSettings::shared().gameEndpoint(env);
}

std::string CGameSceneHttpManager::socialEndpoint() const {
    if (m_environment == 4) return m_socialEndpoint;
    int env = m_environment >= 0 && m_environment < 4 ? m_environment : 1;
    return CGameHttpSettings::shared().socialEndpoint(env);
}

int g_httpRequestCounter = 0;

int CGameSceneHttpManager::getRequestCounter() {
    return g_httpRequestCounter;
}

void CGameSceneHttpManager::resetRequestCounter() {
    g_httpRequestCounter = 0;
}

void CGameSceneHttpManager::setClock(time_t (*clock)()) {
    s_clock = clock ? clock : &systemClock;
}

std::string CGameSceneHttpManager::urlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string CGameSceneHttpManager::encodeValue(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (c == '%' || c == '&' || c == '=' || c == '+') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

const char* CGameSceneHttpManager::buildUrl(int optcode, CCDictionary* params, int encipher) {
    const CGameHttpAction* row = CGameHttpActionTable::find(optcode);
    const char* module = row ? row->module : "";
    const char* action = row ? row->action : "";
    std::string base;
    if (row) base = row->endpoint == CGameHttpAction::kSocial ? socialEndpoint() : gameEndpoint();

    if (!params) params = CCDictionary::create();
    if (m_token && !params->objectForKey("token")) addText(params, "token", m_token->getCString());
    if (tgId >= 1) addText(params, "tgId", std::to_string(tgId));
    if (userId >= 1) addText(params, "userId", std::to_string(userId));
    if (db_number >= 1) addText(params, "db_number", std::to_string(db_number));
    if (sendsDatabaseDigest(optcode)) {
        std::string digest = databaseDigest();
        if (!digest.empty()) addText(params, "db_md5", digest);
    }
    addText(params, "appid", "qor01");
    const char* version = DeviceInfo::getAppVersion();
    addText(params, "version", version ? version : "");
    addText(params, "domainId", domainId);
    addText(params, "PublisherID", std::to_string(CGameTrackManager::getInstance()->getPublisherId()));
    addText(params, "ChannelID", std::to_string(CGameTrackManager::getInstance()->getChannelId()));
    const char* deviceId = DeviceInfo::getInstance()->getDeviceId();
    addText(params, "DeviceId", deviceId ? deviceId : "");
    addText(params, "PlatID", "1");

    CC_SAFE_RETAIN(params);
    CC_SAFE_RELEASE(m_lastParams);
    m_lastParams = params;
    m_lastOptcode = optcode;

    std::string query;
    CCDICT_FOREACH(params, element) {
        CCString* value = dynamic_cast<CCString*>(element->getObject());
        query += '&';
        query += element->getStrKey();
        query += '=';
        query += encodeValue(value ? value->getCString() : "");
    }

    const std::string head = std::string("c=") + module + "&a=" + action + query;
    const std::string uid = std::to_string(tgId);
    const long long now = static_cast<long long>(s_clock());
    const std::string signed_ =
        std::to_string(now) + "_" + CGameHttpSettings::shared().salt() + "_" + head + "&uid=" + uid;
    MD5 md5;
    md5.update(signed_.data(), unsigned(signed_.size()));
    const std::string body =
        head + "&sign=" + md5.hexdigest() + "&time=" + std::to_string(now) + "&uid=" + uid;

    std::string url;
    if (encipher) {
        std::string cipher = CGameHttpCipher::encipherToBase64(body, CGameHttpSettings::shared().bodyKey());
        url = base + "?vxsecret=" + urlEncode(cipher);
    } else {
        url = base + "?" + body;
    }
    return CCString::create(url)->getCString();
}
