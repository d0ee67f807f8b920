// The client against the local game server over real HTTP: requests built, signed and
// enciphered by the client are read by a server written apart from it.
#include <chrono>

#include "net/GameServerPeer.h"
#include "net/HttpTestSupport.h"
#include "services/Services.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace nettest;

namespace {

// A screen's reply handler: failures go to the error dialog, as every screen does.
class Screen : public CCObject {
public:
    std::vector<CCDictionary*> replies;
    ~Screen() override {
        for (CCDictionary* d : replies) d->release();
    }
    void onReply(CCObject* reply) {
        CCDictionary* d = static_cast<CCDictionary*>(reply);
        d->retain();
        replies.push_back(d);
        if (textOf(d, "optcode") != "true")
            Services::overlays().showErrorCode(std::atoi(textOf(d, "errcode").c_str()));
    }
};

}  // namespace

class GameServerPeerTest : public ServicesHttpTest {
protected:
    void SetUp() override {
        ServicesHttpTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        screen = new Screen();
        start();
    }
    void TearDown() override {
        CCHttpClient::destroyInstance();
        screen->release();
        ServicesHttpTest::TearDown();
    }
    SEL_CallFuncO sel() { return callfuncO_selector(Screen::onReply); }
    // Steps frames until the screen has this many replies, for at most ten seconds.
    void waitFor(size_t count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (screen->replies.size() < count && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(screen->replies.size(), count);
    }
    // A fresh player's world as a real server starts it (its first dungeon open, the first group's
    // front row filled by the first three starting heroes), at VIP 2 (mop-ups open, two of them
    // free a day), holding one hero outside its group (card 5204) to sell.
    GameServerPeer peer{"abcdefghijkl123",
                        {"--vip-diamond", "300", "--starting-heroes", "1117,1123,1128,1145"}};
    Screen* screen = nullptr;
};

TEST_F(GameServerPeerTest, RequestsReachThePeerAndRepliesComeBack) {
    http->setToken(CCString::create("tok"));
    http->tgId = 42;
    http->requestMapIndex(3, screen, sel());
    waitFor(1);
    EXPECT_EQ(textOf(screen->replies[0], "optcode"), "true");
    // A fresh player's map: its first dungeon, open at its first level.
    auto* progress = dynamic_cast<CCArray*>(screen->replies[0]->objectForKey("data"));
    ASSERT_NE(progress, nullptr);
    ASSERT_EQ(progress->count(), 1u);
    EXPECT_EQ(textOf(static_cast<CCDictionary*>(progress->objectAtIndex(0)), "type"), "1");

    const char* corpsName = "A&B=C+% \xE9\xBE\x8D\xE7\x8E\x8B \xC3\xA9";  // UTF-8 text
    http->requestCorpsCreate(screen, sel(), corpsName);
    http->requestIndexSellAll(CCString::create("[{\"id\":1}]"), screen, sel());
    http->sendUrlRequest(peer.url("/serverlist?&channel=0&page=1"), screen, sel());
    waitFor(4);
    CCDictionary* list = static_cast<CCDictionary*>(screen->replies[3]->objectForKey("data"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(static_cast<CCArray*>(list->objectForKey("list"))->count(), 1u);

    Json::Value seen = peer.requests();
    ASSERT_EQ(seen.size(), 4u);
    const Json::Value& map = seen[0];
    EXPECT_TRUE(map["enciphered"].asBool());
    EXPECT_TRUE(map["signOk"].asBool());
    EXPECT_EQ(map["module"].asString() + "/" + map["action"].asString(), "map/index");
    std::vector<std::string> keys;
    for (const Json::Value& pair : map["params"]) keys.push_back(pair[0].asString());
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "a", "map_id", "token", "tgId", "appid", "version",
                                              "domainId", "PublisherID", "ChannelID", "DeviceId", "PlatID",
                                              "sign", "time", "uid"}));
    EXPECT_EQ(GameServerPeer::param(map, "uid"), "42");
    // The corps name arrives whole, as one value, byte for byte.
    EXPECT_TRUE(seen[1]["signOk"].asBool());
    EXPECT_EQ(GameServerPeer::param(seen[1], "TeamName"), corpsName);
    // Form bodies go as forms, the raw body without its header too, as the platform's stack
    // declares every body without a type of its own; the stock form parser reads their fields.
    for (int i : {0, 1, 2}) EXPECT_EQ(seen[i]["contentType"].asString(), "application/x-www-form-urlencoded") << i;
    for (int i : {0, 1}) {
        ASSERT_EQ(seen[i]["fields"].size(), 1u) << i;
        EXPECT_EQ(seen[i]["fields"][0].asString(), "vxsecret") << i;
    }
    EXPECT_FALSE(seen[2]["enciphered"].asBool());
    EXPECT_TRUE(seen[2]["signOk"].asBool());
    EXPECT_EQ(seen[2]["body"].asString(), std::string("[{\"id\":1}]") + '\0');
    EXPECT_EQ(seen[3]["kind"].asString(), "serverlist");
}

