// The no-corps page: creating a corps, the recommended corps and the search.
#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameCorpsInforLayer.h"
#include "social/CGameCorpsScene.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendList.h"
#include "social/CGameNewCorpsList.h"
#include "social/CGameSearchCorpsInfoLayer.h"
#include "social/ChatMessage.h"
#include "social/CorpsText.h"
#include "social/SocialReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "gamedata/text/LocalizedFormat.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"
#include "ui/SearchFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;
using social::fontLabel;

namespace {
const char* const kTabSelected = "SocialUI/s_chat_channel_s.png";
const char* const kTabNormal = "SocialUI/s_chat_channel_n.png";
// Cocos2d-x offers a touch to lower priority numbers first, so the name field at -164 is asked
// before the search popup at -26, and that before the page's own buttons at -23.
constexpr int kPagePriority = -23;
constexpr int kNameFieldPriority = -164;
constexpr int kSearchPriority = -26;
constexpr float kSlideSeconds = 0.5f;

// The price of a new corps in coins.
int corpsPrice() {
    // The price label, the check before the create box opens and the deduction after a successful
    // creation all read the price here, so the three agree.
    return StaticConstants::intOf("corps_gold", 0, 0);
}

// Builds the one-line field shared by the page's search and the create box. It can return null,
// and both callers test for that. The delegate is kept as a plain pointer, so it must outlive the
// field.
CCEditBox* editBox(const CCSize& size, CCEditBoxDelegate* delegate, int priority) {
    // The scale-nine sprite is null when its image can't be loaded; an empty one then stands in,
    // so the field still gets a background.
    CCScale9Sprite* back = CCScale9Sprite::create("PublicUI/blank.png");
    CCEditBox* box = CCEditBox::create(size, back ? back : CCScale9Sprite::create());
    if (!box) return nullptr;
    box->setDelegate(delegate);
    box->setPlaceholderFontName(TranslationDirector::getText("text.font"));
    box->setTouchPriority(priority);
    box->setReturnType(kKeyboardReturnTypeDone);
    return box;
}
}  // namespace

// Closes the create box and gives up the reference taken when it opened. The field, caption and
// frame are children of the box held as plain pointers, so they are cleared with it. It does
// nothing when no box is open. pendingText is left alone, because a create request may still be
// waiting for its answer; the close button drops it separately.
void CGameCorpsInforLayer::closeCreateBox() {
    if (!m_createBox) return;
    m_createBox->close();
    m_createBox->release();
    m_createBox = nullptr;
    m_editBox = nullptr;
    for (CCNode*& part : m_createBoxParts) part = nullptr;
}

