/*
 * Builds the draw screen and carries a draw from the button press to the point where its reveal
 * can begin. A press is remembered on the way through collectCards; startDraw then checks the
 * tutorial and the balance, hides the machines and sends the request, and onDrawReply hands a good
 * reply to applyDraw, which adds the cards, takes the price and starts polling for the reveal.
 * MachineState holds what is free, and the refresh methods must run after it changes, because a
 * button's index and caption are copies of it. m_drawKind and then m_revealPending mark a draw as
 * under way, which blocks a second one.
 */
#include "economy/GachaLayer.h"

#include <string>

#include "economy/EconomyReply.h"
#include "economy/VIPNavigate.h"
#include "extensions/CocoStudio/Armature/CCArmature.h"
#include "extensions/CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "player/PushHelper.h"
#include "services/Services.h"
#include "social/CGameBroadcastFrame.h"
#include "social/CGameFriendDataManger.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CCParticleSystemQuadExt.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShelterLayer.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/TimerLabel.h"

USING_NS_CC;

namespace {

// Cocos2d-x offers a touch to lower priorities first: the input shelter at -122, then the buttons
// at -121, then the scene itself at -120, which swallows what is left.
constexpr int kButtonPriority = -121;
constexpr int kSceneTouchPriority = -120;
// The one reply code that opens the box leading to the depot; other codes go to the general error
// overlay.
constexpr int kBagFullCode = 140006;
// Both countdowns report to onCountdownFinished, which tells them apart by these tags.
constexpr int kTenCountdownTag = 2;
constexpr int kGemCountdownTag = 1;
constexpr float kFade = 0.3f;
constexpr int kCoinsOut = 14, kGemsOut = 18, kGachaSource = 15;

// The push tag the login stored for a new player goes once the free ten-draw is used.
void removeNewPlayerPushTag() {
    std::string tag = CCUserDefault::sharedUserDefault()->getStringForKey("PushTag", "");
    if (!tag.empty()) PushHelper::getInstance()->removeTag(tag.c_str());
}

// The tutorial lets free play through (no step of its own running).
bool freePlay() {
    return FTUEManager::isActionAllowed(0);
}

// fontKey is a translation key, not a font name, so the language in use decides which font is
// loaded.
CCLabelTTF* label(const char* text, const char* fontKey, float size, CCNode* parent, const CCPoint& at) {
    CCLabelTTF* l = CCLabelTTF::create(text, TranslationDirector::getText(fontKey), size);
    l->setPosition(at);
    parent->addChild(l, 2);
    return l;
}

// Tag 77 keeps one fade per node: a new fade first stops the one still running, so a quick hide
// and show do not fight over the opacity.
void fadeTo(CCNode* node, bool in) {
    if (!node) return;
    node->stopActionByTag(77);
    // The two branches have different class types, so one is cast to give the conditional a common
    // type.
    CCAction* fade = in ? static_cast<CCAction*>(CCFadeIn::create(kFade)) : CCFadeOut::create(kFade);
    fade->setTag(77);
    node->runAction(fade);
}

}  // namespace

namespace economy {

// Callers place and add the result without a null check, so an empty node takes over when the
// armature cannot be made.
CCNode* armatureOrStandIn(const char* name) {
    if (CCNode* a = extension::CCArmature::create(name)) return a;
    return CCNode::create();
}

void playFirstAnimation(CCNode* armature, int loop) {
    auto* a = dynamic_cast<extension::CCArmature*>(armature);
    if (a && a->getAnimation()) a->getAnimation()->playByIndex(0, -1, -1, loop);
}

}  // namespace economy

// Without data no screen is made. build runs after init has succeeded, since it adds children and
// passes the layer as the target of its buttons and timers.
GachaLayer* GachaLayer::create(CCDictionary* data) {
    if (!data) return nullptr;
    auto* layer = new GachaLayer(data);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->build();
    layer->autorelease();
    return layer;
}

GachaLayer::GachaLayer(CCDictionary* data)
    : m_state(gacha::MachineState::fromCheck(data, StaticConstants::intOf("purple_gacha_max"))) {
    // Each array starts with the one reference that new gives, which the destructor releases. The
    // arrays in turn retain the cards and widgets put into them.
    m_drawnCards = new CCArray();
    m_cardWidgets = new CCArray();
    m_packs = new CCArray();
    // Arriving through this tutorial step ends it and arms one draw that is played without a
    // request. The flag has to be set before build, whose refreshGemButton shows the gem button as
    // free because of it.
    if (FTUEManager::getInstance()->isCurrentStep("kFTUE_Gacha_Button_click")) {
        FTUEManager::getInstance()->finishStep("kFTUE_Gacha_Button_click", false);
        m_tutorialDrawPending = true;
    }
}

