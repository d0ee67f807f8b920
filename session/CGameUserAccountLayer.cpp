/*
 * Builds the account screen once, from init, and from then on changes it only through callbacks.
 * build reads the window size and the player's data, places the widgets and hands each interactive
 * one a handler of this layer; buildFigures adds a table of titles and values. Touches and the
 * portrait message are heard only between onEnter and onExit. The portrait button fetches the list
 * of heads on first use and keeps it in m_headList for later presses. Mute state and player data
 * live in their managers, so the layer reads them when needed and holds no copy.
 */
#include "CGameUserAccountLayer.h"

#include <cstdio>

#include "gamedata/ServerReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "CGameSceneManager.h"
#include "CGameUserAccountFigures.h"
#include "player/FTUEManager.h"
#include "ThirdPartyManager.h"
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/MessageObj.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameUserHeadLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/CGameSwitchTab.h"

USING_NS_CC;

namespace {

const ccColor3B kTitleColour = {224, 150, 18};
const float kRowGap = 40;
const float kSoundRowY = 200;
const int kSoundSwitchKind = 8;

// Pads the id to three digits: 7 gives "HeroUI/a_hero_pic_007_small.png". A longer id is printed
// whole, and even the longest int fits the 64 bytes. build and onHeadChanged both take the path
// from here, so the first portrait and later ones follow one naming rule.
std::string portraitImage(int headId) {
    char path[64];
    snprintf(path, sizeof path, "HeroUI/a_hero_pic_%03d_small.png", headId);
    return path;
}

// The font name is itself looked up as a translated text, so each language can bring its own font.
// The label comes back autoreleased: the caller must add it to a parent to keep it.
CCLabelTTF* label(const char* s, const char* fontKey, float size, const ccColor3B& colour) {
    CCLabelTTF* l = CCLabelTTF::create(s, TranslationDirector::getText(fontKey), size);
    l->setColor(colour);
    return l;
}

}  // namespace

// If the layer can't be created the scene is still returned, only empty, so callers get a scene to
// show either way.
CCScene* CGameUserAccountLayer::scene() {
    CCScene* scene = CCScene::create();
    if (CGameUserAccountLayer* layer = create()) scene->addChild(layer);
    return scene;
}

// The two held objects are released here; the widgets are children and go with the node tree. The
// delegate is removed only if it is still this layer, so that another screen's registration
// survives, and hasInstance is asked first so the manager is fetched only if it exists.
CGameUserAccountLayer::~CGameUserAccountLayer() {
    CC_SAFE_RELEASE(m_headList);
    CC_SAFE_RELEASE(m_checkReply);
    if (ThirdPartyManager::hasInstance() && ThirdPartyManager::getInstance()->getDelegate() == this)
        ThirdPartyManager::getInstance()->removeDelegate();
}

bool CGameUserAccountLayer::init() {
    if (!CCLayer::init()) return false;
    // Must precede build, which lays everything out from m_winSize.
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    build();
    return true;
}

