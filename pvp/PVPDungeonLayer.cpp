/*
 * Builds the arena panel for one entrance, choosing between the ranked and the normal arena by the
 * entrance's dungeon id. Setting up blocks touches, places the panel off to the side and asks the
 * server for the arena's index; the reply fills the labels and prices, slides the panel in and
 * unblocks touches. Turning the knob then checks network, group and tickets before it connects a
 * match, while notifications show the cancel button or report a pairing error. Card group, cash
 * and pass state live in the shared player object, so replies write there as well as to the panel.
 * In the normal arena the size of the group decides what may happen next: no cards, a draft in
 * progress or a full set.
 */
#include "pvp/PVPDungeonLayer.h"

#include <cstdio>
#include <ctime>

#include "device/DeviceInfo.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeBaseScene.h"
#include "map/model/MapDungeonArea.h"
#include "net/CGamePVPPomeloManager.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "pvp/CGamePVPUnpackLayer.h"
#include "pvp/PVPManager.h"
#include "pvp/PvpNodes.h"
#include "pvp/PvpReply.h"
#include "pvp/battleRecordScene.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameSwitchTab.h"
#include "ui/ChooseItemKnob.h"
#include "ui/DungeonPanelFrame.h"

USING_NS_CC;
using namespace pvpreply;
using pvpnodes::addLabel;
using pvpnodes::addSprite;

int PVPDungeonLayer::currentRank = 0;
bool PVPDungeonLayer::reopenRecords = false;

namespace {
// The ranked arena takes the frame called offline and the normal arena the one called online;
// onEnter picks between them.
constexpr InfoFrame kInfoFrameRanked = InfoFrame::PvpOffline, kInfoFrameNormal = InfoFrame::PvpOnline;
constexpr int kOutflowDiamond = 18, kSourcePass = 25, kSourceReset = 24;
constexpr int kSystemMessageKind = 2;
// A group of exactly this size is complete. Zero means no group yet, and any other count is
// treated as an unfinished draft: 7 cards, for example, open the card packs and keep the knob from
// starting a match.
constexpr int kPvpCards = 15;
// Tags under the knob by which addShowTime finds what an earlier call left there.
constexpr int kShowTimeTag = 7001, kKnobMaskTag = 7002;
// The three normal-arena buttons close up when the pass button goes.
constexpr float kButtonShift = 42;
constexpr float kPanelWidth = 484;
const ccColor3B kTitleColour = {232, 159, 13};

// An array of hero-id texts from a reply's list (texts or numbers as texts); null for no list.
CCArray* idTexts(CCArray* list) {
    // Entries that are not CCString are left out, so the result can be shorter than the list. That
    // matters because callers judge a draft by its count.
    if (!list) return nullptr;
    CCArray* ids = CCArray::create();
    for (unsigned i = 0; i < list->count(); ++i)
        if (auto* s = dynamic_cast<CCString*>(list->objectAtIndex(i))) ids->addObject(CCString::create(s->m_sString));
    return ids;
}

// A null list counts as empty, so callers need not tell a missing group from one without cards.
unsigned countOf(CCArray* a) { return a ? a->count() : 0; }

CGamePlayerInfoManager* player() {
    return CGamePlayerInfoManager::getInstance();
}

// A missing nickname becomes an empty string, which keeps a null pointer out of std::string.
std::string nickname() {
    CCString* name = player()->getNickname();
    return name ? name->getCString() : "";
}

// A box of a text key under the error title, its one button only closing it.
void messageBox(const char* textKey) {
    MessageBox box;
    box.text = TranslationDirector::getText(textKey);
    box.title = TranslationDirector::getText("error.prompt.title");
    box.button1 = TranslationDirector::getText("home.msg.ok");
    Services::overlays().showMessageBox(box);
}

// A scene that could not be made is ignored, and the current one stays.
void pushScene(CCScene* scene, float fade) {
    if (scene) Services::scenes().pushScene(scene, fade);
}

// The layer goes on the running scene rather than on this panel, at a high z order, so it covers
// the whole screen's content and does not move with the panel. Its touch priority of -101 comes
// before the panel's 1, since cocos2d-x serves lower numbers first.
void openCardPacks() {
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    CGamePVPUnpackLayer* layer = CGamePVPUnpackLayer::create(PVPDungeonLayer::kCardPackPriority);
    if (running && layer) running->addChild(layer, 1000);
}
}  // namespace

