// The gacha's and the casino's replies into their screens, the handler chosen by the first byte:
// a draw (by coins, ten at once or by gems) into the gacha screen, and a casino round's result and its fight-score save into the
// casino over the local server's chances; each on a running game over the sample data.
#include "economy/CasinoScene.h"
#include "economy/GachaLayer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "gamedata/CGameJsonHelper.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {

// The gacha screen with a draw under way, pressed on one of its buttons.
GachaLayer* gachaDrawing(CGameNormalButton* (GachaLayer::*button)() const) {
    qorfuzz::wealthyPlayer();
    GachaLayer* layer = qorfuzz::onScene(GachaLayer::create(CGameJsonHelper::parseDictionary(
        R"({"time_ten":"0","time_yuanbao":"600","free":"false","niudan_times":"4"})")));
    if (layer && (layer->*button)()) layer->onDrawButton((layer->*button)());
    return layer;
}
CCObject* coinDraw() { return gachaDrawing(&GachaLayer::getCoinButton); }
CCObject* tenDraw() { return gachaDrawing(&GachaLayer::getTenButton); }
CCObject* gemDraw() { return gachaDrawing(&GachaLayer::getGemButton); }
// The casino with a round under way.
CCObject* casino() {
    qorfuzz::wealthyPlayer();
    CasinoScene* scene = qorfuzz::onScene(CasinoScene::create(qorfuzz::fixtureReply("casino.LoadConf")));
    if (scene) scene->onCoinButton();
    return scene;
}

const qorfuzz::ReplyHandler kHandlers[] = {
    {coinDraw, callfuncO_selector(GachaLayer::onDrawReply)},
    {casino, callfuncO_selector(CasinoScene::onResultReply)},
    {casino, callfuncO_selector(CasinoScene::onFightScoreSaved)},
    {tenDraw, callfuncO_selector(GachaLayer::onDrawReply)},
    {gemDraw, callfuncO_selector(GachaLayer::onDrawReply)},
};

}  // namespace

QOR_FUZZ_TARGET(draws) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
