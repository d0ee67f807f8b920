// The card screens' replies, the handler chosen by the first byte: the casino's settings, which
// open the casino, and the rune screen's saved fight score. Each on a running game over the
// sample data.
#include "economy/CasinoScene.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "home/RuneListLayer.h"

USING_NS_CC;

namespace {

// The opener holds itself until its reply, as CasinoScene::open leaves it.
CCObject* casino() { return new CasinoOpener(); }
CCObject* runes() { return qorfuzz::onScene(RuneListLayer::create()); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {casino, callfuncO_selector(CasinoOpener::onReply)},
    {runes, callfuncO_selector(RuneListLayer::onFightScoreResponse)},
};

}  // namespace

QOR_FUZZ_TARGET(card_screens) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
