#pragma once
// The shop's pages that other screens open.
namespace cocos2d {
class CCScene;
}  // namespace cocos2d

// The shop's tabs.
enum class ShopTab : int { Items = 1, Recharge = 2, Vip = 3 };

class ShopPageService {
public:
    virtual ~ShopPageService() = default;
    // The shop on a tab (not yet shown); a shop pushed with only coins and gems on the bar; the
    // VIP tab at a level.
    virtual cocos2d::CCScene* shopScene(ShopTab tab) = 0;
    virtual void openShop(cocos2d::CCScene* shop) = 0;
    virtual void openVipShop(int vipLevel) = 0;
};
