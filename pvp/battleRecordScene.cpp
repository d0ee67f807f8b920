/*
 * Shows battle records in a three-row table with two tabs: recommended records from the server and
 * the player's local ones. init() builds the widgets and requests the server list; onListReply()
 * hands it to BattleRecordManager, and refresh() or onLocalTab() fills m_rows with pointers to the
 * manager's entries before the table is reloaded. Row buttons carry the record id as their tag,
 * and their handlers find the record again by that id. Likes and uploads wait for a reply with the
 * tapped button held in m_pendingButton. m_recommendMode has to agree with m_rows, because it
 * selects the cell layout and the actions allowed.
 */
#include "pvp/battleRecordScene.h"

#include <cstdio>

#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/BattleRecordManager.h"
#include "pvp/PVPDungeonLayer.h"
#include "pvp/PvpReply.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace pvpreply;

namespace {
const ccColor3B kYellow = {255, 255, 0};
const ccColor3B kGreen = {0, 255, 0};
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kBlack = {0, 0, 0};
// Three rows of 100 fill the height of 300, and a bottom of 138 puts the top at 438. The divider
// lines in init() repeat these values as 438, 338, 238 and 138, so change them together.
constexpr float kRowHeight = 100, kTableWidth = 880, kTableHeight = 300, kTableBottom = 138;
const char* kActiveTab = "SocialUI/s_chat_channel_s.png";
const char* kIdleTab = "SocialUI/s_chat_channel_n.png";
const char* kGreyButton = "SocialUI/s_gray_small.png";
const char* kGreyDone = "SocialUI/s_gray_button_bg.png";
const char* kRedButton = "SocialUI/s_reject_button_bg.png";

// With the default zero box the label takes the size of its text; a given box makes long text wrap
// and centre inside it.
CCLabelTTF* addLabel(CCNode* parent, const std::string& s, float size, const CCPoint& at, const ccColor3B& colour,
                     const CCSize& box = CCSizeZero) {
    CCLabelTTF* label = CCLabelTTF::create(s.c_str(), TranslationDirector::getText("title.font"), size, box,
                                           kCCTextAlignmentCenter);
    label->setPosition(at);
    label->setColor(colour);
    parent->addChild(label, 2);
    return label;
}

// Result 1 looks up "MapScene.battleRecord.result1". The fixed part has 28 characters and an int
// at most 11, so 64 bytes are enough.
std::string resultText(int result) {
    char key[64];
    std::snprintf(key, sizeof key, "MapScene.battleRecord.result%d", result);
    return TranslationDirector::getText(key);
}

BattleRecordManager* store() { return BattleRecordManager::getInstance(); }
}  // namespace

