#pragma once
// The shop and VIP screens against the local game server, over a player of the test's own: its
// balances and VIP state stand in for the player state, and the boxes, scene pushes and pack
// rewards the screens ask for are recorded.
#include <string>
#include <vector>

#include "EconomyPeerTest.h"
#include "device/MVPurchaseService.h"
#include "economy/EconomyShellHooks.h"
#include "economy/VIPNavigate.h"
#include "gamedata/PlayerVIPData.h"
#include "home/HomeData.h"
#include "player/CGamePlayerInfoManager.h"

namespace economytest {

struct BoxCall {
    std::string text, confirm, cancel;
    cocos2d::CCObject* target;
    cocos2d::SEL_MenuHandler onConfirm;
};

class ShopScreenTest : public EconomyPeerTest {
protected:
    void SetUp() override {
        EconomyPeerTest::SetUp();
        EconomyShellHooks& hooks = economyShellHooks();
        hooks = EconomyShellHooks();
        hooks.cash = [this] { return cash; };
        hooks.coins = [this] { return coins; };
        hooks.energy = [this] { return energy; };
        hooks.setCash = [this](int v) { cash = v; };
        hooks.setCoins = [this](int v) { coins = v; };
        hooks.setEnergy = [this](int v) { energy = v; };
        hooks.vip = [this] { return &vip; };
        hooks.showMessageBox = [this](const char* text, const char*, const char* confirm, cocos2d::CCObject* target,
                                      cocos2d::SEL_MenuHandler onConfirm, const char* cancel, int) {
            boxes.push_back({text, confirm ? confirm : "", cancel ? cancel : "", target, onConfirm});
        };
        hooks.openShop = [this](cocos2d::CCScene* shop) {
            shop->retain();
            pushed.push_back(shop);
        };
        hooks.showPackRewards = [this](cocos2d::CCArray* items, cocos2d::CCNode*, int) {
            packShown.push_back(int(items->count()));
        };
        hooks.setStatusBarVisible = [this](bool visible) { statusBarVisible = visible; };
        services.floatNotice = [this](const char* text, int) { notices.push_back(text); };
        CGamePlayerInfoManager::purge();
        setVipLevel(0);
        MVPurchaseService::reset();
    }
    void TearDown() override {
        for (cocos2d::CCScene* scene : pushed) scene->release();
        pushed.clear();
        drainRequests();
        VIPNavigate::purge();
        HomeData::destroyInstance();
        CGamePlayerInfoManager::purge();
        MVPurchaseService::reset();
        economyShellHooks() = EconomyShellHooks();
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
        vip.setLevelRow(row);
    }
    // Frames until the peer's reply to the last request arrived.
    void settle() {
        drainRequests();
        frames(5);
    }
    // Presses the confirming button of the last box.
    void confirmLastBox() {
        ASSERT_FALSE(boxes.empty());
        BoxCall box = boxes.back();
        ASSERT_TRUE(box.target && box.onConfirm);
        (box.target->*box.onConfirm)(nullptr);
    }

    int cash = 1000, coins = 10000, energy = 10;
    PlayerVIPData vip;
    std::vector<BoxCall> boxes;
    std::vector<cocos2d::CCScene*> pushed;
    std::vector<int> packShown;
    std::vector<std::string> notices;
    bool statusBarVisible = true;
};

}  // namespace economytest
