/*
 * Links the chat facade to the game's chat data. connect() opens or restarts the connection and
 * schedules update(), which takes queued records one by one and hands them to handle(). The
 * connected event makes handle() send the entry request, whose response brings the history, and
 * later pushes go into the raw lists. Outgoing messages pass through the current sender, while the
 * speaker source supplies the player's details at the time of each call. The sender, speaker
 * source and chat data are file-wide pointers, so they apply whether or not an instance exists.
 */
#include "net/CGamePomeloManager.h"

#include <json/json.h>

#include <memory>

#include "external/vxtrack_sdk/Classes/VXGameEntry.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

CGamePomeloManager* s_instance = nullptr;

class FacadeSender final : public CGamePomeloManager::Sender {
public:
    void worldChat(const std::string& msg, const std::string& type) override { VXChatWorldChat(msg, type); }
    void send(const std::string& to, const std::string& msg, const std::string& type) override {
        VXChatSend(to, msg, type);
    }
    void entry(const std::string& uid, const std::string& world, const std::string& name, const std::string& team,
               int length) override {
        VXChatEntry(uid, world, name, team, length);
    }
};
FacadeSender s_facade;
// Never null: setSender puts the facade back when given null, so callers use it without a check.
CGamePomeloManager::Sender* s_sender = &s_facade;
// Borrowed, like the speaker source and a replaced sender: nothing here retains or deletes it, so
// its owner must reset it to null before destroying it.
CGamePomeloManager::ChatData* s_chatData = nullptr;

// The history the chat entry asks for, in messages.
constexpr int kEntryHistoryLength = 30;
// Shorter than a frame at 60 frames a second, so update() runs about once a frame.
constexpr float kDrainInterval = 0.01f;

std::string decimal(long long value) {
    return std::to_string(value);
}

// Outgoing messages are JSON objects whose members are all texts.
std::string toJson(const Json::Value& message) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, message);
}

const CGamePomeloManager::SpeakerSource* s_speakerSource = nullptr;

// Asked afresh on each call, so a changed name or corps shows in the next message; with no source
// set, a default Speaker stands in.
CGamePomeloManager::Speaker speaker() {
    return s_speakerSource ? s_speakerSource->speaker() : CGamePomeloManager::Speaker{};
}

std::string nickname() {
    return speaker().nickname;
}

}  // namespace

CGamePomeloManager* CGamePomeloManager::getInstance() {
    if (!s_instance) {
        s_instance = new CGamePomeloManager();
        // Set when the instance is created, and so before connect() can reach the facade.
        VXChatSetFolder(CCFileUtils::sharedFileUtils()->getWritablePath());
    }
    return s_instance;
}

bool CGamePomeloManager::hasInstance() {
    return s_instance != nullptr;
}

void CGamePomeloManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

void CGamePomeloManager::setSpeakerSource(const SpeakerSource* source) {
    s_speakerSource = source;
}

void CGamePomeloManager::setChatData(ChatData* data) {
    s_chatData = data;
}

void CGamePomeloManager::setSender(Sender* sender) {
    s_sender = sender ? sender : &s_facade;
}

CGamePomeloManager::~CGamePomeloManager() {
    VXChatDisconnect();
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CGamePomeloManager::update), this);
}

void CGamePomeloManager::setServer(const char* host, int port) {
    m_host = host ? host : "";
    m_port = port;
}

void CGamePomeloManager::connect() {
    // Returns without scheduling update(), so connect() has to be called again once the player has
    // a name.
    if (!speaker().named) return;
    if (m_host.empty() || m_port <= 0 || m_port > 65535) {
        // No chat server was given (a login that skipped the server list): nothing to reach.
        CCLogLevel(LogLevel::Warning, "chat: no chat server address, the chat stays offline");
        return;
    }
    // After a return to login the facade's clients are still there: restart them instead of
    // opening a second connection.
    if (CGameSceneHttpManager::getInstance()->restart)
        VXChatRestart();
    else
        VXChatConnect(m_host, m_port);
    // Scheduling a selector that is already scheduled only updates its interval, so a second
    // connect() does not drain twice per tick.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(CGamePomeloManager::update), this, kDrainInterval, false);
    m_updating = true;
}

void CGamePomeloManager::update(float) {
    if (!VXChatHasMessage()) return;
    // One record is taken per tick, so a burst of 30 spreads over 30 calls. The unique_ptr owns
    // the popped record and frees it after handle() returns.
    std::unique_ptr<VXGameMessageInfo> record(VXChatPopMessage());
    if (record) handle(*record);
}

