#pragma once
// Starts the local game server (tests/peers/game-server) on a free port, waits until it
// answers, and stops it by its process id. Control calls go over a plain socket.
#include <arpa/inet.h>
#include <json/json.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/LocalHttpServer.h"
#include "net/CGameHttpSettings.h"

namespace nettest {

class GameServerPeer {
public:
    // extra: more options of server.js ("--db", path...). The body key is the client's setting,
    // handed over in the environment so that it shows in no process list.
    explicit GameServerPeer(const std::string& salt, const std::vector<std::string>& extra = {},
                            const std::string& bodyKey = CGameHttpSettings::defaultBodyKey()) {
        m_port = LocalHttpServer::closedPort();
        const std::string script = std::string(QOR_SOURCE_DIR) + "/tests/peers/game-server/server.js";
        const std::string port = std::to_string(m_port);
        // Everything the child needs is made before the fork: a threaded process's child may
        // only call what is safe after it.
        std::vector<std::string> args = {"node", script, "--port", port, "--salt", salt};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<std::string> env = {"QOR_HTTP_BODY_KEY=" + bodyKey};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "QOR_HTTP_BODY_KEY=", 18) != 0) env.push_back(*e);
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        for (std::string& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            execvpe("node", argv.data(), envp.data());
            _exit(127);
        }
        // Node can take seconds to start on a loaded machine: the wait only ends a peer that never
        // comes up (or that exited).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!answers() && std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~GameServerPeer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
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

    int m_port = 0;
    pid_t m_pid = -1;
};

}  // namespace nettest
