#pragma once
// The shops' state beside their products: the item shop's current list, the refresh counters and
// end times of the item shop and the corps shop, the price of the next paid refresh, the two
// fast-buy offers priced by the day's purchases, and the picture of a product tile.
#include <ctime>
#include <string>

#include "cocos2d.h"
#include "economy/ShopProductInfo.h"

class ShopDataManager : public cocos2d::CCObject {
public:
    static ShopDataManager* getInstance();
    // Logout: the next account starts with no counters, end times or products of this one.
    static void purgeInstance();
    // The counters take any value from 0 up: the day's reset to 0 included.
    virtual int getRefreshTimes() { return m_refreshTimes; }
    virtual void setRefreshTimes(int times);
    virtual long long getRefreshEndTime() { return m_refreshEndTime; }
    virtual void setRefreshCD(int seconds);
    virtual int getGuildRefreshTimes() { return m_guildRefreshTimes; }
    virtual void setGuildRefreshTimes(int times);
    virtual long long getGuildRefreshEndTime() { return m_guildRefreshEndTime; }
    virtual void setGuildRefreshCD(int seconds);

    int getRefreshSecondsLeft() const;
    int getGuildRefreshSecondsLeft() const;
    // Gem price of the next paid refresh; 0 when the table has no rows.
    int getRefreshPrice() const;
    int getGuildRefreshPrice() const;

    void clearProducts() { m_products->removeAllObjects(); }
    void addOrReplaceProduct(ShopProductInfo* product);
    int getProductCount() const { return int(m_products->count()); }
    ShopProductInfo* getProductAt(int index) const;

    // The offer for the player's n-th purchase of the day: a new object of the caller's each
    // time, so an offer one screen holds keeps its price while another is priced.
    ShopProductInfo* getCoinsOffer(int n) const;
    ShopProductInfo* getEnergyOffer(int n) const;

    static std::string getProductImagePath(const ShopProductInfo* product);

private:
    ShopDataManager();
    ~ShopDataManager() override;
    static int refreshPrice(const char* sql, int times);
    static ShopProductInfo* fastBuyOffer(int itemType);

    int m_refreshTimes = 0;
    long long m_refreshEndTime = 0;
    int m_guildRefreshTimes = 0;
    long long m_guildRefreshEndTime = 0;
    int m_energyMax = 0;  // the energy offer's amount, read once
    cocos2d::CCArray* m_products;
};
