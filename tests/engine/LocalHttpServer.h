#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the HTTP client's tests. It serves one connection at a
// time on its own thread and records the paths it was asked for, in order.
//   /echo        200, body "<METHOD> <request body>", header lines echoed as "H:<name>: <value>"
//   /delay/<ms>  200 "delayed" after the given time
//   /hang        never answers; waits until the client gives up or the server stops
//   /status/<n>  status n, body "status"
// and any path given a body with serveBody: sent with its length, without one, or cut short
// (the full length announced, half the bytes sent, then the connection closed).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    LocalHttpServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 16);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~LocalHttpServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    enum class Body { WithLength, NoLength, CutShort };
    void serveBody(const std::string& path, const std::string& body, Body mode = Body::WithLength) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bodies[path] = {body, mode};
    }
    std::vector<std::string> paths() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_paths;
    }

    // A port on which nothing listens: bound, then closed again.
    static int closedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    void run() {
        while (!m_stop) {
            if (!readable(m_listen, 20)) continue;
            int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0) continue;
            serve(fd);
            ::close(fd);
        }
    }

    void serve(int fd) {
        std::string in;
        size_t headerEnd;
        char buf[4096];
        while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos) {
            if (m_stop || !readable(fd, 2000)) return;
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return;
            in.append(buf, size_t(n));
        }
        std::string head = in.substr(0, headerEnd);
        size_t bodyLength = 0;
        if (size_t cl = head.find("Content-Length: "); cl != std::string::npos)
            bodyLength = std::stoul(head.substr(cl + 16));
        while (in.size() < headerEnd + 4 + bodyLength) {
            if (!readable(fd, 2000)) return;
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return;
            in.append(buf, size_t(n));
        }
        std::string method = head.substr(0, head.find(' '));
        size_t pathStart = method.size() + 1;
        std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_paths.push_back(path);
        }

        int status = 200;
        std::string body;
        std::pair<std::string, Body> served;
        bool isServed = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (auto it = m_bodies.find(path); it != m_bodies.end()) {
                served = it->second;
                isServed = true;
            }
        }
        if (isServed) {
            const std::string& data = served.first;
            std::string out = "HTTP/1.0 200 OK\r\n";
            if (served.second != Body::NoLength)
                out += "Content-Length: " + std::to_string(data.size()) + "\r\n";
            out += "Connection: close\r\n\r\n";
            out += served.second == Body::CutShort ? data.substr(0, data.size() / 2) : data;
            ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
            return;
        }
        if (path == "/echo") {
            body = method + " " + in.substr(headerEnd + 4, bodyLength);
            for (size_t pos = head.find("\r\n"); pos != std::string::npos;) {
                size_t next = head.find("\r\n", pos + 2);
                body += "\nH:" +
                        head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
                pos = next;
            }
        } else if (path.rfind("/delay/", 0) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(path.substr(7))));
            body = "delayed";
        } else if (path == "/hang") {
            // Until the client closes its end (a read of 0) or the server stops.
            while (!m_stop) {
                if (readable(fd, 20) && ::read(fd, buf, sizeof buf) <= 0) return;
            }
            return;
        } else if (path.rfind("/status/", 0) == 0) {
            status = std::stoi(path.substr(8));
            body = "status";
        }
        std::string out = "HTTP/1.0 " + std::to_string(status) +
                          " X\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body;
        ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_paths;
    std::map<std::string, std::pair<std::string, Body>> m_bodies;
    std::thread m_thread;
};
