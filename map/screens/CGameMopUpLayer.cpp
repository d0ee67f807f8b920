/*
 * Credits a mop-up's sweeps, or takes a ready pack, and presents the results as rows of a modal
 * box. Each factory notes the player's level, fills the results and builds the box with its
 * content hidden; the frame's animation then drives the rest through callbacks. The header fades
 * in, the buttons and the list appear, the rows slide in while touches are blocked, and a level
 * gained meanwhile is announced last. The status bar's items stay hidden until the box closes. OK
 * only closes it, while Continue also calls the registered target.
 */
#include "CGameMopUpLayer.h"

#include "MapScene.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "map/CGameDropItemsCell.h"
#include "map/DungeonFightRules.h"
#include "map/ShowRewardView.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShadeLabel.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
// The caption is a translation key, not text. The button starts hidden and onFrameOpen shows it,
// so it does not stand on the screen before its frame has opened. A null result is tolerated: the
// box then simply lacks that button.
CGameNormalButton* button(const char* image, const char* caption, SEL_MenuHandler selector, CCObject* target,
                          int priority, const CCPoint& at) {
    CGameNormalButton* b = CGameNormalButton::create(image, nullptr, selector, target, priority, true);
    if (!b) return nullptr;
    b->setStrokeLabel(TranslationDirector::getText(caption), TranslationDirector::getText("text.font"), 35,
                      CCSizeZero, ccp(-1, -1), 2);
    b->setPosition(at);
    b->setVisible(false);
    return b;
}

// Null when no scene manager exists; hiding and showing the bar's items are then both skipped.
CGamePlayerInfoLayer* infoBar() {
    CGameSceneManager* scenes = CGameSceneManager::existingInstance();
    return scenes ? scenes->getPlayerInfoLayer() : nullptr;
}
}  // namespace

