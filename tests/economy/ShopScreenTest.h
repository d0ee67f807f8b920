#pragma once
// The shop and VIP screens against the local game server, over a fresh player state whose
// balances and VIP state the test sets, with the boxes, scene pushes and pack rewards the screens
// ask for recorded.
#include <string>
#include <vector>

#include "EconomyPeerTest.h"
#include "device/MVPurchaseService.h"
#include "economy/VIPNavigate.h"
#include "gamedata/PlayerVIPData.h"
#include "home/HomeData.h"
#include "player/CGamePlayerInfoManager.h"

namespace economytest {

class ShopScreenTest : public EconomyPeerTest {
protected:
    void SetUp() override {
        EconomyPeerTest::SetUp();
        s_current = this;
        cash = 1000;
        coins = 10000;
        energy = 10;
        services.floatNotice = [this](const char* text, int) { notices.push_back(text); };
        setVipLevel(0);
        MVPurchaseService::reset();
    }
    void TearDown() override {
        drainRequests();
        VIPNavigate::purge();
        HomeData::destroyInstance();
        CGamePlayerInfoManager::purge();
        MVPurchaseService::reset();
        s_current = nullptr;
        EconomyPeerTest::TearDown();
    }
    // Currencies and capacities gained go to the player state.
    static CGamePlayerInfoManager* player() { return CGamePlayerInfoManager::getInstance(); }
    // The level row and the experience that reaches it, with the day's counters.
    void setVipLevel(int level) {
        CGameVIPData row;
        row.setLevel(level);
        static const int kDiamond[] = {0, 60, 300, 1000, 3000, 6000, 10000, 20000, 40000, 70000, 100000};
        row.setNextLevelDiamond(level < 10 ? kDiamond[level + 1] : 0);
        vip().setLevelRow(row);
    }
    // Frames until the peer's reply to the last request arrived.
    void settle() {
        drainRequests();
        frames(5);
    }
    // Presses the confirming button of the last box.
    void confirmLastBox() { ASSERT_TRUE(services.confirmLastBox()); }
    static PlayerVIPData& vip() { return CGamePlayerInfoManager::getInstance()->getVipData(); }

    PlayerBalance cash{&CGamePlayerInfoManager::getCash, &CGamePlayerInfoManager::setCash};
    PlayerBalance coins{&CGamePlayerInfoManager::getCoins, &CGamePlayerInfoManager::setCoins};
    PlayerBalance energy{&CGamePlayerInfoManager::getEnergy, &CGamePlayerInfoManager::setEnergy};
    PlayerBalance dust{&CGamePlayerInfoManager::getDust, &CGamePlayerInfoManager::setDust};
    int cardBag = 0, itemBag = 0;
    std::vector<MessageBox>& boxes = services.messageBoxes;
    std::vector<cocos2d::CCScene*>& pushed = services.shops;
    bool& statusBarVisible = services.statusBarVisible;
    std::vector<std::string> notices;

private:
    static inline ShopScreenTest* s_current = nullptr;
};

}  // namespace economytest
