#pragma once
// The social and economy models against the local game server: a running root scene, the HTTP
// manager pointed at the peer, and recording services that keep what the models ask of the client
// (timers, overlays, scenes) on a clock the test sets. Every request is let through before the
// managers go, so nothing outlives the test. PeerTest runs on a root scene of its own;
// SocialPeerTestOn takes the scene fixture it stands on.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "net/GameServerPeer.h"
#include "net/PeerSteps.h"
#include "support/RootSceneTest.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "support/RecordingServices.h"
#include "support/TestClock.h"

namespace socialtest {

struct TimerCall {
    int id;
    float seconds;
};

// What the peer fixtures keep of the services' calls besides the call log.
struct PeerRecord {
    std::vector<TimerCall> timerCalls;
    std::vector<int> removedTimers;
    std::vector<int> errors;
    int loadingShown = 0;
    int loadingHidden = 0;
    int blocked = 0;
    std::vector<std::string> noticeTexts, boxes, messages;
    std::vector<std::pair<int, int>> tips;
    std::vector<int> vipShops;
    std::vector<float> pops;
    std::vector<bool> slides;
    // The info frames of each kind shown, 0 for each removal.
    std::vector<int> infoFrames;
    std::vector<cocos2d::CCScene*> pushed;
    // A pushed scene runs inside pushInto when a test sets one.
    cocos2d::CCNode* pushInto = nullptr;
    // With namedSides, the sides of a friend battle carry only a "name": "me" for the player's
    // own, the record's "user_name" for the other (retained, as the battle flow hands it).
    bool namedSides = false;
    // The corps shop page a test makes, none without.
    std::function<cocos2d::CCLayer*()> corpsShop;
    std::function<void(const char* text, int kind)> floatNotice;
    // The notice pictures' downloads and the web notice's page as a test answers them.
    std::function<void(cocos2d::CCString* url, const std::string& path, int page)> imageDownload;
    std::function<cocos2d::CCArray*()> queuedUrls;
    std::function<cocos2d::CCSize()> screenSize;
    std::function<cocos2d::CCObject*(const char* address, const cocos2d::CCRect& frame)> webPage;
    int friendBattles = 0;
    cocos2d::CCDictionary* lastBattle = nullptr;  // retained
};

class PeerTimers : public recording::Timers {
public:
    PeerTimers(recording::CallLog& log, PeerRecord& record) : Timers(log), m_record(record) {}
    void addTimer(int id, float seconds, cocos2d::CCObject* target, cocos2d::SEL_CallFunc finish,
                  float tickSeconds, cocos2d::CCObject* tickTarget, cocos2d::SEL_CallFunc tick) override {
        m_record.timerCalls.push_back({id, seconds});
        Timers::addTimer(id, seconds, target, finish, tickSeconds, tickTarget, tick);
    }
    void removeTimer(int id) override {
        m_record.removedTimers.push_back(id);
        Timers::removeTimer(id);
    }

private:
    PeerRecord& m_record;
};

class PeerOverlays : public recording::Overlays {
public:
    PeerOverlays(recording::CallLog& log, PeerRecord& record) : Overlays(log), m_record(record) {}
    void showLoading() override {
        ++m_record.loadingShown;
        Overlays::showLoading();
    }
    void hideLoading() override {
        ++m_record.loadingHidden;
        Overlays::hideLoading();
    }
    void showErrorCode(int code) override {
        m_record.errors.push_back(code);
        Overlays::showErrorCode(code);
    }
    void blockTouches() override {
        ++m_record.blocked;
        Overlays::blockTouches();
    }
    void unblockTouches() override {
        --m_record.blocked;
        Overlays::unblockTouches();
    }
    void showFloatNotice(const char* text, FloatNotice kind) override {
        m_record.noticeTexts.push_back(text);
        if (m_record.floatNotice) m_record.floatNotice(text, int(kind));
        Overlays::showFloatNotice(text, kind);
    }
    void showMessageBox(const MessageBox& box) override {
        m_record.boxes.push_back(box.text);
        Overlays::showMessageBox(box);
    }
    void showVipTip(VipTip tip, int value) override {
        m_record.tips.emplace_back(int(tip), value);
        Overlays::showVipTip(tip, value);
    }
    void showTextMessage(const char* text) override {
        m_record.messages.push_back(text);
        Overlays::showTextMessage(text);
    }

private:
    PeerRecord& m_record;
};

class PeerShopPages : public recording::ShopPages {
public:
    PeerShopPages(recording::CallLog& log, PeerRecord& record) : ShopPages(log), m_record(record) {}
    void openVipShop(int level) override {
        m_record.vipShops.push_back(level);
        ShopPages::openVipShop(level);
    }

private:
    PeerRecord& m_record;
};

class PeerStatusBar : public recording::StatusBar {
public:
    PeerStatusBar(recording::CallLog& log, PeerRecord& record) : StatusBar(log), m_record(record) {}
    void slideItems(bool out) override {
        m_record.slides.push_back(out);
        StatusBar::slideItems(out);
    }
    void showInfoFrame(InfoFrame frame, const cocos2d::CCPoint& at) override {
        m_record.infoFrames.push_back(int(frame));
        StatusBar::showInfoFrame(frame, at);
    }
    void removeInfoFrame() override {
        m_record.infoFrames.push_back(0);
        StatusBar::removeInfoFrame();
    }

private:
    PeerRecord& m_record;
};

class PeerScenes : public recording::Scenes {
public:
    PeerScenes(recording::CallLog& log, PeerRecord& record) : Scenes(log), m_record(record) {}
    void popScene(float fade) override {
        m_record.pops.push_back(fade);
        Scenes::popScene(fade);
    }
    void pushScene(cocos2d::CCScene* scene, float fade) override {
        m_record.pushed.push_back(scene);
        if (m_record.pushInto && scene) m_record.pushInto->addChild(scene);
        Scenes::pushScene(scene, fade);
    }

private:
    PeerRecord& m_record;
};

class PeerBattles : public recording::Battles {
public:
    PeerBattles(recording::CallLog& log, PeerRecord& record) : Battles(log), m_record(record) {}
    cocos2d::CCDictionary* localSide() override {
        if (!m_record.namedSides) return Battles::localSide();
        cocos2d::CCDictionary* side = cocos2d::CCDictionary::create();
        side->setObject(cocos2d::CCString::create("me"), "name");
        return side;
    }
    cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary* record, bool useUserName) override {
        if (!m_record.namedSides) return Battles::sideFromFightCards(record, useUserName);
        cocos2d::CCDictionary* side = new cocos2d::CCDictionary();
        side->setObject(cocos2d::CCString::create(record->valueForKey("user_name")->getCString()), "name");
        return side;
    }
    void startFriendBattle(cocos2d::CCDictionary* battle) override {
        ++m_record.friendBattles;
        CC_SAFE_RETAIN(battle);
        CC_SAFE_RELEASE(m_record.lastBattle);
        m_record.lastBattle = battle;
        Battles::startFriendBattle(battle);
    }

private:
    PeerRecord& m_record;
};

