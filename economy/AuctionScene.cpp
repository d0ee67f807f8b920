/*
 * Runs the auction house as a header of three tab buttons over one swappable view. init builds the
 * buttons before it calls showTab, which uses them without null checks, and then asks the server
 * for the player's own listings. A tap that changes the tab goes through showTab, which detaches
 * the old view, makes or refreshes the new one and restyles the buttons. Listings live in the
 * shared AuctionDataManager: the reply handler refills them there and refreshes the own-listings
 * view if it exists, and closing the scene clears the store.
 */
#include "economy/AuctionScene.h"

#include "economy/AuctionBidView.h"
#include "economy/AuctionDataManager.h"
#include "economy/AuctionReply.h"
#include "economy/AuctionSearchView.h"
#include "economy/AuctionSellView.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"

USING_NS_CC;

namespace {
const char* const kTabImage = "AuctionUI/au_tag_btn.png";
const char* const kTabChosenImage = "AuctionUI/au_tag_mask.png";
const char* const kSellStep = "kFTUE_Intro_Sell_Item_Click";
constexpr InfoFrame kAuctionHelpFrame = InfoFrame::Auction;
// The tab centres fall at 190, 355 and 520 from the left: search, sell, then own listings. This
// order differs from the Tab numbers, where own listings is 2 and sell is 3.
constexpr float kFirstTabX = 190;
constexpr float kTabStep = 165;
// A tab's view, made and kept the first time, refreshed every time after.
template <class View>
View* shownView(View*& view) {
    // A view made just now is not refreshed. The retain keeps it alive while another tab is on
    // screen, as removal drops the scene's own reference; the destructor gives it back. If create
    // fails the pointer stays null, so the next visit to the tab tries again.
    if (view) {
        view->refresh();
    } else if ((view = View::create())) {
        view->retain();
    }
    return view;
}
}  // namespace

AuctionScene::~AuctionScene() {
    CC_SAFE_RELEASE(m_searchView);
    CC_SAFE_RELEASE(m_bidView);
    CC_SAFE_RELEASE(m_sellView);
}

bool AuctionScene::init() {
    if (!CCScene::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (CCSprite* background = CCSprite::create("AuctionUI/t_main_bg.jpg")) {
        background->setAnchorPoint(ccp(0.5f, 0));
        background->setPosition(ccp(win.width / 2, 0));
        addChild(background);
    }
    if (CCSprite* header = CCSprite::create("PublicUI/s_head_bg.png")) {
        header->setAnchorPoint(ccp(0.5f, 1));
        header->setPosition(ccp(win.width / 2, win.height));
        addChild(header, 10);
    }
    m_close = CGameNormalButton::create("homeUI/h_button_cancel.png", nullptr, menu_selector(AuctionScene::onClose),
                                        this, kTouchPriority, true);
    if (!m_close) return false;
    m_close->setScale(0.9f);
    m_close->setPosition(ccp(50, win.height - 45));
    addChild(m_close, 11);

    // The tabs stand left of the status bar's coin and gem boxes, which the hub leaves up at the
    // top right: a tab under them could never be reached.
    const float y = win.height - 45;
    m_searchButton = makeTabButton("trade.auction.search", menu_selector(AuctionScene::onSearchTab), kFirstTabX, y);
    m_sellButton =
        makeTabButton("trade.auction.sell", menu_selector(AuctionScene::onSellTab), kFirstTabX + kTabStep, y);
    m_bidButton =
        makeTabButton("trade.auction.bid", menu_selector(AuctionScene::onBidTab), kFirstTabX + 2 * kTabStep, y);
    if (!m_searchButton || !m_sellButton || !m_bidButton) return false;
    if (CGameNotificationNode* badge = CGameNotificationNode::create(NOTIFY_AUCTION)) {
        const CCSize size = m_bidButton->getContentSize();
        badge->setPosition(ccp(size.width / 2 - 10, size.height / 2 - 10));
        m_bidButton->addChild(badge, 5);
    }
    m_marker = CCSprite::create("AuctionUI/au_trangle_icon.png");
    if (m_marker) addChild(m_marker, 13);

    // The scene is not running yet, so adding the view here does not call its onEnter. That
    // follows when the scene itself enters, and a search left pending for the view starts then.
    showTab(kSearchTab);
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestAuctionMyAuction(
        this, callfuncO_selector(AuctionScene::onMyAuctionResponse));
    return true;
}

CGameNormalButton* AuctionScene::makeTabButton(const char* key, SEL_MenuHandler selector, float x, float y) {
    CGameNormalButton* button = CGameNormalButton::create(kTabImage, nullptr, selector, this, kTouchPriority, true);
    if (!button) return nullptr;
    button->setLabel(TranslationDirector::getText(key), TranslationDirector::getText("title.font"), 30,
                     CCSizeZero, ccp(-1, -1));
    button->setPosition(ccp(x, y));
    addChild(button, 11);
    return button;
}

CGameNormalButton* AuctionScene::getTabButton(int tab) const {
    switch (tab) {
        case kSearchTab: return m_searchButton;
        case kBidTab: return m_bidButton;
        case kSellTab: return m_sellButton;
        default: return nullptr;
    }
}

void AuctionScene::showTab(int tab) {
    // The views are kept for the scene's life: taken off without their actions and timers stopped.
    removeChildByTag(kTabViewTag, false);
    CCNode* view = nullptr;
    switch (tab) {
        case kSearchTab: view = shownView(m_searchView); break;
        case kBidTab: view = shownView(m_bidView); break;
        case kSellTab: view = shownView(m_sellView); break;
        default: return;
    }
    m_tab = tab;
    if (view) addChild(view, 1, kTabViewTag);
    for (int t : {kSearchTab, kBidTab, kSellTab}) {
        CGameNormalButton* button = getTabButton(t);
        const bool chosen = t == tab;
        button->setNormalImage(chosen ? kTabChosenImage : kTabImage, 1);
        button->setLabelColor(ccWHITE, chosen ? 255 : 123);
        if (chosen && m_marker) m_marker->setPosition(ccp(button->getPositionX(), button->getPositionY() - 30));
    }
}

void AuctionScene::setSearchTabBack() {
    m_searchButton->setLabelString(TranslationDirector::getText("trade.auction.back"), ccp(10, 0));
    m_searchButton->setIcon("AuctionUI/au_back_icon.png", ccp(-50, 0), 0.5f);
}

void AuctionScene::onEnter() {
    CCScene::onEnter();
    // Lower numbers are asked first, so the scene at -110 comes after its buttons at -111.
    // ccTouchBegan claims whatever they leave, and the swallow flag keeps it from delegates
    // further down.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority + 1, true);
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Auction_info", this,
                                          callfuncO_selector(AuctionScene::onAuctionInfoDone), CCPointZero);
    Services::statusBar().showInfoFrame(kAuctionHelpFrame, CCPointZero);
}

