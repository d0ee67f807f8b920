/*
 * Holds a copyable set of VIP limits, flags and done counts behind virtual accessors. Built from a
 * diamond total it is filled from the table; built by default it is all zeros and false, which is
 * also how PlayerVIPData resets itself. The same limit fields play two parts: in a level row they
 * are the full allowance, in the counters they are what is left of it. Setters store the value as
 * given, except the free mop-up one, which has a floor of 0.
 */
#pragma once
// One row of the VIP table (VipData), chosen for a diamond total: the VIP level reached and its
// allowances. PlayerVIPData also uses one as the day's counters.

class CGameVIPData {
public:
    // The next threshold starts at 0 here, so the first PlayerVIPData::setVipExp with a total of 0
    // or more goes on to look up a row.
    CGameVIPData() = default;
    // The row of the highest level reached with that diamond total.
    explicit CGameVIPData(int diamond);
    virtual ~CGameVIPData() = default;

    virtual int getLevel() const { return level; }
    virtual void setLevel(int v) { level = v; }
    virtual int getDiamond() const { return diamond; }
    virtual void setDiamond(int v) { diamond = v; }
    virtual int getBuyEnergyLimit() const { return energyBuys; }
    virtual void setBuyEnergyLimit(int v) { energyBuys = v; }
    virtual int getBuyEnergyTimes() const { return energyBuysDone; }
    virtual void setBuyEnergyTimes(int v) { energyBuysDone = v; }
    virtual int getBuyCoinTimes() const { return coinBuysDone; }
    virtual void setBuyCoinTimes(int v) { coinBuysDone = v; }
    virtual int getBuyCoinLimit() const { return coinBuys; }
    virtual void setBuyCoinLimit(int v) { coinBuys = v; }
    virtual int getFriendLimit() const { return friendLimit; }
    virtual void setFriendLimit(int v) { friendLimit = v; }
    virtual int getFightBossLimit() const { return bossFights; }
    virtual void setFightBossLimit(int v) { bossFights = v; }
    virtual int getPvpLimit() const { return pvpFights; }
    virtual void setPvpLimit(int v) { pvpFights = v; }
    virtual bool getEnableMopUp() const { return mopUp; }
    virtual void setEnableMopUp(bool v) { mopUp = v; }
    virtual int getFreeMopUpTimes() const { return freeMopUps; }
    // The floor: -3 is stored as 0. Code that writes freeMopUps directly has to pass the result
    // through here to keep it.
    virtual void setFreeMopUpTimes(int v) { freeMopUps = v < 0 ? 0 : v; }
    virtual int getSupplyFightLimit() const { return supplyFights; }
    virtual void setSupplyFightLimit(int v) { supplyFights = v; }
    virtual int getRtPvpLimit() const { return rtPvpFights; }
    virtual void setRtPvpLimit(int v) { rtPvpFights = v; }
    virtual int getAuctionLimit() const { return auctionLimit; }
    virtual void setAuctionLimit(int v) { auctionLimit = v; }
    virtual bool getEnableMopUpTen() const { return mopUpTen; }
    virtual void setEnableMopUpTen(bool v) { mopUpTen = v; }
    virtual bool getEnableBatchSell() const { return batchSell; }
    virtual void setEnableBatchSell(bool v) { batchSell = v; }
    virtual int getShopRefreshTimes() const { return shopRefreshes; }
    virtual void setShopRefreshTimes(int v) { shopRefreshes = v; }
    virtual int getNextLevelDiamond() const { return nextLevelDiamond; }
    virtual void setNextLevelDiamond(int v) { nextLevelDiamond = v; }
    virtual bool getEnableBossMopUp() const { return bossMopUp; }
    virtual void setEnableBossMopUp(bool v) { bossMopUp = v; }
    virtual bool getEnableDungeonMopUp() const { return dungeonMopUp; }
    virtual void setEnableDungeonMopUp(bool v) { dungeonMopUp = v; }
    virtual int getStrengthSlotLimit() const { return strengthSlots; }
    virtual void setStrengthSlotLimit(int v) { strengthSlots = v; }
    virtual int getProduceSlotLimit() const { return produceSlots; }
    virtual void setProduceSlotLimit(int v) { produceSlots = v; }
    virtual int getDecomposeSlotLimit() const { return decomposeSlots; }
    virtual void setDecomposeSlotLimit(int v) { decomposeSlots = v; }

private:
    // PlayerVIPData reads and writes the fields directly, also through member pointers when it
    // adds the difference between two rows, so renaming or retyping one affects it too.
    friend class PlayerVIPData;
    int level = 0;
    // The total the row was looked up with; in PlayerVIPData's counters it is the current VIP
    // experience.
    int diamond = 0;
    // The purchases allowed in a level row, the purchases left in the counters.
    int energyBuys = 0;
    // Not a table column: the constructor leaves it 0, and so it does coinBuysDone. The server's
    // dictionary fills both in the counters.
    int energyBuysDone = 0;
    int coinBuysDone = 0;
    int coinBuys = 0;
    int friendLimit = 0;
    int bossFights = 0;
    int pvpFights = 0;
    bool mopUp = false;
    int freeMopUps = 0;
    int supplyFights = 0;
    int rtPvpFights = 0;
    int auctionLimit = 0;
    bool mopUpTen = false;
    bool batchSell = false;
    int shopRefreshes = 0;
    // The total at which setVipExp looks for a higher row. When no higher level exists it equals
    // the total the row was built with.
    int nextLevelDiamond = 0;
    bool bossMopUp = false;
    bool dungeonMopUp = false;
    int strengthSlots = 0;
    int produceSlots = 0;
    int decomposeSlots = 0;
};