class PeerCorpsPages : public recording::CorpsPages {
public:
    PeerCorpsPages(recording::CallLog& log, PeerRecord& record) : CorpsPages(log), m_record(record) {}
    cocos2d::CCLayer* createCorpsShop() override {
        return m_record.corpsShop ? m_record.corpsShop() : CorpsPages::createCorpsShop();
    }

private:
    PeerRecord& m_record;
};

class PeerNotices : public recording::Notices {
public:
    PeerNotices(recording::CallLog& log, PeerRecord& record) : Notices(log), m_record(record) {}
    void queueImageDownload(cocos2d::CCString* url, const std::string& path, int page) override {
        if (m_record.imageDownload) m_record.imageDownload(url, path, page);
        Notices::queueImageDownload(url, path, page);
    }
    cocos2d::CCArray* queuedImageUrls() override {
        return m_record.queuedUrls ? m_record.queuedUrls() : Notices::queuedImageUrls();
    }
    cocos2d::CCSize deviceScreenSize() override {
        return m_record.screenSize ? m_record.screenSize() : Notices::deviceScreenSize();
    }
    cocos2d::CCObject* openWebPage(const char* address, const cocos2d::CCRect& frame) override {
        Notices::openWebPage(address, frame);
        return m_record.webPage ? m_record.webPage(address, frame) : nullptr;
    }

private:
    PeerRecord& m_record;
};