GachaLayer::~GachaLayer() {
    // The scheduler is shared by the whole game, so a changed time scale would outlive this
    // screen.
    CCDirector::sharedDirector()->getScheduler()->setTimeScale(1);
    CC_SAFE_RELEASE(m_drawnCards);
    CC_SAFE_RELEASE(m_cardWidgets);
    CC_SAFE_RELEASE(m_packs);
    // The children go first, because sprites and armatures still on the screen hold their frames
    // and textures, and the clean-up below drops just what nobody else holds.
    removeAllChildrenWithCleanup(true);
    auto* armatures = extension::CCArmatureDataManager::sharedArmatureDataManager();
    for (const char* file : {"GachaUI/b_gacha_light.ExportJson", "GachaUI/b_gacha_card_1_arm.ExportJson",
                             "GachaUI/b_gacha_gemchip_arm.ExportJson", "GachaUI/newUI/b_gacha_lightbox_arm.ExportJson"})
        armatures->removeArmatureFileInfo(file);
    // Frames are purged before textures: a cached frame retains its texture, which would otherwise
    // still count as used.
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void GachaLayer::build() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // This shelter stands above the screen at z 10 and starts switched off. startDraw switches it
    // on while a draw runs, and endFailedDraw switches it off again.
    m_inputShelter = CGameShelterLayer::create(-122, CGameShelterLayer::kModeInside);
    m_inputShelter->setActive(false);
    addChild(m_inputShelter, 10, kInputShelterTag);
    m_tapShelter = CGameShelterLayer::create(-121, CGameShelterLayer::kModeInside);
    m_tapShelter->setActive(false);
    m_tapShelter->setTouchCallback(this, callfunc_selector(GachaLayer::onShelterTouched));
    addChild(m_tapShelter, 10, kTapShelterTag);

    m_background = CCSprite::create("GachaUI/g_gacha_bg.jpg");
    // Anchored at the middle of its lower edge, the picture stays centred on screens of other
    // widths. Nodes added to it below use its coordinates, while nodes added to the layer use the
    // window's.
    m_background->setAnchorPoint(ccp(0.5f, 0));
    m_background->setPosition(ccp(win.width / 2, 0));
    addChild(m_background);
    if (CGameBroadcastFrame* banner = CGameBroadcastFrame::create(CGameBroadcastFrame::kGacha)) {
        banner->setPosition(CCPointZero);
        addChild(banner, 4);
    }
    CGameNormalButton* exit = CGameNormalButton::create("homeUI/h_button_cancel.png", nullptr,
                                                        menu_selector(GachaLayer::onExitButton), this,
                                                        kButtonPriority, true);
    exit->setScale(0.9f);
    exit->setPosition(ccp(48, win.height - 40));
    addChild(exit, 5);

    static const CCPoint kLightAt[6] = {ccp(404, 274), ccp(492, 250), ccp(600, 241),
                                        ccp(747, 241), ccp(854, 253), ccp(943, 272)};
    for (int i = 0; i < 6; ++i) {
        // The files count from 1 and the array from 0, so m_lights[0] shows g_light_1.png.
        m_lights[i] = CCSprite::create(CCString::createWithFormat("GachaUI/g_light_%d.png", i + 1)->getCString());
        m_lights[i]->setScale(1.2f);
        m_lights[i]->setPosition(kLightAt[i]);
        m_background->addChild(m_lights[i], 1);
    }
    const struct {
        const char* file;
        CCPoint at;
    } particles[] = {{"GachaUI/m_gacha_woman_002.plist", ccp(255, 540)},
                     {"GachaUI/m_gacha_woman_003.plist", ccp(616, 556)},
                     {"GachaUI/m_gacha_woman_003.plist", ccp(749, 518)},
                     {"GachaUI/m_gacha_woman_001.plist", ccp(1075, 545)}};
    for (const auto& p : particles)
        if (CCParticleSystemQuadExt* system = CCParticleSystemQuadExt::create(p.file)) {
            // Grouped particles move along with their emitter instead of staying where they were
            // born.
            system->setPositionType(kCCPositionTypeGrouped);
            system->setPosition(p.at);
            m_background->addChild(system, 1);
        }

    // The numbers serve the balance check and the charge; the buttons show the same three
    // constants as text.
    m_coinPrice = StaticConstants::intOf("gacha_gold", 0, 0);
    m_gemPrice = StaticConstants::intOf("gacha_yuanbao", 0, 0);
    m_tenPrice = StaticConstants::intOf("gacha_10", 0, 0);
    buildButtons();

    auto* armatures = extension::CCArmatureDataManager::sharedArmatureDataManager();
    // The light's art lies on two sheets, so its file is registered once with each. The
    // registrations come before the first armatureOrStandIn call below, which finds an armature by
    // name in this data.
    armatures->addArmatureFileInfo("GachaUI/b_gacha_light0.png", "GachaUI/b_gacha_light0.plist",
                                   "GachaUI/b_gacha_light.ExportJson");
    armatures->addArmatureFileInfo("GachaUI/b_gacha_light1.png", "GachaUI/b_gacha_light1.plist",
                                   "GachaUI/b_gacha_light.ExportJson");
    armatures->addArmatureFileInfo("GachaUI/b_gacha_card_1_arm.ExportJson");
    armatures->addArmatureFileInfo("GachaUI/b_gacha_gemchip_arm.ExportJson");
    armatures->addArmatureFileInfo("GachaUI/newUI/b_gacha_lightbox_arm.ExportJson");
    // Hidden while the screen is idle; startDraw shows it together with the draw's armatures.
    m_upSprite = CCSprite::create("GachaUI/g_gacha00up.png");
    m_upSprite->setPosition(ccp(m_background->getContentSize().width / 2, 345));
    m_upSprite->setVisible(false);
    m_background->addChild(m_upSprite, 2);
    m_gemLightIcon = CCSprite::create("GachaUI/m_gacha_gemlight_icon.png");
    m_gemLightIcon->setPosition(ccp(win.width / 2, win.height / 2 + 260));
    m_gemLightIcon->setOpacity(0);
    addChild(m_gemLightIcon, 3);
    m_gemChip = economy::armatureOrStandIn("b_gacha_gemchip_arm");
    m_gemChip->setVisible(false);
    m_background->addChild(m_gemChip, 3);

    // The card bag waits beyond the right edge until cards fly into it.
    m_bag = CCNode::create();
    m_bagIcon = CCSprite::create("PublicUI/Card_bag_icon.png");
    m_bag->addChild(m_bagIcon);
    m_bagLabel = label("", "number.font", 24, m_bag, ccp(0, -m_bagIcon->getContentSize().height / 2 - 14));
    m_bag->setPosition(ccp(win.width + 100, win.height - 140));
    addChild(m_bag, 4);
    refreshBagLabel();

    // The machines must exist before the refreshes and the glow: refreshGemButton moves the
    // guarantee text and switches the gem caption and countdown, and setFrameGlow runs actions on
    // the glow sprites.
    buildMachines();
    refreshCoinButton();
    refreshGemButton(true);
    refreshTenButton();
    setFrameGlow(true);
}

