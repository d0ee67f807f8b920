/*
 * Reads constants by key from the values CGameJsonHelper's shared instance holds. Every reader
 * goes through lookup, and the two number readers hand its possibly null result straight to
 * ServerReply, which does the checking.
 */
#include "gamedata/StaticConstants.h"

#include "gamedata/CGameJsonHelper.h"
#include "gamedata/ServerReply.h"

USING_NS_CC;

namespace StaticConstants {

CCString* lookup(const std::string& key) {
    return CGameJsonHelper::getInstance()->getStaticValue(key);
}

int intOf(const std::string& key, int fallback, int low, int high) {
    return ServerReply::toInt(lookup(key), fallback, low, high);
}

float realOf(const std::string& key, float fallback) {
    return ServerReply::toFloat(lookup(key), fallback);
}

std::string textOf(const std::string& key, const char* fallback) {
    const CCString* value = lookup(key);
    return value ? value->m_sString : fallback;
}

}  // namespace StaticConstants
