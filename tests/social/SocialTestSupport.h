/*
 * Wraps a test in a private world and gives it both ends of the chat wire. SetUp makes folders
 * first, then file roots, banned words, sender, account ids and player, and the scene last;
 * TearDown drops the managers before the base fixture and deletes the folder at the very end.
 * Outgoing messages pass from the code under test through CGamePomeloManager to kFakeSender and
 * land in sent(). Incoming ones take the opposite way: envelope builds the JSON, push or notify
 * puts it in the store's raw lists and processes it on the spot.
 */
#pragma once
// The chat and broadcast stores on a fixed clock, with resources and a writable folder of their
// own, the player state the stores read set up by the fixture, recording services, and the chat
// connection's sends read back from a fake sender.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"
#include "social/BroadcastManager.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameFriendDataManger.h"
#include "support/RecordingServices.h"

namespace socialtest {

struct Sent {
    std::string route, to, msg, type;
};

// A local static in an inline function is one list for every source file that includes this
// header. It outlives a test, so SetUp must clear it.
inline std::vector<Sent>& sent() {
    static std::vector<Sent> s;
    return s;
}

// The route names are written here and not taken from the client, so a check on route tells which
// method of the sender was called.
struct FakeSender final : CGamePomeloManager::Sender {
    void worldChat(const std::string& msg, const std::string& type) override {
        sent().push_back({"chat.qor.worldchat", "", msg, type});
    }
    void send(const std::string& to, const std::string& msg, const std::string& type) override {
        sent().push_back({"chat.qor.send", to, msg, type});
    }
    // Entering the chat leaves no record, so the counts in sent() are of messages alone.
    void entry(const std::string&, const std::string&, const std::string&, const std::string&, int) override {}
};
inline FakeSender kFakeSender;

// The chat bans the player state announced: 1 banned, 0 lifted.
class BanLog : public cocos2d::CCObject {
public:
    BanLog() {
        auto* centre = cocos2d::CCNotificationCenter::sharedNotificationCenter();
        centre->addObserver(this, callfuncO_selector(BanLog::onBanned), "MSG_USER_BANNED_CHAR", nullptr);
        centre->addObserver(this, callfuncO_selector(BanLog::onUnbanned), "MSG_USER_UNBANNED_CHAR", nullptr);
    }
    // The centre knows this observer only by its address, so it has to be taken off before the
    // object goes.
    ~BanLog() override {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    }
    void onBanned(cocos2d::CCObject*) { calls.push_back(1); }
    void onUnbanned(cocos2d::CCObject*) { calls.push_back(0); }
    // In the order of arrival, so a ban followed by its lifting reads 1, 0.
    std::vector<int> calls;
};

class SocialTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("qor_social_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        // Clears what an aborted run with the same process id may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "res");
        fs::create_directories(root / "rw");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot((root / "res").string() + "/");
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath((root / "rw").string() + "/");
        // The list is split at commas, so the last entry has a space inside it. One word, lb, is
        // also the name in the [lb] escape for an opening bracket: the screens test types "[psst]
        // darn" and expects "[lb]psst[rb] *", with the word masked and the escape whole.
        writeResource("sensitiveText.txt", "darn,lb,a]b,rubbish word");
        // A store an earlier test left (a screen of its made one after its own clearing) read
        // that test's banned words: this one reads these.
        CGameChatDataManager::purgeInstance();
        sent().clear();
        CGamePomeloManager::setSender(&kFakeSender);
        CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
        // Messages whose F is "7" count as the player's own in the tests.
        http->userId = 7;
        http->domainId = "3";
        installPlayer();
        runScene();
    }
    void TearDown() override {
        CGameChatDataManager::purgeInstance();
        BroadcastManager::purgeInstance();
        CGameFriendDataManger::purgeInstance();
        NotifyManager::purgeInstance();
        CGamePomeloManager::purgeInstance();
        // The sender is taken away only once the manager that would call it is gone.
        CGamePomeloManager::setSender(nullptr);
        CGameSceneHttpManager::purgeInstance();
        CGameJsonHelper::purge();
        // The log must leave the notification centre here, while the engine is still up; the
        // unique_ptr would otherwise hold it until the fixture is destroyed.
        bans.reset();
        CGamePlayerInfoManager::purge();
        CGameSceneDataManager::destroyInstance();
        DirectorTest::TearDown();
        std::filesystem::remove_all(root);
    }
    // Ayla, head 36, in corps 12, at level 20, never banned from the chat, adding friends every
    // 60 seconds.
    void installPlayer() {
        std::string error;
        // A failed write reports the SQL error and leaves installPlayer only; SetUp goes on after
        // the call.
        ASSERT_TRUE(
            CGameDatabaseWriter::writeFromSql((root / "res" / "qor.db").string(), levelsSql(), "", &error))
            << error;
        // The same 30 as the number of rows levelsSql writes; change both together.
        CGameJsonHelper::getInstance()->setStaticValue(cocos2d::CCString::create("30"),
                                                       "config_user_maxLevel");
        // Both go before me() makes the new player, so that nothing read before the database was
        // written stays in use.
        CGameSceneDataManager::destroyInstance();
        CGamePlayerInfoManager::purge();
        CGamePlayerInfoManager* player = me();
        player->setNickname(cocos2d::CCString::create("Ayla"));
        player->setHeadId(36);
        player->setCorpsId(12);
        setLevel(20);
        player->setChatBan(-1);
        player->setAddFriendInterval(60);
        // Made last, so that nothing the setters above announce gets into its calls.
        bans = std::make_unique<BanLog>();
    }
    // Levels 100 experience apart up to 30.
    static std::string levelsSql() {
        std::string sql =
            "CREATE TABLE UserLevExp(Lev INTEGER PRIMARY KEY, LevExp INTEGER, energy INTEGER);"
            "INSERT INTO UserLevExp VALUES ";
        // The comma goes before every row but the first: "(1,100,100),(2,200,100)" and so on up to
        // "(30,3000,100)".
        for (int level = 1; level <= 30; ++level)
            sql += (level > 1 ? "," : "") + std::string("(") + std::to_string(level) + "," +
                   std::to_string(100 * level) + ",100)";
        return sql + ";";
    }
    static CGamePlayerInfoManager* me() { return CGamePlayerInfoManager::getInstance(); }
    // Sets the experience at which the level starts, which is the LevExp of the level before: 1900
    // for level 20, 0 for level 1.
    static void setLevel(int level) { me()->setExp(100 * (level - 1)); }
    // The stream is a temporary, so the file is written and closed when the statement ends. It
    // does not create folders: a name with a folder in it needs that folder made first.
    void writeResource(const char* name, const std::string& text) { std::ofstream(root / "res" / name) << text; }
    static CGameChatDataManager* store() { return CGameChatDataManager::getInstance(); }