namespace {

// What the server answered a request the engine's client sent as it stands.
class StatusReceiver : public CCObject {
public:
    std::vector<int> codes;
    void onResponse(CCHttpClient*, CCHttpResponse* response) { codes.push_back(response->getResponseCode()); }
};

}  // namespace

// The server reads a body only under a type it knows, as a standard stack does: the JSON form
// with its own header is answered, and a body of another type or of none is refused, so a client
// that sent its forms untyped would fail here.
TEST_F(GameServerPeerTest, BodiesAreReadOnlyUnderATypeTheServerKnows) {
    http->setToken(CCString::create("tok"));
    const std::string json = "[{\"item_caty\":15,\"item_id\":\"5204\",\"item_num\":1}]";
    http->sendJsonRequest(http->buildUrl(14001, nullptr, 0), CCData::create((unsigned char*)json.data(), json.size()),
                          screen, sel(), 1);
    waitFor(1);
    EXPECT_EQ(textOf(screen->replies[0], "optcode"), "true");

    const std::string form = std::string("vxsecret=") + "abc";
    const struct {
        const char* header;
        int status;
    } cases[] = {{"Content-Type: text/plain", 415}, {"Content-Type:", 415}, {"Content-Type: application/json", 403}};
    StatusReceiver* receiver = new StatusReceiver();
    for (const auto& c : cases) {
        CCHttpRequest* request = new CCHttpRequest();
        request->setRequestType(CCHttpRequest::kHttpPost);
        request->setUrl(peer.url("/api_open.php").c_str());
        request->setHeaders({c.header});
        request->setRequestData(form.data(), unsigned(form.size()));
        request->setResponseCallback(receiver, httpresponse_selector(StatusReceiver::onResponse));
        CCHttpClient::getInstance()->send(request);
        request->release();
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (receiver->codes.size() < std::size(cases) && std::chrono::steady_clock::now() < until) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(receiver->codes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(receiver->codes[i], cases[i].status) << cases[i].header;
    receiver->release();

    Json::Value seen = peer.requests();
    ASSERT_EQ(seen.size(), 1 + std::size(cases));
    EXPECT_EQ(seen[0]["contentType"].asString(), "application/json");
    EXPECT_TRUE(seen[0]["signOk"].asBool());
    EXPECT_EQ(seen[0]["body"].asString(), json);
    // A form field under the JSON type is no form field: nothing is deciphered, and the
    // signature it does not carry is refused.
    EXPECT_FALSE(seen[3]["enciphered"].asBool());
    EXPECT_EQ(seen[3]["fields"].size(), 0u);
}

TEST_F(GameServerPeerTest, AWrongSaltIsRefused) {
    CGameHttpSettings::shared().setSalt("zzzzzzzzzzzz999");
    http->requestMallIndex(screen, sel());
    waitFor(1);
    EXPECT_EQ(textOf(screen->replies[0], "errcode"), "99998");
    Json::Value seen = peer.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0]["signOk"].asBool());
    EXPECT_EQ(1, services.count("showErrorCode"));
}

TEST_F(GameServerPeerTest, BrokenRepliesBecomeClientCodesAndTheErrorDialog) {
    CCHttpClient::getInstance()->setTimeoutForRead(1);
    const struct {
        const char* mode;
        const char* errcode;
    } cases[] = {{"close", "99998"}, {"garbage", "99999"}, {"stall", "99998"}};
    size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        peer.override(std::string("{\"module\":\"mall\",\"action\":\"index\",\"mode\":\"") + c.mode + "\"}");
        services.clear();
        http->requestMallIndex(screen, sel());
        waitFor(++n);
        EXPECT_EQ(textOf(screen->replies.back(), "errcode"), c.errcode);
        EXPECT_TRUE(services.saw(std::string("showErrorCode:") + c.errcode));
    }
}