void AuctionScene::onExit() {
    // The dispatcher holds a reference to its delegates, so the scene could not be freed while
    // still registered.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCScene::onExit();
}

void AuctionScene::onAuctionInfoDone(CCObject*) {
    // The guide runs in two steps: the info step started in onEnter ends here and hands over to
    // the sell step, which onSellTab finishes.
    FTUEManager::getInstance()->startStep(kSellStep, nullptr, nullptr, CCPointZero);
}

void AuctionScene::onClose(CCObject*) {
    if (!FTUEManager::isActionAllowed(0)) return;
    Services::statusBar().removeInfoFrame();
    Services::scenes().popScene(0.25f);
    AuctionDataManager::getInstance()->clearAll();
}

void AuctionScene::onSearchTab(CCObject*) {
    if (!FTUEManager::isActionAllowed(0)) return;
    // From another tab a tap just shows the search tab and leaves the button's label as it was. A
    // tap while already there is the way back: label and icon are reset and the filter slides in.
    // With no results on screen, backToFilter returns at once.
    if (m_tab != kSearchTab) {
        showTab(kSearchTab);
        return;
    }
    m_searchButton->setLabelString(TranslationDirector::getText("trade.auction.search"), CCPointZero);
    m_searchButton->removeIcon();
    if (m_searchView) m_searchView->backToFilter();
}

void AuctionScene::onSellTab(CCObject*) {
    if (!FTUEManager::isActionAllowed(1, kSellStep)) return;
    FTUEManager::getInstance()->finishStep(kSellStep, false);
    if (m_tab != kSellTab) showTab(kSellTab);
}

void AuctionScene::onBidTab(CCObject*) {
    if (!FTUEManager::isActionAllowed(0)) return;
    if (m_tab != kBidTab) showTab(kBidTab);
}

void AuctionScene::onMyAuctionResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) return;
    AuctionDataManager* store = AuctionDataManager::getInstance();
    // Cleared once the reply is known to be good, so a failed request leaves the stored listings
    // alone and a good one replaces them.
    store->clearMyAuctions();
    if (CCArray* listings = auction::dataArray(reply)) {
        if (listings->count() > unsigned(kMostOwnListings))
            CCLogLevel(LogLevel::Warning, "auction/myauction: %u listings; the first %d are kept", listings->count(),
                       kMostOwnListings);
        // The limit counts listings in the store, not positions in the reply: an entry that is not
        // a dictionary is skipped without using up a place. Of 120 usable entries the first 100
        // are stored.
        for (unsigned i = 0; i < listings->count() && store->getMyAuctionCount() < kMostOwnListings; ++i) {
            if (auto* listing = dynamic_cast<CCDictionary*>(listings->objectAtIndex(i)))
                store->addMyAuction(AuctionItemInfo::create(listing));
        }
    }
    store->sortMyAuctions();
    if (m_bidView) m_bidView->refresh();
}