// Returns an autoreleased scene, or null when init() fails; the caller has to retain it or hand it
// to the director.
battleRecordScene* battleRecordScene::create() {
    battleRecordScene* scene = new battleRecordScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

battleRecordScene::~battleRecordScene() {
    // Balances the retain of onLike() or onUpload() when the scene goes away before the reply has
    // been handled.
    CC_SAFE_RELEASE(m_pendingButton);
    // Locks and likes reach the stored form here.
    store()->saveLocalRecords();
}

// The list request comes last, so the widgets that onListReply() fills are in place by then. Most
// pictures and buttons are optional: one that can't be created is left out and the rest of the
// screen still appears.
bool battleRecordScene::init() {
    if (!CCScene::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float w = win.width, h = win.height;
    m_recommendMode = true;

    CCSprite* background = CCSprite::create("AuctionUI/t_main_bg2.jpg");
    if (background) {
        background->setAnchorPoint(ccp(0.5f, 0));
        background->setPosition(ccp(w / 2, 0));
        addChild(background, -1);
    }
    if (CCSprite* head = CCSprite::create("PublicUI/s_head_bg.png")) {
        head->setAnchorPoint(ccp(0.5f, 1));
        head->setPosition(ccp(w / 2, h));
        addChild(head, 0);
    }
    if (CGameNormalButton* close = CGameNormalButton::create("homeUI/h_button_cancel.png", nullptr,
                                                            menu_selector(battleRecordScene::onClose), this,
                                                            kButtonPriority, true)) {
        close->setPosition(ccp(48, h - 40));
        close->setScale(0.9f);
        addChild(close, 5);
    }
    if (CGameStrokeLabel* title =
            CGameStrokeLabel::create(TranslationDirector::getText("MapScene.battleRecord.title"),
                                     TranslationDirector::getText("title.font"), 50, 2, kWhite, kBlack)) {
        title->setPosition(ccp((w - 380) / 2 + 56, h - 45));
        addChild(title, 5);
    }
    if (CGameNormalButton* video = CGameNormalButton::create("Map/LayerItemUI/record_video_bg.png", nullptr,
                                                            menu_selector(battleRecordScene::onVideo), this,
                                                            kButtonPriority, true)) {
        video->setPosition(ccp(w / 2 - 100, h - 180));
        addChild(video, 2);
        // A child of the button, so its position is relative to the button and it moves along with
        // it. The text stays empty until the list reply brings the description.
        m_videoDescLabel = CCLabelTTF::create("", TranslationDirector::getText("title.font"), 28,
                                              CCSize(200, 100), kCCTextAlignmentLeft);
        m_videoDescLabel->setAnchorPoint(ccp(1, 0.5f));
        m_videoDescLabel->setPosition(ccp(video->getContentSize().width / 2 - 18, 0));
        video->addChild(m_videoDescLabel, 3);
    }

    CCLayerColor* shade = CCLayerColor::create(ccc4(0, 0, 0, 128), kTableWidth, kTableHeight);
    shade->setPosition(ccp(w / 2 - kTableWidth / 2, kTableBottom));
    addChild(shade, 1);
    for (float y : {438.0f, 338.0f, 238.0f, 138.0f}) {
        if (CCSprite* line = CCSprite::create("LoginUI/l_line_yellow.png")) {
            line->setPosition(ccp(w / 2, y));
            addChild(line, 2);
        }
    }
    m_tableView = CCTableView::create(this, CCSize(kTableWidth, kTableHeight));
    m_tableView->setDirection(kCCScrollViewDirectionVertical);
    // Puts row 0 at the top; the table view's own default fills from the bottom up.
    m_tableView->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_tableView->setDelegate(this);
    m_tableView->setPosition(ccp(w / 2 - kTableWidth / 2, kTableBottom));
    // Three rows are all either channel lists: only the buttons inside the rows react.
    m_tableView->setTouchEnabled(false);
    addChild(m_tableView, 3);

    // Each entry points at the member that receives its button, so one loop can build both tabs.
    // The active picture goes to the recommended tab to match the starting value of
    // m_recommendMode.
    struct Tab {
        CGameNormalButton** button;
        const char* key;
        SEL_MenuHandler action;
        float x;
        const char* image;
    } tabs[] = {
        {&m_recommendTab, "MapScene.battleRecord.recommond", menu_selector(battleRecordScene::onRecommendTab), w / 2 - 300,
         kActiveTab},
        {&m_localTab, "MapScene.battleRecord.local", menu_selector(battleRecordScene::onLocalTab), w / 2 - 70, kIdleTab},
    };
    for (const Tab& t : tabs) {
        CGameNormalButton* tab = CGameNormalButton::create(t.image, nullptr, t.action, this, kButtonPriority, true);
        if (!tab) continue;
        tab->setLabel(TranslationDirector::getText(t.key), TranslationDirector::getText("title.font"), 25,
                      CCSizeZero, ccp(-1, -1));
        tab->setPosition(ccp(t.x, h - 295));
        addChild(tab, 4);
        *t.button = tab;
    }
    // The button calls the same refresh() that the tab and the list reply use; the sender argument
    // is ignored.
    m_refreshButton = CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr,
                                                menu_selector(battleRecordScene::refresh), this, kButtonPriority, true);
    if (m_refreshButton) {
        m_refreshButton->setLabel(TranslationDirector::getText("MapScene.battleRecord.refresh"),
                                  TranslationDirector::getText("title.font"), 25, CCSizeZero, ccp(-1, -1));
        m_refreshButton->setPosition(ccp(w / 2, 70));
        addChild(m_refreshButton, 4);
    }

    CGameSceneHttpManager::getInstance()->requestPvpReplay(this, callfuncO_selector(battleRecordScene::onListReply));
    return true;
}

void battleRecordScene::onEnter() {
    CCScene::onEnter();
    Services::statusBar().showInfoFrame(kInfoFrameRecommended, CCPointZero);
}

void battleRecordScene::onExit() {
    Services::statusBar().removeInfoFrame();
    CCScene::onExit();
}

// --- The lists ---

void battleRecordScene::onListReply(CCObject* replyObject) {
    // On failure the dialog is already requested, and the lists, the video and the rank limit keep
    // their former values.
    CCDictionary* reply = succeeded(replyObject);
    if (!reply) return;
    CCDictionary* d = data(reply);
    store()->setServerRecords(array(d, "battle_records"));
    // The rows pointed into the list just replaced.
    m_rows.clear();
    CCDictionary* video = dictionary(d, "week_video");
    if (m_videoDescLabel) m_videoDescLabel->setString(text(video, "video_desc").c_str());
    m_videoUrl = text(video, "video_url");
    // The fallback of -1 means no rank limit, because the upload checks apply the limit only when
    // it is above 0.
    m_canUploadRank = integer(video, "can_upload_rank", -1);
    if (m_recommendMode) refresh();
    else reload();
}

// Fills the recommended tab with at most three rows, one pick from each of the manager's lists.
// The refresh button is there on the local tab too, where a tap must not replace the local rows.
void battleRecordScene::refresh(CCObject*) {
    if (!m_recommendMode) return;
    m_rows.clear();
    BattleRecordManager* records = store();
    // All three picks are made before the loop marks the first one as shown. A list with nothing
    // to offer gives null, and the table just gets a row less.
    for (BattleRecordEntry* e : {records->pickFromList1(), records->pickFromList2(), records->pickFromList3()}) {
        if (!e) continue;
        e->shown = true;
        m_rows.push_back(e);
    }
    reload();
}

void battleRecordScene::reload() {
    if (m_tableView) m_tableView->reloadData();
}

// Switches the flag, the tab pictures and the status bar notice, but not the rows. The caller must
// refill m_rows and reload straight after, or the old rows would be drawn with the other tab's
// layout.
void battleRecordScene::setMode(bool recommended) {
    m_recommendMode = recommended;
    if (m_recommendTab) m_recommendTab->setNormalImage(recommended ? kActiveTab : kIdleTab, 1);
    if (m_localTab) m_localTab->setNormalImage(recommended ? kIdleTab : kActiveTab, 1);
    Services::statusBar().showInfoFrame(recommended ? kInfoFrameRecommended : kInfoFrameLocal, CCPointZero);
}

void battleRecordScene::onRecommendTab(CCObject*) {
    // A tap on the tab already open is ignored, so it doesn't draw a new set of picks.
    if (m_recommendMode) return;
    setMode(true);
    refresh();
}

void battleRecordScene::onLocalTab(CCObject*) {
    if (!m_recommendMode) return;
    setMode(false);
    m_rows.clear();
    // The rows borrow the addresses of the manager's own entries, so a change made through a row,
    // such as a lock, is a change to the stored record.
    for (BattleRecordEntry& e : store()->localRecords) m_rows.push_back(&e);
    reload();
}

bool battleRecordScene::isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        const size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        // Only the address is lowered, so the prefixes must be given in lower case. The cast keeps
        // bytes above 127 from reaching tolower() as negative values, which it does not accept.
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

void battleRecordScene::onVideo(CCObject*) {
    // Empty until a list reply has brought an address, and also when the reply had none; the tap
    // then does nothing.
    if (m_videoUrl.empty()) return;
    if (!isWebAddress(m_videoUrl)) {
        CCLog("battle records: the featured video's address is not a web address; not opened");
        return;
    }
    Services::notices().openWebView(m_videoUrl.c_str(), false);
}

void battleRecordScene::onClose(CCObject*) {
    Services::scenes().popScene(0.25f);
    Services::statusBar().removeInfoFrame();
}

// --- Rows ---

CCSize battleRecordScene::cellSizeForTable(CCTableView*) { return CCSize(kTableWidth, kRowHeight); }

unsigned int battleRecordScene::numberOfCellsInTableView(CCTableView*) { return unsigned(m_rows.size()); }

CCTableViewCell* battleRecordScene::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    CCTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // A reused cell still holds the labels and buttons of its former row, perhaps in the other
    // tab's layout, and they would show through the new ones.
    cell->removeAllChildrenWithCleanup(true);
    // An index past the rows gives a blank cell instead of a read beyond the vector.
    if (idx >= m_rows.size()) return cell;
    if (m_recommendMode)
        buildRecommendedCell(cell, m_rows[idx]);
    else
        buildLocalCell(cell, m_rows[idx]);
    return cell;
}

