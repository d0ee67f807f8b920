/*
 * Gives the game plain functions for its three links, each backed by one VXMessageManager that is
 * created on first use. Requests go out through send as text members plus a route, except the
 * ranked pair request, which builds its own JSON. Answers, events and pushes are not returned by
 * these calls: the game polls for them with the HasMessage and PopMessage functions. A link must
 * be connected once before it is used, because its manager drops requests without any record while
 * it has no connection object.
 */
#include "VXGameEntry.h"

#include <jansson.h>

#include <map>
#include <mutex>

namespace {

enum Link { kChat, kPvp, kRankPvp, kLinkCount };

std::mutex gManagersMutex;
VXMessageManager* gManagers[kLinkCount];

// Creation happens under the lock, so two threads asking first for the same link get the same
// manager. The pointer is used after the lock is released, so callers must not overlap with
// VXGamePurgeManagers.
VXMessageManager* manager(Link link) {
    std::lock_guard<std::mutex> lock(gManagersMutex);
    if (!gManagers[link]) gManagers[link] = new VXMessageManager();
    return gManagers[link];
}

using Members = std::map<std::string, std::string>;

// Every member value is text here; a request that needs JSON numbers has to go through
// SendRequest, as VXRankPvpPair does.
void send(Link link, const std::string& route, const Members& members) {
    manager(link)->SendMessage(VXDTEventContents(members, route));
}

// The two PvP sets differ only in their route's product part.
std::string pvpRoute(Link link, const char* operation) {
    // For "pair" this gives "pvp.qor_rank.pair" on the ranked link and "pvp.qor.pair" on the
    // other.
    return std::string(link == kRankPvp ? "pvp.qor_rank." : "pvp.qor.") + operation;
}

}  // namespace

VXMessageManager* VXChatGetManager() {
    return manager(kChat);
}
VXMessageManager* VXPvpGetManager() {
    return manager(kPvp);
}
VXMessageManager* VXRankPvpGetManager() {
    return manager(kRankPvp);
}

// Reads the slot directly instead of calling VXChatGetManager, so asking never creates a manager.
// The lock is held through InFlight, which keeps a purge from deleting the manager meanwhile.
bool VXChatInFlight() {
    std::lock_guard<std::mutex> lock(gManagersMutex);
    return gManagers[kChat] && gManagers[kChat]->InFlight();
}

// The slots are emptied under the lock but the managers are deleted outside it, so nobody waits
// for gManagersMutex while connections shut down. A later call on a link creates a fresh,
// unconnected manager.
void VXGamePurgeManagers() {
    VXMessageManager* doomed[kLinkCount];
    {
        std::lock_guard<std::mutex> lock(gManagersMutex);
        for (int i = 0; i < kLinkCount; ++i) {
            doomed[i] = gManagers[i];
            gManagers[i] = nullptr;
        }
    }
    for (VXMessageManager* m : doomed) delete m;
}

// The three SetFolder functions make the same call without naming a link, so no folder is kept per
// link here.
void VXChatSetFolder(const std::string& folder) {
    VXDTSetFolder(folder);
}
// Only the first call has an effect: once the manager holds a connection, another host or port is
// ignored.
void VXChatConnect(const std::string& host, int port) {
    VXChatGetManager()->Connect(host, port);
}

void VXChatEntry(const std::string& uid, const std::string& world, const std::string& name,
                 const std::string& team, int length) {
    Members m = {{"uid", uid}, {"world", world}, {"name", name}, {"length", std::to_string(length)}};
    if (!name.empty()) m["team"] = team;
    send(kChat, "chat.qor.entry", m);
}

void VXChatWorldChat(const std::string& msg, const std::string& type) {
    send(kChat, "chat.qor.worldchat", {{"msg", msg}, {"type", type}});
}

void VXChatSend(const std::string& to, const std::string& msg, const std::string& type) {
    send(kChat, "chat.qor.send", {{"to", to}, {"msg", msg}, {"type", type}});
}

