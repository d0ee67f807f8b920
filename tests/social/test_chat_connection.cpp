// The chat connection manager against a fake connection, with the chat's store as its sink and the
// player as the speaker: records are put straight into the chat link's queue, as its network
// thread would, and the sends are read back from a fake sender.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "external/vxtrack_sdk/Classes/VXGameEntry.h"
#include "gamedata/CGameJsonHelper.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "social/CGameChatDataManager.h"
#include "social/SocialSeams.h"

USING_NS_CC;

namespace {

// The letters take the arguments in the order of the call, so their meaning depends on the route:
// a world message has its text in a and type in b, a private one the receiver in a, text in b and
// type in c, an entry the uid, world, name and team in a to d.
struct Sent {
    std::string route, a, b, c, d;
    int length = 0;
};
std::vector<Sent>& sent() {
    static std::vector<Sent> s;
    return s;
}

// Unlike the sender of the other social tests this one records entries too, because entering the
// chat is part of what is tested here.
struct FakeSender final : CGamePomeloManager::Sender {
    void worldChat(const std::string& msg, const std::string& type) override {
        sent().push_back({"chat.qor.worldchat", msg, type, "", "", 0});
    }
    void send(const std::string& to, const std::string& msg, const std::string& type) override {
        sent().push_back({"chat.qor.send", to, msg, type, "", 0});
    }
    void entry(const std::string& uid, const std::string& world, const std::string& name, const std::string& team,
               int length) override {
        sent().push_back({"chat.qor.entry", uid, world, name, team, length});
    }
} kFakeSender;

// A world message of another player, as the chat server pushes it.
const char* const kWorldPush =
    R"({"msg":"{\"M\":\"x\",\"MT\":\"0\",\"CID\":\"1\"}","type":1,"world":"1","from":{"uid":"9","name":"Bo"}})";

// The result of the parse is not looked at: text that is no JSON shows up as failed comparisons in
// the calling test.
Json::Value parseJson(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    return root;
}

// Stands on the engine's fixture and not on SocialTest, since it needs the real way from the chat
// link's queue through the manager to the store. Records go in with queue, update takes them out,
// and the effects are read from the store, the player and sent().
class ChatConnectionTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        // The store and the speaker the client installs at start-up (again: a test may have put
        // others in); they live for the run and stay installed, as the client's do.
        installSocialSeams();
        sent().clear();
        CGamePomeloManager::setSender(&kFakeSender);
        // Fetched once the fake sender is in place, so the manager has no moment in which it could
        // send elsewhere.
        chat = CGamePomeloManager::getInstance();
        CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
        http->userId = 7;
        http->domainId = "3";
    }
    void TearDown() override {
        // The manager goes before its sender, and the link's managers after it.
        // ConnectWaitsForANickname ends with a record still queued, which must not reach the next
        // test.
        CGamePomeloManager::purgeInstance();
        CGamePomeloManager::setSender(nullptr);
        VXGamePurgeManagers();
        CGameChatDataManager::purgeInstance();
        CGamePlayerInfoManager::purge();
        CGameSceneHttpManager::purgeInstance();
        CGameJsonHelper::purge();
        DirectorTest::TearDown();
    }
    // A connection event carries its state in route and has no text; for the other kinds route is
    // the chat route and text the body or the error.
    static void queue(int kind, const std::string& text, const std::string& route) {
        VXChatGetManager()->OnMessage(VXGameMessageInfo(kind, text, route, ""));
    }
    void setNickname(const char* name) {
        CGamePlayerInfoManager::getInstance()->setNickname(CCString::create(name));
    }
    CGamePomeloManager* chat = nullptr;
};

TEST_F(ChatConnectionTest, ConnectWaitsForANickname) {
    chat->setServer("127.0.0.1", 1);
    chat->connect();
    // Without a nickname connect() does not schedule update, so the frames below run without
    // touching the queue.
    EXPECT_FALSE(chat->isUpdating());
    queue(VXGameMessageInfo::kClientEvent, "", "PC_ST_CONNECTED");
    frames(3);
    EXPECT_TRUE(sent().empty()) << "nothing drains before the connect";
    // The record is still there, so it was neither handled nor thrown away.
    EXPECT_TRUE(VXChatHasMessage());
}