// The three buttons share one handler; what a press draws is decided by the index that setPrice
// stores on the button. The title is a sibling of the button, so its place is worked out from the
// button's height: a button 100 high at y 110 puts it at 110 + 50 + 22 = 182.
CGameNormalButton* GachaLayer::drawButton(const char* image, const char* title, const CCPoint& at) {
    CGameNormalButton* button =
        CGameNormalButton::create(image, nullptr, menu_selector(GachaLayer::onDrawButton), this, kButtonPriority, true);
    button->setPosition(at);
    // The draw's title stands over its button; the button's own caption is its price.
    CCLabelTTF* caption = CCLabelTTF::create(TranslationDirector::getText(title),
                                             TranslationDirector::getText("title.font"), 32);
    caption->setPosition(ccp(at.x, at.y + button->getButtonSize().height / 2 + 22));
    m_background->addChild(button, 4);
    m_background->addChild(caption, 5);
    return button;
}

void GachaLayer::buildButtons() {
    const float mid = m_background->getContentSize().width / 2;
    // The x offsets repeat those in buildMachines, so that a button stands under its own machine;
    // change both together.
    m_coinButton = drawButton("GachaUI/g_cu_bt.png", "Gacha.title.1", ccp(mid - 340, 110));
    m_tenButton = drawButton("GachaUI/g_gold_bt.png", "Gacha.title.2", ccp(mid, 110));
    m_gemButton = drawButton("GachaUI/g_ag_bt.png", "Gacha.title.3", ccp(mid + 340, 110));
}

void GachaLayer::buildMachines() {
    const float mid = m_background->getContentSize().width / 2;
    const char* const sides[3] = {"left", "center", "right"};
    const float xs[3] = {mid - 340, mid, mid + 340};
    // Index 0 is the coin machine, 1 the ten draw and 2 the gem draw, the same order as the
    // buttons from left to right.
    for (int i = 0; i < 3; ++i) {
        const CCPoint at(xs[i], 430);
        m_frames[i] = CCSprite::create(CCString::createWithFormat("GachaUI/g_gacha_%s_fram.png", sides[i])->getCString());
        m_glows[i] = CCSprite::create(CCString::createWithFormat("GachaUI/g_gacha_%s_sprite.png", sides[i])->getCString());
        m_topFrames[i] =
            CCSprite::create(CCString::createWithFormat("GachaUI/g_gacha_%s_top_fram.png", sides[i])->getCString());
        // Children of equal z are drawn in the order they were added, so this list puts the glow
        // behind the frame and the top frame in front.
        for (CCSprite* s : {m_glows[i], m_frames[i], m_topFrames[i]}) {
            s->setPosition(at);
            m_background->addChild(s, 2);
        }
        m_topFrames[i]->setPosition(ccp(at.x, at.y + 150));
    }
    m_leftText =
        label(TranslationDirector::getText("Gacha.title.11"), "text.font", 24, m_frames[0], ccp(135, 110));
    // The ten draw's countdown runs until it turns free.
    if (m_state.tenFreeSeconds >= 1) {
        // The ten draw's caption and countdown are made on this path alone; otherwise both stay
        // null, which hideMachines and showMachines check for.
        m_tenCaption =
            label(TranslationDirector::getText("Gacha.title.5"), "text.font", 22, m_frames[1], ccp(135, 80));
        m_tenCountdown = TimerLabel::create(0, 25, TranslationDirector::getText("title.font"), 2, -1);
        m_tenCountdown->setTag(kTenCountdownTag);
        m_tenCountdown->setPosition(ccp(135, 50));
        m_tenCountdown->setFinishCallback(this, callfuncN_selector(GachaLayer::onCountdownFinished));
        m_frames[1]->addChild(m_tenCountdown, 2);
        m_tenCountdown->restart(m_state.tenFreeSeconds);
        m_centreText = label(TranslationDirector::getText("Gacha.title.12"), "text.font", 24, m_frames[1],
                             ccp(135, 110));
    } else {
        m_centreText = label(TranslationDirector::getText("Gacha.title.10"), "text.font", 24, m_frames[1],
                             ccp(135, 110));
    }
    m_guaranteeText = label(m_state.guaranteeText().c_str(), "text.font", 24, m_frames[2], ccp(135, 140));
    m_gemCaption =
        label(TranslationDirector::getText("Gacha.title.5"), "text.font", 22, m_frames[2], ccp(135, 80));
    // Unlike the ten draw's, this countdown is made even when the draw is free already, because a
    // free gem draw restarts it later. Until then it is not started.
    m_gemCountdown = TimerLabel::create(0, 27, TranslationDirector::getText("title.font"), 2, -1);
    m_gemCountdown->setTag(kGemCountdownTag);
    m_gemCountdown->setPosition(ccp(135, 50));
    m_gemCountdown->setFinishCallback(this, callfuncN_selector(GachaLayer::onCountdownFinished));
    m_frames[2]->addChild(m_gemCountdown, 2);
    if (!m_state.gemDrawFree) m_gemCountdown->restart(m_state.gemFreeSeconds);
}

