/*
 * Runs the corps screen: a row of tab buttons over one page at a time, with the page chosen by the
 * current tab and by whether the player has a corps. Pages are built on first use, retained by the
 * scene and merely detached on a tab switch, so they come back as they were left. The info page
 * needs the corps record first; when none is cached the scene requests it, and the reply sets the
 * state, refreshes the status bar and shows the tab again. Joining or leaving a corps changes the
 * state in place. The unlock tables are shared by the whole program and reloaded by every scene.
 */
#include "social/CGameCorpsScene.h"

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameCorpsInforLayer.h"
#include "social/CGameFriendDataManger.h"
#include "social/ChatMessage.h"
#include "social/SocialReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameNormalButton.h"
#include "ui/PortraitProgress.h"

USING_NS_CC;

namespace {

const char* const kTabImage = "AuctionUI/au_tag_btn.png";
const char* const kTabSelectedImage = "AuctionUI/au_tag_mask.png";
constexpr ccColor3B kTabColour = {191, 139, 65};
// Entry i of this table and of kTabKeys describes the button with index i + 1, so the order in
// both must follow the tab numbers.
constexpr float kTabX[4] = {230, 400, 570, 740};
const char* const kTabKeys[4] = {"Corps.button.1", "Corps.button.2", "Corps.button.3", "Corps.button.9"};
// Item 11 of the status bar: the corps coins, which only this scene shows.
constexpr int kCoinItem = 11;
constexpr float kCoinBoxWidth = 160;

std::vector<GuildUnlockEntry>& shopList() {
    static std::vector<GuildUnlockEntry> list;
    return list;
}
std::vector<GuildUnlockEntry>& depotList() {
    static std::vector<GuildUnlockEntry> list;
    return list;
}

// The first entry with the index wins when several share it, and null means there is none. The
// result points into the list, so it is valid only until loadGuildUnlockInfo fills the lists
// again.
const GuildUnlockEntry* findIn(const std::vector<GuildUnlockEntry>& list, int index) {
    for (const GuildUnlockEntry& entry : list)
        if (entry.LockIndex == index) return &entry;
    return nullptr;
}

// A null row, a column past the end or a value that is not a string reads as 0.
int intAt(CCArray* row, unsigned i) {
    auto* s = row && i < row->count() ? dynamic_cast<CCString*>(row->objectAtIndex(i)) : nullptr;
    return s ? s->intValue() : 0;
}

}  // namespace

// The lists are emptied first because they outlive the scene; otherwise a second visit would
// double the entries. Columns come in the order of the select: a row of "5", "2", "3" goes to the
// depot list with level 5 and index 3, and findDepotUnlock(3) then returns it. A lock type other
// than 1 or 2 drops the row.
void CGameCorpsScene::loadGuildUnlockInfo() {
    shopList().clear();
    depotList().clear();
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows("select LevelID,LockType,LockIndex from GuildUnlockInfo", rows);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(rows, o) {
        auto* row = dynamic_cast<CCArray*>(o);
        const GuildUnlockEntry entry{intAt(row, 0), intAt(row, 2)};
        switch (intAt(row, 1)) {
            case 1: shopList().push_back(entry); break;
            case 2: depotList().push_back(entry); break;
            default: break;
        }
    }
}

const GuildUnlockEntry* CGameCorpsScene::findShopUnlock(int index) {
    return findIn(shopList(), index);
}

const GuildUnlockEntry* CGameCorpsScene::findDepotUnlock(int index) {
    return findIn(depotList(), index);
}

const std::vector<GuildUnlockEntry>& CGameCorpsScene::shopUnlocks() {
    return shopList();
}

const std::vector<GuildUnlockEntry>& CGameCorpsScene::depotUnlocks() {
    return depotList();
}