// Ten records go in and ten updates take them out in the same order, with an eleventh on the empty
// queue. The checks after each update belong to one record, so a record added in the middle shifts
// every step that follows.
TEST_F(ChatConnectionTest, TheDrainTakesOneRecordPerCall) {
    setNickname("Ayla");
    ChatConnectionTest::queue(VXGameMessageInfo::kClientEvent, "", "PC_ST_CONNECTING");
    queue(VXGameMessageInfo::kClientEvent, "", "PC_ST_CONNECTED");
    queue(VXGameMessageInfo::kClientEvent, "", "PC_ST_CONNECTED");
    // Three JSON texts inside one another: the reply holds each history entry as a string, and the
    // entry's msg is again a string of JSON. This is why the backslashes pile up.
    queue(VXGameMessageInfo::kResponse,
          R"({"code":200,"world":["{\"msg\":\"{\\\"M\\\":\\\"hi\\\",\\\"CID\\\":\\\"1\\\"}\",\"type\":1,\"from\":{\"uid\":\"9\",\"name\":\"Bo\"}}"],"chat":[]})",
          "chat.qor.entry");
    queue(VXGameMessageInfo::kResponse, R"({"code":200})", "chat.qor.send");
    queue(VXGameMessageInfo::kServerPush, kWorldPush, "onCHAT");
    queue(VXGameMessageInfo::kServerPush, R"({"type":"bannedChat"})", "onNOTIFY");
    queue(VXGameMessageInfo::kServerPush, R"({"M":"other"})", "onKICK");
    queue(VXGameMessageInfo::kServerPush, "not json", "onCHAT");
    queue(VXGameMessageInfo::kError, "not connected", "chat.qor.send");

    CGameChatDataManager* data = CGameChatDataManager::getInstance();
    chat->update(0.01f);  // another state: ignored
    EXPECT_TRUE(sent().empty());
    chat->update(0.01f);
    chat->update(0.01f);
    ASSERT_EQ(2u, sent().size()) << "each connected event enters the chat";
    const Sent& entry = sent()[0];
    EXPECT_EQ("chat.qor.entry", entry.route);
    EXPECT_EQ("7", entry.a);
    EXPECT_EQ("3", entry.b);
    EXPECT_EQ("Ayla", entry.c);
    // The test sets no corps for the player, and the team goes out empty.
    EXPECT_EQ("", entry.d);
    EXPECT_EQ(30, entry.length);

    chat->update(0.01f);
    // The reply to the entry fills the lists directly, so its message is in the world list without
    // a further step.
    EXPECT_TRUE(data->isHistoryLoaded());
    ASSERT_EQ(1u, data->getWorldMessages()->count());
    chat->update(0.01f);  // another route's response

    chat->update(0.01f);
    // A push is only put aside here, unlike the history: it counts as pending until the store
    // processes its pushes.
    EXPECT_EQ(1u, data->pendingPublicCount());
    chat->update(0.01f);
    EXPECT_EQ(1, CGamePlayerInfoManager::getInstance()->getChatBan());
    chat->update(0.01f);  // an unknown push route
    chat->update(0.01f);
    // Still the 1 from before: neither the unknown route nor the broken body has added anything.
    EXPECT_EQ(1u, data->pendingPublicCount()) << "a body that is not JSON is dropped";
    chat->update(0.01f);  // the error record
    EXPECT_FALSE(VXChatHasMessage());
    chat->update(0.01f);
    // The empty queue, the error and the replies have sent nothing beyond the two entries.
    EXPECT_EQ(2u, sent().size());
}

TEST_F(ChatConnectionTest, TheSchedulerDrainsABurstOverSuccessiveFrames) {
    setNickname("Ayla");
    chat->setServer("127.0.0.1", 1);
    chat->connect();
    ASSERT_TRUE(chat->isUpdating());
    for (int i = 0; i < 4; ++i) queue(VXGameMessageInfo::kServerPush, kWorldPush, "onCHAT");
    director->mainLoop();
    // At most one and not exactly one, so the test does not depend on whether the first frame
    // already runs the update.
    EXPECT_LE(CGameChatDataManager::getInstance()->pendingPublicCount(), 1u);
    // Four records need four updates; thirty frames leave ample room.
    frames(30);
    EXPECT_EQ(4u, CGameChatDataManager::getInstance()->pendingPublicCount());
}

