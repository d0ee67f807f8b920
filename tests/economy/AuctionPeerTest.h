#pragma once
// The auction screens against the local game server: a few tradable items beside the home
// items, the auction constants, the player's coins, gems and level in the test's hands, and
// every message box, notice and tutorial call the screens make recorded. The listings' clock
// is the test's.
#include <string>
#include <vector>

#include "economy/AuctionDataManager.h"
#include "economy/AuctionItemInfo.h"
#include "economy/AuctionSearchView.h"
#include "economy/VIPNavigate.h"
#include "EconomyPeerTest.h"
#include "gamedata/PlayerVIPData.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "support/TestClock.h"

namespace auctiontest {

struct Notice {
    std::string text;
    int kind;
};

inline long& fakeNow() {
    static long now = 1'800'000'000;
    return now;
}

class AuctionPeerTest : public economytest::EconomyPeerTest {
protected:
    static constexpr int kPlayer = 1001;

    std::string databaseSql() override {
        return economytest::economySql() +
               "INSERT INTO Localizable VALUES ('trade.Auction.Confirm','Pay %s coins for %d x %s?');"
               "INSERT INTO StaticData VALUES ('ITEM_PACK','10',NULL),('auction_fee_coin','0.05',NULL),"
               "('auction_fee_diamond','0.02',NULL),('auction_price_range','30',NULL);"
               // 20 tradable for coins, 21 for gems
               "INSERT INTO GemsData(gem_id,gem_type,sell_price,rarity,tradeType) VALUES (20,1,50,2,2),(21,1,50,3,3);"
               "INSERT INTO Material VALUES (33,2,15,2);"
               "INSERT INTO HeroStaticData VALUES (14,1,2,5,1.0,0.9,0.1,42,3,2);"
               "INSERT INTO WeaponData VALUES (4,3,30,0,0,0,0,2,75,1,2,3,4,5,6,10);";
    }
    void SetUp() override {
        EconomyPeerTest::SetUp();
        testsupport::installClock([] { return fakeNow() * 1000.0; });
        AuctionSearchView::purgePendingFilter();
        CGameSceneHttpManager::getInstance()->userId = kPlayer;
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setCoins(10000);
        player->setCash(100);
        giveServerThePurse();
        CGameVIPData row;
        row.setAuctionLimit(5);
        player->getVipData().setLevelRow(row);  // five listings at once
        player->setItemBagSize(50);
        player->setCardBagSize(40);
        setLevel(35);
        services.floatNotice = [this](const char* text, int kind) { notices.push_back({text, kind}); };
    }
    void TearDown() override {
        drainRequests();
        AuctionDataManager::purgeInstance();
        VIPNavigate::purge();
        HomeData::destroyInstance();
        CGameSceneHttpManager::getInstance()->userId = 0;
        testsupport::uninstallClock();
        EconomyPeerTest::TearDown();
    }
    // Requests of one action the peer has seen, oldest first.
    std::vector<Json::Value> requestsOf(const std::string& module, const std::string& action) {
        std::vector<Json::Value> seen;
        for (const Json::Value& r : peer.requests())
            if (r["module"].asString() == module && r["action"].asString() == action) seen.push_back(r);
        return seen;
    }
    bool waitForReplies() {
        return waitUntil([this] { return loadingHidden >= loadingShown; });
    }
    // A listing of the server form; put() adds or replaces keys.
    static cocos2d::CCDictionary* listing(int auctionID, int seller, int status, int itemType, int itemId,
                                          int count, int price) {
        cocos2d::CCDictionary* d = cocos2d::CCDictionary::create();
        put(d, "auctionID", auctionID);
        put(d, "SellerID", seller);
        put(d, "AuctionStatus", status);
        put(d, "EndTime", 3600);
        put(d, "ItemType", itemType);
        put(d, "ItemID", itemId);
        put(d, "Count", count);
        put(d, "Price", price);
        return d;
    }
    static void put(cocos2d::CCDictionary* d, const char* key, int value) {
        d->setObject(cocos2d::CCString::createWithFormat("%d", value), key);
    }
    static std::string listingJson(int auctionID, int seller, int itemType, int itemId) {
        return "{\"auctionID\":\"" + std::to_string(auctionID) + "\",\"AuctionStatus\":\"1\",\"EndTime\":\"3600\","
               "\"ItemType\":\"" + std::to_string(itemType) + "\",\"ItemID\":\"" + std::to_string(itemId) +
               "\",\"Count\":\"1\",\"Price\":\"100\",\"SellerID\":\"" + std::to_string(seller) + "\"}";
    }
    static std::string listingsJson(int n, int firstId) {
        std::string json = "[";
        for (int i = 0; i < n; ++i) json += (i ? "," : "") + listingJson(firstId + i, 2002, 2, 20);
        return json + "]";
    }

    // The server's world holds the same purse as the screen (again after a reset).
    void giveServerThePurse() {
        peer.player(R"({"uid":")" + std::to_string(kPlayer) + R"(","coins":10000,"cash":100})");
    }
    // Presses a box's confirming button, which calls its target back.
    static void pressConfirm(const MessageBox& box) {
        if (box.target && box.callback1) (box.target->*box.callback1)(nullptr);
    }

    economytest::PlayerBalance coins{&CGamePlayerInfoManager::getCoins, &CGamePlayerInfoManager::setCoins};
    economytest::PlayerBalance cash{&CGamePlayerInfoManager::getCash, &CGamePlayerInfoManager::setCash};
    std::vector<Notice> notices;
    std::vector<MessageBox>& boxes = services.messageBoxes;
    std::vector<float>& pops = services.pops;
    std::string runningStep;
};

}  // namespace auctiontest
