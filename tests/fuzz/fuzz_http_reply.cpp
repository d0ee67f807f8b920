// A game server reply as the HTTP client hands it over: the first byte chooses the screen or
// manager whose handler asked, the rest is the body. It goes through the central handling (the
// reply codes, the return to login, the update box) into that handler, on a running game.
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"

USING_NS_CC;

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

}  // namespace

QOR_FUZZ_TARGET(http_reply) {
    if (size == 0) return;
    const size_t count = sizeof kHandlers / sizeof kHandlers[0];
    const Handler& handler = kHandlers[data[0] % count];
    const bool succeed = data[0] / count % 8 != 7;  // now and then a transport failure
    qorfuzz::startGame();
    qorfuzz::deliver(handler.target(), handler.selector, qorfuzz::text(data + 1, size - 1), succeed);
    qorfuzz::endGame();
}
