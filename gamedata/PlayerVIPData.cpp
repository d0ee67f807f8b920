/*
 * Keeps two CGameVIPData objects: m_level, the table row reached, and m_counters, the amounts left
 * plus the diamond total. readCounters and setLevelRowForExp load them silently, while setVipExp
 * and the ticket setters change them and notify observers. A rise in level carries the gain in
 * allowances from the new row into the counters.
 */
#include "PlayerVIPData.h"

#include "MessageObj.h"
#include "gamedata/ServerReply.h"

USING_NS_CC;

namespace {

void post(const char* name, int value) {
    CCNotificationCenter::sharedNotificationCenter()->postNotification(name,
                                                                       PlayerInfoMsgObj::create(name, value));
}

}  // namespace

void PlayerVIPData::setBossTickets(int v) {
    // Stored before posting, so an observer that asks getBossTickets gets the new number.
    m_counters.bossFights = v;
    post("MSG_BOSS_TICKET_CHANGE", v);
}

void PlayerVIPData::setSupplyTickets(int v) {
    m_counters.supplyFights = v;
    post("MSG_SUPPLY_TICKET_CHANGE", v);
}

// A missing key reads as 0 or false and replaces what was held. The level row and the diamond
// total are not touched.
void PlayerVIPData::readCounters(CCDictionary* vip) {
    if (!vip) return;
    auto num = [vip](const char* key) { return ServerReply::intOf(vip, key); };
    auto flag = [vip](const char* key) { return ServerReply::boolOf(vip, key); };
    m_counters.energyBuys = num("BuyEnergyLimit");
    m_counters.coinBuys = num("BuyCoinLimit");
    m_counters.friendLimit = num("FriendLimit");
    m_counters.bossFights = num("FightBossLimit");
    m_counters.pvpFights = num("PVPLimit");
    m_counters.rtPvpFights = num("RTPVPLimit");
    m_counters.supplyFights = num("SupplyFightLimit");
    m_counters.shopRefreshes = num("ShopRefreshTimes");
    m_counters.coinBuysDone = num("BuyCoinTimes");
    m_counters.energyBuysDone = num("BuyEnergyTimes");
    // These flags land in the counters, whereas isMopUpEnabled and its siblings answer from the
    // level row.
    m_counters.mopUp = flag("EnableMopUp");
    m_counters.mopUpTen = flag("EnableMopUpTen");
    m_counters.batchSell = flag("EnableBatchSell");
    m_counters.setFreeMopUpTimes(num("FreeMopUpTimes"));
}

void PlayerVIPData::setLevelRowForExp(int diamond) {
    // The whole row is replaced without adding any difference to the counters, unlike in
    // setVipExp.
    m_level = CGameVIPData(diamond);
    m_counters.diamond = diamond;
}

void PlayerVIPData::setVipExp(int diamond) {
    // Below the next threshold no row can be higher, which saves the queries.
    if (diamond >= m_level.nextLevelDiamond) {
        CGameVIPData row(diamond);
        // At the top level the threshold test above can pass again, and this comparison stops a
        // second level-up.
        if (row.level > m_level.level) {
            // The day's allowances grow by the difference between the two rows.
            static int CGameVIPData::*const kGrowing[] = {
                &CGameVIPData::energyBuys,  &CGameVIPData::coinBuys,     &CGameVIPData::friendLimit,
                &CGameVIPData::bossFights,  &CGameVIPData::pvpFights,    &CGameVIPData::freeMopUps,
                &CGameVIPData::rtPvpFights, &CGameVIPData::supplyFights, &CGameVIPData::shopRefreshes,
            };
            // With 1 boss fight left and a limit going from 3 to 5, the counter becomes 1 + (5 -
            // 3) = 3, so fights already used stay used.
            for (int CGameVIPData::*field : kGrowing)
                m_counters.*field = ServerReply::clampedSum(
                    m_counters.*field, static_cast<long long>(row.*field) - m_level.*field);
            // The loop wrote this field past its setter, so it goes through it once more for the
            // floor of 0.
            m_counters.setFreeMopUpTimes(m_counters.freeMopUps);
            m_level = row;
            // Observers see the new row and counters here, but getVipExp still answers the old
            // total until the assignment below.
            CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_VIP_LEVEL_UP");
        }
    }
    // A smaller total is stored as well, though it leaves the level row as it is.
    m_counters.diamond = diamond;
    post("MSG_VIP_EXP_CHANGED", diamond);
}

void PlayerVIPData::resetAll() {
    m_level = CGameVIPData();
    m_counters = CGameVIPData();
}