CGameMopUpLayer* CGameMopUpLayer::createWithResult(CCArray* sweeps, int showContinue, bool detailsEnabled,
                                                   int touchPriority) {
    auto* box = new CGameMopUpLayer();
    // Must be read before creditSweeps: the added exp can raise the level, and onRowsShown
    // compares the level against this value.
    box->m_levelAtOpen = CGamePlayerInfoManager::getInstance()->getLevel();
    box->m_detailsEnabled = detailsEnabled;
    box->creditSweeps(sweeps);
    // The sweeps are already credited here. Null therefore means only that nothing is shown, and
    // crediting the same list again would book it twice.
    if (!box->initBox(showContinue == 1, false, touchPriority)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

// Shows the pack without crediting anything, so booking its contents is up to the caller.
// m_detailsEnabled keeps its default of false, which makes taps on the cards do nothing.
CGameMopUpLayer* CGameMopUpLayer::createWithRewards(const MopUpSweepResult& pack, int touchPriority) {
    auto* box = new CGameMopUpLayer();
    box->m_levelAtOpen = CGamePlayerInfoManager::getInstance()->getLevel();
    box->m_results.push_back(pack);
    if (!box->initBox(false, true, touchPriority)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

CGameMopUpLayer::~CGameMopUpLayer() { unblock(); }

// readSweep gets the gain callback, which hands items to HomeData; coins, exp and dust are then
// added one sweep at a time. The results keep the list's order, so result 0 becomes row 0. A null
// list leaves the box without rows.
void CGameMopUpLayer::creditSweeps(CCArray* sweeps) {
    m_results.clear();
    if (!sweeps) return;
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    HomeData* home = HomeData::getInstance();
    auto gain = [home](int cardId, int type, int id, int count, int level, int skill, int fresh, int bind) {
        return home->gainItem(cardId, type, id, count, level, skill, fresh, bind);
    };
    for (unsigned i = 0; i < sweeps->count(); ++i) {
        MopUpSweepResult sweep = readSweep(sweeps->objectAtIndex(i), gain);
        player->setCoins(ServerReply::clampedSum(player->getCoins(), sweep.coins));
        player->setExp(ServerReply::clampedSum(player->getExp(), sweep.exp));
        player->setDust(ServerReply::clampedSum(player->getDust(), sweep.dust));
        m_results.push_back(sweep);
    }
}

bool CGameMopUpLayer::initBox(bool showContinue, bool packMode, int touchPriority) {
    if (!CCLayer::init()) return false;
    m_packMode = packMode;
    m_touchPriority = touchPriority;
    setTouchMode(kCCTouchesOneByOne);
    // In cocos2d-x lower priorities receive touches first. With -140 for the box, the list gets
    // -142, the buttons -145 and a card's detail popup -160. ccTouchBegan accepts whatever they
    // leave, which keeps those touches from the layers behind.
    setTouchPriority(touchPriority);
    setTouchEnabled(true);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float w = win.width, h = win.height;
    m_listHeight = h - 200;

    CCLayerColor* shade = CCLayerColor::create(ccc4(0, 0, 0, 128));
    shade->setPosition(CCPointZero);
    addChild(shade);
    CGameBoxBackground::Style style = CGameBoxBackground::hangingTopStyle(m_listHeight);
    style.flash = CGameBoxBackground::Flash::kBeforeUnfold;
    style.missingArt = CGameBoxBackground::MissingArt::kLeftOut;
    m_frame = CGameBoxBackground::create(style);
    if (!m_frame) return false;
    m_frame->setPosition(ccp(w / 2, h / 2));
    addChild(m_frame);

    // The screen height cancels out: h / 2 - (h - 200) / 2 - 34 is 66 on any screen. With
    // Continue, OK moves 200 left of the centre and Continue stands 400 to its right, which keeps
    // the pair centred.
    const CCPoint okAt(w / 2 - (showContinue ? 200 : 0), h / 2 - m_listHeight / 2 - 34);
    m_okButton = button("PublicUI/BtnTopRedSmall.png", "home.msg.ok", menu_selector(CGameMopUpLayer::onOk), this,
                        touchPriority - 5, okAt);
    if (m_okButton) addChild(m_okButton, 2);
    if (showContinue) {
        m_continueButton = button("PublicUI/BtnTopGreenSmall.png", "vip.MopUp.Continue",
                                  menu_selector(CGameMopUpLayer::onContinue), this, touchPriority - 5,
                                  ccp(okAt.x + 400, okAt.y));
        if (m_continueButton) addChild(m_continueButton, 2);
    }

    m_header = CCSprite::create("PublicUI/h_complete.png");
    if (m_header) {
        m_header->setPosition(ccp(w / 2, h - (packMode ? 150 : 120)));
        m_header->setOpacity(0);
        // The title is a child of the header, so cascading lets the single fade in unfold carry
        // both.
        m_header->setCascadeOpacityEnabled(true);
        CGameShadeLabel* title = CGameShadeLabel::createWithThreeShades(
            TranslationDirector::getText(packMode ? "complete_pack" : "complete_mopup"),
            TranslationDirector::getText("text.font"), 110, ccc3(255, 255, 255), ccp(-2, -1), ccc3(0, 0, 0),
            ccp(-1, 10), ccc3(200, 0, 0), ccp(7, 14), ccc3(80, 0, 0));
        if (title) {
            title->setAnchorPoint(ccp(0.5f, 0.5f));
            title->setPosition(ccp(360, 140));
            m_header->addChild(title);
        }
        addChild(m_header, 3);
    }

    m_list = ShowRewardView::create(this, packMode ? CCSize(w, h - 280) : CCSize(w - 200, h - 280));
    if (!m_list) return false;
    m_list->setPosition(packMode ? ccp(0, 160) : ccp(100, 120));
    m_list->setTouchPriority(touchPriority - 2);
    m_list->setVisible(false);
    addChild(m_list, 1);

    // Comes after the last check that can fail, so an unsuccessful init leaves the bar untouched.
    // close brings the items back.
    if (CGamePlayerInfoLayer* bar = infoBar()) bar->hideItemsImmediately();

    // The flash grows and fades, then the frame unfolds from the centre.
    m_frame->open(this, callfunc_selector(CGameMopUpLayer::onFrameOpen), callfunc_selector(CGameMopUpLayer::unfold));
    return true;
}

CCSprite* CGameMopUpLayer::getFrameTop() const {
    return m_frame ? m_frame->getTop() : nullptr;
}

void CGameMopUpLayer::unfold() {
    if (m_header) m_header->runAction(CCFadeIn::create(kHeaderFadeTime));
}

// Runs when the frame has opened. The buttons pop from 0.95 to 1.05 and settle at 1.0; the rows
// are loaded first and then played in, with onRowsShown as the end of that animation.
void CGameMopUpLayer::onFrameOpen() {
    for (CGameNormalButton* b : {m_okButton, m_continueButton}) {
        if (!b) continue;
        b->setVisible(true);
        b->setScale(0.95f);
        b->runAction(CCSequence::create(CCScaleTo::create(0.1f, 1.05f), CCScaleTo::create(0.1f, 1.0f), nullptr));
    }
    m_list->setVisible(true);
    m_list->reloadData();
    // The result is kept so that unblock gives back only a block that was really taken.
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) m_blocking = scenes->blockTouches();
    m_list->playIn(this, callfuncN_selector(CGameMopUpLayer::onRowsShown));
}

// Touches are released before the level check, so they come back whether or not a level was
// gained.
void CGameMopUpLayer::onRowsShown(CCNode*) {
    unblock();
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    const int level = player->getLevel();
    if (level <= m_levelAtOpen) return;
    MapScene::setLastSeenLevel(level);
    // The range starts one above the old level: opened at 12 and now at 14, the call announces 13
    // to 14.
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance())
        scenes->showLevelUp(m_levelAtOpen + 1, level, nullptr, nullptr);
}

// Reached from onRowsShown, onExit and the destructor. The flag is cleared before the release, so
// however many of them run, a block is given back only once.
void CGameMopUpLayer::unblock() {
    if (!m_blocking) return;
    m_blocking = false;
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) scenes->unblockTouches();
}

unsigned int CGameMopUpLayer::numberOfCellsInTableView(CCTableView*) { return unsigned(m_results.size()); }

// An index past the results gets the height of a row without items instead of reading outside the
// vector.
CCSize CGameMopUpLayer::cellSizeForIndex(CCTableView*, unsigned int idx) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const int items = idx < m_results.size() ? m_results[idx].itemCount() : 0;
    return CCSize(win.width - 200, mopUpRowHeight(items));
}