void CGameCorpsInforLayer::buildNoCorpsPage() {
    const float w = m_winSize.width, h = m_winSize.height;
    CCDictionary* record = CGameFriendDataManger::getInstance()->getCorpsInfo();
    m_list = ServerReply::arrayOf(record, "recommend");
    // An empty list stands in when the record has no recommendations, so the code below can count
    // it without a null test.
    if (!m_list) m_list = CCArray::create();
    m_list->retain();
    if (!m_entryBackground) {
        m_entryBackground = CCTextureCache::sharedTextureCache()->addImage("SocialUI/s_friend_bg.png");
        // The cache may drop textures it alone holds, so the page keeps its own reference for the
        // columns it fills later. The safe form is needed because addImage gives null when the
        // image can't be loaded.
        CC_SAFE_RETAIN(m_entryBackground);
    }

    CCLabelTTF* title =
        fontLabel(TranslationDirector::getText("Corps.create.title"), "title.font", 50, ccWHITE);
    title->setPosition(ccp(w / 2 - 100, 3 * h / 4 - 20));
    addChild(title);
    CCLabelTTF* price = fontLabel(std::to_string(corpsPrice()), "title.font", 40, ccWHITE);
    // Anchored at its right edge, the price grows to the left as it gets more digits and never
    // runs into the coin 30 points to its right.
    price->setAnchorPoint(ccp(1, 0.5f));
    price->setPosition(ccp(w / 2 + 200, 3 * h / 4 - 20));
    addChild(price);
    CCSprite* coin = spriteOrEmpty("Map/m_icon_coin_small.png");
    coin->setPosition(ccp(w / 2 + 230, 3 * h / 4 - 20));
    addChild(coin);
    if (CGameNormalButton* create = CGameNormalButton::create("PublicUI/BtnTopYuan.png", nullptr,
                                                              menu_selector(CGameCorpsInforLayer::onCreateButton), this,
                                                              kPagePriority, true)) {
        create->setIcon("homeUI/h_button_5_selected_top.png", CCPointZero, 1);
        create->setScale(0.8f);
        create->setPosition(ccp(w / 2 + 330, 3 * h / 4 - 20));
        addChild(create, 1);
    }

    const float tabY = h / 2 + 10;
    const float tabX[2] = {120, 300};
    const char* const tabKeys[2] = {"trade.auction.search", "Corps.invit.message.2"};
    for (int i = 0; i < 2; ++i) {
        CGameNormalButton* tab = CGameNormalButton::create(i == 0 ? kTabSelected : kTabNormal, nullptr,
                                                           menu_selector(CGameCorpsInforLayer::onPageTab), this,
                                                           kPagePriority, true);
        if (!tab) continue;
        tab->setStrokeLabel(TranslationDirector::getText(tabKeys[i]),
                            TranslationDirector::getText("title.font"), 32, CCSizeZero, ccp(-1, -1), 2);
        tab->setScale(0.8f);
        // The indices 1 and 2 match kSearchTab and kRecommendTab, which is how onPageTab tells
        // which tab was touched.
        tab->setButtonIndex(i + 1);
        tab->setPosition(ccp(tabX[i], tabY));
        addChild(tab, i == 0 ? 2 : 1);
        m_pageTabs[i] = tab;
    }
    // The first tab was given the selected image and the higher z in the loop, so this pointer
    // must start there too. It may be null if the button couldn't be made.
    m_selectedPageTab = m_pageTabs[0];
    CCSprite* line = spriteOrEmpty("LoginUI/l_line_yellow.png");
    line->setPosition(ccp(w / 2, tabY - 25));
    // At z 1 the line covers the foot of the unselected tab, which has the same z but was added
    // earlier, and passes behind the selected one at z 2.
    addChild(line, 1);

    // The recommended corps wait off screen until their tab is chosen.
    m_listNode = CCNode::create();
    addChild(m_listNode);
    CCLayerColor* band = CCLayerColor::create(ccc4(0, 0, 0, 125), w, h / 2 - 40);
    m_listNode->addChild(band);
    m_table = NewTableView::create(this, CCSizeMake(w, h / 2 - 40), nullptr);
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    m_table->setTouchPriority(kPagePriority);
    m_table->setDelegate(this);
    m_listNode->addChild(m_table);
    // recommendCell fills columns from m_list and m_entryBackground, so both are set before this
    // first load.
    m_table->reloadData();
    m_emptyLabel = fontLabel(TranslationDirector::getText("Corps.invite.title"), "title.font", 40, ccWHITE);
    m_emptyLabel->setPosition(ccp(w / 2, (h / 2 - 40) / 2));
    m_emptyLabel->setVisible(m_list->count() == 0);
    m_listNode->addChild(m_emptyLabel, 1);
    m_listNode->setPosition(ccp(w, 0));

    buildSearchPanel();
}

// Lays the search row out around one centre point. The frame is 344 wide, so its edges lie 172
// from the centre, and a gap of 10 puts the caption's right edge at -182 and the button's left
// edge at +182. A button 100 wide therefore gets its centre at +232.
void CGameCorpsInforLayer::buildSearchPanel() {
    const float w = m_winSize.width;
    m_searchPanel = CCNode::create();
    m_searchPanel->setPosition(CCPointZero);
    addChild(m_searchPanel, 1);
    const CCPoint centre = ccp(w / 2, 160);
    if (CCScale9Sprite* frame = createSearchFrame(CCSizeMake(344, 60))) {
        frame->setPosition(centre);
        m_searchPanel->addChild(frame);
    }
    // Priority 1 puts this field behind the page's buttons at -23 in the touch order, unlike the
    // name field of the create box.
    m_searchField = editBox(CCSizeMake(340, 56), this, 1);
    if (m_searchField) {
        m_searchField->setPosition(centre);
        m_searchPanel->addChild(m_searchField, 1);
    }
    CCLabelTTF* caption =
        fontLabel(TranslationDirector::getText("Corps.search.title"), "title.font", 30, ccWHITE);
    caption->setAnchorPoint(ccp(1, 0.5f));
    caption->setPosition(ccp(centre.x - 182, centre.y));
    m_searchPanel->addChild(caption);
    if (CGameNormalButton* search = CGameNormalButton::create("SocialUI/s_green_button_bg.png", nullptr,
                                                              menu_selector(CGameCorpsInforLayer::onSearchButton),
                                                              this, kPagePriority, true)) {
        search->setLabel(TranslationDirector::getText("trade.auction.search"),
                         TranslationDirector::getText("title.font"), 25, CCSizeZero, ccp(-1, -1));
        search->setPosition(ccp(centre.x + 172 + search->getContentSize().width / 2 + 10, centre.y));
        m_searchPanel->addChild(search, 1);
    }
}

