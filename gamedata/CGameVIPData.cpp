/*
 * Turns a diamond total into one filled row of the VipData table. The constructor asks for the
 * highest threshold not above the total, tries a fixed level when that finds nothing, and converts
 * the row's texts into fields by column position. A second query then finds the threshold of the
 * following level. Both go through the shared CGameSceneDataManager, and when they answer no rows
 * the limits stay 0 and the flags false.
 */
#include "CGameVIPData.h"

#include <string>

#include "CGameSceneDataManager.h"
#include "ServerReply.h"
#include "cocos2d_base.h"

USING_NS_CC;

namespace {

// The order here must match Column below. The trailing blank lets a where clause follow by literal
// concatenation.
#define VIP_COLUMNS                                                                                   \
    "select Lev,Diamond,BuyEnergyLimit,BuyCoinLimit,FriendLimit,FightBossLimit,PVPLimit,EnableMopUp," \
    "FreeMopUpTimes,RTPVPLimit,SupplyFightLimit,AuctionLimit,EnableMopUpTen,EnableBatchSell,"         \
    "ShopRefreshTimes,"                                                                               \
    "EnableBossMopUp,EnableDungeonMopUp,StrengthSlotLimit,ProduceSlotLimit,DecomposeSlotLimit from VipData "

// The column each field comes from, by position in the query; column 1 (Diamond) is not kept.
enum Column {
    kLev,
    kDiamond,
    kBuyEnergy,
    kBuyCoin,
    kFriend,
    kBoss,
    kPvp,
    kMopUp,
    kFreeMopUp,
    kRtPvp,
    kSupply,
    kAuction,
    kMopUpTen,
    kBatchSell,
    kShopRefresh,
    kBossMopUp,
    kDungeonMopUp,
    kStrength,
    kProduce,
    kDecompose,
    kColumnCount
};

CCArray* firstRow(const char* sql, int value) {
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(sql, rows, {std::to_string(value)});
    auto* row = rows->count() ? dynamic_cast<CCArray*>(rows->objectAtIndex(0)) : nullptr;
    // A row shorter than the 20 selected columns counts as no row, which keeps each objectAtIndex
    // in the constructor inside the array.
    return row && row->count() >= kColumnCount ? row : nullptr;
}

}  // namespace

CGameVIPData::CGameVIPData(int diamondTotal) {
    // With thresholds 0, 100 and 500, a total of 250 picks the row of 100.
    CCArray* row = firstRow(VIP_COLUMNS "where Diamond <= ?1 order by Diamond desc limit 1", diamondTotal);
    // Beyond every row's total (never for a table starting at 0) the top level counts.
    if (!row) row = firstRow(VIP_COLUMNS "where Lev = ?1 order by Diamond asc", 10);
    if (row) {
        auto num = [row](int column) {
            // A NULL column arrives as the text "(null)", which has no digits and so reads as 0.
            return ServerReply::toInt(row->objectAtIndex(column));
        };
        level = num(kLev);
        energyBuys = num(kBuyEnergy);
        coinBuys = num(kBuyCoin);
        friendLimit = num(kFriend);
        bossFights = num(kBoss);
        pvpFights = num(kPvp);
        mopUp = num(kMopUp) != 0;
        setFreeMopUpTimes(num(kFreeMopUp));
        rtPvpFights = num(kRtPvp);
        supplyFights = num(kSupply);
        auctionLimit = num(kAuction);
        mopUpTen = num(kMopUpTen) != 0;
        batchSell = num(kBatchSell) != 0;
        shopRefreshes = num(kShopRefresh);
        bossMopUp = num(kBossMopUp) != 0;
        dungeonMopUp = num(kDungeonMopUp) != 0;
        strengthSlots = num(kStrength);
        produceSlots = num(kProduce);
        decomposeSlots = num(kDecompose);
    }
    // The total itself is kept, not the threshold of the chosen row.
    diamond = diamondTotal;
    int next = 0;
    // Without a following level next stays 0. The level is widened before adding 1 so that the
    // largest int cannot overflow.
    CGameSceneDataManager::getInstance()->queryInt(
        "select Diamond from VipData where Lev = ?1 order by Diamond asc", &next,
        {std::to_string(static_cast<long long>(level) + 1)});
    // The top level has no next total: its own stands in, so it never levels up.
    nextLevelDiamond = next < 1 ? diamondTotal : next;
}
