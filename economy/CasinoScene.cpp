/*
 * Runs the casino screen from the loading request to the paid-out prize. CasinoOpener waits for
 * the configuration and pushes the scene, which builds the ring and prices the card in the slot. A
 * spin starts the light and the server request together; the reply is only stored and gives the
 * light its target, and showResult books the charge and the prize once the light has stopped.
 * m_light decides whether a new spin may start, m_spinCard holds the card the spin was started
 * with, and m_spinReply carries the result from the reply to the stop.
 */
#include "economy/CasinoScene.h"

#include "economy/CategoryTab.h"
#include "economy/EconomyReply.h"
#include "economy/GachaLayer.h"
#include "extensions/CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"
#include "services/Services.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"

USING_NS_CC;

namespace {

constexpr int kCoinsOut = 14, kGemsOut = 18, kCasinoSource = 13;
// Smaller numbers are asked first, so the exit button at -111 and the pay buttons at -112 get a
// touch before the screen swallows it.
constexpr int kSceneTouchPriority = -110;
constexpr InfoFrame kCasinoHelpFrame = InfoFrame::Casino;

// The ring's stones, by number from 1, around the middle of the screen.
const CCPoint kStoneOffsets[casino::kStoneCount] = {ccp(140, 380), ccp(42, 360), ccp(-30, 432), ccp(-25, 526),
                                                    ccp(66, 550),  ccp(154, 558), ccp(258, 566), ccp(324, 500),
                                                    ccp(320, 420), ccp(222, 380)};

// A frame of a loaded sheet, else the picture of its name in the folder, else an empty sprite.
CCSprite* frameSprite(const char* frame, const char* folder) {
    // The cache is asked first because createWithSpriteFrameName asserts on an unknown name in
    // debug builds. The empty sprite at the end lets callers position the result without a null
    // check.
    if (CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame))
        if (CCSprite* s = CCSprite::createWithSpriteFrameName(frame)) return s;
    if (CCSprite* s = CCSprite::create((std::string(folder) + frame).c_str())) return s;
    return CCSprite::create();
}

// The frames of a name format from first to last and back again, each held half a second.
CCAction* pingPong(const char* format, int first, int last) {
    CCArray* frames = CCArray::create();
    auto add = [&](int i) {
        if (CCSpriteFrame* f =
                CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(checkedFormat(format, "", {i}).c_str()))
            frames->addObject(f);
    };
    for (int i = first; i <= last; ++i) add(i);
    // The way back leaves out both ends, since the repeat starts again with the first frame: 2 to
    // 5 plays 2, 3, 4, 5, 4, 3, a loop of three seconds.
    for (int i = last - 1; i > first; --i) add(i);
    // Frames that are not in the cache were skipped; with none left there is nothing to animate,
    // and callers must check for null before running the action.
    if (frames->count() == 0) return nullptr;
    return CCRepeatForever::create(CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, 0.5f)));
}

CGameStrokeLabel* strokeLabel(const char* text, const char* fontKey, float size, float stroke) {
    return CGameStrokeLabel::create(text, TranslationDirector::getText(fontKey), size, stroke, ccWHITE,
                                    ccBLACK);
}

}  // namespace

CasinoScene* CasinoScene::create(CCDictionary* reply) {
    // Checked before the scene is built, because the constructor reads the chances and the
    // free-spin flag from this dictionary.
    if (!economy::dictOf(reply, "data")) return nullptr;
    auto* scene = new CasinoScene(reply);
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void CasinoOpener::onReply(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
    } else if (CasinoScene* scene = CasinoScene::create(ServerReply::dictionary(reply))) {
        Services::statusBar().showOnlyItems({StatusItem::Coins, StatusItem::Gems, StatusItem::Dust},
                                            ItemAlign::Right, 0.0f, 0.0f);
        Services::scenes().pushScene(scene, 0.25f);
    }
    // Balances the new in open(), which nobody else releases. It has to stay last, as the opener
    // may be gone afterwards, and it relies on the reply arriving once.
    release();
}