CGameCorpsScene* CGameCorpsScene::create(int tab) {
    auto* scene = new CGameCorpsScene();
    if (!scene->initWithTab(tab)) {
        // The scene is not yet in the autorelease pool here, so a failed one is deleted directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CGameCorpsScene::~CGameCorpsScene() {
    // The notification centre keeps a plain pointer to its observer, so the scene must be taken
    // out before it goes.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_TEAM_COINS_CHANGE");
    // The next visit asks the server again.
    if (CGameFriendDataManger::hasInstance()) CGameFriendDataManger::getInstance()->clearCorpsInfo();
    // Up to two of the built pages are detached at this point and have no parent; the reference
    // taken when they were built is what kept them alive and has to be given back here.
    for (CCNode* page : {static_cast<CCNode*>(m_infoPage), static_cast<CCNode*>(m_depotPage),
                         static_cast<CCNode*>(m_shopPage)}) {
        if (!page) continue;
        page->removeFromParentAndCleanup(true);
        page->release();
    }
    // This frees the record; the box node is a child of the scene and goes with the other
    // children.
    delete m_coinBox;
}

bool CGameCorpsScene::initWithTab(int tab) {
    if (!CCScene::init()) return false;
    m_tab = tab;
    loadGuildUnlockInfo();
    buildScene();
    return true;
}

void CGameCorpsScene::buildScene() {
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    if (CCSprite* background = CCSprite::create("AuctionUI/t_main_bg.jpg")) {
        background->setAnchorPoint(ccp(0.5f, 0));
        background->setPosition(ccp(m_winSize.width / 2, 0));
        addChild(background);
    }
    if (CCSprite* header = CCSprite::create("PublicUI/s_head_bg.png")) {
        header->setAnchorPoint(ccp(0.5f, 1));
        header->setPosition(ccp(m_winSize.width / 2, m_winSize.height));
        addChild(header, 3);
    }
    if (CGameNormalButton* back = CGameNormalButton::create("homeUI/h_button_cancel.png", nullptr,
                                                            menu_selector(CGameCorpsScene::onBackButton), this,
                                                            kButtonPriority, true)) {
        back->setScale(0.9f);
        back->setPosition(ccp(48, m_winSize.height - 40));
        addChild(back, 3);
    }
    for (int i = 0; i < 4; ++i) {
        CGameNormalButton* button = CGameNormalButton::create(
            kTabImage, nullptr, menu_selector(CGameCorpsScene::onTabButton), this, kButtonPriority, true);
        if (!button) continue;
        button->setLabel(TranslationDirector::getText(kTabKeys[i]),
                         TranslationDirector::getText("title.font"), 25, CCSizeZero, ccp(-1, -1));
        button->setLabelColor(kTabColour, 255);
        button->setButtonIndex(i + 1);
        button->setPosition(ccp(kTabX[i], m_winSize.height - 46));
        addChild(button, 3);
        m_tabButtons[i] = button;
    }
    m_marker = CCSprite::create("AuctionUI/au_trangle_icon.png");
    if (m_marker) addChild(m_marker, 3);
    // The order matters from here on: the state must be read from a cached record before the
    // status bar and the page are built, because both depend on it. Without a cached record it
    // stays as it is until the reply arrives.
    selectTabButton(m_tab);
    if (m_tab == kInfoTab) readCorpsState(CGameFriendDataManger::getInstance()->getCorpsInfo());
    updateStatusBar();
    showCurrentTab();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameCorpsScene::onTeamCoinsChange), "MSG_TEAM_COINS_CHANGE", nullptr);
}

// A null record leaves the state alone. Otherwise the player's own corps id is brought in line
// with the record, and a TeamID below 1 means no corps: 0 gives the no-corps state, 37 the member
// state.
void CGameCorpsScene::readCorpsState(CCDictionary* corps) {
    if (!corps) return;
    const int teamId = ChatMessage::number(corps, "TeamID");
    if (teamId != CGamePlayerInfoManager::getInstance()->getCorpsId())
        CGamePlayerInfoManager::getInstance()->setCorpsId(teamId);
    corpsState = teamId < 1 ? kStateNoCorps : kStateMember;
}

// The old button gets its plain look back before the new one is highlighted. If the tab has no
// button, nothing stays selected and the marker keeps its place.
void CGameCorpsScene::selectTabButton(int tab) {
    if (m_selectedButton) {
        m_selectedButton->setNormalImage(kTabImage, 1);
        m_selectedButton->setLabelColor(kTabColour, 255);
    }
    m_selectedButton = getTabButton(tab);
    if (!m_selectedButton) return;
    m_selectedButton->setNormalImage(kTabSelectedImage, 1);
    m_selectedButton->setLabelColor(ccWHITE, 255);
    if (m_marker) m_marker->setPosition(ccp(m_selectedButton->getPositionX(), m_selectedButton->getPositionY() - 30));
}

