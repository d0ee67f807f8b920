/*
 * Builds the friend scene and switches it between a friend page and a requests page with two tabs.
 * The friend page and both tabs are made at init, while the requests page waits until its tab is
 * tapped and a message list reply has filled the friend data's request and recommend lists. Page
 * changes meet in selectPage, which sets page visibility, tab looks, the marker and m_shownPage
 * together. The lists live in the shared friend data manager, not in the layer, so closing and
 * destroying the layer both clear them.
 */
#include "social/CGameFriendHomeLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "player/NotifyManager.h"
#include "social/CGameApplyFriendLayer.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendLayer.h"
#include "social/SocialReply.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"

USING_NS_CC;

namespace {
constexpr InfoFrame kFriendInfoFrame = InfoFrame::Friend;
constexpr ccColor3B kTabColour = {191, 139, 65};
}  // namespace

// If the home layer can't be made, the scene comes back empty rather than null.
CCScene* createFriendScene() {
    CCScene* scene = CCScene::create();
    if (CGameFriendHomeLayer* home = CGameFriendHomeLayer::create(CGameFriendHomeLayer::kFriendPage))
        scene->addChild(home);
    return scene;
}

CGameFriendHomeLayer* CGameFriendHomeLayer::create(int page) {
    auto* layer = new CGameFriendHomeLayer();
    // A failed init deletes the half-built layer, so the destructor must cope with pages and tabs
    // that were never made.
    if (!layer->initWithPage(page)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Children go first, since a texture still used by a sprite would survive the purge of unused
// textures. hasInstance is asked before getInstance, so the lists are cleared only when there is a
// manager to hold them.
CGameFriendHomeLayer::~CGameFriendHomeLayer() {
    removeAllChildren();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    if (CGameFriendDataManger::hasInstance()) {
        CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
        data->clearRequestList();
        data->clearRecommendList();
        data->clearFriendList();
    }
}

bool CGameFriendHomeLayer::initWithPage(int page) {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    setContentSize(win);
    social::addBackdrop(this, "AuctionUI/t_main_bg2.jpg");
    social::addTopLeftButton(this, "homeUI/h_button_cancel.png", menu_selector(CGameFriendHomeLayer::onClose),
                             kButtonPriority, 0.9f);

    for (int i = 0; i < 2; ++i) {
        const std::string key = "Social.TopBar." + std::to_string(i + 1);
        CGameNormalButton* tab = CGameNormalButton::create("AuctionUI/au_tag_btn.png", nullptr,
                                                           menu_selector(CGameFriendHomeLayer::onTab), this,
                                                           kButtonPriority, true);
        tab->setLabel(TranslationDirector::getText(key.c_str()), TranslationDirector::getText("title.font"),
                      33, CCSizeZero, ccp(-1, -1));
        // Indexes 1 and 2 equal kFriendPage and kRequestsPage, which lets onTab compare a button's
        // index directly with m_shownPage.
        tab->setButtonIndex(i + 1);
        tab->setPosition(ccp(win.width / 2 + (i == 0 ? -110 : 110), win.height - 45));
        addChild(tab, 4);
        m_tabs[i] = tab;
    }
    m_marker = CCSprite::create("AuctionUI/au_trangle_icon.png");
    addChild(m_marker, 4);

    NotifyManager::getInstance()->clearBadge("notify_accept");
    NotifyManager::getInstance()->clearBadge("notify_energy");
    CGameNotificationNode* badge = CGameNotificationNode::create("notify_request");
    badge->setPosition(ccp(64, 20));
    // The request badge hangs on the second tab as a child, so it moves with that tab.
    m_tabs[1]->addChild(badge, 10);

    m_friendPage = CGameFriendLayer::create();
    if (m_friendPage) {
        m_friendPage->setHomeLayer(this);
        addChild(m_friendPage);
    }
    selectPage(page == kRequestsPage && m_requestsPage ? kRequestsPage : kFriendPage);
    return true;
}

// The unselected look repeats the label size 33 given at init; a selected tab grows to 35 and
// turns white.
void CGameFriendHomeLayer::styleTab(CGameNormalButton* tab, bool selected) {
    tab->setNormalImage(selected ? "AuctionUI/au_tag_mask.png" : "AuctionUI/au_tag_btn.png", 1);
    tab->setLabelColor(selected ? ccWHITE : kTabColour, 255);
    tab->setLabelFontSize(selected ? 35 : 33);
}

// Asking for the requests page before it exists falls back to the friend page: selectPage(2) with
// no m_requestsPage leaves m_shownPage at 1 and the first tab chosen.
void CGameFriendHomeLayer::selectPage(int page) {
    const bool requests = page == kRequestsPage && m_requestsPage;
    if (m_friendPage) m_friendPage->setShown(!requests);
    if (m_requestsPage) m_requestsPage->setShown(requests);
    m_shownPage = requests ? kRequestsPage : kFriendPage;
    CGameNormalButton* chosen = getTab(m_shownPage);
    styleTab(m_tabs[0], chosen == m_tabs[0]);
    styleTab(m_tabs[1], chosen == m_tabs[1]);
    m_marker->setPosition(ccp(chosen->getPositionX(), chosen->getPositionY() - 30));
}

// Neither branch touches m_shownPage, the tabs or the marker, so the tab chosen before hiding is
// still marked when the layer returns. Showing turns on one page and relies on the earlier hide to
// have turned off the other.
void CGameFriendHomeLayer::setPagesShown(bool shown, int page) {
    if (shown) {
        if (page == kRequestsPage && m_requestsPage)
            m_requestsPage->setShown(true);
        else if (m_friendPage)
            m_friendPage->setShown(true);
        setPositionY(0);
        return;
    }
    if (m_friendPage) m_friendPage->setShown(false);
    if (m_requestsPage) m_requestsPage->setShown(false);
    setPositionY(-1000);
}

void CGameFriendHomeLayer::onEnter() {
    CCLayer::onEnter();
    FTUEManager::getInstance()->startStep("kFTUE_Tip_Friend_1", this,
                                          callfuncO_selector(CGameFriendHomeLayer::onTutorialTipShown),
                                          cocos2d::CCPointZero);
    // The info frame put up here is taken down in onClose.
    Services::statusBar().showInfoFrame(kFriendInfoFrame, cocos2d::CCPointZero);
}

void CGameFriendHomeLayer::onTutorialTipShown(CCObject*) {
    FTUEManager::getInstance()->startStep("kFTUE_Tip_Friend_2", nullptr, nullptr, cocos2d::CCPointZero);
}

void CGameFriendHomeLayer::onTab(CCObject* sender) {
    auto* tab = dynamic_cast<CGameNormalButton*>(sender);
    // A tap on the tab already shown does nothing, so it can't start a second request.
    if (!tab || tab->getButtonIndex() == m_shownPage) return;
    if (tab->getButtonIndex() == kFriendPage) {
        selectPage(kFriendPage);
        return;
    }
    // The badge goes as soon as the tab is tapped, whether or not the list then arrives.
    NotifyManager::getInstance()->clearBadge("notify_request");
    // Later visits reuse the page made by the first successful reply and send no new request.
    if (m_requestsPage) {
        selectPage(kRequestsPage);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestFriendMsgList(
        this, callfuncO_selector(CGameFriendHomeLayer::onMsgListReply));
}

void CGameFriendHomeLayer::onMsgListReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    // A failure leaves the friend page as it was, without a dialog.
    if (!reply.ok || m_requestsPage) return;
    CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
    data->setRequestList(ServerReply::arrayOf(reply.data(), "friendInfo"));
    data->setRecommendList(ServerReply::arrayOf(reply.data(), "friendList"));
    // Both lists are stored before the page is made, and selectPage comes last because it only
    // accepts a requests page that already exists.
    m_requestsPage = CGameApplyFriendLayer::create(m_friendPage);
    if (!m_requestsPage) return;
    addChild(m_requestsPage);
    selectPage(kRequestsPage);
}

void CGameFriendHomeLayer::onClose(CCObject*) {
    Services::statusBar().removeInfoFrame();
    CGameFriendDataManger::getInstance()->clearFriendAndRequestLists();
    Services::scenes().popScene(0.5f);
}