void CasinoScene::open() {
    auto* opener = new CasinoOpener();
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCasinoLoadConf(opener, callfuncO_selector(CasinoOpener::onReply));
    // The opener releases itself with the reply.
}

CasinoScene::CasinoScene(CCDictionary* reply) {
    m_casinoData = economy::dictOf(reply, "data");
    // The scene outlives the reply that the dictionary came in, so it keeps its own reference.
    CC_SAFE_RETAIN(m_casinoData);
    m_spinFree = economy::textOf(m_casinoData, "is_free") == "true";
    CCArray* conf = economy::arrayOf(m_casinoData, "conf");
    // Index 0 holds the chance of stone 1. A configuration with fewer than ten entries leaves the
    // remaining chances at their initial value.
    for (unsigned k = 0; k < casino::kStoneCount && conf && k < conf->count(); ++k)
        m_chances[k] = economy::intOf(dynamic_cast<CCDictionary*>(conf->objectAtIndex(k)), "right");
    // The scene works on an array of its own: adding or removing cards here leaves the held list
    // as it is, and each card stays retained while it is in the array.
    m_cards = new CCArray();
    if (CCArray* held = HomeData::getInstance()->getItemList(15)) m_cards->addObjectsFromArray(held);
}

CasinoScene::~CasinoScene() {
    // The hint is hidden from several places, including onExit and each touch on the screen, so
    // the call must do no harm when no hint is up.
    hideDragHint();
    CC_SAFE_RELEASE(m_cards);
    CC_SAFE_RELEASE(m_slotCard);
    CC_SAFE_RELEASE(m_spinCard);
    CC_SAFE_RELEASE(m_casinoData);
    CC_SAFE_RELEASE(m_spinReply);
}

bool CasinoScene::init() {
    if (!CCScene::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getVisibleSize();
    CCSprite* background = CCSprite::create("CasinoUI/g_casino_bg.png");
    background->setAnchorPoint(CCPointZero);
    background->setPosition(ccp(0, 240));
    addChild(background);
    // Needs m_casinoData from the constructor, as the stones take their names from its
    // configuration.
    buildRing(win);

    CCSprite* head = CCSprite::create("PublicUI/s_head_bg.png");
    head->setAnchorPoint(ccp(0.5f, 1));
    head->setPosition(ccp(win.width / 2, win.height));
    addChild(head, 5);
    CGameNormalButton* exit = CGameNormalButton::create("homeUI/h_button_cancel.png", nullptr,
                                                        menu_selector(CasinoScene::onExitButton), this, -111, true);
    exit->setScale(0.9f);
    exit->setPosition(ccp(48, win.height - 40));
    addChild(exit, 6);
    CGameStrokeLabel* title =
        strokeLabel(TranslationDirector::getText("MapScene.MenuItem.Store5"), "title.font", 50, 2);
    title->setPosition(ccp(win.width / 2, win.height - 40));
    addChild(title, 6);

    m_slot = CCNode::create();
    m_slot->setPosition(ccp(win.width / 2 - 337, win.height / 2 + 104));
    addChild(m_slot, 4);
    CCLabelTTF* hint = CCLabelTTF::create(TranslationDirector::getText("trade.Depot.sellTip"),
                                          TranslationDirector::getText("text.font"), 31, CCSizeMake(99, 180),
                                          kCCTextAlignmentCenter);
    hint->setPosition(m_slot->getPosition());
    addChild(hint, 3);

    // Both pay buttons are built alike. The price label goes back through the reference into
    // m_coinText or m_gemText, so that refreshButtons can rewrite it later.
    auto payButton = [&](float x, SEL_MenuHandler handler, const char* icon, const char* caption,
                         CGameStrokeLabel*& price) {
        CGameNormalButton* button =
            CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr, handler, this, -112, true);
        button->setScaleX(0.8f);
        button->setPosition(ccp(x, 304));
        button->setIcon(icon, ccp(-50, 0), 1);
        button->setStrokeLabel(TranslationDirector::getText(caption),
                               TranslationDirector::getText("text.font"), 26, CCSizeZero, ccp(20, 15), 2);
        price = strokeLabel("0", "text.font", 26, 2);
        price->setPosition(ccp(20, -15));
        // As a child of the button's container the price moves with the button, and its position
        // is relative to that container.
        button->getContainer()->addChild(price, 3);
        addChild(button, 4);
        return button;
    };
    m_coinButton = payButton(256, menu_selector(CasinoScene::onCoinButton), "Map/m_icon_coin_small.png",
                             "@vemra.gold", m_coinText);
    m_gemButton = payButton(456, menu_selector(CasinoScene::onGemButton), "Map/m_icon_gem_small.png", "@vemra.gem",
                            m_gemText);
    buildList(win);
    // Must follow the two payButton calls, since it uses the buttons and labels they create. With
    // an empty slot both buttons start disabled and show 0.
    refreshButtons();
    refreshBagLabel();
    return true;
}