// The recording services, which also keep the timers' lengths, the refused requests' codes and
// the overlays' balance for the fixture. A fixture that records more derives from it and puts
// its own fakes (derived from these) in place with use().
class PeerServices : public RecordingServices, public PeerRecord {
public:
    PeerServices() {
        use(peerTimers);
        use(peerOverlays);
        use(peerShopPages);
        use(peerStatusBar);
        use(peerScenes);
        use(peerBattles);
        use(peerCorpsPages);
        use(peerNotices);
    }
    ~PeerServices() override { CC_SAFE_RELEASE(lastBattle); }

    PeerTimers peerTimers{*this, *this};
    PeerOverlays peerOverlays{*this, *this};
    PeerShopPages peerShopPages{*this, *this};
    PeerStatusBar peerStatusBar{*this, *this};
    PeerScenes peerScenes{*this, *this};
    PeerBattles peerBattles{*this, *this};
    PeerCorpsPages peerCorpsPages{*this, *this};
    PeerNotices peerNotices{*this, *this};
};

template <class Base>
class SocialPeerTestOn : public Base {
protected:
    SocialPeerTestOn() : SocialPeerTestOn(std::make_unique<PeerServices>()) {}
    // A fixture that records more hands its own services in: one fake hears every call.
    explicit SocialPeerTestOn(std::unique_ptr<PeerServices> recording)
        : m_services(std::move(recording)), services(*m_services) {}

    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        root = this->start();
        clock = kStartClock;
        testsupport::installClock([] { return double(clock) * 1000; });
    }
    void TearDown() override {
        drainRequests();
        NotifyManager::purgeInstance();
        testsupport::uninstallClock();
        FTUEManager::purge();
        Base::TearDown();
    }
    void drainRequests() {
        nettest::letRequestsThrough([this] { this->frames(1); });
        this->frames(2);
    }
    // Frames until the condition holds, at most ten seconds.
    bool waitUntil(const std::function<bool()>& done) {
        return nettest::framesUntil(done, [this] { this->frames(1); });
    }
    // The module/action of every request the peer received, in order.
    std::vector<std::string> actionsSeen() { return nettest::actionsSeenBy(peer); }
    // Answers one action with a reply of "data" until reset.
    void answer(const std::string& module, const std::string& action, const std::string& dataJson,
                const std::string& optcode = "true") {
        peer.override(nettest::answerOf(module, action, dataJson, optcode));
    }

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    cocos2d::CCScene* root = nullptr;
    // The device clock the badge store and the shop count on.
    static constexpr time_t kStartClock = 1700000000;
    static inline time_t clock = kStartClock;
    std::unique_ptr<PeerServices> m_services;
    PeerServices& services;
    std::vector<TimerCall>& timers = services.timerCalls;
    std::vector<int>& removedTimers = services.removedTimers;
    std::vector<int>& errors = services.errors;
    int& loadingShown = services.loadingShown;
    int& loadingHidden = services.loadingHidden;
    int& blocked = services.blocked;
};

// The peer fixture on a root scene of its own.
class PeerTest : public SocialPeerTestOn<roottest::SceneHttpTest> {
protected:
    using SocialPeerTestOn::SocialPeerTestOn;
};

}  // namespace socialtest
