/*
 * Copies the numbers of a reply's dictionary into a plain record, so that its readers need no
 * string keys.
 */
#include "map/WorldBossStatus.h"

#include "gamedata/ServerReply.h"

USING_NS_CC;

WorldBossStatus readWorldBossStatus(CCDictionary* data, int dungeonId) {
    WorldBossStatus s;
    s.dungeonId = dungeonId;
    // Without data the record keeps its zeros, so isActive() is false, but the dungeon id is
    // already set.
    if (!data) return s;
    auto number = [data](const char* key) { return ServerReply::intOf(data, key); };
    s.bossId = number("bossId");
    s.status = number("status");
    s.userCd = number("userCD");
    s.costEnergy = number("costEnergy");
    s.hp = number("hp");
    s.up = number("up");
    s.maxHp = number("maxHP");
    s.userHitTotal = number("userHitTotal");
    s.startTime = number("startTime");
    s.nextStartTime = number("next_startTime");
    s.refreshCd = number("refreshCD");
    s.battleTime = number("battle_time");
    return s;
}