PVPDungeonLayer* PVPDungeonLayer::create(MapDungeonArea* entrance) {
    if (!entrance) return nullptr;
    PVPDungeonLayer* panel = new PVPDungeonLayer();
    if (!panel->initWithEntrance(entrance)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool PVPDungeonLayer::initWithEntrance(MapDungeonArea* entrance) {
    // Retaining before releasing keeps the entrance alive when the same object is passed in again
    // and this layer holds its last reference.
    CC_SAFE_RETAIN(entrance);
    CC_SAFE_RELEASE(m_entrance);
    m_entrance = entrance;
    return init();
}

PVPDungeonLayer::~PVPDungeonLayer() {
    if (CGamePVPPomeloManager* pomelo = CGamePVPPomeloManager::getInstance()) pomelo->setCallback(nullptr, nullptr);
    unschedule(schedule_selector(PVPDungeonLayer::announceSearch));
    CC_SAFE_RELEASE(m_bracketRows);
    CC_SAFE_RELEASE(m_tierRows);
    CC_SAFE_RELEASE(m_rewardHeads);
    CC_SAFE_RELEASE(m_entrance);
}

// Set-up needs m_entrance, so a bare init() without initWithEntrance fails. The order below
// matters: the tab switch comes first because the panel's resting height is worked out from its
// size.
bool PVPDungeonLayer::init() {
    if (!CCLayer::init() || !m_entrance) return false;
    m_ranked = m_entrance->dungeonId == kRankedArena;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    const float h = m_winSize.height;
    // The ranked table leaves 390 points free, the normal one only 100. On a screen 960 high that
    // gives 570 and 860.
    m_tableViewSize = CCSize(kPanelWidth, m_ranked ? h - 390 : h - 100);
    addDungeonPanelFrame(this);

    m_tabSwitch = CGameSwitchTab::create(m_ranked ? 3 : 7, 2, this, int_selector(PVPDungeonLayer::onTabChanged));
    if (!m_tabSwitch) return false;
    const float switchHeight = m_tabSwitch->getContentSize().height;
    // The switch starts one panel width to the right of its resting place and slides in over 0.2
    // seconds.
    const CCPoint home(kDungeonPanelWidth / 2, h - switchHeight / 2);
    m_tabSwitch->setPosition(ccp(home.x + kDungeonPanelWidth, home.y));
    m_tabSwitch->runAction(CCMoveTo::create(0.2f, home));
    addChild(m_tabSwitch, 300);

    // Touches stay blocked while the index request is under way; both index replies unblock them,
    // whether they succeeded or not.
    Services::overlays().blockTouches();
    m_loadingCircle = addSprite(this, "PublicUI/a_loading_circle.png", ccp(242.5f, h / 2), 400);
    m_loadingCircle->runAction(CCRepeatForever::create(CCRotateBy::create(1, 180)));

    buildPanel();
    // buildPanel returns early without a knob, leaving the info box and period label null.
    // buildNormalArenaButtons uses both without a test, so this check has to come before it.
    if (!m_knob) return false;
    if (!m_ranked) buildNormalArenaButtons();
    // The ranked arena makes its table before the request goes out, so it is already in place when
    // the reply hands over the tier data.
    if (m_ranked) {
        createRewardTable();
        showList(m_tierRows, h - 390);
        m_showingTierRows = true;
    }

    // Each arena has its own request and reply handler; the fields the two replies carry differ.
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    if (m_ranked)
        http->requestRankIndex(this, callfuncO_selector(PVPDungeonLayer::onRankIndexReply));
    else
        http->requestPvpIndex(this, callfuncO_selector(PVPDungeonLayer::onPvpIndexReply));
    return true;
}

void PVPDungeonLayer::buildPanel() {
    const float h = m_winSize.height;
    // Fully transparent, the layer serves only as a container that moves the knob, labels and
    // buttons together.
    m_panel = CCLayerColor::create(ccc4(0, 0, 0, 0), kPanelWidth, h - 160);
    // Outside the view until the index reply.
    m_panel->setPosition(ccp(400 + kDungeonPanelWidth, panelHomeY()));
    addChild(m_panel, 100);

    m_knob = ChooseItemKnob::create(nullptr);
    if (!m_knob) return;
    m_knob->setCost(0);
    m_knob->setCallbacks(this, knobstart_selector(PVPDungeonLayer::onKnobStart),
                         callfunc_selector(PVPDungeonLayer::onKnobFinished));
    // Five tip texts become the knob's items, from one set of keys for the ranked arena and
    // another for the normal one.
    for (int i = 1; i <= 5; ++i) {
        char key[64];
        // Both patterns hold a single %d and give 25 characters for one digit, well inside the
        // buffer.
        std::snprintf(key, sizeof key, m_ranked ? "MapScene.pve.Explore.tip%d" : "MapScene.pvp.Explore.tip%d", i);
        m_knob->setItems(CCLabelTTF::create(TranslationDirector::getText(key),
                                            TranslationDirector::getText("text.font"), 24));
    }
    m_knob->setPosition(ccp(kPanelWidth / 2, h - 200));
    m_panel->addChild(m_knob, 2);

    // The search runs with touches blocked and this button is the way to end it, hence a priority
    // far below that of the other buttons, which puts it early in the touch order. It stays hidden
    // until MSG_PVP_STARTPAIR arrives.
    m_cancelButton = CGameNormalButton::create("PublicUI/KnobTop2.png", nullptr,
                                               menu_selector(PVPDungeonLayer::onCancelPairing), this, -600021, true);
    if (m_cancelButton) {
        m_cancelButton->setLabel(TranslationDirector::getText("home.msg.cancel"),
                                 TranslationDirector::getText("title.font"), 30, CCSizeZero, ccp(-1, -1));
        m_cancelButton->setPosition(ccp(kPanelWidth / 2 - 160, h - 200));
        m_cancelButton->setVisible(false);
        m_panel->addChild(m_cancelButton, 3);
    }

    m_infoBox = addSprite(m_panel, "Map/LayerItemUI/m_onLinePvpInfo_bg.png", ccp(kPanelWidth / 2, h - 330), 1);
    const CCSize box = m_infoBox->getContentSize();
    CCLabelTTF* rankTitle = addLabel(m_infoBox, TranslationDirector::getText("MapScene.pvp.Rank.title"),
                                     "text.font", 24, ccp(box.width * 0.25f, box.height * 0.7f));
    rankTitle->setColor(kTitleColour);
    // The rank and score texts are placeholders until the index reply sets them.
    m_rankLabel = addLabel(m_infoBox, "--", "text.font", 24, ccp(box.width * 0.25f, box.height * 0.35f));
    CCLabelTTF* scoreTitle = addLabel(m_infoBox, TranslationDirector::getText("MapScene.pvp.Score.title"),
                                      "text.font", 24, ccp(box.width * 0.75f, box.height * 0.7f));
    scoreTitle->setColor(kTitleColour);
    m_scoreLabel = addLabel(m_infoBox, "0", "text.font", 24, ccp(box.width * 0.75f, box.height * 0.35f));
    // The label starts with the raw time pattern, the same text that fillPeriod later formats. It
    // is not seen in that state, because the panel slides in only after fillPeriod has run.
    m_periodLabel = addLabel(m_panel, TranslationDirector::getText("MapScene.pvp.Icon.title.4"), "text.font",
                             24, ccp(283, h - 120));
}

// Adds to what buildPanel made, so it must run after it: the record button goes into the info box
// and the period label moves down to make room for the title.
void PVPDungeonLayer::buildNormalArenaButtons() {
    const float h = m_winSize.height;
    const CCSize box = m_infoBox->getContentSize();
    if (CGameNormalButton* records =
            CGameNormalButton::create("Map/m_button_b_rec.png", nullptr,
                                      menu_selector(PVPDungeonLayer::openBattleRecords), this, kTouchPriority - 1, true)) {
        records->setLabel(TranslationDirector::getText("MapScene.battleRecord"),
                          TranslationDirector::getText("text.font"), 20, CCSizeZero, ccp(-1, -1));
        records->setPosition(ccp(box.width - 40, box.height / 2));
        m_infoBox->addChild(records, 2);
    }
    addLabel(m_panel, TranslationDirector::getText("MapScene.pvp.Icon.title.3"), "title.font", 28,
             ccp(kPanelWidth / 2, h - 410));
    addSprite(m_panel, "Map/LayerItemUI/m_onLinePvpInfo_titleIcon.png", ccp(kPanelWidth / 2 - 130, h - 410));
    addSprite(m_panel, "Map/LayerItemUI/m_onLinePvpInfo_titleIcon.png", ccp(kPanelWidth / 2 + 130, h - 410))
        ->setFlipX(true);
    m_periodLabel->setPosition(ccp(242.5f, h - 460));
    CCSprite* board = addSprite(m_panel, "UserUI/b_commander_time_board.png", ccp(kPanelWidth / 2, 250));
    const CCSize bs = board->getContentSize();
    addLabel(board, TranslationDirector::getText("MapScene.pvp.battle.title.1"), "text.font", 22,
             ccp(bs.width * 0.35f, bs.height / 2));
    m_ticketsLabel = addLabel(board, "0/5", "text.font", 22, ccp(bs.width * 0.75f, bs.height / 2));

    // Each entry points at the fields to fill, so the loop can store the button, price label and
    // caption it makes. The group button has no price field and therefore gets neither gem icon
    // nor price.
    struct Spec {
        CGameNormalButton** button;
        const char* image;
        SEL_MenuHandler action;
        float x;
        CCLabelTTF** price;
        CCLabelTTF** caption;
        const char* captionKey;
    } specs[] = {
        {&m_resetButton, "Map/LayerItemUI/m_onLinePvpInfo_GroupIcon1.png", menu_selector(PVPDungeonLayer::onResetCards),
         121.25f, &m_resetPriceLabel, &m_resetCaption, "MapScene.pvp.Icon.title.1"},
        {&m_passButton, "Map/LayerItemUI/m_onLinePvpInfo_PVPIcon.png", menu_selector(PVPDungeonLayer::onBuyPass),
         242.5f, &m_passPriceLabel, &m_passCaption, "MapScene.pvp.Icon.title.6"},
        {&m_groupButton, "Map/LayerItemUI/m_onLinePvpInfo_GroupIcon2.png", menu_selector(PVPDungeonLayer::onEditGroup),
         363.5f, nullptr, &m_groupCaption, "MapScene.pvp.Icon.title.2"},
    };
    for (const Spec& s : specs) {
        CGameNormalButton* button = CGameNormalButton::create(s.image, nullptr, s.action, this, kTouchPriority - 1, true);
        // A button that cannot be made leaves its fields null, price and caption included. Later
        // code that moves, hides or relabels them tests for null for this reason.
        if (!button) continue;
        button->setPosition(ccp(s.x, 152));
        m_panel->addChild(button, 2);
        *s.button = button;
        if (s.price) {
            button->setIcon("Map/m_icon_gem_small.png", ccp(-20, -button->getContentSize().height / 2 + 12), 1);
            *s.price = addLabel(button->getContainer(), "0", "number.font", 20,
                                ccp(10, -button->getContentSize().height / 2 + 12), 3);
        }
        *s.caption =
            addLabel(m_panel, TranslationDirector::getText(s.captionKey), "text.font", 22, ccp(s.x, 58));
    }
    m_passNote = addLabel(m_panel, TranslationDirector::getText("MapScene.pvp.Icon.title.8"), "text.font", 18,
                          ccp(242.5f, 32));
}

// Touch delegate, info frame and observers are taken here and given back in onExit. The pair runs
// again whenever another scene is pushed over this one and popped, so neither half may be changed
// alone.
void PVPDungeonLayer::onEnter() {
    CCLayer::onEnter();
    // The last argument makes the delegate swallow the touches it claims, so they go no further
    // than this panel. The buttons, at priority 0, are asked before it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Services::statusBar().showInfoFrame(m_ranked ? kInfoFrameRanked : kInfoFrameNormal, CCPointZero);
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    // A null object means that the message is accepted from whichever sender posts it.
    centre->addObserver(this, callfuncO_selector(PVPDungeonLayer::onStartPair), "MSG_PVP_STARTPAIR", nullptr);
    centre->addObserver(this, callfuncO_selector(PVPDungeonLayer::onPairError), "MSG_PVP_ERRORTOPAIR", nullptr);
}

void PVPDungeonLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    Services::statusBar().removeInfoFrame();
    // The notification centre does not retain its observers, so one left behind would point at a
    // dead layer.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    CCLayer::onExit();
}

bool PVPDungeonLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return false;
    // The strip along the right edge of the screen: the map does not react under the panel.
    const float width = m_tabSwitch ? m_tabSwitch->getContentSize().width : kDungeonPanelWidth;
    const CCPoint at = touch->getLocation();
    return at.x >= m_winSize.width - width && at.x <= m_winSize.width;
}

