#pragma once
// The social and economy models against the local game server: a running root scene, the HTTP
// manager pointed at the peer, and recording services that keep what the models ask of the client
// (timers, overlays, scenes) on a clock the test sets. Every request is let through before the
// managers go, so nothing outlives the test.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "net/GameServerPeer.h"
#include "net/NetTestSupport.h"
#include "economy/ShopDataManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "support/RecordingServices.h"
#include "support/TestClock.h"

namespace socialtest {

struct TimerCall {
    int id;
    float seconds;
};

// The recording services, which also keep the timers' lengths, the refused requests' codes and
// the overlays' balance for the fixture.
class PeerServices : public RecordingServices {
public:
    void addTimer(int id, float seconds, cocos2d::CCObject* target, cocos2d::SEL_CallFunc finish,
                  float tickSeconds, cocos2d::CCObject* tickTarget, cocos2d::SEL_CallFunc tick) override {
        timers.push_back({id, seconds});
        RecordingServices::addTimer(id, seconds, target, finish, tickSeconds, tickTarget, tick);
    }
    void removeTimer(int id) override {
        removedTimers.push_back(id);
        RecordingServices::removeTimer(id);
    }
    void showLoading() override {
        ++loadingShown;
        RecordingServices::showLoading();
    }
    void hideLoading() override {
        ++loadingHidden;
        RecordingServices::hideLoading();
    }
    void showErrorCode(int code) override {
        errors.push_back(code);
        RecordingServices::showErrorCode(code);
    }
    void blockTouches() override {
        ++blocked;
        RecordingServices::blockTouches();
    }
    void unblockTouches() override {
        --blocked;
        RecordingServices::unblockTouches();
    }
    void showFloatNotice(const char* text, FloatNotice kind) override {
        notices.push_back(text);
        if (floatNotice) floatNotice(text, int(kind));
        RecordingServices::showFloatNotice(text, kind);
    }
    void showMessageBox(const MessageBox& box) override {
        boxes.push_back(box.text);
        RecordingServices::showMessageBox(box);
    }
    void showVipTip(VipTip tip, int value) override {
        tips.emplace_back(int(tip), value);
        RecordingServices::showVipTip(tip, value);
    }
    void openVipShop(int level) override {
        vipShops.push_back(level);
        RecordingServices::openVipShop(level);
    }
    void showTextMessage(const char* text) override {
        messages.push_back(text);
        RecordingServices::showTextMessage(text);
    }
    void slideItems(bool out) override {
        slides.push_back(out);
        RecordingServices::slideItems(out);
    }
    void popScene(float fade) override {
        pops.push_back(fade);
        RecordingServices::popScene(fade);
    }
    // The info frames of each kind shown, 0 for each removal.
    void showInfoFrame(InfoFrame frame, const cocos2d::CCPoint& at) override {
        infoFrames.push_back(int(frame));
        RecordingServices::showInfoFrame(frame, at);
    }
    void removeInfoFrame() override {
        infoFrames.push_back(0);
        RecordingServices::removeInfoFrame();
    }
    // A pushed scene runs inside pushInto when a test sets one.
    void pushScene(cocos2d::CCScene* scene, float fade) override {
        pushed.push_back(scene);
        if (pushInto && scene) pushInto->addChild(scene);
        RecordingServices::pushScene(scene, fade);
    }
    // With namedSides, the sides of a friend battle carry only a "name": "me" for the player's
    // own, the record's "user_name" for the other (retained, as the battle flow hands it).
    cocos2d::CCDictionary* localSide() override {
        if (!namedSides) return RecordingServices::localSide();
        cocos2d::CCDictionary* side = cocos2d::CCDictionary::create();
        side->setObject(cocos2d::CCString::create("me"), "name");
        return side;
    }
    cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary* record, bool useUserName) override {
        if (!namedSides) return RecordingServices::sideFromFightCards(record, useUserName);
        cocos2d::CCDictionary* side = new cocos2d::CCDictionary();
        side->setObject(cocos2d::CCString::create(record->valueForKey("user_name")->getCString()), "name");
        return side;
    }
    void startFriendBattle(cocos2d::CCDictionary* battle) override {
        ++battles;
        CC_SAFE_RETAIN(battle);
        CC_SAFE_RELEASE(lastBattle);
        lastBattle = battle;
        RecordingServices::startFriendBattle(battle);
    }
    // The corps shop page a test makes, none without.
    cocos2d::CCLayer* createCorpsShop() override {
        return corpsShop ? corpsShop() : RecordingServices::createCorpsShop();
    }
    // The notice pictures' downloads and the web notice's page as a test answers them.
    void queueImageDownload(cocos2d::CCString* url, const std::string& path, int page) override {
        if (imageDownload) imageDownload(url, path, page);
        RecordingServices::queueImageDownload(url, path, page);
    }
    cocos2d::CCArray* queuedImageUrls() override {
        return queuedUrls ? queuedUrls() : RecordingServices::queuedImageUrls();
    }
    cocos2d::CCSize deviceScreenSize() override {
        return screenSize ? screenSize() : RecordingServices::deviceScreenSize();
    }
    cocos2d::CCObject* openWebPage(const char* address, const cocos2d::CCRect& frame) override {
        RecordingServices::openWebPage(address, frame);
        return webPage ? webPage(address, frame) : nullptr;
    }
    ~PeerServices() override { CC_SAFE_RELEASE(lastBattle); }

