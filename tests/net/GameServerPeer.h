#pragma once
// Starts the local game server (tests/peers/game-server) on a free port, waits until it
// answers, and stops it by its process id. Control calls go over a plain socket.
#include <arpa/inet.h>
#include <fcntl.h>
#include <json/json.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "net/CGameHttpSettings.h"

namespace nettest {

class GameServerPeer {
public:
    // extra: more options of server.js ("--db", path...). The body key is the client's setting,
    // handed over in the environment so that it shows in no process list.
    explicit GameServerPeer(const std::string& salt, const std::vector<std::string>& extra = {},
                            const std::string& bodyKey = CGameHttpSettings::defaultBodyKey()) {
        const std::string script = std::string(QOR_SOURCE_DIR) + "/tests/peers/game-server/server.js";
        // The server takes a free port itself and says which ("listening PORT" on its standard
        // output): a port chosen here and handed over could be taken by another test's server in
        // between, and this test would then talk to that one.
        std::vector<std::string> args = {"node", script, "--port", "0", "--salt", salt};
        args.insert(args.end(), extra.begin(), extra.end());
        // Everything the child needs is made before the fork: a threaded process's child may
        // only call what is safe after it.
        std::vector<std::string> env = {"QOR_HTTP_BODY_KEY=" + bodyKey};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "QOR_HTTP_BODY_KEY=", 18) != 0) env.push_back(*e);
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        for (std::string& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            ::dup2(out[1], 1);
            execvpe("node", argv.data(), envp.data());
            _exit(127);
        }
        ::close(out[1]);
        m_output = out[0];
        if (m_pid < 0) return;
        // Node can take seconds to start on a loaded machine: the wait only ends a peer that never
        // comes up (or that exited, which closes the pipe).
        m_port = readListeningPort(std::chrono::seconds(30));
    }
    ~GameServerPeer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        if (m_output >= 0) ::close(m_output);
    }
    bool running() { return answers(); }
    int port() const { return m_port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    Json::Value requests() {
        Json::Value root;
        std::string body = call("GET", "/__control/requests", "");
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(body.data(), body.data() + body.size(), &root, &errors);
        return root;
    }
    void override(const std::string& json) { call("POST", "/__control/override", json); }
    void reset() { call("POST", "/__control/reset", ""); }
    // Drops one action's override, leaving the world as it is.
    void dropOverride(const std::string& module, const std::string& action) {
        call("POST", "/__control/override", R"({"module":")" + module + R"(","action":")" + action + R"(","mode":"none"})");
    }
    // Sets a player's holdings, cards or progress on the server (POST /__control/player): a test
    // that needs them gives them to the server's world, never to the client alone.
    void player(const std::string& json) { call("POST", "/__control/player", json); }
    // The tables of a test's own static data (SQL text) stand in for the server's sample ones of
    // the same names, so that it prices and rewards as the client's database does (until reset).
    void staticTables(const std::string& sql) {
        Json::Value body;
        body["sql"] = sql;
        call("POST", "/__control/static", Json::writeString(Json::StreamWriterBuilder(), body));
    }
    // Sends a mail through the server (POST /__control/mail); answers its "emailId".
    std::string mail(const std::string& json) {
        Json::Value root;
        std::string body = call("POST", "/__control/mail", json);
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(body.data(), body.data() + body.size(), &root, &errors);
        return root["emailId"].asString();
    }
    // Puts a goal into one of a player's events (POST /__control/event {"uid", "event", "goal"});
    // false when the server refused the command.
    bool eventGoal(const std::string& json) { return call("POST", "/__control/event", json) == "{}"; }
    // One player's holdings and progress (GET /__control/holdings); null when it cannot be read.
    Json::Value holdings(const std::string& uid = "1001") {
        Json::Value root;
        std::string body = call("GET", "/__control/holdings?uid=" + uid, "");
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors)) return Json::Value();
        return root;
    }

    // The value of a key in a recorded request's ordered pairs.
    static std::string param(const Json::Value& request, const std::string& key) {
        for (const Json::Value& pair : request["params"])
            if (pair[0].asString() == key) return pair[1].asString();
        return "";
    }

private:
    int connectTo() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(uint16_t(m_port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    bool answers() {
        int fd = connectTo();
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }
    std::string call(const std::string& method, const std::string& path, const std::string& body) {
        int fd = connectTo();
        if (fd < 0) return "";
        std::string request = method + " " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
        for (size_t sent = 0; sent < request.size();) {
            ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            sent += size_t(n);
        }
        std::string reply;
        char buffer[4096];
        for (;;) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            reply.append(buffer, size_t(n));
        }
        ::close(fd);
        size_t at = reply.find("\r\n\r\n");
        return at == std::string::npos ? "" : reply.substr(at + 4);
    }

    // The port of the server's first line, "listening PORT", or 0 when none came in time.
    int readListeningPort(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        std::string line;
        while (line.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return 0;
            pollfd p{m_output, POLLIN, 0};
            int ready = ::poll(&p, 1, int(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return 0;
            char buffer[128];
            ssize_t n = ::read(m_output, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return 0;
            line.append(buffer, size_t(n));
        }
        int port = 0;
        return std::sscanf(line.c_str(), "listening %d", &port) == 1 && port > 0 && port < 65536 ? port : 0;
    }

    int m_port = 0;
    pid_t m_pid = -1;
    int m_output = -1;  // the server's standard output, kept open for as long as it runs
};

}  // namespace nettest