// --- Index replies ---

void PVPDungeonLayer::addShowTime(CCDictionary* data, const CCPoint& at, const CCPoint& anchor) {
    // Closes the knob outside opening hours: it is disabled, darkened and labelled with the times.
    // The mask is added only once and the label replaced, so repeated calls do not pile up nodes.
    m_knob->setEnabled(false);
    if (!m_knob->getChildByTag(kKnobMaskTag)) {
        CCSprite* mask = addSprite(m_knob, "Map/LayerItemUI/KnobBlackMask.png",
                                   ccp(m_knob->getContentSize().width / 2, m_knob->getContentSize().height / 2), 10);
        mask->setTag(kKnobMaskTag);
    }
    // The zeros stand for numbers that cannot be read: "10,30" gives 10, 30, 0, 0, and an empty
    // text gives four zeros.
    int t[4] = {0, 0, 0, 0};
    std::sscanf(text(data, "show_time").c_str(), "%d,%d,%d,%d", &t[0], &t[1], &t[2], &t[3]);
    m_knob->removeChildByTag(kShowTimeTag, true);
    CCLabelTTF* label = addLabel(m_knob, formatLocalized("MapScene.pvp.showtime", t[0], t[1], t[2], t[3]),
                                 "text.font", 22, at, 11);
    label->setAnchorPoint(anchor);
    label->setTag(kShowTimeTag);
}