void CGamePomeloManager::handle(const VXGameMessageInfo& record) {
    switch (record.kind) {
        case VXGameMessageInfo::kClientEvent:
            // The entry request waits for this event rather than following connect() directly,
            // because the connection is not up when connect() returns.
            if (record.route == "PC_ST_CONNECTED") {
                CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
                s_sender->entry(decimal(http->userId), http->domainId, nickname(), "", kEntryHistoryLength);
            }
            break;
        case VXGameMessageInfo::kResponse:
            // With no chat data set, the history is dropped and is not kept for later.
            if (record.route == "chat.qor.entry" && s_chatData)
                s_chatData->loadEntryHistory(record.text.c_str());
            break;
        case VXGameMessageInfo::kServerPush: {
            if (!s_chatData) break;
            if (record.route == "onCHAT")
                s_chatData->rawChats()->addObject(CCString::create(record.text));
            else if (record.route == "onNOTIFY")
                s_chatData->rawNotices()->addObject(CCString::create(record.text));
            // Runs after the raw text is queued, so the chat data finds the new push in its list;
            // it also runs for a push on another route, which adds nothing.
            s_chatData->processPushes();
            break;
        }
        default:
            break;  // errors, among them sends refused while the connector is down
    }
}

void CGamePomeloManager::sendChatMessage(const char* text, int, int privateFlag, int receiverRoleId) {
    const std::string message = text ? text : "";
    // Flags 0 and 2 go to the world route and ignore the receiver. With flag 1 and receiver 1005,
    // the message goes to "1005" alone.
    if (privateFlag == 0 || privateFlag == 2)
        s_sender->worldChat(message, "1");
    else
        s_sender->send(decimal(receiverRoleId), message, "1");
}

void CGamePomeloManager::sendTeamMessage(const char* text) {
    const Speaker player = speaker();
    const std::string message = text ? text : "";
    const std::string userId = decimal(CGameSceneHttpManager::getInstance()->userId);
    const std::string tier = decimal(player.rankTier);
    Json::Value out(Json::objectValue);
    out["M"] = message;
    out["MT"] = "0";
    out["CID"] = "2";
    out["HID"] = decimal(player.headId);
    out["RS"] = tier;
    out["N"] = player.nickname;
    out["F"] = userId;
    out["teamID"] = decimal(player.corpsId);
    // A team message goes to the world route with the corps id as its type.
    s_sender->worldChat(toJson(out), decimal(player.corpsId));

    // The sender sees the message at once, without waiting for the server's push.
    CCDictionary* local = CCDictionary::create();
    local->setObject(CCString::create("0"), "MT");
    local->setObject(CCString::create(message), "M");
    local->setObject(CCString::create("2"), "CID");
    local->setObject(CCString::create(userId), "F");
    local->setObject(CCString::create(tier), "RS");
    // The array retains the autoreleased dictionary. Without chat data the message is still sent,
    // but no local copy is shown.
    if (s_chatData) s_chatData->teamMessages()->addObject(local);
}

void CGamePomeloManager::sendSystemMessage(CCString* text, int kind, unsigned cardId, int cardLevel,
                                           int skillLevel, int parity, int textureId) {
    const Speaker player = speaker();
    Json::Value out(Json::objectValue);
    out["M"] = text ? text->getCString() : "";
    out["MT"] = "2";
    // Kind 4 is marked like a team message, with CID "2" and a teamID; other kinds carry CID "1"
    // and no teamID.
    out["CID"] = kind == 4 ? "2" : "1";
    out["HID"] = decimal(player.headId);
    if (kind == 4) out["teamID"] = decimal(player.corpsId);
    // A card id of 0 or all ones, or -1 in level, parity or skill level, means there is no card to
    // show. The texture id is not tested, so -1 there is sent as "-1".
    const bool showsCard =
        cardId != 0 && cardId != ~0u && cardLevel != -1 && parity != -1 && skillLevel != -1;
    if (kind == 3 && showsCard) {
        out["CARDID"] = decimal(cardId);
        out["CARDLEVEL"] = decimal(cardLevel);
        out["CARDSKILLLEVEL"] = decimal(skillLevel);
        out["CARDPARITY"] = decimal(parity);
        out["CARDTEXTUREID"] = decimal(textureId);
    }
    // The type is the kind itself: kind 4 is sent with type "4" and its corps id travels only
    // inside the JSON, unlike sendTeamMessage, which uses the corps id as type.
    s_sender->worldChat(toJson(out), decimal(kind));
}
