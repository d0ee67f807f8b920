/*
 * Keeps the shops' state in one object that is built on first use. A cooldown from the server is
 * stored as an absolute end time and turned back into seconds left when asked, so a countdown
 * built late still shows the right rest. The price of a refresh is looked up by the stored refresh
 * count, so the count must be set before the price is read. The two fast-buy offers are computed
 * on each call and are not put in the product list.
 */
#include "economy/ShopDataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/StaticConstants.h"
#include "home/HomeData.h"
#include "services/GameClock.h"

USING_NS_CC;

namespace {

ShopDataManager* s_instance = nullptr;

// End times and their sums with the server's cooldowns are 64-bit: neither a cooldown near the
// int limit nor a clock past 2038 wraps them.
long long nowSeconds() {
    return GameClock::now().seconds();
}

// An end time already reached, or the initial 0, gives 0; a rest beyond the int range is cut to
// INT_MAX before the cast.
int secondsLeft(long long endTime) {
    const long long left = endTime - nowSeconds();
    return left < 1 ? 0 : int(std::min<long long>(left, INT_MAX));
}

}  // namespace

ShopDataManager* ShopDataManager::getInstance() {
    if (!s_instance) s_instance = new ShopDataManager();
    return s_instance;
}

void ShopDataManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

ShopDataManager::ShopDataManager() : m_products(new CCArray()) {
    m_energyMax = StaticConstants::intOf("energy_max", 0, 0);
}

ShopDataManager::~ShopDataManager() {
    m_products->release();
}

void ShopDataManager::setRefreshTimes(int times) {
    if (times >= 0) m_refreshTimes = times;
}

void ShopDataManager::setRefreshCD(int seconds) {
    m_refreshEndTime = nowSeconds() + seconds;
}

void ShopDataManager::setGuildRefreshTimes(int times) {
    if (times >= 0) m_guildRefreshTimes = times;
}

void ShopDataManager::setGuildRefreshCD(int seconds) {
    m_guildRefreshEndTime = nowSeconds() + seconds;
}

int ShopDataManager::getRefreshSecondsLeft() const {
    return secondsLeft(m_refreshEndTime);
}

int ShopDataManager::getGuildRefreshSecondsLeft() const {
    return secondsLeft(m_guildRefreshEndTime);
}

// The count picks the row by position and the Times column is not compared: with 5 rows, a count
// of 0 reads the first and a count of 7 the fifth.
int ShopDataManager::refreshPrice(const char* sql, int times) {
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(sql, rows);
    if (rows->count() == 0) return 0;
    // Rows in the order the table gives them; every count past the last row pays the last price.
    const unsigned index = unsigned(std::clamp(times, 0, int(rows->count()) - 1));
    CCArray* row = dynamic_cast<CCArray*>(rows->objectAtIndex(index));
    CCString* price = row && row->count() > 1 ? dynamic_cast<CCString*>(row->objectAtIndex(1)) : nullptr;
    return price ? price->intValue() : 0;
}

int ShopDataManager::getRefreshPrice() const {
    return refreshPrice("select Times,Price from ShopRefreshPrice", m_refreshTimes);
}

int ShopDataManager::getGuildRefreshPrice() const {
    return refreshPrice("select Times,Price from GuildShopRefreshPrice", m_guildRefreshTimes);
}

// A known id is overwritten in place, so the product keeps its position in the list and holders of
// the object see the new values; a new id is appended and retained by the array.
void ShopDataManager::addOrReplaceProduct(ShopProductInfo* product) {
    if (!product) return;
    CCObject* item = nullptr;
    CCARRAY_FOREACH(m_products, item) {
        ShopProductInfo* held = static_cast<ShopProductInfo*>(item);
        if (held->id == product->id) {
            held->assign(*product);
            return;
        }
    }
    m_products->addObject(product);
}

ShopProductInfo* ShopDataManager::getProductAt(int index) const {
    if (index < 0 || index >= getProductCount()) return nullptr;
    return static_cast<ShopProductInfo*>(m_products->objectAtIndex(unsigned(index)));
}

ShopProductInfo* ShopDataManager::fastBuyOffer(int itemType) {
    ShopProductInfo* offer = ShopProductInfo::create();
    offer->id = -1;
    offer->currency = ShopProductInfo::kGems;
    offer->itemType = itemType;
    return offer;
}

ShopProductInfo* ShopDataManager::getCoinsOffer(int n) const {
    n = std::max(1, n);
    ShopProductInfo* offer = fastBuyOffer(11);
    // The gem price doubles every fourth purchase; the coins grow 1 % a purchase on top.
    const int k = (n + 1) / 4;
    // Integer division sets the steps: purchases 1 and 2 cost 50, 3 to 6 cost 100, 7 to 10 cost
    // 200.
    const int price = int(std::ldexp(50.0, k));
    offer->price = float(price);
    // The 0.5 makes the cast round to nearest: n = 3 gives 100 * 100 * 1.03 + 0.5, so 10300 coins.
    const float coins = float(price) * 100.0f * (float(n) / 100.0f + 1.0f) + 0.5f;
    offer->num = int(coins);
    return offer;
}

ShopProductInfo* ShopDataManager::getEnergyOffer(int n) const {
    n = std::max(1, n);
    ShopProductInfo* offer = fastBuyOffer(14);
    // The price runs 80, 160, 240, then stays at 300 from the fourth purchase on.
    offer->price = float(std::min(300, 80 * n));
    offer->num = m_energyMax;
    return offer;
}

std::string ShopDataManager::getProductImagePath(const ShopProductInfo* product) {
    if (!product) return {};
    if (product->currency != ShopProductInfo::kMoney && product->icon < 1) {
        CCString* icon = HomeData::getItemIconPath(product->itemType, product->itemId, false);
        return icon ? icon->m_sString : std::string();
    }
    const bool money = product->currency == ShopProductInfo::kMoney;
    // Icon 3 gives s_product_103.jpg for a money product and s_product_3.jpg for the others.
    return CCString::createWithFormat(money ? "AuctionUI/ShopProductUI/s_product_10%d.jpg" : "AuctionUI/ShopProductUI/s_product_%d.jpg",
                                      product->icon)
        ->m_sString;
}