void CasinoScene::buildRing(const CCSize& win) {
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The sheets have to be in the cache before the stones, the glow and the flash look up their
    // frames.
    frames->addSpriteFramesWithFile("CasinoUI/g_casino_stonelight.plist");
    frames->addSpriteFramesWithFile("CasinoUI/m_casino_aureole.plist");
    frames->addSpriteFramesWithFile("CasinoUI/m_casino_flash.plist");
    CCArray* conf = economy::arrayOf(m_casinoData, "conf");
    for (int k = 1; k <= casino::kStoneCount; ++k) {
        // Only x is measured from the middle of the screen; y counts from the bottom. On a
        // 640-wide screen stone 1 stands at (460, 380).
        const CCPoint at(win.width / 2 + kStoneOffsets[k - 1].x, kStoneOffsets[k - 1].y);
        CCSprite* stone =
            frameSprite(CCString::createWithFormat("casino_stonelight_%02d.png", k)->getCString(), "CasinoUI/");
        stone->setPosition(at);
        // All stones start dark, and the light is shown by making one of them visible. The tag
        // carries the stone's number for finding it again.
        stone->setVisible(false);
        addChild(stone, 2, kStoneTagBase + k);
        // A missing or short configuration gives a null entry; the stone then keeps its place in
        // the ring with an empty name.
        auto* entry = conf && unsigned(k - 1) < conf->count() ? dynamic_cast<CCDictionary*>(conf->objectAtIndex(k - 1))
                                                              : nullptr;
        const std::string key = "casino.conf." + economy::textOf(entry, "name");
        CCLabelTTF* name = CCLabelTTF::create(entry ? TranslationDirector::getText(key.c_str()) : "",
                                              TranslationDirector::getText("text.font"), 24,
                                              CCSizeMake(50, 80), kCCTextAlignmentCenter);
        name->setPosition(at);
        addChild(name, 3);
    }
    const CCPoint middle(win.width / 2 + 144, 470);
    auto* armatures = extension::CCArmatureDataManager::sharedArmatureDataManager();
    armatures->addArmatureFileInfo("CasinoUI/b_casino_arm0.png", "CasinoUI/b_casino_arm0.plist",
                                   "CasinoUI/b_casino_arm.ExportJson");
    CCNode* arm = economy::armatureOrStandIn("b_casino_arm");
    arm->setScale(0.8f);
    arm->setPosition(middle);
    addChild(arm, 1);
    economy::playFirstAnimation(arm, 1);
    CCSprite* glow = frameSprite("casino_aureole_2.png", "CasinoUI/");
    glow->setPosition(middle);
    addChild(glow, 2);
    if (CCAction* a = pingPong("casino_aureole_%d.png", 2, 5)) glow->runAction(a);
    CCSprite* flash = frameSprite("casino_flash_2.png", "CasinoUI/");
    // The flash is a child of the glow, so its position counts from the glow's lower left corner,
    // and half the size is the centre.
    flash->setPosition(ccp(glow->getContentSize().width / 2, glow->getContentSize().height / 2));
    glow->addChild(flash);
    if (CCAction* a = pingPong("casino_flash_%d.png", 2, 3)) flash->runAction(a);
}