void CGameUserAccountLayer::build() {
    const float w = m_winSize.width, h = m_winSize.height;
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();

    if (CCSprite* bg = CCSprite::create("AuctionUI/t_main_bg2.jpg")) {
        bg->setAnchorPoint(ccp(0.5f, 0));
        bg->setPosition(ccp(w / 2, 0));
        addChild(bg);
    }
    if (CCSprite* header = CCSprite::create("PublicUI/s_head_bg.png")) {
        header->setAnchorPoint(ccp(0.5f, 1));
        header->setPosition(ccp(w / 2, h));
        addChild(header, 2);
        CGameStrokeLabel* title = CGameStrokeLabel::create(TranslationDirector::getText("Account.title.1"),
                                                           TranslationDirector::getText("title.font"), 50, 1,
                                                           kTitleColour, ccBLACK);
        title->setPosition(ccp(header->getContentSize().width / 2, header->getContentSize().height / 2));
        header->addChild(title);
    }
    // The buttons use kButtonPriority, -11, against -10 for the layer. Lower numbers are served
    // first, and the layer swallows every touch it sees, so a button at -10 or above could lose
    // its taps.
    if (CGameNormalButton* close = CGameNormalButton::create("homeUI/h_button_cancel.png", nullptr,
                                                             menu_selector(CGameUserAccountLayer::onClose),
                                                             this, kButtonPriority, true)) {
        close->setScale(0.9f);
        close->setPosition(ccp(40, h - 40));
        addChild(close, 2);
    }

    // Anchor for the whole left column. Frame and portrait hang from it by their top edge, the
    // rank icon and nickname sit above it and the button below. With a window of 1280 x 720 it is
    // (360, 500), which puts the icon at y 560, the nickname at 525 and the button at 330.
    const CCPoint portraitAt = ccp(w / 2 - 280, h - 220);
    if (CCSprite* frame = CCSprite::create("PublicUI/UserHeadBG.png")) {
        frame->setAnchorPoint(ccp(0.5f, 1));
        frame->setPosition(portraitAt);
        addChild(frame);
    }
    m_portrait = CCSprite::create(portraitImage(player->getHeadId()).c_str());
    if (m_portrait) {
        m_portrait->setAnchorPoint(ccp(0.5f, 1));
        m_portrait->setPosition(portraitAt);
        addChild(m_portrait, 1);
    }
    if (CCSprite* rank = CCSprite::create("SocialUI/s_rank_icon.png")) {
        rank->setPosition(ccp(portraitAt.x, portraitAt.y + 60));
        addChild(rank, 1);
    }
    CCString* nickname = player->getNickname();
    // A player without a nickname gets an empty label rather than a null string.
    m_nickname = label(nickname ? nickname->getCString() : "", "text.font", 28, ccWHITE);
    m_nickname->setPosition(ccp(portraitAt.x, portraitAt.y + 25));
    addChild(m_nickname, 1);
    if (CGameNormalButton* change = CGameNormalButton::create(
            "SocialUI/s_UserAccountPurpleBtn.png", nullptr,
            menu_selector(CGameUserAccountLayer::onHeadButton), this, kButtonPriority, true)) {
        change->setStrokeLabel(TranslationDirector::getText("Account.title.15"),
                               TranslationDirector::getText("text.font"), 28, CCSizeZero, ccp(-1, -1), 2);
        change->setPosition(ccp(portraitAt.x, portraitAt.y - 170));
        addChild(change, 1);
    }

    buildFigures();

    CCLabelTTF* soundTitle =
        label(TranslationDirector::getText("Account.dec.title.10"), "title.font", 30, kTitleColour);
    soundTitle->setPosition(ccp(w / 2 + 100, kSoundRowY));
    addChild(soundTitle, 1);
    m_soundSwitch =
        CGameSwitchTab::create(kSoundSwitchKind, 2, this, int_selector(CGameUserAccountLayer::onSoundSwitch));
    if (m_soundSwitch) {
        // Position 1 means muted and 0 means sound on; onSoundSwitch reads the positions the same
        // way, so the two must change together.
        m_soundSwitch->setSelectedIndex(CGameSoundManager::getInstance()->isMuted() ? 1 : 0, false);
        m_soundSwitch->setPosition(ccp(w / 2 + 300, kSoundRowY));
        addChild(m_soundSwitch, 1);
    }
    m_giftButton = CGameNormalButton::create("SocialUI/s_UserAccountGreenBtn.png", nullptr,
                                             menu_selector(CGameUserAccountLayer::onButton), this,
                                             kButtonPriority, true);
    if (m_giftButton) {
        m_giftButton->setStrokeLabel(TranslationDirector::getText("Account.dec.title.12"),
                                     TranslationDirector::getText("text.font"), 28, CCSizeZero, ccp(-1, -1),
                                     2);
        // onButton tells its buttons apart by this index, so it has to be set for the tap to open
        // the gift dialog.
        m_giftButton->setButtonIndex(kGiftButton);
        m_giftButton->setPosition(ccp(portraitAt.x, kSoundRowY));
        addChild(m_giftButton, 1);
    }
}

// Lays out one row per figure, downwards from h - 200 in steps of kRowGap: row 0 at h - 200, row 3
// at h - 320. Titles end at w / 2 + 150 and values start at w / 2 + 170, leaving a gap of 20
// between the columns whatever the text lengths.
void CGameUserAccountLayer::buildFigures() {
    const float w = m_winSize.width, h = m_winSize.height;
    m_figures = CCNode::create();
    addChild(m_figures, 1);
    float y = h - 200;
    int row = 0;
    for (const CGameUserAccountFigure& f : userAccountFigures()) {
        CCLabelTTF* title =
            label(TranslationDirector::getText(f.titleKey.c_str()), "title.font", 20, kTitleColour);
        title->setAnchorPoint(ccp(1, 0.5f));
        title->setPosition(ccp(w / 2 + 150, y));
        m_figures->addChild(title);
        CCLabelTTF* value = label(f.value.c_str(), f.plainText ? "text.font" : "number.font", 20, ccWHITE);
        value->setAnchorPoint(ccp(0, 0.5f));
        value->setPosition(ccp(w / 2 + 170, y));
        // The row number is the value's tag, which getFigureLabel searches for. Titles and lines
        // keep the default tag, so they can't be found in its place.
        m_figures->addChild(value, 0, row);
        if (CCSprite* line = CCSprite::create("SocialUI/s_rank_Line.png")) {
            line->setScale(0.9f);
            line->setPosition(ccp(w * 3 / 4, y - kRowGap / 2));
            m_figures->addChild(line);
        }
        y -= kRowGap;
        ++row;
    }
}

// Returns null before the figures are built and for a row past the last one.
CCLabelTTF* CGameUserAccountLayer::getFigureLabel(int row) const {
    return m_figures ? dynamic_cast<CCLabelTTF*>(m_figures->getChildByTag(row)) : nullptr;
}