CCTableViewCell* CGameCorpsInforLayer::recommendCell(CCTableView* table, unsigned int idx) {
    // The cast gives null both when the table has no spare cell and when the cell is of another
    // type; either way a new column is made. A reused column is refilled below with the entries
    // for the new index.
    auto* column = dynamic_cast<CGameNewCorpsList*>(table->dequeueCell());
    if (!column) column = CGameNewCorpsList::createEmpty();
    column->setCorpsEntries(m_list, idx, m_entryBackground, this,
                            callfuncO_selector(CGameCorpsInforLayer::onRecommendTouched));
    return column;
}

void CGameCorpsInforLayer::onPageTab(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    // Touching the tab already selected must leave before the touch block below, since no slide
    // would follow to lift it.
    if (!button || button == m_selectedPageTab || !m_listNode || !m_searchPanel) return;
    // Touches stay blocked for the half second of the slide; onSlideDone lifts the block.
    Services::overlays().blockTouches();
    const float w = m_winSize.width;
    const bool search = button->getButtonIndex() == kSearchTab;
    CCNode* leaving = search ? m_listNode : m_searchPanel;
    CCNode* coming = search ? m_searchPanel : m_listNode;
    leaving->stopAllActions();
    coming->stopAllActions();
    // The search panel always parks on the left and the list on the right, so each comes back from
    // the side it left by. With a width of 960, choosing the recommended tab moves the panel to
    // -960 while the list goes from 960 to 0. Only the leaving node carries the callback, so one
    // slide unblocks touches once.
    leaving->runAction(
        CCSequence::create(CCMoveTo::create(kSlideSeconds, ccp(search ? w : -w, 0)),
                           CCCallFuncN::create(this, callfuncN_selector(CGameCorpsInforLayer::onSlideDone)), nullptr));
    coming->runAction(CCMoveTo::create(kSlideSeconds, CCPointZero));
    selectPageTab(button);
}

void CGameCorpsInforLayer::onSlideDone(CCNode*) {
    Services::overlays().unblockTouches();
}

// Keeps the tab images, their z order and m_selectedPageTab in step. The old tab drops to 0 and
// the new one rises to 2, either side of the yellow line at 1. The old tab may be null, the new
// one must not be.
void CGameCorpsInforLayer::selectPageTab(CGameNormalButton* button) {
    if (m_selectedPageTab) {
        m_selectedPageTab->setNormalImage(kTabNormal, 1);
        reorderChild(m_selectedPageTab, 0);
    }
    m_selectedPageTab = button;
    button->setNormalImage(kTabSelected, 1);
    reorderChild(button, 2);
}

