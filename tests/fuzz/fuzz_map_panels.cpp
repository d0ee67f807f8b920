// The map panels' replies into what they show, by the first byte: a world-boss status reply, read
// as the boss panel reads it and built into the boss card with its HP bar and countdowns; a corps
// level's info reply, read as the levels panel reads it and shown on the segmented HP bar; or a
// sweep reply, credited to the player and shown in the mop-up box.
#include <climits>

#include "cocos2d.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/ServerReply.h"
#include "map/HPProgressNode.h"
#include "map/WorldBossStatus.h"
#include "map/screens/BossDungeonUI.h"
#include "map/screens/CGameMopUpLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "map/screens/DungeonLevelsLayer.h"

USING_NS_CC;

QOR_FUZZ_TARGET(map_panels) {
    if (size == 0) return;
    std::string body = qorfuzz::text(data, size);
    body.erase(0, 1);  // the first byte chose the panel
    qorfuzz::startGame();
    CCDictionary* reply = CGameJsonHelper::parseDictionary(body);
    CCDictionary* payload = ServerReply::data(reply);
    CCScene* scene = qorfuzz::runningScene();
    if (data[0] % 3 == 2) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setCoins(INT_MAX - 1);
        CCArray* sweeps = reply ? dynamic_cast<CCArray*>(reply->objectForKey("data")) : nullptr;
        if (CGameMopUpLayer* box = CGameMopUpLayer::createWithResult(sweeps, 1, true, -140)) {
            scene->addChild(box);
            qorfuzz::frames(3);
            box->removeFromParentAndCleanup(true);
        }
    } else if (data[0] % 3 == 0) {
        const WorldBossStatus status = readWorldBossStatus(payload, 5);
        if (BossDungeonUI* card = BossDungeonUI::create(&status)) {
            scene->addChild(card);
            qorfuzz::frames(2);
            CCArray* segments = card->getHpBar() ? card->getHpBar()->getSegments()->getChildren() : nullptr;
            if (segments && segments->count() > unsigned(HPProgressNode::kSegments)) __builtin_trap();
            card->removeFromParentAndCleanup(true);
        }
    } else {
        const CorpsLevelStatus status = readCorpsStatus(payload, 1000, 80);
        if (HPProgressNode* bar = HPProgressNode::create()) {
            bar->setPercent(status.fresh ? 1.0f : HPProgressNode::fraction(status.currentHp, status.maximumHp));
            CCArray* segments = bar->getSegments()->getChildren();
            if (segments && segments->count() > unsigned(HPProgressNode::kSegments)) __builtin_trap();
        }
    }
    qorfuzz::endGame();
}