// Adds a row button whose tag is the record id, which is all its handler gets to know about the
// row. Returns null when the button can't be created, so callers check before they style it.
CGameNormalButton* battleRecordScene::addCellButton(CCNode* cell, const char* image, const char* label,
                                                    SEL_MenuHandler action, const CCPoint& at, float scale,
                                                    int recordId) {
    CGameNormalButton* button = CGameNormalButton::create(image, nullptr, action, this, kCellButtonPriority, true);
    if (!button) return nullptr;
    button->setLabel(TranslationDirector::getText(label), TranslationDirector::getText("title.font"), 25,
                     CCSizeZero, ccp(-1, -1));
    button->setPosition(at);
    button->setScale(scale);
    button->setTag(recordId);
    cell->addChild(button, 3);
    return button;
}

// Accepts null, so the result of addCellButton() can be passed on unchecked. The picture alone
// would not stop taps; setEnabled() does.
void battleRecordScene::greyOut(CGameNormalButton* button) {
    if (!button) return;
    button->setNormalImage(kGreyButton, 1);
    button->setEnabled(false);
}

void battleRecordScene::buildRecommendedCell(CCNode* cell, BattleRecordEntry* r) {
    const float y = 70;
    addLabel(cell, r->firstName, 26, ccp(135, y), kYellow);
    addLabel(cell, resultText(r->result), 25, ccp(310, y), kWhite);
    addLabel(cell, r->secondName, 26, ccp(475, y), kYellow);
    // The number is anchored at its left edge and starts 20 to the right of the title's end. With
    // x at 135 and a title 60 wide, the title spans 85 to 145 and the number starts at 165.
    for (const auto& [x, rank] : {std::pair<float, int>{135, r->firstRank}, {475, r->secondRank}}) {
        CCLabelTTF* title = addLabel(cell, TranslationDirector::getText("MapScene.battleRecord.rank"), 23,
                                     ccp(x - 20, y - 30), kWhite);
        CCLabelTTF* number = addLabel(cell, std::to_string(rank), 23, ccp(x + title->getContentSize().width / 2, y - 30),
                                      kGreen);
        number->setAnchorPoint(ccp(0, 0.5f));
    }
    addCellButton(cell, "SocialUI/s_accept_button_bg.png", "MapScene.battleRecord.replay",
                  menu_selector(battleRecordScene::onReplay), ccp(670, 50), 1, r->id);
    CGameNormalButton* like = addCellButton(cell, r->liked ? kGreyButton : kRedButton, "MapScene.battleRecord.like",
                                            menu_selector(battleRecordScene::onLike), ccp(800, 50), 1, r->id);
    if (!like) return;
    // A record already liked shows the grey picture and takes no taps, so a redrawn row can't send
    // a second like.
    if (r->liked) like->setEnabled(false);
    // The text moves 20 to the left to make room for the count, which sits 20 to the right of the
    // centre.
    like->setLabelString(TranslationDirector::getText("MapScene.battleRecord.like"), ccp(-20, 0));
    CCLabelTTF* count = CCLabelTTF::create(std::to_string(r->likeCount).c_str(),
                                           TranslationDirector::getText("title.font"), 25);
    count->setColor(kYellow);
    count->setPosition(ccp(20, 0));
    // The tag lets onLikeReply() find this label again in the button's container and raise the
    // number without rebuilding the row.
    like->getContainer()->addChild(count, 5, kLikeCountTag);
}

