#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/CGamePurgeBindings.h"
#include "app/ClientServices.h"
#include "battle/headless/StaticDataFixture.h"
#include "cocos-ext.h"
#include "cocos2d.h"
#include "fuzz/FuzzTarget.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "external/vxtrack_sdk/Classes/VXDTEventCache.h"
#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "net/CGameHttpRequest.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameHttpSettings.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"

USING_NS_CC;

namespace qorfuzz {

namespace {
// Every decoder runs over the client's services, as in the running client, also those that
// start no game; a game's end purges the client's managers in their order.
const bool s_services = (installClientServices(), CGamePurgeSteps::installBinder(&clientPurgeBinder()), true);
}  // namespace

std::map<std::string, Entry>& targets() {
    static std::map<std::string, Entry> all;
    return all;
}

bool registerTarget(const char* name, Entry entry) {
    targets()[name] = entry;
    return true;
}

namespace {

const std::filesystem::path& root() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / ("qor_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p / "res");
        std::filesystem::create_directories(p / "rw");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(root(), ignored);
        });
        return p;
    }();
    return path;
}

void pointFileUtils() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    files->setResourceRoot((root() / "res").string() + "/");
    files->setWritablePath((root() / "rw").string() + "/");
}

}  // namespace

std::string resourceDir() {
    pointFileUtils();
    return (root() / "res").string() + "/";
}

std::string writableDir() {
    pointFileUtils();
    return (root() / "rw").string() + "/";
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

CCScene* runningScene() {
    CCDirector* director = CCDirector::sharedDirector();
    if (!director->getRunningScene()) {
        setLogLevel(LogLevel::None);
        CCTextureCache::setPlaceholdersEnabled(true);
        director->setClock(CCFixedClock::create());
        director->setAnimationInterval(1.0 / 30);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, kResolutionFixedHeight);
        director->setOpenGLView(view);
        director->runWithScene(CCScene::create());
        director->mainLoop();
    }
    return director->getRunningScene();
}

void frames(int n) {
    for (int i = 0; i < n; ++i) CCDirector::sharedDirector()->mainLoop();
}

void startGame() {
    static const bool proxied = [] {
        // curl takes these for every transfer: a refused proxy on this machine, for any host.
        for (const char* name : {"http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"})
            setenv(name, "http://127.0.0.1:9", 1);
        unsetenv("NO_PROXY");
        unsetenv("no_proxy");
        return true;
    }();
    (void)proxied;
    resourceDir();
    CGameHttpSettings& settings = CGameHttpSettings::shared();
    for (int env = 0; env < CGameHttpSettings::kFixedEnvironments; ++env)
        settings.setEndpoints(env, "http://127.0.0.1:9/game.php", "http://127.0.0.1:9/social.php");
    settings.setServerListUrl("http://127.0.0.1:9/serverlist");
    CGamePomeloManager::getInstance()->setServer("127.0.0.1", 9);
    // The tracking client's gates too: a login reply starts it.
    for (auto table : {VXDTSettings::kTestGate, VXDTSettings::kRegion1Gate, VXDTSettings::kOtherGate})
        VXDTSettings::SetGateTable(table, {{"127.0.0.1", 9}});
    // The client's services, as the client installs them at start-up.
    installClientServices();
    CCScene* scene = runningScene();
    if (!CGameSceneManager::existingInstance()) CGameSceneManager::getInstance()->setRootScene(scene);
}

void endGame() {
    frames(1);
    CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
    extension::CCHttpClient::destroyInstance();
    CGameHttpSettings::reset();
    // The game ends its tracking client after the managers, as its last step: a login reply
    // started it, and its sends, heartbeat and connection would go on writing the event cache
    // and the log into the writable folder under the next input.
    CGameTrackManager::getInstance()->forgetIdentity();
    VXDTPurgeEventsManager();
    VXDTEventCache::Purge();
    VXDTLogger::Purge();
    endInput();
}

void endInput() {
    CCPoolManager::sharedPoolManager()->pop();
}

StaticDataFixture& battleStaticData() {
    static StaticDataFixture* data = [] {
        auto* d = new StaticDataFixture();
        if (!d->execFile(std::string(QOR_SOURCE_DIR) + "/tests/fixtures/battle/static.sql")) __builtin_trap();
        return d;
    }();
    return *data;
}

void useSampleData() {
    static StaticDataFixture* data = [] {
        auto* d = new StaticDataFixture();
        if (!d->execFile(std::string(QOR_SOURCE_DIR) + "/data/static_data.sql")) __builtin_trap();
        return d;
    }();
    // Another target's fixture may be the open database in the corpus replay.
    CCArray* rows = CCArray::create();
    data->queryRows("select 1", rows);
    CGameJsonHelper::getInstance()->loadStaticData();
}

std::string fixtureText(const char* name) {
    const std::string path = std::string(QOR_SOURCE_DIR) + "/tests/peers/game-server/fixtures/" + name + ".json";
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

CCDictionary* fixtureReply(const char* name) {
    return CGameJsonHelper::parseDictionary(fixtureText(name));
}

void wealthyPlayer() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    player->setCoins(1000000);
    player->setCash(100000);
    player->setCorpsCoins(100000);
}

void deliver(CCObject* target, SEL_CallFuncO selector, const std::string& body, bool succeed) {
    CGameHttpRequest* request = new CGameHttpRequest();
    request->holdCaller(target, selector);
    extension::CCHttpResponse* response = new extension::CCHttpResponse(request);
    response->setSucceed(succeed);
    std::vector<char> bytes(body.begin(), body.end());
    response->setResponseData(&bytes);
    if (!succeed) response->setErrorBuffer(body.c_str());
    CGameSceneHttpManager::getInstance()->onHttpRequestCompleted(nullptr, response);
    response->release();
    request->release();
}

void replyIntoHandler(const ReplyHandler* handlers, size_t count, const uint8_t* data, size_t size) {
    if (size == 0 || count == 0) return;
    const ReplyHandler& handler = handlers[data[0] % count];
    const bool succeed = data[0] / count % 8 != 7;
    startGame();
    useSampleData();
    CCObject* target = handler.target();
    if (!target) __builtin_trap();  // a handler without its screen would fuzz nothing
    // The requests the target sent on its way here go unanswered: the input is their reply.
    extension::CCHttpClient::destroyInstance();
    target->retain();  // across the frames, which empty the autorelease pool
    deliver(target, handler.selector, text(data + 1, size - 1), succeed);
    frames(3);
    if (auto* node = dynamic_cast<CCNode*>(target)) node->removeFromParentAndCleanup(true);
    target->release();
    endGame();
}

}  // namespace qorfuzz