std::string PVPDungeonLayer::formatTime(long seconds, const char* format) {
    std::time_t t = seconds;
    std::tm local{};
    // A null pattern, or a time that cannot be broken down into a calendar date, gives an empty
    // text. The conversion uses the device's time zone, so the same seconds can read differently
    // elsewhere.
    if (!format || !localtime_r(&t, &local)) return "";
    // A pattern that does not fit is shown as written.
    return checkedTime(format, format, local);
}

void PVPDungeonLayer::fillPeriod(CCDictionary* data) {
    const char* format = TranslationDirector::getText("MapScene.pvp.Icon.title.4");
    // Both ends use the same pattern. With "%m/%d" in UTC, a start of 0 and an end of 86400 give
    // "01/01-01/02".
    const std::string period =
        formatTime(integer(data, "startTime"), format) + "-" + formatTime(integer(data, "endTime"), format);
    m_periodLabel->setString(period.c_str());
}

float PVPDungeonLayer::panelHomeY() const {
    // The panel hangs h - 50 under the tab switch's centre, which rests half the switch's height
    // under the screen's top: its place follows the switch's art.
    const float switchHeight = m_tabSwitch ? m_tabSwitch->getContentSize().height : 0;
    const float switchCentre = m_winSize.height - switchHeight / 2;
    // The screen height cancels out, leaving 50 minus half the switch's height: a switch 80 high
    // puts the panel at 10, one 100 high at 0.
    return switchCentre - (m_winSize.height - 50);
}

