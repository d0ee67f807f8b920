/*
 * Checks that the user defaults store keeps its values on disk across restarts, interrupted writes
 * and damaged files. A restart is played by purging the shared instance, so that the next access
 * builds a new one from the file. Tests set values, flush or purge, fetch the instance again and
 * compare what it reads. Some also plant files beside the store first, then look at which of them
 * remain.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ResourcesTestSupport.h"

USING_NS_CC;
using restest::ResourcesTest;

namespace {

class UserDefaultTest : public ResourcesTest {
protected:
    std::string path() { return CCUserDefault::getXMLFilePath(); }
    // Gives the raw bytes, or an empty string if the file cannot be opened.
    std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Pointers taken from sharedUserDefault() before this are stale afterwards, so tests fetch the
    // instance again.
    void restart() { CCUserDefault::purgeSharedUserDefault(); }
};

TEST_F(UserDefaultTest, EveryTypeSurvivesARestartAndMissingKeysGiveTheirDefaults) {
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    // Creating the store writes nothing; the file appears with the flush.
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
    ud->setBoolForKey("AutoBattle", true);
    ud->setIntegerForKey("FTUE_Battle_0", -42);
    ud->setFloatForKey("volume", 0.1f);
    ud->setDoubleForKey("ratio", 1.0 / 3.0);
    // The markup characters have to be escaped in the XML and the three bytes of the Chinese
    // character kept as they are.
    ud->setStringForKey("user7BattleRecord", "a:1,b:2,\xe4\xb8\xad<&>");
    EXPECT_TRUE(ud->flush());
    EXPECT_TRUE(CCUserDefault::isXMLFileExist());
    restart();

    ud = CCUserDefault::sharedUserDefault();
    EXPECT_TRUE(ud->getBoolForKey("AutoBattle"));
    EXPECT_EQ(ud->getIntegerForKey("FTUE_Battle_0"), -42);
    // Exact equality, here and for the double: the stored text must carry enough digits to give
    // back the same bits.
    EXPECT_EQ(ud->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(ud->getDoubleForKey("ratio"), 1.0 / 3.0);
    EXPECT_EQ(ud->getStringForKey("user7BattleRecord"), "a:1,b:2,\xe4\xb8\xad<&>");

    EXPECT_TRUE(ud->getBoolForKey("missing", true));
    EXPECT_FALSE(ud->getBoolForKey("missing"));
    EXPECT_EQ(ud->getIntegerForKey("missing", 7), 7);
    EXPECT_EQ(ud->getFloatForKey("missing", 2.5f), 2.5f);
    EXPECT_EQ(ud->getDoubleForKey("missing", -1.0), -1.0);
    EXPECT_EQ(ud->getStringForKey("missing", "none"), "none");
    // A value stored under another type reads as the C library converts its text.
    EXPECT_EQ(ud->getIntegerForKey("user7BattleRecord", 5), 0);
    EXPECT_FALSE(ud->getBoolForKey("FTUE_Battle_0", true));
}

TEST_F(UserDefaultTest, PurgeWritesUnflushedValuesAndOverwritesKeepOneEntry) {
    CCUserDefault::sharedUserDefault()->setIntegerForKey("SpeedUpHint", 1);
    CCUserDefault::sharedUserDefault()->setIntegerForKey("SpeedUpHint", 2);
    // No flush came before, so the purge itself has to write the value.
    restart();
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("SpeedUpHint"), 2);
    std::string text = read(path());
    // The first and the last occurrence are the same place, so the key was replaced and not
    // appended.
    EXPECT_EQ(text.find("SpeedUpHint"), text.rfind("SpeedUpHint"));
}

TEST_F(UserDefaultTest, ACrashMidFlushKeepsTheOldValues) {
    CCUserDefault::sharedUserDefault()->setStringForKey("current-version-code", "v1");
    ASSERT_TRUE(CCUserDefault::sharedUserDefault()->flush());
    std::string before = read(path());

    // What a crash during the next flush leaves: a half-written temporary file beside the old one
    // (the flush's own, named after its process, here one that has ended; and the older fixed
    // name). Another live process's may be a flush on its way and stays.
    const std::string ended = path() + ".tmp.999999999.3";
    // This test's own process id, so the process named is certain to be running.
    const std::string live = path() + ".tmp." + std::to_string(::getpid()) + ".9";
    for (const std::string& name : {path() + ".tmp", ended, live}) {
        std::ofstream tmp(name, std::ios::binary);
        // Half of a valid file breaks off inside the XML, so "v1" below can only come from the
        // intact file.
        tmp << before.substr(0, before.size() / 2);
    }
    CCUserDefault::purgeSharedUserDefault();

    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(ud->getStringForKey("current-version-code"), "v1");
    EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(std::filesystem::exists(live));
    // The store leaves this one alone, so the test removes it.
    std::filesystem::remove(live);
    ud->setStringForKey("current-version-code", "v2");
    EXPECT_TRUE(ud->flush());
    restart();
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("current-version-code"), "v2");
}

TEST_F(UserDefaultTest, ACorruptFileReadsAsEmptyIsLoggedAndKeptAside) {
    {
        // The inner block closes the stream, so the bytes are on disk before the store opens the
        // file.
        std::ofstream out(path(), std::ios::binary);
        out << "<?xml version=\"1.0\"?><plist><dict><key>x</key><string>trunc";
    }
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    // The key and part of its value are there, yet nothing is salvaged from a file that does not
    // parse.
    EXPECT_EQ(ud->getStringForKey("x", "default"), "default");
    EXPECT_EQ(restest::countLogLines("CCUserDefault"), 1);
    EXPECT_TRUE(std::filesystem::exists(path() + ".corrupt"));
    // Having moved the damaged file aside, the store must still be able to write and reread a new
    // one under the usual name.
    ud->setIntegerForKey("y", 3);
    EXPECT_TRUE(ud->flush());
    restart();
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("y"), 3);
}

TEST_F(UserDefaultTest, TheFileNameIsASetting) {
    // Set before the first sharedUserDefault() of the test, so the store is created under this
    // name and the default file never appears.
    CCUserDefault::setFileName("Settings.plist");
    CCUserDefault::sharedUserDefault()->setBoolForKey("openSound", false);
    CCUserDefault::sharedUserDefault()->flush();
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/Settings.plist"));
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/UserDefault.xml"));
}

}  // namespace