// Sets the index and the look in one go, as startDraw reads the index to know what was pressed. A
// free draw shows a word without an icon; a paid one shows its price moved 20 to the right,
// leaving room for the icon at -40.
void GachaLayer::setPrice(CGameNormalButton* button, int index, bool free, const char* price, const char* freeFont) {
    button->setButtonIndex(index);
    if (free) {
        button->removeIcon();
        // freeFont is a translation key, and its first two letters pick the size: "text.font"
        // begins with "te" and gets 35, "title.font" gets 30.
        button->setLabel(TranslationDirector::getText("Gacha.title.4"),
                         TranslationDirector::getText(freeFont),
                         freeFont[0] == 't' && freeFont[1] == 'e' ? 35 : 30, CCSizeZero, ccp(-1, -1));
        return;
    }
    // Any index other than the paid coin draw's gets the gem icon, the ten draw included.
    const bool coins = index == gacha::kCoinPaid;
    button->setIcon(coins ? "Map/m_icon_coin_small.png" : "Map/m_icon_gem_small.png", ccp(-40, 0), 1);
    button->setLabel(price, TranslationDirector::getText("number.font"), 35, CCSizeZero, ccp(20, 0));
}

void GachaLayer::refreshCoinButton() {
    setPrice(m_coinButton, m_state.coinButton(), m_state.coinDrawFree,
             StaticConstants::textOf("gacha_gold", "0").c_str(), "title.font");
}

void GachaLayer::refreshTenButton() {
    // The ten draw keeps one index whether it is free or paid, so priceAllowed has to look at
    // tenDrawFree as well.
    setPrice(m_tenButton, gacha::kTen, m_state.tenDrawFree, StaticConstants::textOf("gacha_10", "0").c_str(),
             "text.font");
}

// showCountdown is false while the machines are faded out: the caption and countdown are then not
// switched on here, but noted in m_gemCountdownPending for showMachines.
void GachaLayer::refreshGemButton(bool showCountdown) {
    const bool free = m_state.gemDrawFree;
    setPrice(m_gemButton, m_state.gemButton(), free || m_tutorialDrawPending,
             StaticConstants::textOf("gacha_yuanbao", "0").c_str(), "title.font");
    // With the tutorial draw still to come the button reads as free and the texts stay as they
    // were built. playTutorialDraw clears the flag before it calls here again.
    if (m_tutorialDrawPending) return;
    if (!free) {
        // At 140 the text leaves room for the caption at 80 and the countdown at 50; with no
        // countdown to show it drops to 110, level with the texts of the other two machines.
        m_guaranteeText->setPosition(ccp(135, 140));
        if (showCountdown) {
            m_gemCaption->setVisible(true);
            m_gemCountdown->setVisible(true);
        } else {
            m_gemCountdownPending = true;
        }
    } else {
        m_guaranteeText->setPosition(ccp(135, 110));
        if (showCountdown) {
            m_gemCaption->setVisible(false);
            m_gemCountdown->setVisible(false);
        }
    }
}

// Stopping what runs first makes a repeated call restart the loops instead of stacking them. It
// also stops a fade on the glow, which matters for the order of calls in hideMachines.
void GachaLayer::setFrameGlow(bool on) {
    for (int i = 0; i < 3; ++i) {
        m_glows[i]->stopAllActions();
        if (!on) continue;
        if (i == 1) {
            m_glows[i]->setRotation(0);
            // CCRotateTo takes at most one full turn off the difference, so from 0 the target 720
            // leaves 360 degrees in 10 seconds, and the next round starts from 0 again.
            m_glows[i]->runAction(CCRepeatForever::create(CCRotateTo::create(10, 720)));
        } else {
            // The outer glows pulse between opacity 127 and 255, three seconds for a full cycle.
            m_glows[i]->runAction(CCRepeatForever::create(CCSequence::createWithTwoActions(
                CCFadeTo::create(1.5f, 127), CCFadeTo::create(1.5f, 255))));
        }
    }
}

// The texts are listed besides their frames because a parent's opacity does not pass down to its
// children by default. The captions and countdowns are left out, since they can be missing or
// hidden and need their own checks.
CCArray* GachaLayer::machineNodes() {
    CCArray* nodes = CCArray::create();
    for (int i = 0; i < 3; ++i) {
        nodes->addObject(m_frames[i]);
        nodes->addObject(m_topFrames[i]);
        nodes->addObject(m_glows[i]);
    }
    for (CCNode* n : {static_cast<CCNode*>(m_leftText), static_cast<CCNode*>(m_guaranteeText),
                      static_cast<CCNode*>(m_centreText)})
        nodes->addObject(n);
    return nodes;
}

