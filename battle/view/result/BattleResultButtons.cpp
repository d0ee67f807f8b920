// The result screen's buttons and their exits (map, restart, replay, like, save) and the hints
// that lead a beaten player to the features that make a team stronger.
#include "battle/BattleSetup.h"
#include "battle/view/result/BattleResultLayer.h"
#include "battle/view/result/ResultSprite.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/BattleRecord.h"
#include "pvp/BattleRecordManager.h"
#include "pvp/PVPManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "services/Services.h"

// Builds the buttons at the foot of the result screen and carries out what a tap on them, or on a
// defeat hint, leads to. The battle kind and rank pick a layout, addButtons turns it into children
// of the kBottom node, and the reveal code later finds those children by tag alone. Exits to the
// map go through leaveToMap, which clears the battle before the scene is replaced, while a restart
// hands over to the scene's own callback. A like leaves only once its reply arrives. Handlers that
// change the scene keep a retain on the screen until their last line.
USING_NS_CC;

namespace {
constexpr const char* kGreen = "PublicUI/BtnTopGreen.png";
constexpr const char* kGreenSmall = "PublicUI/BtnTopGreenSmall.png";
constexpr const char* kRedSmall = "PublicUI/BtnTopRedSmall.png";
constexpr float kLeaveFade = 0.25f;
}  // namespace

// Call this once per screen, after buildFrame: unlike addButtons it does not look for a button
// already under its tag.
void BattleResultLayer::addOpenAllButton(bool visible) {
    CGameNormalButton* b = CGameNormalButton::create(
        kGreen, nullptr, menu_selector(BattleResultLayer::openAll), this, -2100, true);
    if (!b) return;
    b->setAnchorPoint(ccp(0.5f, 0.5f));
    b->setStrokeLabel(TranslationDirector::getText("result_openall"),
                      TranslationDirector::getText("text.font"), 32, CCSizeZero, ccp(0, 0), 2);
    b->setPosition(ccp(0, 70));
    b->setVisible(visible);
    node(kBottom)->addChild(b, 1, kOpenAllButton);
}

// The replay kind is tested first, so rank has no say in it. For the others, kind 1 with a defeat
// gives quit at -150 and restart at 150, while a win of kind 1 gives a single wide quit button at
// 0.
std::vector<BattleResultLayer::ButtonSpec> BattleResultLayer::buttonLayout(int kind, int rank) {
    std::vector<ButtonSpec> set;
    if (kind == kReplayKind) {
        set = {{kQuitButton, "result_quit", kRedSmall, -250},
               {kReplayButton, "result_replay", kGreenSmall, 0},
               {kLikeButton, "result_like", kGreenSmall, 250}};
    } else if (rank == kDefeatRank) {
        // Quit moves left only for the kinds that get a second button, 1 and 3; with any other
        // kind it stays centred.
        set = {{kQuitButton, "result_quit", kGreenSmall, kind == 1 || kind == 3 ? -150.0f : 0.0f}};
        if (kind == 1) set.push_back({kRestartButton, "result_restart", kRedSmall, 150});
    } else {
        set = {{kQuitButton, "result_quit", kind == 3 ? kGreenSmall : kGreen, kind == 3 ? -150.0f : 0.0f}};
    }
    // Kind 3 offers saving after a win as well as a defeat. The first entry is quit in each branch
    // above, so recolouring set[0] relies on quit staying first.
    if (kind == 3) {
        set[0].image = kRedSmall;
        set.push_back({kSaveButton, "result_save", kGreenSmall, 150});
    }
    return set;
}

// Tags already present are skipped, so a second call adds no duplicates; it also leaves the
// visibility of those older buttons as it was.
void BattleResultLayer::addButtons(bool visible) {
    for (const ButtonSpec& spec : buttonLayout(battleKind(), battleRank)) {
        if (bottomNode(spec.tag)) continue;
        // Replay and restart share the final fallback, restartBattle. A new tag added to
        // buttonLayout would restart the battle too unless it gets its own case here.
        SEL_MenuHandler handler = spec.tag == kQuitButton   ? menu_selector(BattleResultLayer::quitToMap)
                                  : spec.tag == kSaveButton ? menu_selector(BattleResultLayer::onSave)
                                  : spec.tag == kLikeButton ? menu_selector(BattleResultLayer::onLike)
                                                            : menu_selector(BattleResultLayer::restartBattle);
        CGameNormalButton* b = CGameNormalButton::create(spec.image, nullptr, handler, this, -2100, true);
        if (!b) continue;
        b->setAnchorPoint(ccp(0.5f, 0.5f));
        b->setStrokeLabel(TranslationDirector::getText(spec.key), TranslationDirector::getText("text.font"),
                          32, CCSizeZero, ccp(0, 0), 2);
        b->setPosition(ccp(spec.x, 70));
        b->setVisible(visible);
        node(kBottom)->addChild(b, 1, spec.tag);
    }
}