    // An "onCHAT" push as the chat connection hands it over, processed at once.
    static void push(const std::string& body) {
        store()->getRawChats()->addObject(cocos2d::CCString::create(body));
        store()->processPushes();
    }
    static void notify(const std::string& body) {
        store()->getRawNotices()->addObject(cocos2d::CCString::create(body));
        store()->processPushes();
    }
    // An envelope around a message's JSON (escaped into a JSON string).
    static std::string envelope(const std::string& uid, const std::string& name, const std::string& msg, int type,
                                const char* place = "world") {
        std::string quoted;
        for (char c : msg) {
            // Only quotes and backslashes are escaped, so {"M":"x"} becomes {\"M\":\"x\"}. A line
            // break in msg would give invalid JSON, and uid and name go in as they are, so they
            // must hold no quotes.
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        std::string out = "{\"msg\":\"" + quoted + "\",\"type\":" + std::to_string(type) +
                          ",\"from\":{\"uid\":\"" + uid + "\",\"name\":\"" + name + "\"}";
        // A null or empty place leaves the member out, as the private room's test does for a
        // message to one person.
        if (place && *place) out += std::string(",\"") + place + "\":\"1\"";
        return out + "}";
    }
    static std::string field(cocos2d::CCArray* list, unsigned i, const char* key) {
        auto* d = dynamic_cast<cocos2d::CCDictionary*>(list->objectAtIndex(i));
        // An entry that is no dictionary, a missing key and a value that is no string all read as
        // "", so a test can't tell them from an empty text.
        cocos2d::CCString* s = d ? dynamic_cast<cocos2d::CCString*>(d->objectForKey(key)) : nullptr;
        return s ? s->getCString() : "";
    }
    // Gives one text per entry, "" included, so positions match those of the list.
    static std::vector<std::string> texts(cocos2d::CCArray* list, const char* key = "M") {
        std::vector<std::string> out;
        for (unsigned i = 0; i < list->count(); ++i) out.push_back(field(list, i, key));
        return out;
    }

    std::filesystem::path root;
    RecordingServices services;
    std::unique_ptr<BanLog> bans;
};

}  // namespace socialtest
