#pragma once
// The shop: the item shop (tab 1), or the money side, where two tab buttons switch between the
// recharge list (tab 2) and the VIP page (tab 3). An opener creates it, picks the tab and pushes
// it; the money side has no way back to the item shop but closing the scene.
#include "cocos2d.h"

class CGameNormalButton;
class ShopCashView;
class ShopItemView;
class VipInfoView;

class ShopScene : public cocos2d::CCScene, public cocos2d::CCTouchDelegate {
public:
    static constexpr int kContentTag = 1;
    static constexpr int kPriority = -121;

    CREATE_FUNC(ShopScene);
    ~ShopScene() override;
    bool init() override;
    void onEnter() override;

    // Nothing for tab 0 or the tab already shown; vipLevel is the VIP page's first level (0: the
    // player's next level).
    void showTab(int tab, int vipLevel);
    void showRechargeTab(cocos2d::CCObject* sender = nullptr);
    void showVipTab(cocos2d::CCObject* sender = nullptr);
    void onClose(cocos2d::CCObject* sender = nullptr);

    int getShownTab() const { return m_currentTab; }
    ShopItemView* getItemView() const { return m_itemView; }
    ShopCashView* getCashView() const { return m_cashView; }
    VipInfoView* getVipView() const { return m_vipView; }
    CGameNormalButton* getCloseButton() const { return m_closeButton; }
    cocos2d::CCLabelTTF* getTitle() const { return m_title; }
    CGameNormalButton* getRechargeTabButton() const { return m_rechargeTab; }
    CGameNormalButton* getVipTabButton() const { return m_vipTab; }
    cocos2d::CCSprite* getMarker() const { return m_marker; }

private:
    void clearContent();
    void selectSide(bool recharge);

    int m_currentTab = 0;
    ShopItemView* m_itemView = nullptr;  // retained
    ShopCashView* m_cashView = nullptr;  // retained
    VipInfoView* m_vipView = nullptr;    // retained
    CGameNormalButton* m_closeButton = nullptr;
    cocos2d::CCLabelTTF* m_title = nullptr;
    CGameNormalButton* m_rechargeTab = nullptr;
    CGameNormalButton* m_vipTab = nullptr;
    cocos2d::CCSprite* m_marker = nullptr;
};