int CasinoScene::priceOf(HomeCard* card) const {
    // No card means no price, which keeps the card's getters below from being called on null.
    if (!card) return 0;
    const int price =
        casino::coinPrice(casino::spinValue(card->getLevel(), card->getSkillLevel(), card->getRarity(), m_chances));
    CCLog("======[ refreshBtnByCard ] ======>>    %d", price);
    return price;
}

void CasinoScene::refreshButtons() {
    const bool enabled = m_slotCard != nullptr;
    m_coinButton->setEnabled(enabled);
    m_gemButton->setEnabled(enabled);
    // The empty slot is tested before the free spin: even a free spin needs a card, so without one
    // the labels show 0 and not the free caption.
    if (!m_slotCard) {
        m_coinText->setString("0");
        m_gemText->setString("0");
    } else if (m_spinFree) {
        m_coinText->setString(TranslationDirector::getText("casino.btn.free_casino"));
        m_gemText->setString(TranslationDirector::getText("casino.btn.free_casino"));
    } else {
        // The coin price is a multiple of 100, so the gem price divides without a remainder: a
        // value of 1234.9 costs 1300 coins or 13 gems.
        const int coins = priceOf(m_slotCard);
        m_coinText->setString(CCString::createWithFormat("%d", coins)->getCString());
        m_gemText->setString(CCString::createWithFormat("%d", casino::gemPrice(coins))->getCString());
    }
}

void CasinoScene::onCoinButton(CCObject*) {
    startSpin(0);
}

void CasinoScene::onGemButton(CCObject*) {
    startSpin(1);
}

void CasinoScene::startSpin(int payWithDiamond) {
    // The buttons stay enabled while the light runs, so this check is what drops further taps. It
    // also ensures that a false from start below can only mean a hidden stone.
    if (m_light.state() != casino::SpinLight::kIdle || !m_slotCard) return;
    // Retaining before releasing matters when the same card is spun twice, since m_spinCard and
    // m_slotCard are then one object. The separate reference keeps the prize with this card even
    // if the slot changes during the spin.
    CC_SAFE_RETAIN(m_slotCard);
    CC_SAFE_RELEASE(m_spinCard);
    m_spinCard = m_slotCard;
    // Read before start, which may already move the light on. If stone 4 is still lit from the
    // last spin, the light goes to 5 and moveLight needs the 4 to darken it; on the first spin the
    // stone is hidden and is only shown.
    const int from = m_light.litStone();
    CCNode* lit = getStone(from);
    if (m_light.start(lit && lit->isVisible()))
        moveLight(from);
    else if (lit)
        lit->setVisible(true);
    nextStep();
    // Sent after start, because start clears the mark that a reply has arrived. The light does not
    // wait for the answer; it keeps circling until onResultReply sets the target.
    CGameSceneHttpManager::getInstance()->requestCasinoGetResult(payWithDiamond, m_slotCard->getCardId(), this,
                                                                 callfuncO_selector(CasinoScene::onResultReply));
}

void CasinoScene::moveLight(int from) {
    if (CCNode* old = getStone(from)) old->setVisible(false);
    if (CCNode* lit = getStone(m_light.litStone())) lit->setVisible(true);
}

// Each step waits its own interval, which changes from step to step.
void CasinoScene::nextStep() {
    // The first wait is the idle interval of one second. The steps then shorten it to about 0.12
    // by the ninth, and the slowdown stretches it to about 0.98 again.
    runAction(CCSequence::createWithTwoActions(CCDelayTime::create(m_light.interval()),
                                               CCCallFunc::create(this, callfunc_selector(CasinoScene::spinStep))));
}

