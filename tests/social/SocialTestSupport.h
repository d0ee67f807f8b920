#pragma once
// The chat and broadcast stores on a fixed clock, with resources and a writable folder of their
// own, the player values the social hooks read kept in the fixture, and the chat connection's
// sends read back from a fake sender.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gamedata/CGameJsonHelper.h"
#include "engine/EngineTestSupport.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "social/BroadcastManager.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameFriendDataManger.h"
#include "social/NotifyManager.h"
#include "social/SocialShellHooks.h"

namespace socialtest {

struct Sent {
    std::string route, to, msg, type;
};

inline std::vector<Sent>& sent() {
    static std::vector<Sent> s;
    return s;
}

inline const CGamePomeloManager::Sender kFakeSender = {
    [](const std::string& msg, const std::string& type) { sent().push_back({"chat.qor.worldchat", "", msg, type}); },
    [](const std::string& to, const std::string& msg, const std::string& type) {
        sent().push_back({"chat.qor.send", to, msg, type});
    },
    [](const std::string&, const std::string&, const std::string&, const std::string&, int) {},
};

struct Player {
    std::string nickname = "Ayla";
    int headId = 36, rankTier = 0, corpsId = 12, level = 20, chatBan = -1, addFriendInterval = 60;
    std::vector<int> banCalls;
    std::vector<std::string> notices;
};

class SocialTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("qor_social_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "res");
        fs::create_directories(root / "rw");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot((root / "res").string() + "/");
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath((root / "rw").string() + "/");
        writeResource("sensitiveText.txt", "darn,lb,a]b,rubbish word");
        sent().clear();
        CGamePomeloManager::setSender(&kFakeSender);
        CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
        http->userId = 7;
        http->domainId = "3";
        installHooks();
        runScene();
    }
    void TearDown() override {
        CGameChatDataManager::purgeInstance();
        BroadcastManager::purgeInstance();
        CGameFriendDataManger::purgeInstance();
        NotifyManager::purgeInstance();
        CGamePomeloManager::purgeInstance();
        CGamePomeloManager::setSender(nullptr);
        CGameSceneHttpManager::purgeInstance();
        CGameJsonHelper::purge();
        socialShellHooks() = SocialShellHooks();
        DirectorTest::TearDown();
        std::filesystem::remove_all(root);
    }
    void installHooks() {
        SocialShellHooks& hooks = socialShellHooks();
        hooks.nickname = [this] { return player.nickname; };
        hooks.headId = [this] { return player.headId; };
        hooks.rankTier = [this] { return player.rankTier; };
        hooks.corpsId = [this] { return player.corpsId; };
        hooks.level = [this] { return player.level; };
        hooks.chatBan = [this] { return player.chatBan; };
        hooks.addFriendInterval = [this] { return player.addFriendInterval; };
        hooks.setChatBan = [this](int value) {
            player.banCalls.push_back(value);
            player.chatBan = value;
        };
        hooks.showFloatNotice = [this](const char* text, int) { player.notices.push_back(text); };
    }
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
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        std::string out = "{\"msg\":\"" + quoted + "\",\"type\":" + std::to_string(type) +
                          ",\"from\":{\"uid\":\"" + uid + "\",\"name\":\"" + name + "\"}";
        if (place && *place) out += std::string(",\"") + place + "\":\"1\"";
        return out + "}";
    }
    static std::string field(cocos2d::CCArray* list, unsigned i, const char* key) {
        auto* d = dynamic_cast<cocos2d::CCDictionary*>(list->objectAtIndex(i));
        cocos2d::CCString* s = d ? dynamic_cast<cocos2d::CCString*>(d->objectForKey(key)) : nullptr;
        return s ? s->getCString() : "";
    }
    static std::vector<std::string> texts(cocos2d::CCArray* list, const char* key = "M") {
        std::vector<std::string> out;
        for (unsigned i = 0; i < list->count(); ++i) out.push_back(field(list, i, key));
        return out;
    }

    std::filesystem::path root;
    Player player;
};

}  // namespace socialtest
