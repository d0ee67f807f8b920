/*
 * Gives a test two databases, a simulated server list and user defaults that no other test has
 * touched. SetUp() first lets the scene base start, then points the file utilities at the folders
 * under dir before anything is read from them. The static helpers build server entries, pages and
 * replies in the shape of parsed server answers, every leaf a text. TearDown() goes the other way:
 * requests are drained while the scene can still run frames, then the shared objects are dropped.
 */
#pragma once
// The start-up screens on a running root scene, with a resource root and a writable directory of
// their own (a small "qor.db" among the resources) and fresh user defaults; all removed afterwards.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "AppTestSupport.h"
#include "SceneTestSupport.h"
#include "device/DeviceInfo.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "session/CGameLoginLogic.h"

namespace apptest {

// The tables the start-up reads; value tells one copy from another.
inline std::string startupSql(const std::string& value) {
    // The value is pasted between the quotes of an SQL literal, so it must hold no single quote
    // itself. With "origin" the row reads which.db = origin, which shows a test that the copy from
    // qor_origin.db is in use.
    return "CREATE TABLE Localizable(Key TEXT PRIMARY KEY, Value TEXT);"
           "INSERT INTO Localizable VALUES('which.db', '" +
           value +
           "');"
           "CREATE TABLE StaticData(key TEXT PRIMARY KEY, value TEXT, note TEXT);"
           "INSERT INTO StaticData VALUES('energy_max', '100', NULL);";
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The marker keeps an absent file apart from an empty one, which gives an empty string.
    if (!in) return "<missing>";
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class StartupTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::filesystem::create_directories(res());
        std::filesystem::create_directories(rw());
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(res());
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(rw());
        // The user defaults are dropped after the writable path has moved, so the next use reads
        // them from rw() and not from an earlier folder.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        writeDatabase(res() + "qor.db", "resource");
        writeDatabase(res() + "qor_origin.db", "origin");
        DeviceInfo::getInstance()->setNetworkStatus(1);
        // Nothing listens there: requests a test leaves behind fail at once.
        CGameHttpSettings::shared().setServerListUrl("http://127.0.0.1:9/serverlist");
    }
    void TearDown() override {
        // Every request's answer is handed out, so that no caller stays held by it.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Answers are delivered while frames run, so the loop steps them instead of just sleeping.
        // The deadline stops a request that never completes from holding the test for more than
        // about ten seconds.
        while (cocos2d::extension::CCHttpClient::getInstance()->getPendingCount() > 0 &&
               std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frames(1);
        // The client goes only after the drain, and before the scene base is torn down.
        cocos2d::extension::CCHttpClient::destroyInstance();
        CGameHttpSettings::reset();
        SceneTest::TearDown();
        DeviceInfo::purge();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::purgeFileUtils();
    }
    // The closing slash lets a file name be appended directly, as in res() + "qor.db".
    std::string res() const { return dir.path() + "res/"; }
    std::string rw() const { return dir.path() + "rw/"; }
    void writeDatabase(const std::string& path, const std::string& value) {
        std::string error;
        // A failed assertion returns from this helper only: the test is marked as failed with the
        // writer's message, but the caller carries on with its next line.
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql(path, startupSql(value), "", &error)) << error;
    }
    // A server entry as the list sends it.
    static cocos2d::CCDictionary* server(const std::string& id, int status) {
        // For id "1" and status 2 the entry holds name "Server 1", status "2", pomelo_domain
        // "pomelo1" and pomelo_port "301". The dictionary is autoreleased, so a test that needs it
        // across frames must retain it.
        cocos2d::CCDictionary* d = cocos2d::CCDictionary::create();
        d->setObject(cocos2d::CCString::create(id), "id");
        d->setObject(cocos2d::CCString::create("Server " + id), "name");
        d->setObject(cocos2d::CCString::create(std::to_string(status)), "status");
        d->setObject(cocos2d::CCString::create("http://127.0.0.1:9/social/" + id), "social_domain");
        d->setObject(cocos2d::CCString::create("http://127.0.0.1:9/game/" + id), "qor_doomain");
        d->setObject(cocos2d::CCString::create("pomelo" + id), "pomelo_domain");
        d->setObject(cocos2d::CCString::create("30" + id), "pomelo_port");
        return d;
    }
    // A server-list page ("data" of the reply) of the given entries.
    static cocos2d::CCDictionary* page(std::initializer_list<cocos2d::CCDictionary*> entries, int pages,
                                       int current) {
        cocos2d::CCArray* list = cocos2d::CCArray::create();
        for (cocos2d::CCDictionary* e : entries) list->addObject(e);
        cocos2d::CCDictionary* d = cocos2d::CCDictionary::create();
        d->setObject(list, "list");
        // The counts are stored as texts, like the status of an entry.
        d->setObject(cocos2d::CCString::create(std::to_string(pages)), "count_pages");
        d->setObject(cocos2d::CCString::create(std::to_string(current)), "current_page");
        return d;
    }
    static cocos2d::CCDictionary* reply(const char* optcode, cocos2d::CCObject* data,
                                        const char* errcode = "0") {
        cocos2d::CCDictionary* d = cocos2d::CCDictionary::create();
        d->setObject(cocos2d::CCString::create(optcode), "optcode");
        d->setObject(cocos2d::CCString::create(errcode), "errcode");
        // Without data the key is left out altogether, since a dictionary cannot hold a null
        // object.
        if (data) d->setObject(data, "data");
        return d;
    }
    static void remember(const std::string& id) {
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("NEAR_SELECT_SERVER", id);
    }

    // As a member it exists before SetUp() asks for its path and is destroyed only after
    // TearDown() has let go of the files in it.
    TempDir dir;
};

}  // namespace apptest