void CGameCorpsInforLayer::onCreateButton(CCObject*) {
    // Having exactly the price is enough: 500 coins pass for a price of 500. Nothing is taken
    // here; the coins go down only when the server has confirmed the corps.
    if (CGamePlayerInfoManager::getInstance()->getCoins() < corpsPrice()) {
        Services::overlays().showVipTip(VipTip::BuyCoins, 0);
        return;
    }
    if (m_createBox) return;
    m_createBox = CGameMsgboxLayer::create("", "", TranslationDirector::getText("home.msg.close"),
                                           menu_selector(CGameCorpsInforLayer::onCreateBoxClose), this,
                                           TranslationDirector::getText("home.msg.ok"),
                                           menu_selector(CGameCorpsInforLayer::onCreateBoxOk), this);
    if (!m_createBox) return;
    m_createBox->retain();
    m_createBox->setOpenedCallback(this, callfuncN_selector(CGameCorpsInforLayer::onCreateBoxOpened));
    addChild(m_createBox, kBoxZ);
    const float w = m_winSize.width, h = m_winSize.height;
    CCLabelTTF* caption = fontLabel(TranslationDirector::getText("Corps.name"), "text.font", 40, ccWHITE);
    caption->setPosition(ccp(w / 2 - 180, h / 2));
    m_editBox = editBox(CCSizeMake(386, 62), this, kNameFieldPriority);
    CCScale9Sprite* frame = createSearchFrame(CCSizeMake(400, 65));
    // The frame is positioned and added without a test, so it must not be null even when the
    // search frame can't be made.
    if (!frame) frame = CCScale9Sprite::create();
    frame->setPosition(ccp(w / 2 + 120, h / 2));
    m_createBoxParts[0] = caption;
    m_createBoxParts[1] = frame;
    m_createBox->addChild(caption, 10);
    m_createBox->addChild(frame, 10);
    if (m_editBox) {
        m_editBox->setPlaceHolder("");
        m_editBox->setPosition(ccp(w / 2 + 120, h / 2));
        m_createBox->addChild(m_editBox, 11);
        // Without a field this slot stays null, which the loops that hide and show the parts allow
        // for.
        m_createBoxParts[2] = m_editBox;
    }
    // The field shows once the box has opened.
    for (CCNode* part : m_createBoxParts)
        if (part) part->setVisible(false);
}

void CGameCorpsInforLayer::onCreateBoxOpened(CCNode*) {
    for (CCNode* part : m_createBoxParts)
        if (part) part->setVisible(true);
}

// Reads the field into pendingText and the two flags that onCreateBoxOk later turns into a
// warning. m_editBox must exist. An empty field leaves both flags clear and no name, which leads
// to the plain missing-name warning.
void CGameCorpsInforLayer::nameEdited() {
    m_spaceCount = 0;
    m_leadingDigit = false;
    // The pending name always follows the field: an empty or refused name drops the one accepted
    // before, so OK never creates a corps under a name the field no longer shows.
    const std::string typed = m_editBox->getText();
    if (typed.empty()) {
        setPendingText(nullptr);
        return;
    }
    const corps::NameCheck check = corps::checkName(typed);
    m_spaceCount = check.spaces;
    m_leadingDigit = check.leadingDigit;
    // The name returned by checkName is stored, not the raw text. A refused name leaves null here,
    // and the flags above keep the reason.
    setPendingText(check.valid() ? CCString::create(check.name) : nullptr);
}

void CGameCorpsInforLayer::onCreateBoxOk(CCObject*) {
    const char* warning = nullptr;
    // The order of these tests matters. A refused name also leaves pendingText null, so the flags
    // come first to give the precise reason, and the null test comes before the word check that
    // reads the text. With both a space and a leading digit recorded, the space warning wins.
    if (m_spaceCount > 0)
        warning = "Corps.warning.title.2";
    else if (m_leadingDigit)
        warning = "Corps.warning.title.4";
    else if (!pendingText)
        warning = "Corps.warning.title.1";
    else if (!CGameChatDataManager::getInstance()->isTextAllowed(pendingText->getCString()))
        warning = "Corps.warning.title.2";
    if (warning) {
        showBox(TranslationDirector::getText(warning), TranslationDirector::getText("home.msg.close"),
                nullptr, nullptr, nullptr);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsCreate(
        this, callfuncO_selector(CGameCorpsInforLayer::onCreateResponse), pendingText->getCString());
    // The box goes at once, without waiting for the server. pendingText stays until
    // onCreateResponse drops it.
    closeCreateBox();
}

void CGameCorpsInforLayer::onCreateBoxClose(CCObject*) {
    closeCreateBox();
    setPendingText(nullptr);
}

// On failure only the pending name is dropped and the error shown. On success the local coins, the
// corps record and the player's corps fields are brought up to date first, and the scene switches
// to the member page last, so that page starts from the new data.
void CGameCorpsInforLayer::onCreateResponse(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        setPendingText(nullptr);
        social::showError(reply);
        return;
    }
    CGamePlayerInfoManager::getInstance()->setCoins(CGamePlayerInfoManager::getInstance()->getCoins() -
                                                    corpsPrice());
    CCDictionary* data = reply.data();
    if (!data) data = CCDictionary::create();
    CGameFriendDataManger::getInstance()->setCorpsInfo(data);
    CCDictionary* corps = ServerReply::dictOf(data, "CorpsInfo");
    CGamePlayerInfoManager::getInstance()->setCorpsName(
        cocos2d::CCString::create(ChatMessage::text(corps, "TeamName").c_str()));
    CGamePlayerInfoManager::getInstance()->setCorpsLeader(true);
    CGamePlayerInfoManager::getInstance()->setCorpsId(ChatMessage::number(data, "TeamID"));
    // The member page has the corps chat, so cached team messages are cleared before it opens.
    CGameChatDataManager::getInstance()->clearTeamMessages();
    setPendingText(nullptr);
    // When the layer isn't a child of the corps scene the cast gives null and no switch happens.
    // Nothing in this method uses the layer after the switch.
    if (auto* scene = dynamic_cast<CGameCorpsScene*>(getParent())) scene->enterMemberState();
}

