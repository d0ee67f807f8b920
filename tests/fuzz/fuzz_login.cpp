// The start's replies into the starting screens, the handler chosen by the first byte: the server
// list into the splash, the publisher's account check, the login, the registration and the first
// battle into the start screen, and the database version into the update check; each on a running
// game over the sample data.
#include "app/SplashScene.h"
#include "app/WelcomeBtnLayer.h"
#include "app/login/CheckUpdateLayer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;

namespace {

CCObject* splash() { return qorfuzz::onScene(SplashScene::create()); }
CCObject* start() { return qorfuzz::onScene(WelcomeBtnLayer::create()); }
CCObject* update() { return qorfuzz::onScene(CheckUpdateLayer::create()); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {splash, callfuncO_selector(SplashScene::onServerListResponse)},
    {start, callfuncO_selector(WelcomeBtnLayer::onPublisherLogin)},
    {start, callfuncO_selector(WelcomeBtnLayer::onLoginReply)},
    {start, callfuncO_selector(WelcomeBtnLayer::onRegisterReply)},
    {start, callfuncO_selector(WelcomeBtnLayer::onFirstBattleReply)},
    {update, callfuncO_selector(CheckUpdateLayer::onCheckServerReply)},
};

}  // namespace

QOR_FUZZ_TARGET(login) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