// Paired with onExit. The touch dispatcher retains its delegate, so a missed removal would keep
// the layer alive, while the notification centre does not, so a missed removal there would leave
// it calling a dead object. The null filter lets the posted payload through to onHeadChanged.
void CGameUserAccountLayer::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameUserAccountLayer::onHeadChanged), "MSG_HEADID_CHANGE", nullptr);
}

void CGameUserAccountLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_HEADID_CHANGE");
    CCLayer::onExit();
}

bool CGameUserAccountLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;  // modal
}

// Asks the tutorial whether a tap may act now. The close, portrait and indexed buttons check it
// first and ignore the tap when it says no.
bool CGameUserAccountLayer::tapsAllowed() {
    return FTUEManager::isActionAllowed(1, "kFTUEMAX");
}

void CGameUserAccountLayer::onClose(CCObject*) {
    if (!tapsAllowed()) return;
    CGameSceneManager::getInstance()->popScene(0.5f);
}

// Only the first press asks the server; once m_headList is set the chooser opens at once. The
// loading cover put up here is taken down at the start of onHeadListReply, before success or
// failure is known.
void CGameUserAccountLayer::onHeadButton(CCObject*) {
    if (!tapsAllowed()) return;
    if (m_headList) {
        openHeadChooser();
        return;
    }
    CGameSceneManager::getInstance()->showLoading();
    CGameSceneHttpManager::getInstance()->requestUserHeadGetUserHeadList(
        this, callfuncO_selector(CGameUserAccountLayer::onHeadListReply));
}

void CGameUserAccountLayer::onHeadListReply(CCObject* object) {
    CGameSceneManager::getInstance()->hideLoading();
    // Anything but a dictionary becomes null here, and the code relies on succeeded to turn null
    // down before objectForKey is called on it.
    auto* reply = dynamic_cast<CCDictionary*>(object);
    if (!ServerReply::succeeded(reply)) {
        CGameSceneManager::getInstance()->showErrorCode(ServerReply::errorCode(reply));
        return;
    }
    CCObject* list = reply->objectForKey("data");
    // Retaining before releasing keeps the list alive even if the new one is the object already
    // held. A reply without "data" leaves m_headList null, so the next press asks again.
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(m_headList);
    m_headList = list;
    openHeadChooser();
}

void CGameUserAccountLayer::openHeadChooser() {
    CGameUserHeadLayer* chooser = CGameUserHeadLayer::create();
    chooser->setHeadList(m_headList);
    chooser->setOwner(this);
    // The chooser goes on the running scene at z-order 100 rather than under this layer, so it
    // covers the layer's own widgets.
    if (CCScene* running = CCDirector::sharedDirector()->getRunningScene()) running->addChild(chooser, 100);
}

void CGameUserAccountLayer::onHeadSelected(int) {}

void CGameUserAccountLayer::onHeadChanged(CCObject* payload) {
    auto* msg = dynamic_cast<PlayerInfoMsgObj*>(payload);
    // A payload of another type, or none, falls back to the id stored in the player manager.
    int headId = msg ? msg->getValue() : CGamePlayerInfoManager::getInstance()->getHeadId();
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(portraitImage(headId).c_str());
    // A picture that fails to load leaves the old portrait in place. setTexture keeps the sprite's
    // texture rectangle, so the swap relies on portraits of equal size.
    if (m_portrait && texture) m_portrait->setTexture(texture);
}

void CGameUserAccountLayer::onSoundSwitch(int position) {
    CGameSoundManager::getInstance()->setMuted(position == 1);
}

void CGameUserAccountLayer::onButton(CCObject* sender) {
    if (!tapsAllowed()) return;
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button) return;
    int index = button->getButtonIndex();
    if (index == kSoundButton || index == kSpeedUpButton) {
        // Both toggles share the redraw below through the old value. If sound was muted, was is
        // true: it is unmuted, and the button turns green with "Account.title.14". Otherwise it
        // turns red with "Account.title.13".
        bool was;
        if (index == kSoundButton) {
            was = CGameSoundManager::getInstance()->isMuted();
            CGameSoundManager::getInstance()->setMuted(!was);
        } else {
            was = CGamePlayerInfoManager::getInstance()->getSpeedUpHint();
            CGamePlayerInfoManager::getInstance()->setSpeedUpHint(!was);
        }
        button->setNormalImage(
            was ? "SocialUI/s_UserAccountGreenBtn.png" : "SocialUI/s_UserAccountRedBtn.png", 1);
        // The caption's present position is read and passed back, so the new text stays where the
        // old one was. A stroke label is preferred to a plain one, and with neither the position
        // is zero.
        CCNode* caption =
            button->getStrokeLabel() ? static_cast<CCNode*>(button->getStrokeLabel()) : button->getLabel();
        button->setLabelString(TranslationDirector::getText(was ? "Account.title.14" : "Account.title.13"),
                               caption ? caption->getPosition() : CCPointZero);
    } else if (index == kGiftButton) {
        openGiftDialog();
    } else if (index == kAccountButton) {
        MVSDKHelper::onAccountAction(5);
    }
}