CCTableViewCell* CGameMopUpLayer::tableCellAtIndex(CCTableView*, unsigned int idx) {
    if (idx >= m_results.size()) return nullptr;
    CGameDropItemsCell* cell = CGameDropItemsCell::create(m_results[idx], int(idx), m_packMode);
    if (cell) cell->setCardTapCallback(this, callfuncO_selector(CGameMopUpLayer::onCardTapped));
    return cell;
}

// Needs details enabled and a card that holds an item; other senders are ignored. The popup is
// placed by the card's centre in world coordinates, since the card sits inside a scrolled row.
void CGameMopUpLayer::onCardTapped(CCObject* sender) {
    auto* card = dynamic_cast<CGameItemCard*>(sender);
    if (!m_detailsEnabled || !card || !card->getItem()) return;
    const CCPoint at = card->convertToWorldSpace(ccp(card->getContentSize().width / 2, card->getContentSize().height / 2));
    if (ItemCardInfoLayer* popup = ItemCardInfoLayer::create(card->getItem(), at, m_touchPriority - 20)) addChild(popup, 10);
}

// The target is stored as a plain pointer without a retain, so it has to stay alive until Continue
// can no longer be pressed.
void CGameMopUpLayer::setCloseCallback(CCObject* target, SEL_CallFuncO selector) {
    if (!target || !selector) return;
    m_closeTarget = target;
    m_closeSelector = selector;
}

// Covers a box that leaves the scene while its rows are still sliding; without this the touches
// would stay blocked until the destructor runs.
void CGameMopUpLayer::onExit() {
    unblock();
    CCLayer::onExit();
}

// Leaves one extra reference behind, so each caller must end with release and may use the box
// until then.
void CGameMopUpLayer::close() {
    if (CGamePlayerInfoLayer* bar = infoBar()) bar->showItemsImmediately();
    retain();  // the callback may run after the box left its parent
    removeFromParentAndCleanup(true);
}

void CGameMopUpLayer::onOk(CCObject*) {
    close();
    release();
}

// The box is gone and the bar's items are back before the callback runs. A callback that opens
// another box thus finds the bar shown, and the new box can hide it again.
void CGameMopUpLayer::onContinue(CCObject*) {
    close();
    if (m_closeTarget && m_closeSelector) (m_closeTarget->*m_closeSelector)(this);
    release();
}
