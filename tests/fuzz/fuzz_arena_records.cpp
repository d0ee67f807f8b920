// The PvP screens' replies, the handler chosen by the first byte: the arena panel's index, rank
// index, pass purchase, card reset, reward list and reward claim (normal and ranked arena), the
// card-pack layer's group save, and the battle-record screen's list, replay, like and upload;
// each on a running game over the sample data.
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "map/model/MapDungeonArea.h"
#include "map/model/MapDungeonRegistry.h"
#include "pvp/CGamePVPUnpackLayer.h"
#include "pvp/PVPDungeonLayer.h"
#include "pvp/battleRecordScene.h"

USING_NS_CC;

namespace {

PVPDungeonLayer* arenaOf(int id) {
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    if (!registry->findDungeon(id)) registry->registerDungeon(MapDungeonArea::create(id, 1, 3, {}));
    return qorfuzz::onScene(PVPDungeonLayer::create(registry->findDungeon(id)));
}
CCObject* arena() { return arenaOf(PVPDungeonLayer::kNormalArena); }
CCObject* ranked() { return arenaOf(PVPDungeonLayer::kRankedArena); }
CCObject* packs() { return qorfuzz::onScene(CGamePVPUnpackLayer::create(PVPDungeonLayer::kCardPackPriority)); }
CCObject* records() { return qorfuzz::onScene(battleRecordScene::create()); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {arena, callfuncO_selector(PVPDungeonLayer::onPvpIndexReply)},
    {ranked, callfuncO_selector(PVPDungeonLayer::onRankIndexReply)},
    {arena, callfuncO_selector(PVPDungeonLayer::onBuyPassReply)},
    {ranked, callfuncO_selector(PVPDungeonLayer::onBuyPassReply)},
    {arena, callfuncO_selector(PVPDungeonLayer::onResetCardsReply)},
    {arena, callfuncO_selector(PVPDungeonLayer::onPvpRewardReply)},
    {ranked, callfuncO_selector(PVPDungeonLayer::onPvpRewardReply)},
    {arena, callfuncO_selector(PVPDungeonLayer::onClaimRewardReply)},
    {packs, callfuncO_selector(CGamePVPUnpackLayer::onSetGroupsReply)},
    {records, callfuncO_selector(battleRecordScene::onListReply)},
    {records, callfuncO_selector(battleRecordScene::onReplayReply)},
    {records, callfuncO_selector(battleRecordScene::onLikeReply)},
    {records, callfuncO_selector(battleRecordScene::onUploadReply)},
};

}  // namespace

QOR_FUZZ_TARGET(arena_records) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
