#include "app/platform/RunnerPvpMatch.h"

#include "app/WelcomeScene.h"
#include "app/login/ServerListLayer.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "device/MVSDKHelper.h"
#include "gamedata/ServerReply.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/BattleRecord.h"
#include "pvp/PVPManager.h"
#include "pvp/PvpMatchReport.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameLoginLogic.h"

namespace {

bool s_started = false;
// The head a registered role takes, as the first commander of the choice would give it.
constexpr int kRegisterHeadId = 1;
constexpr int kNoRole = 150001;

bool usableAccount(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// The welcome scene of the running scene, if that is what runs.
WelcomeScene* runningWelcome() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* welcome = dynamic_cast<WelcomeScene*>(children->objectAtIndex(i))) return welcome;
    return nullptr;
}

// A player's road for one account: the welcome scene's server list (its first server chosen, as
// a tap on its first row would, unless a server is remembered) and its static-data check, then
// the start screen's: the publisher's login, the game server's login, a role registered when
// there is none, the chain after the login; then the match, as the player the login made, with
// that player's token on every request.
class RunnerLogin : public cocos2d::CCObject {
public:
    explicit RunnerLogin(const std::string& account) : m_account(account) {}

    // Waits, on the game's clock, for the welcome scene's start screen.
    void begin() {
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(RunnerLogin::awaitStart), this, kPollSeconds, false);
    }

private:
    static constexpr float kPollSeconds = 0.1f;

    void awaitStart(float) {
        WelcomeScene* welcome = runningWelcome();
        if (!welcome) return;
        if (welcome->getStartLayer() && !welcome->getUpdateLayer()) {
            // The server chosen and the static data checked: the start button's login.
            cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
                schedule_selector(RunnerLogin::awaitStart), this);
            CGameLoginLogic::getInstance()->showPublisherLogin(this,
                                                               callfuncO_selector(RunnerLogin::onPublisher));
            return;
        }
        ServerListLayer* list = welcome->getServerListLayer();
        if (m_serverChosen || !list || !list->isRunning()) return;
        cocos2d::CCArray* rows = list->getRows();
        auto* first = rows && rows->count() > 0 ? dynamic_cast<cocos2d::CCNode*>(rows->objectAtIndex(0)) : nullptr;
        if (!first || !first->isVisible()) return;  // the list's reply is still out
        m_serverChosen = true;
        list->onServerSelected(first);
    }

    void onPublisher(cocos2d::CCObject* object) {
        auto* reply = dynamic_cast<cocos2d::CCDictionary*>(object);
        if (!ServerReply::succeeded(reply)) return failed("publisher login", reply);
        CGameLoginLogic::getInstance()->requestLogin(this, callfuncO_selector(RunnerLogin::onLogin));
    }

    void onLogin(cocos2d::CCObject* object) {
        auto* reply = dynamic_cast<cocos2d::CCDictionary*>(object);
        if (ServerReply::succeeded(reply)) return startMatch();
        if (ServerReply::errorCode(reply) != kNoRole || m_registered) return failed("login", reply);
        m_registered = true;
        CGameLoginLogic* login = CGameLoginLogic::getInstance();
        login->setLoginCallback(this, callfuncO_selector(RunnerLogin::onRegister));
        login->requestRegister(kRegisterHeadId, m_account.c_str(), this, callfuncO_selector(RunnerLogin::onLogin));
    }

    // The register reply as it came: its failures reach nobody else.
    void onRegister(cocos2d::CCObject* object) {
        auto* reply = dynamic_cast<cocos2d::CCDictionary*>(object);
        if (!ServerReply::succeeded(reply)) failed("registration", reply);
    }

    void failed(const char* step, cocos2d::CCDictionary* reply) {
        std::printf("pvp match: %s of %s failed (errcode %s)\n", step, m_account.c_str(),
                    ServerReply::textOf(reply, "errcode").c_str());
    }

    void startMatch() {
        CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
        cocos2d::CCLogLevel(cocos2d::LogLevel::Info, "pvp match: %s logged in as user %d", m_account.c_str(), http->userId);
        // Two players of the sample data: the same heroes in another order, so that mirrored
        // sides tell apart.
        std::vector<int> heroes = {1001, 1002, 1003, 1004, 1005, 1001, 1002, 1003, 1004, 1005};
        if (http->userId % 2 == 0) heroes = {1005, 1004, 1003, 1002, 1001, 1005, 1004, 1003, 1002, 1001};
        PVPManager* match = PVPManager::createInstance();
        cocos2d::CCString* nickname = CGamePlayerInfoManager::getInstance()->getNickname();
        match->setLineup(nickname ? nickname->getCString() : m_account, 1, heroes);
        match->connect(1);
        s_started = true;
    }

    std::string m_account;
    bool m_registered = false;
    bool m_serverChosen = false;
};

}  // namespace

bool RunnerPvpMatch::start(const std::string& account, std::string* error) {
    if (!usableAccount(account)) {
        *error = "the account name must be 1 to 32 letters, digits, '_' or '-'";
        return false;
    }
    if (PVPManager::host.empty() || PVPManager::port < 1) {
        *error = "no PvP gate in the settings (pvp.gate = host:port)";
        return false;
    }
    // The publisher's login answers with this account.
    MVSDKHelper::setLoginResult("1001", account, "local-session");
    // Kept for the run: the login's callbacks hold it until they are done.
    static RunnerLogin* login = nullptr;
    CC_SAFE_RELEASE(login);
    login = new RunnerLogin(account);
    login->begin();
    return true;
}

void RunnerPvpMatch::report() {
    if (!s_started) return;
    PVPManager* match = PVPManager::getInstance();
    DataManager* dm = DataManager::getInstance();
    if (!dm || !match) {
        std::printf("pvp match: no battle (match %s)\n", match ? "unfinished" : "gone");
        return;
    }
    const bool host = battleParams().battle_type == 3;
    std::printf("pvp match: %s board %s, %s, result %d, frame %d, lost connection %s\n", host ? "host" : "guest",
                match->boardId.c_str(), dm->isBattleOver() ? "over" : "running", dm->getResult(), dm->getFrame(),
                match->lostConnection ? "yes" : "no");
    std::printf("pvp match: hash %016" PRIx64 "\n", pvpHostSideHash());
    for (const BattleCommand& c : pvpHostSideCommands())
        std::printf("pvp command: %d %d %d %d at %d\n", c.side, c.slot, c.targetSide, c.targetSlot, c.frame);
    std::string record;
    encodeBattleRecord(record);
    std::printf("pvp record: %s\n", record.c_str());
}
