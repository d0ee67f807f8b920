/*
 * Isolates tests of the static data by giving each its own folder tree and dropping the shared
 * managers after it. SetUp() only makes the folders and points the file utilities at them, so a
 * test writes its databases and files before it first calls query(). TearDown() purges the
 * managers before it removes the folders they read from.
 */
#pragma once
// A resource root and a writable directory of their own for each test, with small databases
// written on demand; everything is purged and removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"

class StaticDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Names of parameterised tests contain slashes, which would split the folder name into
        // several levels: "Suite/0.Case" becomes "Suite_0.Case".
        for (char& ch : name) {
            if (ch == '/') ch = '_';
        }
        m_root = fs::temp_directory_path() / ("qor_sd_" + std::to_string(::getpid()) + "_" + name);
        // An earlier run that had the same process id may have left a folder of this name.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "res");
        fs::create_directories(m_root / "rw");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(resourceDir());
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(writableDir());
    }

    void TearDown() override {
        CGamePurgeSteps::bindDefaults();
        CGameJsonHelper::purge();
        TranslationDirector::purge();
        CGameSceneDataManager::destroyInstance();
        // The key is static and survives destroyInstance(), so a key set by one test would
        // otherwise reach the next.
        CGameSceneDataManager::setDatabaseKey(CGameSceneDataManager::defaultDatabaseKey());
        // This fixture runs no frames that would drain the pool, so autoreleased objects, such as
        // the arrays query() makes, are released here.
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        cocos2d::CCFileUtils::purgeFileUtils();
        std::filesystem::remove_all(m_root);
    }

    std::string resourceDir() const { return (m_root / "res").string() + "/"; }
    std::string writableDir() const { return (m_root / "rw").string() + "/"; }

    void writeDatabase(const std::string& path, const std::string& sql, const std::string& key = "") {
        std::string error;
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql(path, sql, key, &error)) << error;
    }

    static void writeFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // when the helper returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A missing file gives an empty string, just as an empty one does.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The texts of a queryRows result, one-column rows as "a", wider ones as "a|b".
    static std::vector<std::string> texts(cocos2d::CCArray* rows) {
        std::vector<std::string> out;
        cocos2d::CCObject* obj = nullptr;
        CCARRAY_FOREACH(rows, obj) {
            if (auto* s = dynamic_cast<cocos2d::CCString*>(obj)) {
                out.push_back(s->m_sString);
            } else if (auto* row = dynamic_cast<cocos2d::CCArray*>(obj)) {
                std::string joined;
                for (unsigned i = 0; i < row->count(); ++i) {
                    if (i) joined += '|';
                    // The cast is unchecked, so every cell of a row must be a text. Cells "a", "b"
                    // and "c" give "a|b|c".
                    joined += static_cast<cocos2d::CCString*>(row->objectAtIndex(i))->m_sString;
                }
                out.push_back(joined);
            }
        }
        return out;
    }

    std::vector<std::string> query(const char* sql) {
        cocos2d::CCArray* rows = cocos2d::CCArray::create();
        CGameSceneDataManager::getInstance()->queryRows(sql, rows);
        return texts(rows);
    }

    std::filesystem::path m_root;
};
