#pragma once
// The auction screens' names for the shared reply readers: the reply's "data" as the dictionary or
// array an action answers with.
#include "cocos2d.h"
#include "economy/EconomyReply.h"
#include "gamedata/ServerReply.h"

namespace auction {

using economy::intOf;
inline int errcodeOf(cocos2d::CCObject* reply) {
    return economy::replyErrorCode(reply);
}
inline cocos2d::CCDictionary* dataDictionary(cocos2d::CCObject* reply) {
    return ServerReply::data(reply);
}
inline cocos2d::CCArray* dataArray(cocos2d::CCObject* reply) {
    return ServerReply::arrayOf(ServerReply::dictionary(reply), "data");
}

}  // namespace auction