void GachaLayer::hideMachines() {
    // A second call while the machines are hidden must not start the fades again.
    if (!m_machinesShown) return;
    m_machinesShown = false;
    // The glow loops stop before the fades begin; the other way round, stopAllActions would cut
    // off the fades of the glows.
    setFrameGlow(false);
    CCObject* o;
    CCARRAY_FOREACH(machineNodes(), o) fadeTo(static_cast<CCNode*>(o), false);
    if (m_tenCaption) fadeTo(m_tenCaption, false);
    if (m_tenCountdown) fadeTo(m_tenCountdown->getText(), false);
    // A free gem draw has its caption switched off, and then there is nothing here to fade.
    if (m_gemCaption->isVisible()) {
        fadeTo(m_gemCaption, false);
        fadeTo(m_gemCountdown->getText(), false);
    }
}

void GachaLayer::showMachines() {
    m_machinesShown = true;
    // A gem draw whose refresh came while the machines were hidden left its countdown to be
    // switched on now, before the visibility test further down.
    if (m_gemCountdownPending) {
        m_gemCountdownPending = false;
        m_gemCaption->setVisible(true);
        m_gemCountdown->setVisible(true);
    }
    CCObject* o;
    CCARRAY_FOREACH(machineNodes(), o) fadeTo(static_cast<CCNode*>(o), true);
    if (m_tenCaption) fadeTo(m_tenCaption, true);
    if (m_tenCountdown) fadeTo(m_tenCountdown->getText(), true);
    // isVisible reads the flag and not the opacity, so a caption that hideMachines faded out still
    // counts as visible and is faded back in.
    if (m_gemCaption->isVisible()) {
        fadeTo(m_gemCaption, true);
        fadeTo(m_gemCountdown->getText(), true);
    }
    setFrameGlow(true);
}

// Runs whenever the scene becomes the running one, so the touch registration is paired with the
// removal in onExit.
void GachaLayer::onEnter() {
    CCScene::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kSceneTouchPriority, true);
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Gacha", this,
                                          callfuncO_selector(GachaLayer::onIntroStepFinished), CCPointZero);
    Services::statusBar().showInfoFrame(InfoFrame::Gacha, CCPointZero);
}

void GachaLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    // The box keeps the screen as its buttons' target: it goes with the screen.
    if (m_bagFullBox) closeBagFullBox(nullptr);
    CCScene::onExit();
}

bool GachaLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // Claiming the touch, together with the swallowing asked for in onEnter, keeps it from
    // delegates with a higher priority number.
    return true;
}

// The intro's end starts the two click steps that startDraw and onExitButton later ask about by
// name.
void GachaLayer::onIntroStepFinished(CCObject*) {
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Gacha", false);
    FTUEManager* tutorial = FTUEManager::getInstance();
    tutorial->startStep("kFTUE_Intro_Gacha1Click", nullptr, nullptr, CCPointZero);
    tutorial->startStep("kFTUE_Intro_Gacha_Exit_Click", nullptr, nullptr, CCPointZero);
}

void GachaLayer::onCountdownFinished(CCNode* countdown) {
    // The ten draw's countdown has done its work and is removed for good, its pointers set back to
    // null so that the later fades skip it. The gem draw's is merely hidden, as it will run again.
    if (countdown->getTag() == kTenCountdownTag) {
        if (m_tenCaption) m_tenCaption->removeFromParentAndCleanup(true);
        m_tenCaption = nullptr;
        // The countdown is still calling: it lives on to the end of the frame.
        m_tenCountdown->retain();
        m_tenCountdown->autorelease();
        m_tenCountdown->removeFromParentAndCleanup(true);
        m_tenCountdown = nullptr;
        m_centreText->setString(TranslationDirector::getText("Gacha.title.12"));
        m_state.tenDrawFree = true;
        refreshTenButton();
    } else if (countdown->getTag() == kGemCountdownTag && m_gemButton) {
        m_gemCaption->setVisible(false);
        m_gemCountdown->setVisible(false);
        m_guaranteeText->setPosition(ccp(135, 110));
        m_centreText->setString(TranslationDirector::getText("Gacha.title.10"));
        // The state changes before the refresh, which reads it to choose the button's index and
        // caption.
        m_state.gemDrawFree = true;
        refreshGemButton(true);
    }
}

void GachaLayer::onDrawButton(CCObject* button) {
    // The button is kept because startDraw reads its index when the draw itself begins.
    m_pressedButton = static_cast<CGameNormalButton*>(button);
    collectCards();
}

// Cases that match no branch leave balance and price at 0, and 0 >= 0 lets them pass: the free
// draws and the tutorial's gem draw. For paid draws a balance equal to the price is enough; with
// 250 gems and a price of 300 the tip opens and the press is refused.
bool GachaLayer::priceAllowed(int index) {
    int balance = 0, price = 0;
    VipTip tip = VipTip::Gems;
    if (index == gacha::kCoinPaid) {
        balance = CGamePlayerInfoManager::getInstance()->getCoins(), price = m_coinPrice, tip = VipTip::BuyCoins;
    } else if (index == gacha::kTen && !m_state.tenDrawFree) {
        balance = CGamePlayerInfoManager::getInstance()->getCash(), price = m_tenPrice, tip = VipTip::Gems;
    } else if (index == gacha::kGemPaid && !m_tutorialDrawPending) {
        balance = CGamePlayerInfoManager::getInstance()->getCash(), price = m_gemPrice, tip = VipTip::Gems;
    }
    if (balance >= price) return true;
    VIPNavigate::getInstance()->showTip(tip, 0);
    return false;
}