    std::vector<TimerCall> timers;
    std::vector<int> removedTimers;
    std::vector<int> errors;
    int loadingShown = 0;
    int loadingHidden = 0;
    int blocked = 0;
    std::vector<std::string> notices, boxes, messages;
    std::vector<std::pair<int, int>> tips;
    std::vector<int> vipShops;
    std::vector<float> pops;
    std::vector<bool> slides;
    std::vector<int> infoFrames;
    std::vector<cocos2d::CCScene*> pushed;
    cocos2d::CCNode* pushInto = nullptr;
    bool namedSides = false;
    std::function<cocos2d::CCLayer*()> corpsShop;
    std::function<void(const char* text, int kind)> floatNotice;
    std::function<void(cocos2d::CCString* url, const std::string& path, int page)> imageDownload;
    std::function<cocos2d::CCArray*()> queuedUrls;
    std::function<cocos2d::CCSize()> screenSize;
    std::function<cocos2d::CCObject*(const char* address, const cocos2d::CCRect& frame)> webPage;
    int battles = 0;
    cocos2d::CCDictionary* lastBattle = nullptr;  // retained
};

class SocialPeerTest : public nettest::SceneHttpTest {
protected:
    SocialPeerTest() : SocialPeerTest(std::make_unique<PeerServices>()) {}
    // A fixture that records more hands its own services in: one fake hears every call.
    explicit SocialPeerTest(std::unique_ptr<PeerServices> recording)
        : m_services(std::move(recording)), services(*m_services) {}

    void SetUp() override {
        SceneHttpTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        root = start();
        clock = kStartClock;
        testsupport::installClock([] { return double(clock) * 1000; });
    }
    void TearDown() override {
        drainRequests();
        NotifyManager::purgeInstance();
        testsupport::uninstallClock();
        FTUEManager::purge();
        SceneHttpTest::TearDown();
    }
    void drainRequests() {
        auto* client = cocos2d::extension::CCHttpClient::getInstance();
        // Bounded against a hang, not a slow machine: under the sanitizers and the suite's load a
        // request to the peer can take seconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((client->getPendingCount() || client->getFinishedCount()) && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        frames(2);
    }
    // Frames until the condition holds, at most ten seconds.
    bool waitUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The module/action of every request the peer received, in order.
    std::vector<std::string> actionsSeen() {
        std::vector<std::string> actions;
        for (const Json::Value& r : peer.requests())
            actions.push_back(r["module"].asString() + "/" + r["action"].asString());
        return actions;
    }
    // Answers one action with a reply of "data" until reset.
    void answer(const std::string& module, const std::string& action, const std::string& dataJson,
                const std::string& optcode = "true") {
        peer.override(R"({"module":")" + module + R"(","action":")" + action +
                      R"(","reply":{"optcode":")" + optcode + R"(","errcode":"0","data":)" + dataJson + "}}");
    }

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    cocos2d::CCScene* root = nullptr;
    // The device clock the badge store and the shop count on.
    static constexpr time_t kStartClock = 1700000000;
    static inline time_t clock = kStartClock;
    std::unique_ptr<PeerServices> m_services;
    PeerServices& services;
    std::vector<TimerCall>& timers = services.timers;
    std::vector<int>& removedTimers = services.removedTimers;
    std::vector<int>& errors = services.errors;
    int& loadingShown = services.loadingShown;
    int& loadingHidden = services.loadingHidden;
    int& blocked = services.blocked;
};

}  // namespace socialtest