// The battle is cleared while its scene is still running, and the touch delegates go before the
// hub replaces it, so no further tap reaches the old screen. The screen may be released inside
// this call, so callers that touch it afterwards must hold a retain.
void BattleResultLayer::leaveToMap(float fade, HubPage page) {
    callScene(m_clearScene);
    CCDirector::sharedDirector()->getTouchDispatcher()->removeAllDelegates();
    Services::hub().replaceWithHub(fade, page);
}

void BattleResultLayer::quitToMap(CCObject* sender) {
    (void)sender;
    retain();  // the scene change may drop the screen while this handler still runs
    leaveToMap(kLeaveFade);
    finishBattleEndTutorial(false);
    release();
}

// Serves both the restart and the replay button. It calls m_restartScene instead of clearing and
// going to the hub.
void BattleResultLayer::restartBattle(CCObject* sender) {
    (void)sender;
    retain();
    // Delegates are removed before the callback, so that any the callback registers are not swept
    // away with the old ones.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeAllDelegates();
    callScene(m_restartScene);
    finishBattleEndTutorial(false);
    release();
}

void BattleResultLayer::quitAfterFailure() {
    if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->removeInfoFrame();
    quitToMap();
}

// Refuses ids below 1 and records already marked as liked, and stays on the screen in both cases.
// A record that is not found locally does not block the request.
void BattleResultLayer::onLike(CCObject* sender) {
    int id = CGamePlayerInfoManager::getInstance()->getReplayRecordId();
    if (id < 1) {
        CGameSceneManager::getInstance()->showFloatNotice(TranslationDirector::getText("result.like.local"),
                                                          FloatNotice::Always);
        return;
    }
    BattleRecordEntry* record = BattleRecordManager::getInstance()->findServerRecord(id);
    if (record && record->liked) {
        CGameSceneManager::getInstance()->showFloatNotice(TranslationDirector::getText("result.like.hasliked"),
                                                          FloatNotice::Always);
        return;
    }
    CGameSceneHttpManager::getInstance()->requestPvpZan(id, this,
                                                        callfuncO_selector(BattleResultLayer::onLikeReply));
    // Disabling the button stops a second request while the first is under way. It is not enabled
    // again, because the reply leaves the screen whatever it says. Without a sender the button is
    // looked up by tag.
    if (auto* button = dynamic_cast<CGameNormalButton*>(sender ? sender : bottomNode(kLikeButton)))
        button->setEnabled(false);
}

// The reply is not asked which record it concerns: the id is read again from the player info, as
// in onLike. Success marks the record, if it is found, and stores the id; then the screen closes
// on success and failure alike.
void BattleResultLayer::onLikeReply(CCObject* replyObject) {
    auto* reply = dynamic_cast<CCDictionary*>(replyObject);
    if (ServerReply::succeeded(reply)) {
        int id = CGamePlayerInfoManager::getInstance()->getReplayRecordId();
        BattleRecordManager* store = BattleRecordManager::getInstance();
        if (BattleRecordEntry* record = store->findServerRecord(id)) record->liked = true;
        store->addLikedId(id);
        store->saveLocalRecords();
        CGameSceneManager::getInstance()->showFloatNotice(TranslationDirector::getText("MapScene.battleRecord.like.ok"),
                                                          FloatNotice::Always);
    }
    quitToMap();
}

