// Fixture of the connection package's tests: a fresh folder, default settings, and nothing
// of the package's singletons left behind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "external/vxtrack_sdk/Classes/VXDTEventCache.h"
#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "external/vxtrack_sdk/Classes/VXGameEntry.h"
#include "support/CCFileUtils.h"

namespace vx_test {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

inline bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pred();
}

// A port nothing listens on: bound, then released.
int closedPort();
// count such ports, all different (bound together, then released: a port bound and released
// alone may come back from the next bind).
std::vector<int> closedPorts(int count);

class VXTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/qor-vx-test-XXXXXX";
        const char* made = mkdtemp(tmpl);
        ASSERT_TRUE(made);
        dir = made;
        cocos2d::CCFileUtils::sharedFileUtils();
        VXDTSettings::Reset();
        VXDTSetFolder(dir);
        VXDTLogger::Purge();
        VXDTEventCache::Purge();
    }
    void TearDown() override {
        VXDTPurgeEventsManager();
        VXGamePurgeManagers();
        VXDTEventCache::Purge();
        VXDTLogger::Purge();
        VXDTSettings::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string logText() const { return readFile(path("vxt.log")); }

    std::string dir;
};

}  // namespace vx_test
