#include "PomeloPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pomelo_test {

const unsigned char kTestKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const char* kTestKeyHex = "000102030405060708090a0b0c0d0e0f";

std::vector<int> freePorts(int count) {
    std::vector<int> socks, ports;
    for (int i = 0; i < count; ++i) {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (s < 0 || bind(s, (sockaddr*)&addr, sizeof(addr)) || getsockname(s, (sockaddr*)&addr, &len)) {
            if (s >= 0) close(s);
            break;
        }
        socks.push_back(s);
        ports.push_back(ntohs(addr.sin_port));
    }
    for (int s : socks) close(s);
    return ports;
}

bool waitForPort(int port, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons((uint16_t)port);
        bool ok = connect(s, (sockaddr*)&addr, sizeof(addr)) == 0;
        close(s);
        if (ok) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The ports the fault peer logged ("[mini-peer] gate listening on 127.0.0.1:N", and its
// connector's), read from its log as they come; false when both did not come in time.
static bool loggedPorts(const std::string& log, int timeoutMs, int* gate, int* connector) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    *gate = *connector = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line)) {
            int port = 0;
            if (std::sscanf(line.c_str(), "[mini-peer] gate listening on 127.0.0.1:%d", &port) == 1) *gate = port;
            if (std::sscanf(line.c_str(), "[mini-peer] connector listening on 127.0.0.1:%d", &port) == 1)
                *connector = port;
        }
        if (*gate > 0 && *connector > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

static std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> out;
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child;
    while (in >> child) out.push_back(child);
    return out;
}

bool PomeloPeer::start(Kind kind, const std::map<std::string, std::string>& env) {
    // A free port may be taken by another process's outgoing connection before the peer binds
    // it; fresh ports on a second try, unless the caller asked for these ones.
    bool fixedPorts = env.count("PEER_GATE_PORT") || env.count("PEER_CONN_PORT");
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (startOnce(kind, env)) return true;
        if (fixedPorts) break;
    }
    return false;
}

bool PomeloPeer::startOnce(Kind kind, const std::map<std::string, std::string>& env) {
    std::vector<int> ports = freePorts(4);
    if (ports.size() < 4) return false;
    gatePort_ = ports[1];
    connPort_ = ports[2];
    std::map<std::string, std::string> all = {
        {"PEER_MASTER_PORT", std::to_string(ports[0])},
        {"PEER_GATE_PORT", std::to_string(ports[1])},
        {"PEER_CONN_PORT", std::to_string(ports[2])},
        {"PEER_CONN_RPC_PORT", std::to_string(ports[3])},
        {"PEER_HANDSHAKE_KEY", kTestKeyHex},
        {"PEER_HEARTBEAT", "1"},
    };
    // The fault peer binds free ports itself and logs them, unless the caller names its ports:
    // ports picked here could be taken by another test's peer before it binds them, and the
    // wait below would then find that one listening.
    const bool ownPorts = kind == Fault && !env.count("PEER_GATE_PORT") && !env.count("PEER_CONN_PORT");
    if (ownPorts) all["PEER_GATE_PORT"] = all["PEER_CONN_PORT"] = "0";
    for (const auto& kv : env) all[kv.first] = kv.second;
    // a restart may ask for the ports of the peer it replaces
    gatePort_ = std::stoi(all["PEER_GATE_PORT"]);
    connPort_ = std::stoi(all["PEER_CONN_PORT"]);
    std::string dir = std::string(QOR_SOURCE_DIR) + "/tests/peers/pomelo" + (kind == Stock ? "/peer" : "");
    // beside the test executable, inside the build tree
    std::error_code ec;
    auto exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    logPath_ = (exeDir / ("pomelo-peer-" + std::to_string(getpid()) + ".log")).string();

    // Emptied here, so that the ports read from it are this peer's and not the last one's.
    std::ofstream(logPath_, std::ios::trunc).close();
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The peer goes when the test process goes, whatever the way it ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        int fd = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        if (chdir(dir.c_str())) _exit(1);
        for (const auto& kv : all) setenv(kv.first.c_str(), kv.second.c_str(), 1);
        if (kind == Stock)
            execlp("node", "node", "app.js", "env=development", (char*)nullptr);
        else
            execlp("node", "node", "mini-peer.js", (char*)nullptr);
        _exit(127);
    }
    pids_.push_back(pid);
    bool up = ownPorts ? loggedPorts(logPath_, 20000, &gatePort_, &connPort_)
                       : waitForPort(gatePort_, 20000) && waitForPort(connPort_, 20000);
    if (kind == Stock) {
        // The framework's master starts the gate and the connector as its children.
        for (pid_t child : childrenOf(pid)) pids_.push_back(child);
    }
    if (!up) stop();
    return up;
}

void PomeloPeer::stop() {
    if (pids_.empty()) return;
    // children first, then the master, each by the id recorded at start
    for (size_t i = pids_.size(); i-- > 0;) kill(pids_[i], SIGTERM);
    pid_t master = pids_[0];
    for (int i = 0; i < 100; ++i) {
        if (waitpid(master, nullptr, WNOHANG) == master) {
            master = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (master) {
        // only ids that are still the master's children: the others may belong to others now
        for (pid_t child : childrenOf(master))
            for (size_t i = 1; i < pids_.size(); ++i)
                if (pids_[i] == child) kill(child, SIGKILL);
        kill(master, SIGKILL);
        waitpid(master, nullptr, 0);
    }
    pids_.clear();
}

}  // namespace pomelo_test