// With no room for another record, the player gets a notice and stays on the screen. Otherwise the
// battle is encoded and stored before leaveToMap clears the scene.
void BattleResultLayer::onSave(CCObject* sender) {
    (void)sender;
    BattleRecordManager* store = BattleRecordManager::getInstance();
    if (!store->canAddLocalRecord()) {
        CGameSceneManager::getInstance()->showFloatNotice(TranslationDirector::getText("result_cannot_save"),
                                                          FloatNotice::Always);
        return;
    }
    PVPManager* match = PVPManager::getInstance();
    // The store's results: 1 won, 2 lost, 3 a match both sides lost.
    int result = match && match->doubleLose ? 3 : battleRank == kDefeatRank ? 2 : 1;
    std::string record;
    encodeBattleRecord(record);
    CCString* name = CGamePlayerInfoManager::getInstance()->getNickname();
    int opponent = match ? ServerReply::boundedInt(match->opponentUid, 0) : 0;
    store->addLocalRecord(CGameSceneHttpManager::getInstance()->userId, name ? name->getCString() : "",
                          opponent, BattleSetup::shared().sides[1].commander.name.c_str(), result,
                          record.c_str());
    CGameSceneManager::getInstance()->showFloatNotice(TranslationDirector::getText("result_save_ok"),
                                                      FloatNotice::Always);
    retain();
    leaveToMap(kLeaveFade);
    release();
}

// Adds a hint for each feature the player's level has unlocked, then the hidden buttons. The panel
// must already exist, as the items and the arrow are its children.
void BattleResultLayer::showHints() {
    int level = CGamePlayerInfoManager::getInstance()->getLevel();
    const struct {
        int tag, kind, machine;
    } kHints[] = {{kHintUpgrade, 0, 2}, {kHintRunes, 1, 3}, {kHintSummon, 2, 305}};
    std::vector<ResultMenuItemSprite*> shown;
    CCNode* panel = node(kMiddle)->getChildByTag(kPanel);
    for (const auto& h : kHints) {
        if (level < HomeData::getMachineUnlockLevel(h.machine)) continue;
        ResultMenuItemSprite* item = ResultMenuItemSprite::create(h.kind);
        panel->addChild(item, 1, h.tag);
        shown.push_back(item);
    }
    // Items stand 200 apart around the centre: three at -200, 0 and 200, two at -100 and 100, one
    // at 0.
    float x0 = shown.size() == 3 ? -200.0f : shown.size() == 2 ? -100.0f : 0.0f;
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->setPosition(ccp(x0 + 200.0f * i, -80));
    auto* upgrade = dynamic_cast<ResultMenuItemSprite*>(panelNode(kHintUpgrade));
    FTUEManager* ftue = FTUEManager::getInstance();
    // The item is tested first, so no tutorial step starts when the upgrade hint is locked. The
    // second step is tried only if the first does not start.
    if (upgrade && (ftue->startStep("kFTUE_Battle_End_Training_1", nullptr, nullptr, CCPointZero) ||
                    ftue->startStep("kFTUE_Battle_End_Training_2", nullptr, nullptr, CCPointZero))) {
        if (CCSprite* arrow = createFtueArrow(1)) {
            // The arrow is placed relative to the item, so this must follow the loop that sets the
            // positions. It starts transparent, and the item's user object is the link through
            // which it can be found.
            arrow->setPosition(ccpAdd(upgrade->getPosition(), ccp(-160, 75)));
            arrow->setScale(0.7f);
            arrow->setOpacity(0);
            upgrade->setUserObject(arrow);
            panel->addChild(arrow, 2);
        }
    }
    addButtons(false);
}

float BattleResultLayer::revealHints(float start) {
    float t = start + 0.1f;
    for (int tag : {kHintUpgrade, kHintRunes, kHintSummon}) {
        if (auto* hint = dynamic_cast<ResultMenuItemSprite*>(panelNode(tag))) hint->appear(t);
    }
    finishReveal();
    return t;
}

// Only the hints jump to their end here; skipToEnd calls finishReveal itself.
void BattleResultLayer::showHintsNow() {
    for (int tag : {kHintUpgrade, kHintRunes, kHintSummon}) {
        if (auto* hint = dynamic_cast<ResultMenuItemSprite*>(panelNode(tag))) hint->showNow();
    }
}

// Called from ccTouchBegan with the tag of the hint that was hit. A tag other than upgrade or
// runes leads to the summon page.
void BattleResultLayer::onHintChosen(int tag) {
    retain();
    CGameSceneManager::getInstance()->showLoading();
    // The map hub opens on the production menu's first or second mode, or on the summon screen.
    leaveToMap(-1, tag == kHintUpgrade ? HubPage::Training : tag == kHintRunes ? HubPage::Runes : HubPage::Gacha);
    release();
}
