// The session's replies, the handler chosen by the first byte: the login logic's login, silent
// login and pushed award; a page of the server list; the partner account's binding; and the
// account screen's gift code and portrait list. Each on a running game over the sample data.
#include "app/login/ServerListLayer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameUserAccountLayer.h"
#include "session/ThirdPartyManager.h"

USING_NS_CC;

namespace {

CCObject* logic() { return CGameLoginLogic::getInstance(); }
CCObject* servers() { return qorfuzz::onScene(ServerListLayer::create()); }
CCObject* partner() { return ThirdPartyManager::getInstance(); }
CCObject* account() { return qorfuzz::onScene(CGameUserAccountLayer::create()); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {logic, callfuncO_selector(CGameLoginLogic::onLoginResponse)},
    {logic, callfuncO_selector(CGameLoginLogic::onAutoLoginResponse)},
    {logic, callfuncO_selector(CGameLoginLogic::onPushAwardResponse)},
    {servers, callfuncO_selector(ServerListLayer::onPageResponse)},
    {partner, callfuncO_selector(ThirdPartyManager::onBindResponse)},
    {account, callfuncO_selector(CGameUserAccountLayer::onGiftReply)},
    {account, callfuncO_selector(CGameUserAccountLayer::onHeadListReply)},
};

}  // namespace

QOR_FUZZ_TARGET(session) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