// Tells whether a local row offers the upload. With a limit of 100, positions 80 and 100 may
// upload and 150 may not; a limit of 0 or below lets any position but 0 through. Position 0 and a
// record already uploaded are refused whatever the limit.
bool battleRecordScene::uploadAllowed(const BattleRecordEntry& r) const {
    const int position = PVPDungeonLayer::currentRank;
    if (r.uploaded || position == 0) return false;
    return !(m_canUploadRank > 0 && m_canUploadRank < position);
}

void battleRecordScene::buildLocalCell(CCNode* cell, BattleRecordEntry* r) {
    const float y = 50;
    addLabel(cell, r->firstName, 25, ccp(128, y), kYellow, CCSize(180, 100));
    addLabel(cell, resultText(r->result), 25, ccp(250, y), kWhite);
    addLabel(cell, r->secondName, 25, ccp(385, y), kYellow, CCSize(180, 100));
    addCellButton(cell, "SocialUI/s_accept_button_bg.png", "MapScene.battleRecord.replay",
                  menu_selector(battleRecordScene::onReplay), ccp(550, 50), 0.9f, r->id);
    CGameNormalButton* upload =
        addCellButton(cell, kRedButton, "MapScene.battleRecord.upload", menu_selector(battleRecordScene::onUpload),
                      ccp(680, 50), 0.9f, r->id);
    if (!uploadAllowed(*r)) greyOut(upload);
    CGameNormalButton* lock = addCellButton(cell, "AuctionUI/au_tab_btn.png",
                                            r->locked ? "MapScene.battleRecord.unlock" : "MapScene.battleRecord.lock",
                                            menu_selector(battleRecordScene::onLock), ccp(810, 50), 0.9f, r->id);
    if (!lock) return;
    // The icon shows the present state while the text names what a tap will do: a locked record
    // has the closed lock beside the unlock text.
    lock->setIcon(r->locked ? "Map/LayerItemUI/record_lock.png" : "Map/LayerItemUI/record_unlock.png", ccp(-30, 0), 1);
    lock->setLabelString(TranslationDirector::getText(r->locked ? "MapScene.battleRecord.unlock"
                                                                : "MapScene.battleRecord.lock"),
                         ccp(20, 0));
}

