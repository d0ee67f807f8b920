// A game server reply as the HTTP client hands it over: the first byte chooses the screen or
// manager whose handler asked, the rest is the body. It goes through the central handling (the
// reply codes, the return to login, the update box) into that handler, on a running game.
#include "cocos-ext.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "net/CGameHttpRequest.h"
#include "net/CGameSceneHttpManager.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

struct Handler {
    CCObject* (*target)();
    SEL_CallFuncO selector;
};

CCObject* login() { return CGameLoginLogic::getInstance(); }
CCObject* settings() { return CGameSettingDataManager::getInstance(); }
CCObject* battles() { return CGameBattleFlow::getInstance(); }
CCObject* ftue() { return FTUEManager::getInstance(); }

// The handlers whose replies carry the game's state. The log-in replies themselves are left
// out: they open the chat and tracking connections.
const Handler kHandlers[] = {
    {login, callfuncO_selector(CGameLoginLogic::onMapIndexResponse)},
    {login, callfuncO_selector(CGameLoginLogic::onCardsResponse)},
    {login, callfuncO_selector(CGameLoginLogic::onGroupsResponse)},
    {login, callfuncO_selector(CGameLoginLogic::onCardComponentsResponse)},
    {settings, callfuncO_selector(CGameSettingDataManager::onUserInfoReply)},
    {settings, callfuncO_selector(CGameSettingDataManager::onNewsReply)},
    {settings, callfuncO_selector(CGameSettingDataManager::onMyCardsReply)},
    {settings, callfuncO_selector(CGameSettingDataManager::onDayTaskReply)},
    {settings, callfuncO_selector(CGameSettingDataManager::onMyTaskReply)},
    {settings, callfuncO_selector(CGameSettingDataManager::onSignInReply)},
    {settings, callfuncO_selector(CGameSettingDataManager::onGiftTaskListReply)},
    {settings, callfuncO_selector(CGameSettingDataManager::onFirstPayTaskReply)},
    {battles, callfuncO_selector(CGameBattleFlow::onBattleResultResponse)},
    {battles, callfuncO_selector(CGameBattleFlow::onPvpStartResponse)},
    {ftue, callfuncO_selector(FTUEManager::onFinishStepResponse)},
};

void deliver(const Handler& handler, const std::string& body, bool succeed) {
    CCObject* target = handler.target();
    CGameHttpRequest* request = new CGameHttpRequest();
    request->holdCaller(target, handler.selector);
    CCHttpResponse* response = new CCHttpResponse(request);
    response->setSucceed(succeed);
    std::vector<char> bytes(body.begin(), body.end());
    response->setResponseData(&bytes);
    if (!succeed) response->setErrorBuffer(body.c_str());
    CGameSceneHttpManager::getInstance()->onHttpRequestCompleted(nullptr, response);
    response->release();
    request->release();
}

}  // namespace

QOR_FUZZ_TARGET(http_reply) {
    if (size == 0) return;
    const size_t count = sizeof kHandlers / sizeof kHandlers[0];
    const Handler& handler = kHandlers[data[0] % count];
    const bool succeed = data[0] / count % 8 != 7;  // now and then a transport failure
    qorfuzz::startGame();
    deliver(handler, qorfuzz::text(data + 1, size - 1), succeed);
    qorfuzz::endGame();
}