TEST_F(ChatConnectionTest, MessagesOutGoByChannelAndKind) {
    setNickname("Ayla");
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    player->setHeadId(36);
    player->setCorpsId(12);

    // The third argument picks the way: 2 and 0 go to the world route, where the receiver 99 is
    // not used, and 1 goes to that receiver alone.
    chat->sendChatMessage("{\"M\":\"hi\"}", 5, 2, 99);
    chat->sendChatMessage("{\"M\":\"hi\"}", 5, 0, 99);
    chat->sendChatMessage("{\"M\":\"psst\"}", 5, 1, 99);
    ASSERT_EQ(3u, sent().size());
    EXPECT_EQ("chat.qor.worldchat", sent()[0].route);
    EXPECT_EQ("1", sent()[0].b);
    EXPECT_EQ("chat.qor.worldchat", sent()[1].route);
    EXPECT_EQ("chat.qor.send", sent()[2].route);
    EXPECT_EQ("99", sent()[2].a);

    sent().clear();
    chat->sendTeamMessage("rally");
    ASSERT_EQ(1u, sent().size());
    // Finding the type in b also shows that the message took the world route; on the private one b
    // would hold the text.
    EXPECT_EQ("12", sent()[0].b) << "a team message's type is the corps id";
    Json::Value team = parseJson(sent()[0].a);
    EXPECT_EQ("rally", team["M"].asString());
    EXPECT_EQ("0", team["MT"].asString());
    EXPECT_EQ("2", team["CID"].asString());
    EXPECT_EQ("36", team["HID"].asString());
    EXPECT_EQ("Ayla", team["N"].asString());
    EXPECT_EQ("7", team["F"].asString());
    EXPECT_EQ("12", team["teamID"].asString());
    CCArray* local = CGameChatDataManager::getInstance()->getTeamMessages();
    // The sender's own copy is in the team list at once, without any answer from the server.
    ASSERT_EQ(1u, local->count());
    EXPECT_STREQ("rally",
                 static_cast<CCDictionary*>(local->objectAtIndex(0))->valueForKey("M")->getCString());

    // Card members go out only for kind 3 with a real card: id 0, the id ~0u (a -1 held as
    // unsigned) and level -1 each leave them out. Kind 4 is the one that goes to the corps, with
    // CID 2 and a teamID.
    struct Case {
        int kind;
        unsigned cardId;
        int cardLevel;
        const char* cid;
        bool card;
        bool team;
    } cases[] = {
        {3, 501, 10, "1", true, false},  {3, 0, 10, "1", false, false},   {3, ~0u, 10, "1", false, false},
        {3, 501, -1, "1", false, false}, {2, 501, 10, "1", false, false}, {4, 501, 10, "2", false, true},
    };
    for (const Case& c : cases) {
        // Names the failing row by kind, card id and level, since the checks below are the same
        // for all six.
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.cardId) + "/" +
                     std::to_string(c.cardLevel));
        sent().clear();
        chat->sendSystemMessage(CCString::create("got it"), c.kind, c.cardId, c.cardLevel, 3, 1, 77);
        ASSERT_EQ(1u, sent().size());
        EXPECT_EQ(std::to_string(c.kind), sent()[0].b);
        Json::Value message = parseJson(sent()[0].a);
        EXPECT_EQ("2", message["MT"].asString());
        EXPECT_EQ(c.cid, message["CID"].asString());
        EXPECT_EQ(c.card, message.isMember("CARDID"));
        EXPECT_EQ(c.team, message.isMember("teamID"));
        if (c.card) {
            // The last argument of the call, 77, comes out as the texture id.
            EXPECT_EQ("77", message["CARDTEXTUREID"].asString());
        }
    }
}

}  // namespace