// Runs the checks before it touches the screen, so a refused press leaves everything as it was.
// isDrawing covers both the wait for the reply and the pending reveal, because m_drawKind can
// remember a single draw.
bool GachaLayer::startDraw() {
    if (!m_pressedButton || isDrawing()) return false;
    const int index = m_pressedButton->getButtonIndex();
    // The paid gem draw is the one press the tutorial step may ask for, so it is checked against
    // that step; the other draws need play to be free of steps.
    const bool allowed =
        index == gacha::kGemPaid ? FTUEManager::isActionAllowed(1, "kFTUE_Intro_Gacha1Click") : freePlay();
    if (!allowed || !priceAllowed(index)) return false;
    hideMachines();
    // Settled before a card arrives, since addDisplayCard chooses the kind of widget by it.
    m_drawIsTen = index == gacha::kTen;
    m_inputShelter->setActive(true);
    // The tutorial's draw leaves here, before sendDraw: it sends no request and costs nothing.
    if (index == gacha::kGemPaid && m_tutorialDrawPending) {
        FTUEManager::getInstance()->finishStep("kFTUE_Intro_Gacha1Click", false);
        playTutorialDraw();
        return true;
    }
    sendDraw(m_state.drawKindOf(index));
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The animation's time runs on the scheduler from the press, whenever the reply comes.
    m_drawAnimationPlayed = false;
    // A draw that failed early can leave its timer running. If it was pressed at 0 seconds and the
    // next one at 1, the old timer would fire at 2 and cut the new animation to half its time.
    unschedule(schedule_selector(GachaLayer::onDrawAnimationPlayed));
    scheduleOnce(schedule_selector(GachaLayer::onDrawAnimationPlayed), kDrawAnimationSeconds);
    // An armature still there from an earlier draw is taken away before its pointer is reused.
    removeNode(m_drawArmature);
    m_drawArmature = economy::armatureOrStandIn("b_gacha_card_1_arm");
    m_drawArmature->setPosition(ccp(win.width / 2, win.height / 2 + 260));
    addChild(m_drawArmature, 3);
    economy::playFirstAnimation(m_drawArmature);
    removeNode(m_lightArmature);
    m_lightArmature = economy::armatureOrStandIn("b_gacha_light");
    m_lightArmature->setPosition(ccp(652, 345));
    m_background->addChild(m_lightArmature, 1);
    economy::playFirstAnimation(m_lightArmature);
    m_upSprite->setVisible(true);
    return true;
}

void GachaLayer::sendDraw(gacha::DrawKind kind) {
    // Stored before the request goes out: onDrawReply needs it to know which draw was answered,
    // and from here on isDrawing holds further presses back.
    m_drawKind = kind;
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    SEL_CallFuncO reply = callfuncO_selector(GachaLayer::onDrawReply);
    switch (kind) {
        case gacha::kFreeCoinDraw:
            http->requestNiudanFree(this, reply);
            break;
        case gacha::kCoinDraw:
            http->requestNiudanGold(this, reply);
            break;
        case gacha::kFreeTenDraw:
        case gacha::kTenDraw: {
            // The task that sent the player here is served by this draw only.
            CGameFriendDataManger* friends = CGameFriendDataManger::getInstance();
            // The number after the callback tells the server whether this is the free draw (1) or
            // the paid one (0).
            http->requestNiudanAuto(this, reply, kind == gacha::kFreeTenDraw ? 1 : 0, friends->gachaTaskId);
            // Once used the task is forgotten, so a later ten draw does not report it a second
            // time.
            friends->gachaTaskId = 0;
            break;
        }
        case gacha::kFreeGemDraw:
        case gacha::kGemDraw:
            http->requestNiudanYuanbao(this, reply, kind == gacha::kFreeGemDraw ? 1 : 0);
            break;
        case gacha::kNone:
            break;
    }
}

void GachaLayer::onDrawReply(CCObject* reply) {
    // The kind is taken out and cleared at once, so a failure leaves the screen open for another
    // draw. On success applyDraw raises m_revealPending within the same call, and isDrawing stays
    // true.
    const gacha::DrawKind kind = m_drawKind;
    m_drawKind = gacha::kNone;
    CCDictionary* data = economy::dictOf(ServerReply::dictionary(reply), "data");
    // A reply that reports success but carries no data is handled as a failure.
    if (!ServerReply::succeeded(reply) || !data) {
        const int code = economy::replyErrorCode(reply);
        // With the box already open a repeated bag-full reply shows neither a second box nor the
        // error overlay.
        if (code == kBagFullCode && !m_bagFullBox) {
            m_bagFullBox = CGameMsgboxLayer::create(
                TranslationDirector::getText("Gacha.title.max"), TranslationDirector::getText("home.msg.cue"),
                TranslationDirector::getText("casino.msg.close"), menu_selector(GachaLayer::closeBagFullBox),
                this, TranslationDirector::getText("Gacha.title.max.title"),
                menu_selector(GachaLayer::openDepotFromBagFull), this);
            addChild(m_bagFullBox, 20);
        } else if (code != kBagFullCode) {
            Services::overlays().showErrorCode(code);
        }
        endFailedDraw();
        return;
    }
    applyDraw(kind, data);
}

