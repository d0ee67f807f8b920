// The server list reply: its "data" stored as the splash stores it, then the list screen built
// from it (the page table, the rows, the current server) and shown for a few frames, and the
// same reply handed to the screen as a page answer.
#include "session/CGameLoginLogic.h"
#include "gamedata/CGameJsonHelper.h"
#include "app/login/ServerListLayer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;

QOR_FUZZ_TARGET(server_list) {
    qorfuzz::startGame();
    CCDictionary* reply = CGameJsonHelper::parseDictionary(qorfuzz::text(data, size));
    CC_SAFE_RETAIN(reply);  // across frames, which empty the autorelease pool
    CCObject* list = reply ? reply->objectForKey("data") : nullptr;
    CGameLoginLogic::getInstance()->setServerList(list ? list : reply);
    if (ServerListLayer* layer = ServerListLayer::create()) {
        qorfuzz::runningScene()->addChild(layer);
        qorfuzz::frames(2);
        layer->onPageResponse(reply);
        qorfuzz::frames(1);
        layer->removeFromParent();
    }
    CC_SAFE_RELEASE(reply);
    qorfuzz::endGame();
}
