// The battle screens' replies, the handler chosen by the first byte: the battle scene's saved
// formation and its restart, and the result screen's like of a replay. Each on a running game
// over the sample data.
#include "battle/view/BattleScene.h"
#include "battle/view/result/BattleResultLayer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;

namespace {

CCObject* scene() { return BattleScene::getInstance(); }
CCObject* result() { return qorfuzz::onScene(BattleResultLayer::create()); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {scene, callfuncO_selector(BattleScene::onGroupSetReply)},
    {scene, callfuncO_selector(BattleScene::onRestartReply)},
    {result, callfuncO_selector(BattleResultLayer::onLikeReply)},
};

}  // namespace

QOR_FUZZ_TARGET(battle_screens) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
