/*
 * Holds the process-wide state the SDK's threads share: the output folder, the connection settings
 * and the logger, each behind its own mutex. Settings are handed out as copies, so a reader keeps
 * what it got when another thread changes them. The folder has to be set before the logger is
 * first asked for, because the logger fixes its file path when it is built.
 */
#include "VXDTCommon.h"

#include <cstdio>
#include <ctime>
#include <iostream>

namespace {

// Worker threads of open connections may still log while the process runs its exit handlers,
// so the state they read is never destroyed.
std::mutex& gFolderMutex = *new std::mutex;
std::string& gFolder = *new std::string;

// The gates are indexed by GateTable, whose values must lie in 0 to 2. Times are in milliseconds,
// so the default heartbeat is five minutes.
struct Settings {
    std::vector<VXDTGateEntry> gates[3];
    std::array<unsigned char, 16> key{};
    int gateRetryMs = 4000;
    int restartDelayMs = 2000;
    int heartbeatMs = 300 * 1000;
    size_t queueLimit = 4096;
};

// Reads two digits per byte and stops at the end of the text or at a pair that does not parse,
// leaving the other bytes zero: "0aff" gives 0x0a, 0xff and fourteen zeros. Digits past the 32nd
// are ignored.
std::array<unsigned char, 16> keyFromHex(const char* hex) {
    std::array<unsigned char, 16> key{};
    for (size_t i = 0; i < key.size() && hex[2 * i] && hex[2 * i + 1]; ++i) {
        unsigned v = 0;
        if (sscanf(hex + 2 * i, "%2x", &v) != 1) break;
        key[i] = (unsigned char)v;
    }
    return key;
}

Settings defaults() {
    Settings s;
    // Every table has two entries naming the same host; every gate listens on 14100.
    const char* hosts[3] = {VXDT_GATE_HOST_TEST, VXDT_GATE_HOST_REGION1, VXDT_GATE_HOST_OTHER};
    for (int t = 0; t < 3; ++t) s.gates[t] = {{hosts[t], 14100}, {hosts[t], 14100}};
    s.key = keyFromHex(VXDT_HANDSHAKE_KEY_HEX);
    return s;
}

std::mutex& gSettingsMutex = *new std::mutex;
// Returns the shared object itself, so callers hold gSettingsMutex for as long as they use the
// reference.
Settings& settings() {
    static Settings* s = new Settings(defaults());
    return *s;
}

// Takes a pointer to the member, so one template serves each type of field. The copy is made
// before the lock is released.
template <class T>
T readSetting(T Settings::*field) {
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    return settings().*field;
}

template <class T>
void writeSetting(T Settings::*field, const T& value) {
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    settings().*field = value;
}

std::mutex& gLoggerMutex = *new std::mutex;
std::unique_ptr<VXDTLogger>& gLogger = *new std::unique_ptr<VXDTLogger>;

}  // namespace

void VXDTSetFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    gFolder = folder;
    // Makes plain joining work in VXDTGetPath: "logs" and "logs/" both become "logs/".
    if (gFolder.empty() || gFolder.back() != '/') gFolder += '/';
}

// Before VXDTSetFolder is called the bare file name comes back, which is relative to the working
// directory.
std::string VXDTGetPath(const std::string& fileName) {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    return gFolder + fileName;
}

std::vector<VXDTGateEntry> VXDTSettings::GetGateTable(GateTable table) {
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    return settings().gates[table];
}
void VXDTSettings::SetGateTable(GateTable table, const std::vector<VXDTGateEntry>& entries) {
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    settings().gates[table] = entries;
}
std::array<unsigned char, 16> VXDTSettings::GetHandshakeKey() {
    return readSetting(&Settings::key);
}
// The array parameter is really a pointer, so the size is not checked; the caller must supply 16
// readable bytes.
void VXDTSettings::SetHandshakeKey(const unsigned char key[16]) {
    std::array<unsigned char, 16> k;
    std::copy(key, key + 16, k.begin());
    writeSetting(&Settings::key, k);
}
int VXDTSettings::GetGateRetryMs() {
    return readSetting(&Settings::gateRetryMs);
}
void VXDTSettings::SetGateRetryMs(int ms) {
    writeSetting(&Settings::gateRetryMs, ms);
}
int VXDTSettings::GetRestartDelayMs() {
    return readSetting(&Settings::restartDelayMs);
}
void VXDTSettings::SetRestartDelayMs(int ms) {
    writeSetting(&Settings::restartDelayMs, ms);
}
int VXDTSettings::GetHeartbeatMs() {
    return readSetting(&Settings::heartbeatMs);
}
void VXDTSettings::SetHeartbeatMs(int ms) {
    writeSetting(&Settings::heartbeatMs, ms);
}
size_t VXDTSettings::GetMessageQueueLimit() {
    return readSetting(&Settings::queueLimit);
}
void VXDTSettings::SetMessageQueueLimit(size_t limit) {
    writeSetting(&Settings::queueLimit, limit);
}
void VXDTSettings::Reset() {
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    settings() = defaults();
}

VXDTLogger::VXDTLogger() : mPath(VXDTGetPath("vxt.log")) {}

// The constructor takes gFolderMutex while gLoggerMutex is held, so code holding the folder mutex
// must not ask for the logger.
VXDTLogger& VXDTLogger::GetInstance() {
    std::lock_guard<std::mutex> lock(gLoggerMutex);
    if (!gLogger) gLogger.reset(new VXDTLogger());
    return *gLogger;
}

// References from GetInstance dangle after this, so no thread may still be logging through one.
// The next GetInstance builds a logger with the folder set by then.
void VXDTLogger::Purge() {
    std::lock_guard<std::mutex> lock(gLoggerMutex);
    gLogger.reset();
}

const char* VXDTLogger::LevelName(int level) {
    static const char* const names[] = {"Error", "Message", "Others"};
    return level >= 0 && level < 3 ? names[level] : "Unknow";
}

std::string VXDTLogger::FormatLine(int level, const std::string& message, time_t when) {
    struct tm local;
    localtime_r(&when, &local);
    char buf[64];
    std::string stamp = asctime_r(&local, buf) ? buf : "";
    // asctime_r ends its text with a newline, which would split the line: level 0 gives
    // "[Error][Thu Jan  1 00:00:00 1970][text]".
    if (!stamp.empty() && stamp.back() == '\n') stamp.pop_back();
    return std::string("[") + LevelName(level) + "][" + stamp + "][" + message + "]\n";
}

void VXDTLogger::Write(int level, const std::string& message) {
    // Lower levels are more severe: a threshold of 1 lets Error and Message through and drops
    // Others.
    if (level > mThreshold) return;
    std::lock_guard<std::mutex> lock(mMutex);
    std::string line = FormatLine(level, message, time(nullptr));
    std::cout << line << std::flush;
    // Opened and closed for each line, so nothing waits in a buffer if the process dies. If the
    // file cannot be opened, the line still reaches the console.
    if (FILE* fp = fopen(mPath.c_str(), "a")) {
        fwrite(line.data(), 1, line.size(), fp);
        fclose(fp);
    }
}