void PVPDungeonLayer::panelIn() {
    // 10 points right of the tab switch's left edge, the switch standing at its place in the
    // frame (its own space has its origin at its centre).
    const float switchWidth = m_tabSwitch->getContentSize().width;
    // A switch exactly as wide as the frame would give x = 10; each 2 points it is narrower move
    // the panel 1 point to the right.
    const float x = kDungeonPanelWidth / 2 - switchWidth / 2 + 10;
    // Only x changes, since buildPanel already set the resting y.
    m_panel->runAction(CCMoveTo::create(0.1f, ccp(x, m_panel->getPositionY())));
    // Clearing the pointer lets a later call skip the circle, which its parent may have freed by
    // then.
    if (m_loadingCircle) {
        m_loadingCircle->removeFromParentAndCleanup(true);
        m_loadingCircle = nullptr;
    }
}

// Moves each button together with its caption, by a distance relative to where they stand. Calls
// therefore have to balance: 121.25 and 363.5 become 79.25 and 405.5 while the pass is on sale,
// and the opposite shift brings them back. The same shift twice would push them further apart.
void PVPDungeonLayer::shiftButtons(float resetDx, float groupDx) {
    for (CCNode* n : {static_cast<CCNode*>(m_resetButton), static_cast<CCNode*>(m_resetCaption)})
        if (n) n->setPositionX(n->getPositionX() + resetDx);
    for (CCNode* n : {static_cast<CCNode*>(m_groupButton), static_cast<CCNode*>(m_groupCaption)})
        if (n) n->setPositionX(n->getPositionX() + groupDx);
}

