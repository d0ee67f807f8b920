#pragma once
// The player's VIP state: the row of the VIP level reached and the day's counters as the server
// reports them and the game counts them down; the counters' diamond is the VIP experience.
#include "CGameVIPData.h"
#include "cocos2d_base.h"

class PlayerVIPData {
public:
    PlayerVIPData() = default;
    virtual ~PlayerVIPData() = default;

    virtual int getVipLevel() const { return m_level.level; }
    virtual int getVipExp() const { return m_counters.diamond; }
    virtual void setVipExp(int diamond);
    virtual int getEnergyBuysLeft() const { return m_counters.energyBuys; }
    virtual void setEnergyBuysLeft(int v) { m_counters.energyBuys = v; }
    virtual int getEnergyBuysDone() const { return m_counters.energyBuysDone; }
    virtual void setEnergyBuysDone(int v) { m_counters.energyBuysDone = v; }
    virtual int getCoinBuysLeft() const { return m_counters.coinBuys; }
    virtual void setCoinBuysLeft(int v) { m_counters.coinBuys = v; }
    virtual int getCoinBuysDone() const { return m_counters.coinBuysDone; }
    virtual void setCoinBuysDone(int v) { m_counters.coinBuysDone = v; }
    virtual int getFriendLimit() const { return m_counters.friendLimit; }
    virtual void setFriendLimit(int v) { m_counters.friendLimit = v; }
    virtual int getBossTickets() const { return m_counters.bossFights; }
    virtual void setBossTickets(int v);
    virtual bool isMopUpEnabled() const { return m_level.mopUp; }
    virtual int getFreeMopUpsLeft() const { return m_counters.freeMopUps; }
    virtual void setFreeMopUpsLeft(int v) { m_counters.setFreeMopUpTimes(v); }
    virtual int getSupplyTickets() const { return m_counters.supplyFights; }
    virtual void setSupplyTickets(int v);
    virtual int getRtPvpLeft() const { return m_counters.rtPvpFights; }
    virtual void setRtPvpLeft(int v) { m_counters.rtPvpFights = v; }
    virtual bool isMopUpTenEnabled() const { return m_level.mopUpTen; }
    virtual bool isBatchSellEnabled() const { return m_level.batchSell; }
    virtual int getShopRefreshesLeft() const { return m_counters.shopRefreshes; }
    virtual void setShopRefreshesLeft(int v) { m_counters.shopRefreshes = v; }
    virtual bool isDungeonMopUpEnabled() const { return m_level.dungeonMopUp; }

    // The server's "vip" dictionary of the login replies; nothing for null, no notification.
    void readCounters(cocos2d::CCDictionary* vip);
    // The level row for a diamond total, which also becomes the VIP experience; no notification.
    void setLevelRowForExp(int diamond);
    void resetAll();
    // The level row as it stands (tests and set-ups without the VIP table).
    void setLevelRow(const CGameVIPData& row) { m_level = row; }

    const CGameVIPData& getLevelRow() const { return m_level; }
    const CGameVIPData& getCounters() const { return m_counters; }

private:
    CGameVIPData m_level;
    CGameVIPData m_counters;
};
