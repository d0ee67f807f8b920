#pragma once
// The auction screens' reading of the game server's replies, on the economy's own: the reply's
// "data" as the dictionary or array an action answers with, and coins read whole.
#include <cstdlib>

#include "cocos2d.h"
#include "economy/EconomyReply.h"

namespace auction {

using economy::intOf;
inline bool succeeded(cocos2d::CCObject* reply) {
    return ServerReply::succeeded(reply);
}
inline int errcodeOf(cocos2d::CCObject* reply) {
    return economy::replyErrorCode(reply);
}
inline cocos2d::CCDictionary* dataDictionary(cocos2d::CCObject* reply) {
    return ServerReply::data(reply);
}
inline cocos2d::CCArray* dataArray(cocos2d::CCObject* reply) {
    return ServerReply::arrayOf(ServerReply::dictionary(reply), "data");
}
// Coins in a reply, whole and wide: a price is never squeezed into a float on the way.
inline long long wholeOf(cocos2d::CCDictionary* d, const char* key) {
    auto* value = d ? dynamic_cast<cocos2d::CCString*>(d->objectForKey(key)) : nullptr;
    return value ? std::atoll(value->getCString()) : 0;
}
// Coins clamped into the player state's int, whose setter ignores a negative value.
inline int coinsClamped(long long coins) {
    if (coins > 0x7fffffffLL) return 0x7fffffff;
    return coins < 0 ? -1 : int(coins);
}

}  // namespace auction