void CGameCorpsInforLayer::onRecommendTouched(CCObject* object) {
    // Cleared first, so a touch with no valid card leaves 0, which onApplyConfirm takes as no
    // corps chosen.
    m_chosenTeamId = 0;
    auto* card = dynamic_cast<CGameFriendList*>(object);
    if (!card || !m_list || card->getIndex() < 0 || unsigned(card->getIndex()) >= m_list->count()) return;
    auto* entry = dynamic_cast<CCDictionary*>(m_list->objectAtIndex(unsigned(card->getIndex())));
    m_chosenTeamId = ChatMessage::number(entry, "TeamID");
    showBox(formatLocalized("Corps.mesageBox.title.5", ChatMessage::text(entry, "name")).c_str(),
            TranslationDirector::getText("home.msg.close"), menu_selector(CGameCorpsInforLayer::onBoxClose),
            TranslationDirector::getText("home.msg.ok"), menu_selector(CGameCorpsInforLayer::onApplyConfirm));
}

void CGameCorpsInforLayer::onApplyConfirm(CCObject*) {
    if (m_chosenTeamId != 0) {
        Services::overlays().showLoading();
        CGameSceneHttpManager::getInstance()->requestCorpsInvite(
            this, callfuncO_selector(CGameCorpsInforLayer::onApplyResponse), m_chosenTeamId);
    }
    closeBox();
}

// A successful application changes no corps data here: the player stays on this page and only sees
// a message.
void CGameCorpsInforLayer::onApplyResponse(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    showCorpsMessage("Corps.Dialog.title.1");
}

void CGameCorpsInforLayer::onSearchButton(CCObject*) {
    const std::string typed = m_searchField ? m_searchField->getText() : "";
    if (typed.empty()) {
        showCorpsMessage("Corps.Dialog.title.2");
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    const SEL_CallFuncO reply = callfuncO_selector(CGameCorpsInforLayer::onSearchResponse);
    // The first character alone picks the search: "12ab" is looked up as an id, "ab12" as a name.
    // The empty case has returned above, so reading it is valid.
    if (typed[0] >= '0' && typed[0] <= '9')
        http->requestCorpsSearchById(this, reply, typed.c_str());
    else
        http->requestCorpsSearchByName(this, reply, typed.c_str());
}

void CGameCorpsInforLayer::onSearchResponse(CCObject* object) {
    social::Reply reply = social::readReply(object);
    CCDictionary* found = reply.data();
    // Missing data is tested before the failure flag, so a failed reply without data shows the
    // not-found message, and the server's error appears only when the reply also carries data.
    if (!found) {
        showCorpsMessage("Corps.Dialog.title.3");
        return;
    }
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    if (m_searchField) m_searchField->setText("");
    if (CGameSearchCorpsInfoLayer* popup = CGameSearchCorpsInfoLayer::create(
            found, CCSizeMake(m_winSize.width, m_winSize.height - 300), kSearchPriority))
        addChild(popup, 100);
}
