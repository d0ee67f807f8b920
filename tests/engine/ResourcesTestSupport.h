/*
 * Gives resource tests a private writable directory, the engine fixtures as resource root and a
 * record of the log. SetUp installs these and opens an autorelease pool; TearDown unwinds them and
 * resets the static settings, which would otherwise leak into the next test.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cocos2d.h"

namespace restest {

// Log lines written while a test runs.
inline std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}
inline void captureLog(cocos2d::LogLevel, const std::string& line) {
    logLines().push_back(line);
}
inline int countLogLines(const std::string& needle) {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const auto& l : logLines()) n += l.find(needle) != std::string::npos;
    return n;
}

inline std::string fixture(const std::string& rel) {
    return std::string(QOR_TEST_FIXTURES) + "/engine/" + rel;
}

// A fresh writable directory, the engine fixtures as resource root, the log captured, and every
// resource singleton purged afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/qor-res-XXXXXX";
        m_dir = mkdtemp(tmpl);
        auto* fu = cocos2d::CCFileUtils::sharedFileUtils();
        fu->setWritablePath(m_dir + "/");
        fu->setResourceRoot(fixture(""));
        logLines().clear();
        cocos2d::setLogSink(&captureLog);
        cocos2d::CCPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override {
        // The director goes while the test's pool is still open, so whatever it autoreleases is
        // freed by the pop, before the texture cache is purged.
        cocos2d::CCDirector::purgeSharedDirector();
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        cocos2d::CCTexture2D::setDefaultAlphaPixelFormat(cocos2d::kCCTexture2DPixelFormat_RGBA8888);
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCUserDefault::setFileName("UserDefault.xml");
        cocos2d::CCFontCache::purgeSharedFontCache();
        cocos2d::CCFileUtils::purgeFileUtils();
        cocos2d::setLogSink(nullptr);
        // With an error code, a failed removal does not throw.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string m_dir;
};

}  // namespace restest