// Puts both the player object and the panel into the state of an owned pass, whether the index
// says so or the purchase has just succeeded. It does not move the remaining buttons;
// onBuyPassReply does that itself because only there had they been spread apart.
void PVPDungeonLayer::setPassOwned() {
    player()->setPvpEntryPaid(true);
    // Any positive count satisfies the ticket check in onKnobStart; the label shows a text instead
    // of this number.
    m_tickets = 1;
    if (m_ticketsLabel) {
        m_ticketsLabel->setString(TranslationDirector::getText("MapScene.pvp.Icon.title.7"));
        m_ticketsLabel->setScale(0.8f);
    }
    for (CCNode* n : {static_cast<CCNode*>(m_passButton), static_cast<CCNode*>(m_passCaption),
                      static_cast<CCNode*>(m_passNote)})
        if (n) n->setVisible(false);
}

void PVPDungeonLayer::onPvpIndexReply(CCObject* replyObject) {
    if (CCDictionary* reply = succeeded(replyObject)) {
        CCDictionary* d = data(reply);
        const int total = integer(d, "total");
        currentRank = total;
        // The temporary string lives until the end of the full statement, so its c_str() is still
        // valid inside setString. Storing that pointer in a variable first would leave it
        // dangling.
        m_rankLabel->setString(total == 0 ? TranslationDirector::getText("Rank.score.zero")
                                          : std::to_string(total).c_str());
        m_scoreLabel->setString(text(d, "score", "0").c_str());
        // The default of 1 keeps the knob usable when the reply lacks the field; only an explicit
        // 0 closes it.
        if (integer(d, "can_pk", 1) == 0) addShowTime(d, ccp(92, 0), ccp(0.5f, 0.5f));
        m_resetPrice = integer(d, "cardsPrice");
        m_passPrice = integer(d, "pirce");
        if (m_resetPriceLabel) m_resetPriceLabel->setString(std::to_string(m_resetPrice).c_str());
        if (m_passPriceLabel) m_passPriceLabel->setString(std::to_string(m_passPrice).c_str());
        fillPeriod(d);
        // The price also tells who owns the pass: above zero it is still for sale, and the tickets
        // left are shown, 3 as "3/5". Otherwise the pass counts as owned and the buttons keep
        // their closer places.
        if (m_passPrice > 0) {
            player()->setPvpEntryPaid(false);
            m_tickets = integer(d, "times");
            if (m_ticketsLabel) m_ticketsLabel->setString((std::to_string(m_tickets) + "/5").c_str());
            shiftButtons(-kButtonShift, kButtonShift);
        } else {
            setPassOwned();
        }
        panelIn();
        player()->setFirstMapVisit(false);
        CCArray* group = idTexts(array(d, "pvp_group"));
        player()->setPvpGroup(group);
        const unsigned n = countOf(group);
        // A draft left unfinished goes on first.
        if (n != 0 && n != kPvpCards) openCardPacks();
        if (reopenRecords) openRecordsWhenFree();
    }
    // Outside the success branch, so a failed reply does not leave the screen blocked. The reopen
    // flag is cleared as well, or a later visit to the arena would open the record screen unasked.
    Services::overlays().unblockTouches();
    reopenRecords = false;
}

void PVPDungeonLayer::onRankIndexReply(CCObject* replyObject) {
    if (CCDictionary* reply = succeeded(replyObject)) {
        CCDictionary* d = data(reply);
        m_scoreLabel->setString(text(d, "score", "0").c_str());
        player()->setRankScore(integer(d, "score"));
        m_rankedPosition = integer(d, "total");
        m_rankLabel->setString(m_rankedPosition == 0 ? TranslationDirector::getText("Rank.score.zero")
                                                     : std::to_string(m_rankedPosition).c_str());
        if (integer(d, "can_pk", 1) == 0) addShowTime(d, ccp(-40, 0), ccp(0, 0.5f));
        CCArray* brackets = array(d, "rankRewardInfo");
        // The new list is retained before the old one is released, as the reply's own reference
        // may not outlast this call. A reply without the list leaves the field null.
        CC_SAFE_RETAIN(brackets);
        CC_SAFE_RELEASE(m_bracketRows);
        m_bracketRows = brackets;
        setTierRows(dictionary(d, "rewardInfo"));
        fillPeriod(d);
        panelIn();
    }
    Services::overlays().unblockTouches();
}

