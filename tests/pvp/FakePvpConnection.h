/*
 * Replaces the PvP server link with an in-memory one that never answers by itself. Outgoing calls
 * end up in requests or moves, while pop() gives the match the records queued through
 * queueRecord(), oldest first. A test therefore queues each reply, lets the match update, then
 * inspects what was recorded.
 */
#pragma once
// A PvP server link that records what the match sends and hands it the records a test queues.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "pvp/PvpMatchSeams.h"
#include "ui/KeyValueString.h"

class FakePvpConnection : public PvpConnection {
public:
    // A connect stores "host:port" in value; only pair sets a score.
    struct Request {
        std::string what;  // "entry", "pair", "unpair", "connect", "reconnect", "disconnect"
        int mode;
        std::string value;  // entry: uid; pair: map
        int score = 0;
    };

    // Installs itself for its whole lifetime. The destructor installs nullptr unconditionally, so
    // keep one alive at a time.
    FakePvpConnection() { PvpConnection::install(this); }
    ~FakePvpConnection() override { PvpConnection::install(nullptr); }

    void setFolder(int, const std::string& f) override { folder = f; }
    void connect(int mode, const std::string& host, int port) override {
        requests.push_back({"connect", mode, host + ":" + std::to_string(port)});
        connected = true;
    }
    void reconnect(int mode) override { requests.push_back({"reconnect", mode, ""}); }
    void disconnect(int mode) override {
        requests.push_back({"disconnect", mode, ""});
        connected = false;
    }
    bool isConnected(int) override { return connected; }
    void entry(int mode, const std::string& uid) override { requests.push_back({"entry", mode, uid}); }
    void pair(int mode, const std::string& map, int score, int) override {
        requests.push_back({"pair", mode, map, score});
    }
    void unpair(int mode) override { requests.push_back({"unpair", mode, ""}); }
    // Moves are kept apart from requests, so sent() does not see them.
    void saveMove(int mode, const std::string& boardId, const std::string& move) override {
        moves.push_back(move);
        lastBoard = boardId;
        lastMode = mode;
    }
    // The mode is ignored: one queue serves all modes, and an empty one gives nullptr.
    std::unique_ptr<VXGameMessageInfo> pop(int) override {
        if (queue.empty()) return nullptr;
        auto r = std::make_unique<VXGameMessageInfo>(queue.front());
        queue.pop_front();
        return r;
    }

    void queueRecord(int kind, const std::string& text, const std::string& route, const std::string& extra = "") {
        queue.emplace_back(kind, text, route, extra);
    }
    // The "MT" of every move sent, in order.
    std::vector<std::string> moveTypes() const {
        std::vector<std::string> out;
        // Each recorded move is expected to carry an "MT" key, since the lookup's result is used
        // directly.
        for (const std::string& m : moves) out.push_back(valueFromKeyValueString(m.c_str(), "MT")->m_sString);
        return out;
    }
    bool sent(const std::string& what) const {
        for (const Request& r : requests)
            if (r.what == what) return true;
        return false;
    }

    // Starts true, so the link counts as up before any connect(); reconnect() leaves it unchanged.
    bool connected = true;
    std::string folder;
    std::vector<Request> requests;
    std::vector<std::string> moves;
    std::string lastBoard;
    int lastMode = 0;
    std::deque<VXGameMessageInfo> queue;
};