TEST_F(GameServerPeerTest, CentralCodesFromTheServerStopAtTheMessageBox) {
    peer.override(R"({"module":"mall","action":"index","reply":{"optcode":"false","errcode":"110014"}})");
    http->requestMallIndex(screen, sel());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!services.count("showMessageBox") && std::chrono::steady_clock::now() < until) frames(1);
    ASSERT_EQ(1, services.count("showMessageBox"));
    EXPECT_TRUE(screen->replies.empty());
    runBoxButton();
    frames(2);
    EXPECT_TRUE(http->restart);
}

// A network fault on one request is that request's transport failure: code 99998 with the
// client's error text, the error dialog, nothing stored changed, and the next request answered.
class GameServerFaultTest : public GameServerPeerTest {
protected:
    void SetUp() override {
        GameServerPeerTest::SetUp();
        http->setToken(CCString::create("kept-token"));
        CCUserDefault::sharedUserDefault()->setStringForKey("NEAR_SELECT_SERVER", "7");
    }
    void expectTransportFailure(const std::string& mode, const std::string& errorPart) {
        const size_t before = screen->replies.size();
        services.clear();
        peer.override(R"({"module":"mall","action":"index",)" + mode + "}");
        http->requestMallIndex(screen, sel());
        waitFor(before + 1);
        CCDictionary* reply = screen->replies[before];
        EXPECT_EQ(textOf(reply, "optcode"), "false");
        EXPECT_EQ(textOf(reply, "errcode"), "99998");
        EXPECT_NE(textOf(reply, "data").find(errorPart), std::string::npos) << textOf(reply, "data");
        EXPECT_TRUE(services.saw("showErrorCode:99998"));
        EXPECT_STREQ(http->getToken()->getCString(), "kept-token");
        EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("NEAR_SELECT_SERVER"), "7");
        peer.reset();
        http->requestMallIndex(screen, sel());
        waitFor(before + 2);
        EXPECT_EQ(textOf(screen->replies[before + 1], "optcode"), "true");
    }
};

TEST_F(GameServerFaultTest, ServerErrorPageIsATransportFailure) {
    expectTransportFailure(R"("mode":"status","status":503)", "503");
}

TEST_F(GameServerFaultTest, ReplyCutMidBodyIsATransportFailure) {
    expectTransportFailure(R"("mode":"cut","reply":{"optcode":"true","data":{"filler":")" +
                               std::string(4000, 'x') + R"("}})",
                           "");
}

// The HTTP client keeps no more of a reply than its setting allows, announced length or not.
TEST_F(GameServerFaultTest, ReplyLargerThanTheSettingIsATransportFailure) {
    CCHttpClient::setMaxResponseSize(64 * 1024);
    expectTransportFailure(R"("mode":"huge","bytes":1000000)", "reply larger than 65536 bytes");
    expectTransportFailure(R"("mode":"huge","bytes":1000000,"nolength":true)", "reply larger than 65536 bytes");
    CCHttpClient::setMaxResponseSize(CCHttpClient::kDefaultMaxResponseSize);
}

// The peer answers one sweep per time asked and refuses a fight or mop-up beyond the energy.
TEST_F(GameServerPeerTest, DungeonFightsAndMopUpsSpendThePeersEnergy) {
    http->setToken(CCString::create("tok"));
    http->requestDungeonPk(1, 101, screen, sel());
    waitFor(1);
    EXPECT_EQ(textOf(screen->replies[0], "optcode"), "true");
    // Level 101 costs its own 5 energy: the 25 left after the fight pay five sweeps, not a sixth.
    http->requestDungeonPkRush(1, 101, 5, false, screen, sel());
    waitFor(2);
    auto* sweeps = dynamic_cast<CCArray*>(screen->replies[1]->objectForKey("data"));
    ASSERT_NE(sweeps, nullptr);
    EXPECT_EQ(sweeps->count(), 5u);
    http->requestDungeonPkRush(1, 101, 1, false, screen, sel());
    waitFor(3);
    EXPECT_EQ(textOf(screen->replies[2], "optcode"), "false");
    EXPECT_EQ(textOf(screen->replies[2], "errcode"), "160101");
}