// --- Row buttons ---

void battleRecordScene::onReplay(CCObject* sender) {
    auto* button = dynamic_cast<CCNode*>(sender);
    if (!button) return;
    const int id = button->getTag();
    // A local record is stored here and starts at once, with -1 as its id. A recommended one is
    // first fetched from the server by its id.
    if (!m_recommendMode) {
        const char* record = store()->getLocalRecordData(id);
        if (!record) return;
        PVPDungeonLayer::reopenRecords = true;
        Services::battles().startReplayBattle(-1, record);
        return;
    }
    // Kept for onReplayReply(), which passes it on to the battle along with the record text.
    m_replayId = id;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestPvpGetReplay(id, this, callfuncO_selector(battleRecordScene::onReplayReply));
}

void battleRecordScene::onReplayReply(CCObject* replyObject) {
    Services::overlays().hideLoading();
    CCDictionary* reply = succeeded(replyObject);
    if (!reply) return;
    // The text and the id are copied into locals, so the battle call below does not depend on
    // members of this scene.
    const std::string record = text(data(reply), "record");
    const int id = m_replayId;
    m_replayId = -1;
    PVPDungeonLayer::reopenRecords = true;
    // The replay replaces the scenes: this screen is gone when the call returns.
    Services::battles().startReplayBattle(id, record.c_str());
}

void battleRecordScene::onLike(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button || !m_recommendMode) return;
    // The row can be rebuilt while the request is under way, and this reference keeps the button
    // alive until the reply. Retaining before releasing matters when the same button is pending
    // already: the other order could free it in between.
    CC_SAFE_RETAIN(button);
    CC_SAFE_RELEASE(m_pendingButton);
    m_pendingButton = button;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestPvpZan(button->getTag(), this,
                                                        callfuncO_selector(battleRecordScene::onLikeReply));
}

