// Shared pieces of the connection package: its folder, its settings and its log.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Every file of the package lives in one folder, set before any connection, cache or log.
void VXDTSetFolder(const std::string& folder);
std::string VXDTGetPath(const std::string& fileName);

struct VXDTGateEntry {
    std::string host;
    int port;
};

// Addresses, the handshake key and the timings are settings: the built-in values are
// only defaults, and tests point them at local peers with short waits.
class VXDTSettings {
public:
    enum GateTable { kTestGate = 0, kRegion1Gate = 1, kOtherGate = 2 };
    static std::vector<VXDTGateEntry> GetGateTable(GateTable table);
    static void SetGateTable(GateTable table, const std::vector<VXDTGateEntry>& entries);
    // The 16-byte key the connector's handshake answer is deciphered with; never logged.
    static std::array<unsigned char, 16> GetHandshakeKey();
    static void SetHandshakeKey(const unsigned char key[16]);
    // Wait before the gate is asked or connected again (4 s).
    static int GetGateRetryMs();
    static void SetGateRetryMs(int ms);
    // Wait between a game connection's restart and its fresh gate step (2 s).
    static int GetRestartDelayMs();
    static void SetRestartDelayMs(int ms);
    // Period of the tracking heartbeat (300 s).
    static int GetHeartbeatMs();
    static void SetHeartbeatMs(int ms);
    // Records a game link keeps for the main thread before it drops the oldest.
    static size_t GetMessageQueueLimit();
    static void SetMessageQueueLimit(size_t limit);
    static void Reset();
};

// The package's log: standard output and the file "vxt.log" in the folder.
class VXDTLogger {
public:
    static VXDTLogger& GetInstance();
    static void Purge();  // the next GetInstance takes the folder anew

    void Write(int level, const std::string& message);
    static const char* LevelName(int level);
    // "[Name][asctime without its newline][message]" and a newline.
    static std::string FormatLine(int level, const std::string& message, time_t when);
    const std::string& GetPath() const { return mPath; }

private:
    VXDTLogger();
    std::string mPath;
    std::mutex mMutex;
    int mThreshold = 2;
};
