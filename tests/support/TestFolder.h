#pragma once
// A folder of the running test's own, with a resource root and a writable directory in it and the
// game's database written from SQL; the user defaults are read again from there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "cocos2d.h"
#include "gamedata/CGameDatabaseWriter.h"

namespace testsupport {

// <temp>/<prefix><pid>_<suite>.<test>, emptied: tests that run at once in other processes, and a
// parameterised test's cases, each have their own.
inline std::filesystem::path testFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name) {
        if (ch == '/') ch = '_';
    }
    std::filesystem::path root = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(root);
    return root;
}

// root/res the resource root with qor.db written from `sql`, root/rw the writable directory.
inline ::testing::AssertionResult useTestFolder(const std::filesystem::path& root, const std::string& sql) {
    std::filesystem::create_directories(root / "res");
    std::filesystem::create_directories(root / "rw");
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot((root / "res").string() + "/");
    cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath((root / "rw").string() + "/");
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    std::string error;
    if (!CGameDatabaseWriter::writeFromSql((root / "res" / "qor.db").string(), sql, "", &error))
        return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