void GachaLayer::endFailedDraw() {
    // Takes back what startDraw put on the screen and lets input through again. The animation's
    // timer may still be running, which is why startDraw unschedules it. A good reply without
    // cards ends here too.
    removeNode(m_drawArmature);
    removeNode(m_lightArmature);
    m_upSprite->setVisible(false);
    m_inputShelter->setActive(false);
    showMachines();
}

// Books a successful draw: first the cards, then the price, the free state, the tracking and last
// the reveal. The kind comes in as a parameter because onDrawReply has already cleared m_drawKind.
void GachaLayer::applyDraw(gacha::DrawKind kind, CCDictionary* data) {
    // Reset first, as addDisplayCard raises it card by card to the highest rarity of this draw.
    m_bestRarityIndex = 0;
    std::string heroIds;
    if (gacha::isTenDraw(kind)) {
        CCArray* list = economy::arrayOf(data, "card_list");
        CCObject* o;
        CCARRAY_FOREACH(list, o) {
            auto* card = dynamic_cast<CCDictionary*>(o);
            if (!card) continue;
            addDrawnCard(card, kind);
            // The ids are joined for the tracking event; cards of heroes 12, 7 and 30 give
            // "12,7,30".
            heroIds += (heroIds.empty() ? "" : ",") + std::to_string(economy::intOf(card, "cid"));
        }
    } else if (CCDictionary* card = economy::dictOf(data, "card")) {
        addDrawnCard(card, kind);
        heroIds = std::to_string(economy::intOf(card, "cid"));
    }

    // Uses the prices read in build, the same ones priceAllowed compared. Item type 11 is paid in
    // coins and 12 in gems; another type leaves both balances alone.
    const gacha::Charge charge = gacha::chargeOf(kind, m_coinPrice, m_gemPrice, m_tenPrice);
    CGameTrackManager* track = CGameTrackManager::getInstance();
    if (charge.itemType == 11) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        // Widening to 64 bits before the negation keeps it from overflowing. With 500 coins and a
        // price of 300 the new balance is 200.
        player->setCoins(ServerReply::clampedSum(player->getCoins(), -static_cast<long long>(charge.amount)));
        track->trackOutflow(kCoinsOut, kGachaSource, charge.amount);
    } else if (charge.itemType == 12) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setCash(ServerReply::clampedSum(player->getCash(), -static_cast<long long>(charge.amount)));
        track->trackOutflow(kGemsOut, kGachaSource, charge.amount);
    }
    switch (kind) {
        case gacha::kFreeCoinDraw:
            m_state.coinDrawFree = false;
            refreshCoinButton();
            break;
        case gacha::kFreeTenDraw:
            m_state.tenDrawFree = false;
            refreshTenButton();
            removeNewPlayerPushTag();
            break;
        case gacha::kFreeGemDraw: {
            // A reply without the next free time counts 100 seconds.
            m_state.gemFreeSeconds = data->objectForKey("next_time") ? economy::intOf(data, "next_time") : 100;
            m_gemCountdown->setFinishCallback(this, callfuncN_selector(GachaLayer::onCountdownFinished));
            // The countdown starts at once, though the machines are still hidden;
            // refreshGemButton(false) leaves showing it to showMachines.
            m_gemCountdown->restart(m_state.gemFreeSeconds);
            m_state.gemDrawFree = false;
            refreshGemButton(false);
            break;
        }
        default:
            break;
    }
    // Draws without a badge give null and clear nothing.
    if (const char* badge = gacha::badgeOf(kind)) NotifyManager::getInstance()->clearBadge(badge);
    track->trackEvent(gacha::trackEventOf(kind), CCString::create(heroIds));
    if (gacha::isGemDraw(kind)) {
        // The count moves first, because guaranteeText is worked out from it.
        m_state.countGemDraw();
        m_guaranteeText->setString(m_state.guaranteeText().c_str());
    }
    if (m_cardWidgets->count() == 0) {
        // Nothing to reveal: the screen is ready again.
        endFailedDraw();
        return;
    }
    // From here this flag keeps isDrawing true in place of m_drawKind.
    m_revealPending = true;
    // The reply may come before or after the animation's two seconds, so the moment to reveal is
    // polled ten times a second instead of being tied to either event.
    schedule(schedule_selector(GachaLayer::checkRevealTime), 0.1f);
}

// Makes two objects from one reply entry: the item gained in HomeData's collection, and a separate
// HomeCard that serves the display here.
void GachaLayer::addDrawnCard(CCDictionary* card, gacha::DrawKind kind) {
    const int id = economy::intOf(card, "id"), heroId = economy::intOf(card, "cid");
    const int level = economy::intOf(card, "level"), skill = economy::intOf(card, "skill");
    HomeCardDelegate* gained = HomeData::getInstance()->gainItem(id, 15, heroId, 1, level, skill, 1, 2);
    auto* shown = new HomeCard(id, heroId, level, skill, 0, 0);
    // The autoreleased card survives the frame because addDisplayCard puts it into m_drawnCards,
    // which retains it.
    shown->autorelease();
    addDisplayCard(shown);
    // Only ten and gem draws are announced to other players, and only if the collection really
    // returned an item.
    if (gained && (gacha::isTenDraw(kind) || gacha::isGemDraw(kind)))
        shareCard(gained, heroId, level, skill, shown->getTextureId());
}