// --- The search ---

bool PVPDungeonLayer::onKnobStart() {
    DeviceInfo* device = DeviceInfo::getInstance();
    // The status is refreshed first so that the test below does not judge an old reading.
    device->refreshNetworkStatus();
    if (device->getNetworkStatus() == 0) {
        messageBox("login.checknetwork.error");
        return false;
    }
    // The ranked arena needs no card group or ticket and connects in mode 2; the normal one passes
    // the checks below and connects in mode 1.
    if (m_ranked) {
        Services::overlays().blockTouches();
        PVPManager::createInstance()->connect(2);
        return true;
    }
    const unsigned cards = countOf(player()->getPvpGroup());
    if (cards == 0) {
        messageBox("MapScene.pvp.Dialog.title.1");
        return false;
    }
    // Either a ticket or a paid entry is enough. With 15 cards, no ticket and no paid entry the
    // message appears; with the entry paid the search goes on.
    if (m_tickets <= 0 && !player()->isPvpEntryPaid()) {
        messageBox("MapScene.pvp.Dialog.title.2");
        return false;
    }
    // A draft still running: the card-pack layer finishes it first.
    if (cards != kPvpCards) return false;
    Services::overlays().blockTouches();
    startNormalMatch();
    return true;
}

// The line-up is handed over before connect, so the match already knows name, head and heroes when
// the connection starts. Heroes keep the order they have in the group.
void PVPDungeonLayer::startNormalMatch() {
    std::vector<int> heroes;
    CCArray* ids = player()->getPvpGroup();
    for (unsigned i = 0; i < countOf(ids); ++i) heroes.push_back(itemInt(ids, i));
    PVPManager* match = PVPManager::createInstance();
    match->setLineup(nickname(), player()->getHeadId(), heroes);
    match->connect(1);
    m_announcePending = true;
    scheduleOnce(schedule_selector(PVPDungeonLayer::announceSearch), kAnnounceSeconds);
}

void PVPDungeonLayer::announceSearch(float) {
    // The method can also be called directly, as its argument has a default; dropping the timer
    // here keeps the same search from being announced a second time.
    unschedule(schedule_selector(PVPDungeonLayer::announceSearch));
    m_announcePending = false;
    const int tier = player()->getRankTier();
    const std::string name = nickname();
    std::string message;
    if (tier == 0) {
        message = formatLocalized("MapScene.pvp.notice.title.1", name);
    } else {
        // Tiers 5 to 9 have a message of their own and the other non-zero tiers share number 4,
        // while the title always follows the real tier. Tier 7 uses key ending _7 with
        // pvp.Title.7; tier 3 uses _4 with pvp.Title.3.
        const int shown = tier >= 5 && tier <= 9 ? tier : 4;
        const std::string key = "MapScene.pvp.notice.title.1_" + std::to_string(shown);
        const std::string title = TranslationDirector::getText(("pvp.Title." + std::to_string(tier)).c_str());
        message = formatLocalized(key.c_str(), title, name);
    }
    CGamePomeloManager::getInstance()->sendSystemMessage(CCString::create(message), kSystemMessageKind, 0, 0, 0, 0, 0);
}

void PVPDungeonLayer::onStartPair(CCObject*) {
    if (m_cancelButton) m_cancelButton->setVisible(true);
}

// Undoes what onKnobStart set up: the match stops pairing, touches are unblocked and the knob is
// stopped. getInstance may find no match, in which case the panel is still reset.
void PVPDungeonLayer::onCancelPairing(CCObject*) {
    if (m_cancelButton) m_cancelButton->setVisible(false);
    if (PVPManager* match = PVPManager::getInstance()) match->unpair();
    Services::overlays().unblockTouches();
    m_knob->stopAt(1);
}

// Resets the panel as a cancel does, then tells the player why the search ended.
void PVPDungeonLayer::onPairError(CCObject*) {
    if (m_cancelButton) m_cancelButton->setVisible(false);
    Services::overlays().unblockTouches();
    m_knob->stopAt(1);
    messageBox("pvp.error.des.2");
}

// --- The normal arena's buttons ---