void CasinoScene::spinStep() {
    const int from = m_light.litStone();
    // True means the light rests on its target. No further step is scheduled, so the chain of
    // actions ends here and the stone stays lit for the next spin to start from.
    if (m_light.step()) {
        showResult();
        return;
    }
    if (m_light.litStone() != from) moveLight(from);
    nextStep();
}

void CasinoScene::onResultReply(CCObject* reply) {
    auto* kept = dynamic_cast<CCDictionary*>(reply);
    // The new reply is retained before the old one is released, and it is then kept until the next
    // reply or the end of the scene. A reply that is not a dictionary is stored as null.
    CC_SAFE_RETAIN(kept);
    CC_SAFE_RELEASE(m_spinReply);
    m_spinReply = kept;
    if (!ServerReply::succeeded(reply)) {
        // A failed request still needs a target, or the light would circle forever. The error
        // itself is shown by showResult after the stop.
        m_light.setTarget(1);
        return;
    }
    CCDictionary* data = economy::dictOf(m_spinReply, "data");
    m_light.setTarget(economy::intOf(data, "r"));
    m_spinFree = economy::textOf(data, "is_free") == "true";
    // The badge follows the free-spin flag at once, while the balances wait for the light to stop.
    NotifyManager::getInstance()->setCasinoBadge(m_spinFree ? 1 : 0);
}

void CasinoScene::showResult() {
    // The light cannot slow down before setTarget was called, so the stored reply belongs to this
    // spin. On failure nothing is charged and no prize is given.
    if (!ServerReply::succeeded(m_spinReply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(m_spinReply));
        return;
    }
    CCDictionary* data = economy::dictOf(m_spinReply, "data");
    // Both amounts are charges sent as positive numbers and subtracted below: a gold of 1300 turns
    // 5000 coins into 3700. An amount of zero changes no balance and is not tracked as an outflow.
    const int diamond = economy::intOf(data, "diamond"), gold = economy::intOf(data, "gold");
    CGameTrackManager* track = CGameTrackManager::getInstance();
    if (diamond > 0) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setCash(ServerReply::clampedSum(player->getCash(), -diamond));
        track->trackOutflow(kGemsOut, kCasinoSource, diamond);
    }
    if (gold > 0) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setCoins(ServerReply::clampedSum(player->getCoins(), -gold));
        track->trackOutflow(kCoinsOut, kCasinoSource, gold);
    }
    // A stone outside the ring names no prize: the light stopped on stone 1 and the charge stands.
    const int stone = economy::intOf(data, "r");
    // Stones 1 to 7 change the card the spin was started with, not the one now in the slot; the
    // other three do not involve a card.
    if (stone >= 1 && stone <= 7 && m_spinCard)
        applyCardPrize(m_spinCard, data, stone);
    else if (stone == 8)
        applyDustPrize(data);
    else if (stone == 9)
        applyItemPrize(data);
    else if (stone == 10)
        applyGemPrize(data);
}

void CasinoScene::onExitButton(CCObject*) {
    Services::scenes().popScene(0.25f);
    // Takes away the info frame that onEnter put up.
    Services::statusBar().removeInfoFrame();
    hideDragHint();
}

void CasinoScene::onEnter() {
    CCScene::onEnter();
    // Runs each time the screen enters the stage and is undone in onExit, so registrations do not
    // pile up.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kSceneTouchPriority, true);
    Services::statusBar().showInfoFrame(kCasinoHelpFrame, CCPointZero);
    // The hint needs at least one card to drag, as well as the server's wish to show help.
    if (m_cards->count() > 0 && economy::textOf(m_casinoData, "show_help") == "true") showDragHint();
}

void CasinoScene::onExit() {
    // The dispatcher retains its delegates, so a scene left registered would never be freed.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    hideDragHint();
    // The prize box keeps the screen as its buttons' target: it goes with the screen.
    removePrizeDisplays();
    CCScene::onExit();
}

bool CasinoScene::ccTouchBegan(CCTouch*, CCEvent*) {
    // The first touch that the buttons leave over ends the hint; returning true then keeps that
    // touch from delegates of lower rank.
    hideDragHint();
    return true;
}