void GachaLayer::addDisplayCard(HomeCard* card) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The card and its widget are added in the same call, so the two arrays match index by index.
    m_drawnCards->addObject(card);
    m_bestRarityIndex = std::max(m_bestRarityIndex, gacha::rarityIndex(card->getRarity()));
    CCNode* widget = nullptr;
    if (m_drawIsTen) {
        HeroTableViewCell* cell = HeroTableViewCell::create(card, 0, CCSizeMake(150, 250), true, true);
        // With the anchor respected and set to the middle, the position below names the cell's
        // centre, as it does for a single card.
        cell->ignoreAnchorPointForPosition(false);
        cell->setAnchorPoint(ccp(0.5f, 0.5f));
        // At -122 the cell is asked before the buttons at -121. Its delegate is this screen, which
        // refuses drags in shouldStartMove.
        cell->setTouchPriority(-122);
        cell->moveDelegate = this;
        widget = cell;
    } else {
        CGameItemCard* item = CGameItemCard::create(card, true, -120, false);
        // An empty node replaces a widget that could not be made, so the widget count still equals
        // the card count.
        widget = item ? static_cast<CCNode*>(item) : CCNode::create();
        widget->setScale(0);
    }
    // The widget waits 200 below the lower edge of the screen until the reveal needs it.
    widget->setPosition(ccp(win.width / 2, -200));
    addChild(widget, 2);
    m_cardWidgets->addObject(widget);
}

void GachaLayer::shareCard(HomeCardDelegate* item, int heroId, int level, int skillLevel, int textureId) {
    const int rarity = item->getRarity();
    // Only rarities 4 to 6 are announced. The rarity also ends the text's key, so 5 gives
    // "Gacha.notice.title.5", and a wider range would need texts for the new values.
    if (rarity < 4 || rarity > 6) return;
    const std::string key = "Gacha.notice.title." + std::to_string(rarity);
    CCString* own = CGamePlayerInfoManager::getInstance()->getNickname();
    const std::string nickname = own ? own->getCString() : "";
    CCString* message = CCString::create(formatLocalized(key.c_str(), nickname, item->getName()));
    CGamePomeloManager::getInstance()->sendSystemMessage(message, 3, unsigned(heroId), level, skillLevel, rarity,
                                                         textureId);
}

// Shows hero 222 without a server reply. The level and skill come from the first such card in the
// collection, or are 3 and 2 when there is none, and nothing is added to the collection or
// charged.
void GachaLayer::playTutorialDraw() {
    int level = 3, skill = 2;
    CCObject* o;
    CCARRAY_FOREACH(HomeData::getInstance()->getItemList(15), o) {
        auto* card = dynamic_cast<HomeCard*>(o);
        if (card && card->getHeroId() == 222) {
            level = card->getLevel();
            skill = card->getSkillLevel();
            break;
        }
    }
    m_bestRarityIndex = 0;
    auto* card = new HomeCard(0, 222, level, skill, 0, 0);
    card->autorelease();
    addDisplayCard(card);
    // No draw animation plays: the reveal begins at the first check.
    m_drawAnimationPlayed = true;
    m_revealPending = true;
    schedule(schedule_selector(GachaLayer::checkRevealTime), 0.1f);
    // Cleared before the refresh, which would otherwise return early and still show the button as
    // free.
    m_tutorialDrawPending = false;
    refreshGemButton(false);
}

// Serves as the box's button callback and is also called directly with null. Clearing the pointer
// lets the next bag-full reply open a new box.
void GachaLayer::closeBagFullBox(CCObject*) {
    if (!m_bagFullBox) return;
    m_bagFullBox->close();
    m_bagFullBox = nullptr;
}

void GachaLayer::openDepotFromBagFull(CCObject*) {
    closeBagFullBox(nullptr);
    // The page is chosen before the scenes are popped, since the pop leaves this screen for the
    // hub that is to open it.
    Services::hub().openPageOnReturn(HubPage::Depot);
    Services::scenes().popToRootScene(-1.0f);
}

void GachaLayer::onExitButton(CCObject*) {
    if (!FTUEManager::isActionAllowed(1, "kFTUE_Intro_Gacha_Exit_Click")) return;
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Gacha_Exit_Click", false);
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Gacha_Exit_Click2", nullptr, nullptr, CCPointZero);
    // Leaving takes the same way through collectCards as a draw press; this flag tells the two
    // apart.
    m_exitRequested = true;
    collectCards();
}

void GachaLayer::leave() {
    // Takes down the info frame that onEnter put up before the scene goes.
    Services::statusBar().removeInfoFrame();
    Services::statusBar().showAllItems();
    Services::scenes().popScene(0.25f);
}

void GachaLayer::refreshBagLabel() {
    // Shows the cards held against the bag's size: 37 cards in a bag of 50 read "37/50".
    m_bagLabel->setString(CCString::createWithFormat("%d/%d", HomeData::getInstance()->getCardCount(),
                                                     CGamePlayerInfoManager::getInstance()->getCardBagSize())
                              ->getCString());
}