void PVPDungeonLayer::onBuyPass(CCObject*) {
    // Cash equal to the price is enough. Nothing is deducted yet; that waits for the server's
    // reply.
    if (player()->getCash() < m_passPrice) {
        Services::overlays().showVipTip(VipTip::Gems, 0);
        return;
    }
    MessageBox box;
    box.text = TranslationDirector::getText("MapScene.pvp.Dialog.title.3");
    box.title = TranslationDirector::getText("error.prompt.title");
    box.button1 = TranslationDirector::getText("home.msg.ok");
    // Only the first button has a callback, so the request is sent on confirmation alone and
    // cancelling costs nothing.
    box.callback1 = menu_selector(PVPDungeonLayer::onBuyPassConfirmed);
    box.button2 = TranslationDirector::getText("home.msg.cancel");
    box.target = this;
    Services::overlays().showMessageBox(box);
}

void PVPDungeonLayer::onBuyPassConfirmed(CCObject*) {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestPvpBuyPvp(this, callfuncO_selector(PVPDungeonLayer::onBuyPassReply));
}

void PVPDungeonLayer::onBuyPassReply(CCObject* replyObject) {
    // Hidden before the result is tested, so a failed purchase does not leave the loading sign up.
    Services::overlays().hideLoading();
    if (!succeeded(replyObject)) return;
    // The price is widened before it is negated, so even the lowest int does not overflow. Cash of
    // 500 and a price of 120 leave 380.
    player()->setCash(ServerReply::clampedSum(player()->getCash(), -static_cast<long long>(m_passPrice)));
    CGameTrackManager::getInstance()->trackOutflow(kOutflowDiamond, kSourcePass, m_passPrice);
    // The two buttons left move back to where they stand beside the pass button.
    setPassOwned();
    shiftButtons(kButtonShift, -kButtonShift);
}

void PVPDungeonLayer::onResetCards(CCObject*) {
    if (player()->getCash() < m_resetPrice) {
        Services::overlays().showVipTip(VipTip::Gems, 0);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestPvpRestCards(this,
                                                              callfuncO_selector(PVPDungeonLayer::onResetCardsReply));
}

void PVPDungeonLayer::onResetCardsReply(CCObject* replyObject) {
    Services::overlays().hideLoading();
    CCDictionary* reply = succeeded(replyObject);
    if (!reply) return;
    CCDictionary* d = data(reply);
    // Payment and tracking use the price just paid, so both must come before the next price
    // overwrites it. With 50 paid and a next price of 80, 50 is deducted and tracked and the
    // button then shows 80. If the field is missing, the old price stays.
    player()->setCash(ServerReply::clampedSum(player()->getCash(), -static_cast<long long>(m_resetPrice)));
    CGameTrackManager::getInstance()->trackOutflow(kOutflowDiamond, kSourceReset, m_resetPrice);
    m_resetPrice = integer(d, "nextCardsProce", m_resetPrice);
    if (m_resetPriceLabel) m_resetPriceLabel->setString(std::to_string(m_resetPrice).c_str());
    // The fresh cards replace the stored group before the card-pack layer is created.
    player()->setPvpGroup(idTexts(array(d, "cards")));
    openCardPacks();
}

void PVPDungeonLayer::onEditGroup(CCObject*) {
    // Only an empty group is turned away here; an unfinished draft can still reach the editor.
    if (countOf(player()->getPvpGroup()) == 0) {
        messageBox("MapScene.pvp.Dialog.title.1");
        return;
    }
    player()->setFirstMapVisit(false);
    pushScene(HomeBaseScene::scene(10), 0.2f);
}

// Coming back from a replay, the index reply can land while the change to the hub still fades,
// when the push would be dropped: it waits, a frame at a time, for the change to end.
void PVPDungeonLayer::openRecordsWhenFree(float) {
    const SEL_SCHEDULE retry = schedule_selector(PVPDungeonLayer::openRecordsWhenFree);
    if (Services::scenes().transitionRunning()) {
        // The flag keeps the retry from being scheduled anew on each waiting frame. If the
        // transition lasts three more frames, the first call schedules, the following ones merely
        // return, and the first call after its end opens the screen.
        if (!m_recordsWaiting) schedule(retry);
        m_recordsWaiting = true;
        return;
    }
    // The retry must stop before the screen opens; left running, it would push another record
    // scene once the next transition was over.
    if (m_recordsWaiting) unschedule(retry);
    m_recordsWaiting = false;
    openBattleRecords();
}

void PVPDungeonLayer::openBattleRecords(CCObject*) {
    Services::statusBar().slideItems(true);
    pushScene(battleRecordScene::create(), 0.1f);
    player()->setFirstMapVisit(false);
}
