/*
 * Shows either the item shop or the pair of recharge list and VIP page, building each view on
 * first use and keeping it retained for later. showTab swaps the whole content and, for the money
 * side, adds the tab buttons; those then only call selectSide, which shows one of the two attached
 * views and hides the other. The tab has to be chosen before the scene is entered, because onEnter
 * reads it.
 */
#include "economy/ShopScene.h"

#include "economy/ShopCashView.h"
#include "economy/ShopItemView.h"
#include "economy/VipInfoView.h"
#include "gamedata/text/TranslationDirector.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameSnowLayer.h"

USING_NS_CC;

namespace {
constexpr float kRechargeTabX = 200;
constexpr float kVipTabX = 372;
}  // namespace

// These references are the scene's own, besides the ones the node tree holds while a view is
// attached.
ShopScene::~ShopScene() {
    CC_SAFE_RELEASE(m_itemView);
    CC_SAFE_RELEASE(m_cashView);
    CC_SAFE_RELEASE(m_vipView);
}

bool ShopScene::init() {
    if (!CCScene::init()) return false;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    if (CCSprite* background = CCSprite::create("AuctionUI/t_main_bg.jpg")) {
        background->setAnchorPoint(ccp(0.5f, 0));
        background->setPosition(ccp(size.width / 2, 0));
        addChild(background, -1);
    }
    if (CGamePlayerInfoManager::getInstance()->getFestival() == 1) {
        if (CCSprite* ice = CCSprite::create("festival/snow_ice.png")) {
            ice->setAnchorPoint(ccp(0.5f, 1));
            ice->setPosition(ccp(size.width / 2, size.height));
            addChild(ice, 5);
        }
        if (CCLayer* snow = CGameSnowLayer::create()) addChild(snow, 1000);
    }
    m_closeButton = CGameNormalButton::create("homeUI/h_button_cancel.png", nullptr,
                                              menu_selector(ShopScene::onClose), this, kPriority, true);
    // Unlike the background, the ice and the snow, the close button is required: without it init
    // fails and create() gives null.
    if (!m_closeButton) return false;
    m_closeButton->setScale(0.9f);
    m_closeButton->setPosition(ccp(50, size.height - 45));
    addChild(m_closeButton, 10);
    m_title = CCLabelTTF::create(TranslationDirector::getText("trade.shop.ItemView"),
                                 TranslationDirector::getText("title.font"), 50);
    m_title->setPosition(ccp(size.width / 2, size.height - 45));
    addChild(m_title, 10);
    return true;
}

void ShopScene::onEnter() {
    CCScene::onEnter();
    // The frame goes with the item shop alone; with tab 2 or 3 chosen, or none yet, it is not
    // asked for.
    if (m_currentTab == 1) Services::statusBar().showInfoFrame(InfoFrame::Shop, CCPointZero);
}

void ShopScene::onClose(CCObject*) {
    if (!FTUEManager::isActionAllowed(0)) return;
    Services::scenes().popScene(0.25f);
    Services::statusBar().removeInfoFrame();
}

void ShopScene::clearContent() {
    while (getChildByTag(kContentTag)) removeChildByTag(kContentTag, true);
    // The buttons and the marker are not retained by the scene, so each pointer is cleared with
    // its removal; selectSide reads null as "no tabs here".
    auto drop = [](auto*& node) {
        if (node) node->removeFromParentAndCleanup(true);
        node = nullptr;
    };
    drop(m_rechargeTab);
    drop(m_vipTab);
    drop(m_marker);
}

void ShopScene::showTab(int tab, int vipLevel) {
    if (tab < 1 || tab > 3 || tab == m_currentTab) return;
    m_currentTab = tab;
    clearContent();
    if (tab == 1) {
        if (!m_itemView) {
            m_itemView = ShopItemView::create();
            CC_SAFE_RETAIN(m_itemView);
        }
        if (m_itemView) addChild(m_itemView, 1, kContentTag);
        m_title->setString(TranslationDirector::getText("trade.shop.ItemView"));
        m_title->setVisible(true);
        return;
    }
    // Tabs 2 and 3 need both views, since the buttons switch between them without another showTab.
    // vipLevel matters only when the VIP page is first created: 5 opens level 5, while 0 for a VIP
    // 3 player opens level 4.
    if (!m_cashView) {
        m_cashView = ShopCashView::create();
        CC_SAFE_RETAIN(m_cashView);
    }
    if (!m_vipView) {
        m_vipView = VipInfoView::create(
            vipLevel > 0 ? vipLevel : CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel() + 1);
        CC_SAFE_RETAIN(m_vipView);
    }
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    const char* font = TranslationDirector::getText("title.font");
    m_marker = CCSprite::create("AuctionUI/au_trangle_icon.png");
    if (m_marker) addChild(m_marker, 11);
    m_rechargeTab = CGameNormalButton::create("AuctionUI/au_tag_btn.png", nullptr,
                                              menu_selector(ShopScene::showRechargeTab), this, kPriority, true);
    m_vipTab = CGameNormalButton::create("AuctionUI/au_tag_btn.png", nullptr, menu_selector(ShopScene::showVipTab),
                                         this, kPriority, true);
    struct {
        CGameNormalButton* button;
        const char* text;
        float x;
    } tabs[] = {{m_rechargeTab, "trade.shop.CashView", kRechargeTabX}, {m_vipTab, "vip.info", kVipTabX}};
    for (auto& t : tabs) {
        if (!t.button) continue;
        t.button->setLabel(TranslationDirector::getText(t.text), font, 30, CCSizeZero, ccp(-1, -1));
        t.button->setPosition(ccp(t.x, size.height - 45));
        addChild(t.button, 10);
    }
    if (m_cashView) addChild(m_cashView, 1, kContentTag);
    if (m_vipView) addChild(m_vipView, 1, kContentTag);
    m_title->setString(TranslationDirector::getText("trade.shop.CashView"));
    m_title->setVisible(false);
    // Comes last, when the buttons, the marker and the views have been set up; tab 3 passes false
    // and so starts on the VIP page.
    selectSide(tab == 2);
}

void ShopScene::showRechargeTab(CCObject*) {
    selectSide(true);
}

void ShopScene::showVipTab(CCObject*) {
    selectSide(false);
}

void ShopScene::selectSide(bool recharge) {
    if (!m_rechargeTab || !m_vipTab) return;
    CGameNormalButton* selected = recharge ? m_rechargeTab : m_vipTab;
    CGameNormalButton* other = recharge ? m_vipTab : m_rechargeTab;
    selected->setNormalImage("AuctionUI/au_tag_mask.png", 1);
    other->setNormalImage("AuctionUI/au_tag_btn.png", 1);
    // The marker hangs 30 below the chosen button: on a screen 640 high the buttons sit at 595 and
    // the marker at 565.
    if (m_marker) m_marker->setPosition(ccp(selected->getPositionX(), selected->getPositionY() - 30));
    CCNode* shown = recharge ? static_cast<CCNode*>(m_cashView) : static_cast<CCNode*>(m_vipView);
    CCNode* hidden = recharge ? static_cast<CCNode*>(m_vipView) : static_cast<CCNode*>(m_cashView);
    if (shown) {
        shown->setVisible(true);
        shown->setPosition(CCPointZero);
    }
    // Invisibility alone does not stop a node's touch delegate in cocos2d, so the hidden side also
    // moves 10000 points down; showing it brings it back to the origin.
    if (hidden) {
        hidden->setVisible(false);
        hidden->setPosition(ccp(0, -10000));
    }
}
