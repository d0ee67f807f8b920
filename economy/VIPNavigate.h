#pragma once
// The tip shown when the player meets a limit a higher VIP level lifts: a box naming the limit
// with the way out. Energy and coins are offered at the next fast-buy price and bought here; too
// few gems lead to the recharge list; every other limit opens the VIP page at the level that
// lifts it. One tip is prepared at a time: a new one replaces the last, and the box shows 0.1 s
// after the latest call.
#include <string>

#include "cocos2d.h"
#include "services/OverlayService.h"

class ShopProductInfo;

class VIPNavigate : public cocos2d::CCObject {
public:
    static constexpr int kTopLevel = 10;

    static VIPNavigate* getInstance();
    static void purge();

    // Prepares a tip and shows it 0.1 s later; value is 1 when the status bar's coin or energy
    // button asks (BuyCoins and BuyEnergy), the current slot count for the slot limits, else 0.
    // False for a number the tip table does not hold.
    bool showTip(VipTip tip, int value);

    // The number of the tip prepared last.
    int getTipKind() const { return m_kind; }
    int getTipValue() const { return m_value; }
    int getLevelNeeded() const { return m_levelNeeded; }
    const std::string& getMessage() const { return m_message; }
    // Empty: a box with one OK button that does nothing.
    const std::string& getButtonText() const { return m_buttonText; }
    ShopProductInfo* getPendingOffer() const { return m_pendingOffer; }

    // The box's confirming button: buys the offer, opens the recharge list or the VIP page.
    void confirm(cocos2d::CCObject* sender = nullptr);
    // The VIP level the confirming button opens the VIP page at, for the kinds that open it.
    int vipPageLevel() const;
    void onFastBuyReply(cocos2d::CCObject* reply);

private:
    VIPNavigate() = default;
    ~VIPNavigate() override;
    void display(float);
    void fastBuy(bool energy);
    void openShop(int tab, int vipLevel);

    ShopProductInfo* m_pendingOffer = nullptr;  // retained
    int m_kind = 0;
    int m_value = 0;
    int m_levelNeeded = -1;
    std::string m_message;
    std::string m_buttonText;
};
