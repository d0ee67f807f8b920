#pragma once
// The gacha and casino screens against the local game server, on a few heroes and the draw
// prices of the static data, with the tracking counters and the chat announcements recorded.
#include <algorithm>
#include <string>
#include <vector>

#include "ShopScreenTest.h"
#include "net/CGamePomeloManager.h"
#include "player/NotifyManager.h"

namespace economytest {

class GachaPeerTest : public ShopScreenTest {
protected:
    std::string databaseSql() override {
        return economySql() +
               "INSERT INTO StaticData VALUES ('purple_gacha_max','10',NULL),('gacha_gold','5000',NULL),"
               "('gacha_yuanbao','30',NULL),('gacha_10','280',NULL);"
               "INSERT INTO Localizable VALUES ('Gacha.title.8','%d draws to purple'),"
               "('Gacha.notice.title.4','%s drew %s');";
    }
    void SetUp() override {
        ShopScreenTest::SetUp();
        s_chat = &chat;
        struct WorldChats final : CGamePomeloManager::Sender {
            void worldChat(const std::string& msg, const std::string& type) override {
                s_chat->push_back(type + ":" + msg);
            }
            void send(const std::string&, const std::string&, const std::string&) override {}
            void entry(const std::string&, const std::string&, const std::string&, const std::string&, int) override {}
        };
        static WorldChats sender;
        CGamePomeloManager::setSender(&sender);
    }
    void TearDown() override {
        CGamePomeloManager::setSender(nullptr);
        s_chat = nullptr;
        ShopScreenTest::TearDown();
    }
    // The server's badge counts, as its notice reply reports them.
    void setBadges(const char* countsJson) {
        NotifyManager::getInstance()->onNoticeCountsResponse(
            CGameJsonHelper::parseDictionary((std::string(R"({"optcode":"true","data":)") + countsJson + "}").c_str()));
    }
    // How many requests of an action the peer received.
    long timesSent(const std::string& action) {
        const std::vector<std::string> seen = actionsSeen();
        return std::count(seen.begin(), seen.end(), action);
    }
    // The value of a request's key at the peer.
    std::string paramOf(const std::string& action, const std::string& key) {
        std::string value;
        for (const Json::Value& r : peer.requests())
            if (r["module"].asString() + "/" + r["action"].asString() == action)
                for (const Json::Value& p : r["params"])
                    if (p[0].asString() == key) value = p[1].asString();
        return value;
    }
    std::vector<std::string> chat;
    static inline std::vector<std::string>* s_chat = nullptr;
};

}  // namespace economytest