void CGameCorpsScene::onBackButton(CCObject*) {
    Services::scenes().popScene(0.5f);
}

void CGameCorpsScene::onTabButton(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    // A tap on the tab already showing does nothing, so its page is not detached and added again.
    if (!button || button == m_selectedButton) return;
    const int tab = button->getButtonIndex();
    if (tab == kLockedTab) {
        Services::overlays().showTextMessage(TranslationDirector::getText("MapScene.Level.Lock.title.1"));
        return;
    }
    // The shop and the depot need a corps; the refusal comes before m_tab changes, so the current
    // page and highlight stay.
    if ((tab == kShopTab || tab == kDepotTab) && corpsState == kStateNoCorps) {
        Services::overlays().showTextMessage(TranslationDirector::getText("Corps.mesageBox.title.6"));
        return;
    }
    m_tab = tab;
    selectTabButton(tab);
    showCurrentTab();
}

void CGameCorpsScene::showCurrentTab() {
    // No cleanup, so the page's actions and timers survive until it is shown again. The page is
    // found by its tag, so whatever is shown as the current page must carry kPageTag.
    if (CCNode* shown = getChildByTag(kPageTag)) shown->removeFromParentAndCleanup(false);
    CCNode* page = nullptr;
    switch (m_tab) {
        case kInfoTab:
            if (!m_infoPage) {
                if (!CGameFriendDataManger::getInstance()->getCorpsInfo()) {
                    Services::overlays().showLoading();
                    CGameSceneHttpManager::getInstance()->requestCorpsIndex(
                        this, callfuncO_selector(CGameCorpsScene::onCorpsIndexResponse));
                    // The tab stays empty until onCorpsIndexResponse calls this method again, this
                    // time with a record to build from.
                    return;
                }
                // The page takes its state when it is created, so corpsState must be settled by
                // now.
                m_infoPage = CGameCorpsInforLayer::create(corpsState);
                CC_SAFE_RETAIN(m_infoPage);
            }
            page = m_infoPage;
            break;
        case kShopTab:
            if (!m_shopPage) {
                m_shopPage = Services::corpsPages().createCorpsShop();
                CC_SAFE_RETAIN(m_shopPage);
            }
            page = m_shopPage;
            break;
        case kDepotTab:
            if (!m_depotPage) {
                m_depotPage = Services::corpsPages().createCorpsDepot();
                CC_SAFE_RETAIN(m_depotPage);
            }
            page = m_depotPage;
            break;
        default: break;
    }
    if (page) addChild(page, kPageZ, kPageTag);
}

void CGameCorpsScene::onCorpsIndexResponse(CCObject* object) {
    // The overlay goes after the page is built.
    auto* reply = dynamic_cast<CCDictionary*>(object);
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(ServerReply::errorCode(reply));
    } else {
        CCDictionary* data = ServerReply::dictOf(reply, "data");
        // A reply without a record reads as a player without corps.
        if (!data) data = CCDictionary::create();
        // The record must be stored before showCurrentTab runs, or that call would find none and
        // send the request again. On an error nothing is stored, so choosing the info tab anew
        // asks once more.
        CGameFriendDataManger::getInstance()->setCorpsInfo(data);
        readCorpsState(data);
        // A member who came in on the shop tab gets the corps-coin box here.
        updateStatusBar();
        showCurrentTab();
    }
    Services::overlays().hideLoading();
}

// May be called repeatedly: a member's existing coin box is left as it is, and without a corps the
// box is removed.
void CGameCorpsScene::updateStatusBar() {
    Services::corpsPages().showCorpsStatusBar(corpsState == kStateMember);
    if (corpsState == kStateMember) {
        if (m_coinBox) return;
        PortraitProgress* box = PortraitProgress::create("Map/m_icon_gem_corps.png", false);
        if (!box) return;
        box->setWidth(kCoinBoxWidth);
        // The resting place is 20 below the top edge: with a window 640 high and a box 40 high the
        // centre lies at 640 - 20 - 20 = 600. The box starts 100 above the window and slides down
        // to it.
        const CCPoint home = ccp(m_winSize.width - 180, m_winSize.height - box->getContentSize().height / 2 - 20);
        addChild(box, 10);
        m_coinBox = new CorpsCoinBox{kCoinItem, box, home, kCoinBoxWidth};
        box->setPosition(ccp(home.x, m_winSize.height + 100));
        box->runAction(CCMoveTo::create(0.3f, home));
        box->setValueText(std::to_string(CGamePlayerInfoManager::getInstance()->getCorpsCoins()).c_str());
        return;
    }
    removeCoinBox();
}