void VXChatDisconnect() {
    VXChatGetManager()->Disconnect();
}
void VXChatRestart() {
    VXChatGetManager()->Restart();
}
bool VXChatHasMessage() {
    return VXChatGetManager()->HasMessage();
}
// Returns null when nothing is queued; otherwise the caller owns the record and must delete it.
VXGameMessageInfo* VXChatPopMessage() {
    return VXChatGetManager()->PopMessage();
}

void VXPvpSetFolder(const std::string& folder) {
    VXDTSetFolder(folder);
}
void VXPvpConnect(const std::string& host, int port) {
    VXPvpGetManager()->Connect(host, port);
}
void VXPvpEntry(const std::string& uid) {
    send(kPvp, pvpRoute(kPvp, "entry"), {{"uid", uid}});
}
void VXPvpPair(const std::string& map) {
    send(kPvp, pvpRoute(kPvp, "pair"), {{"map", map}});
}
void VXPvpUnpair() {
    send(kPvp, pvpRoute(kPvp, "unpair"), {});
}
void VXPvpSaveMove(const std::string& boardId, const std::string& move) {
    send(kPvp, pvpRoute(kPvp, "savemove"), {{"board_id", boardId}, {"move", move}});
}
bool VXPvpIsConnected() {
    return VXPvpGetManager()->IsConnected();
}
void VXPvpDisconnect() {
    VXPvpGetManager()->Disconnect();
}
void VXPvpReconnect() {
    VXPvpGetManager()->Reconnect();
}
bool VXPvpHasMessage() {
    return VXPvpGetManager()->HasMessage();
}
VXGameMessageInfo* VXPvpPopMessage() {
    return VXPvpGetManager()->PopMessage();
}

void VXRankPvpSetFolder(const std::string& folder) {
    VXDTSetFolder(folder);
}
void VXRankPvpConnect(const std::string& host, int port) {
    VXRankPvpGetManager()->Connect(host, port);
}
void VXRankPvpEntry(const std::string& uid) {
    send(kRankPvp, pvpRoute(kRankPvp, "entry"), {{"uid", uid}});
}

void VXRankPvpPair(const std::string& map, int score, int challenge) {
    // score and challenge go as JSON numbers, not as texts
    json_t* body = json_object();
    json_t* mapValue = json_string(map.c_str());
    // json_string returns null for text that is not valid UTF-8, and the request then goes out
    // without "map". The set_new calls hand their values over to body, so the single json_decref
    // below frees them all.
    if (mapValue) json_object_set_new(body, "map", mapValue);
    json_object_set_new(body, "score", json_integer(score));
    json_object_set_new(body, "challenge", json_integer(challenge));
    // Map "m1", score 1200 and challenge 3 give {"map": "m1", "score": 1200, "challenge": 3}. The
    // text is allocated by jansson and must be freed here, after the send has used it.
    char* text = json_dumps(body, JSON_PRESERVE_ORDER);
    VXRankPvpGetManager()->SendRequest(pvpRoute(kRankPvp, "pair"), text ? text : "{}");
    free(text);
    json_decref(body);
}

void VXRankPvpUnpair() {
    send(kRankPvp, pvpRoute(kRankPvp, "unpair"), {});
}
void VXRankPvpSaveMove(const std::string& boardId, const std::string& move) {
    send(kRankPvp, pvpRoute(kRankPvp, "savemove"), {{"board_id", boardId}, {"move", move}});
}
bool VXRankPvpIsConnected() {
    return VXRankPvpGetManager()->IsConnected();
}
void VXRankPvpDisconnect() {
    VXRankPvpGetManager()->Disconnect();
}
// This, not VXRankPvpConnect, revives a link after a disconnect, since the manager keeps its
// connection object. Before the first connect it does nothing.
void VXRankPvpReconnect() {
    VXRankPvpGetManager()->Reconnect();
}
bool VXRankPvpHasMessage() {
    return VXRankPvpGetManager()->HasMessage();
}
VXGameMessageInfo* VXRankPvpPopMessage() {
    return VXRankPvpGetManager()->PopMessage();
}
