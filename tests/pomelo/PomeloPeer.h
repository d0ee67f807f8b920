// Starts a Pomelo test peer (tests/peers/pomelo) on free loopback ports, waits until it
// listens, and ends exactly the processes it started, also when a test fails.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace pomelo_test {

// The key the test peers encipher their handshake answers with (not the product's).
extern const unsigned char kTestKey[16];
extern const char* kTestKeyHex;

class PomeloPeer {
public:
    enum Kind { Stock, Fault };
    ~PomeloPeer() { stop(); }

    // env adds to (or overrides) the peer's environment; false when it did not come up.
    bool start(Kind kind, const std::map<std::string, std::string>& env = {});
    void stop();

    int gatePort() const { return gatePort_; }
    int connectorPort() const { return connPort_; }
    const std::string& logPath() const { return logPath_; }

private:
    bool startOnce(Kind kind, const std::map<std::string, std::string>& env);
    std::vector<pid_t> pids_;
    int gatePort_ = 0;
    int connPort_ = 0;
    std::string logPath_;
};

// Free loopback ports, distinct from each other (the kernel's choice).
std::vector<int> freePorts(int count);
bool waitForPort(int port, int timeoutMs);

}  // namespace pomelo_test