void CGameCorpsScene::removeCoinBox() {
    if (!m_coinBox) return;
    if (m_coinBox->node) m_coinBox->node->removeFromParentAndCleanup(true);
    delete m_coinBox;
    m_coinBox = nullptr;
}

// Without a box there is nothing to update; one built later reads the current amount itself.
void CGameCorpsScene::onTeamCoinsChange(CCObject*) {
    if (auto* box = m_coinBox ? dynamic_cast<PortraitProgress*>(m_coinBox->node) : nullptr)
        box->setValueText(std::to_string(CGamePlayerInfoManager::getInstance()->getCorpsCoins()).c_str());
}

// The new member page slides in from the right over the old page, which stays until
// onInfoPageSwapped replaces it. Touches are blocked for the slide, and both the failure path
// below and the end of the slide must unblock them.
void CGameCorpsScene::enterMemberState() {
    Services::overlays().hideLoading();
    Services::overlays().blockTouches();
    CGameCorpsInforLayer* page = CGameCorpsInforLayer::create(kStateMember);
    corpsState = kStateMember;
    updateStatusBar();
    if (!page) {
        Services::overlays().unblockTouches();
        return;
    }
    page->setPosition(ccp(m_winSize.width, 0));
    // Added without kPageTag, because the old page may still carry it; the swap hands the tag
    // over.
    addChild(page, kPageZ);
    page->runAction(CCSequence::create(CCMoveTo::create(0.5f, CCPointZero),
                                       CCCallFuncN::create(this, callfuncN_selector(CGameCorpsScene::onInfoPageSwapped)),
                                       nullptr));
}

void CGameCorpsScene::onInfoPageSwapped(CCNode* node) {
    auto* page = dynamic_cast<CGameCorpsInforLayer*>(node);
    corpsState = kStateMember;
    if (page && page != m_infoPage) {
        if (m_infoPage) {
            // Leaving takes the status bar's help frame away, the one the new page showed on
            // entering: the new page shows it again.
            m_infoPage->removeFromParentAndCleanup(true);
            m_infoPage->release();
            if (page->isRunning()) page->showInfoFrame();
        }
        // The scene's child list has kept the new page alive so far; from here the member holds
        // its own reference, as it does for a page built by showCurrentTab.
        m_infoPage = page;
        m_infoPage->retain();
        m_infoPage->setTag(kPageTag);
        reorderChild(m_infoPage, kPageZ);
        // These two run after the slide, when the page stands at its final position.
        m_infoPage->resetEditBoxPosition();
        m_infoPage->layoutChatInput();
    }
    Services::overlays().unblockTouches();
}

// The shop and depot pages belong to the corps just left, so they are dropped and would be built
// afresh after joining another. No block is taken here, so the caller must hold the one released
// at the end.
void CGameCorpsScene::enterNoCorpsState() {
    corpsState = kStateNoCorps;
    updateStatusBar();
    for (CCLayer** page : {&m_depotPage, &m_shopPage}) {
        if (!*page) continue;
        (*page)->removeFromParentAndCleanup(true);
        (*page)->release();
        *page = nullptr;
    }
    Services::overlays().unblockTouches();
}

// Takes the info page out while something covers it and puts it back later. The scene's own
// reference keeps the detached page alive, and skipping cleanup keeps its actions. The parent
// check makes a repeated attach harmless, since a node that already has a parent must not be added
// again.
void CGameCorpsScene::attachInfoPage(bool attach) {
    if (!m_infoPage) return;
    if (attach) {
        if (!m_infoPage->getParent()) addChild(m_infoPage, kPageZ, kPageTag);
    } else {
        m_infoPage->removeFromParentAndCleanup(false);
    }
}