void battleRecordScene::onLikeReply(CCObject* replyObject) {
    Services::overlays().hideLoading();
    // Takes over the reference held by the member, which is cleared at once; the release at the
    // end of the method then balances it on success and failure alike.
    CGameNormalButton* button = m_pendingButton;
    m_pendingButton = nullptr;
    // The reply is tested first, so that a failure shows its dialog even when no button is
    // pending.
    if (succeeded(replyObject) && button) {
        button->setNormalImage(kGreyDone, 1);
        button->setEnabled(false);
        const int id = button->getTag();
        // Looked up by id because the server list may have been replaced since the tap. If the
        // record is gone, the id is still added to the liked ones below.
        if (BattleRecordEntry* record = store()->findServerRecord(id)) {
            // The count is raised here without asking the server for the list again: 12 likes
            // become 13 in the entry and on the label.
            record->likeCount += 1;
            record->liked = true;
            if (auto* count = dynamic_cast<CCLabelTTF*>(button->getContainer()->getChildByTag(kLikeCountTag)))
                count->setString(std::to_string(record->likeCount).c_str());
        }
        store()->addLikedId(id);
    }
    CC_SAFE_RELEASE(button);
}

void battleRecordScene::onUpload(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button || m_recommendMode) return;
    const int position = PVPDungeonLayer::currentRank;
    // The row's grey state dates from when it was built, so the rank is compared again at the tap.
    // With a limit of 100, position 150 gets the notice and nothing is sent.
    if (m_canUploadRank > 0 && position != 0 && m_canUploadRank < position) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("MapScene.battleRecord.upload.rank_err"),
                                             FloatNotice::Plain);
        return;
    }
    BattleRecordEntry* record = store()->findLocalRecord(button->getTag());
    // Stops a second upload of the same record, also when its button has not been redrawn.
    if (!record || record->uploaded) return;
    // Held until the reply, with the same order of retain and release as in onLike().
    CC_SAFE_RETAIN(button);
    CC_SAFE_RELEASE(m_pendingButton);
    m_pendingButton = button;
    Services::overlays().showLoading();
    // The record exists only on this client, so the request carries the names, user ids, result
    // and full record text, not just an id.
    CGameSceneHttpManager::getInstance()->requestPvpSave(
        record->firstName.c_str(), record->firstUserId, record->secondName.c_str(), record->secondUserId,
        record->result, record->recordData.c_str(), this, callfuncO_selector(battleRecordScene::onUploadReply));
}

void battleRecordScene::onUploadReply(CCObject* replyObject) {
    CGameNormalButton* button = m_pendingButton;
    m_pendingButton = nullptr;
    if (succeeded(replyObject)) {
        Services::overlays().hideLoading();
        Services::overlays().showFloatNotice(TranslationDirector::getText("MapScene.battleRecord.upload.ok"),
                                             FloatNotice::Plain);
        if (button) {
            button->setNormalImage(kGreyDone, 1);
            button->setEnabled(false);
            // Marking the stored record makes uploadAllowed() refuse it, so the button stays grey
            // when the row is built again.
            store()->setLocalRecordUploaded(button->getTag(), true);
        }
    } else {
        Services::overlays().hideLoading();
    }
    // Balances the retain made in onUpload(), whichever way the reply went.
    CC_SAFE_RELEASE(button);
}

void battleRecordScene::onLock(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button || m_recommendMode) return;
    BattleRecordEntry* record = store()->findLocalRecord(button->getTag());
    if (!record) return;
    // Changes the entry in memory and sends no request; the destructor of the scene writes it to
    // the stored form.
    record->locked = !record->locked;
    // The button is updated in place, with no table reload. The choice of icon and text must match
    // buildLocalCell(), or the row would look different after its next rebuild.
    button->setIcon(record->locked ? "Map/LayerItemUI/record_lock.png" : "Map/LayerItemUI/record_unlock.png",
                    ccp(-30, 0), 1);
    button->setLabelString(TranslationDirector::getText(record->locked ? "MapScene.battleRecord.unlock"
                                                                       : "MapScene.battleRecord.lock"),
                           ccp(20, 0));
}
