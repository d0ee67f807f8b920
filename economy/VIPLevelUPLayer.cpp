/*
 * Builds the whole celebration hidden or transparent in init, then lets timed actions and the
 * frame's callback bring it in. The banner fades in at once, the rays appear, grow and pass to
 * startRay for their endless motion, and opened() reveals the button and both texts when the frame
 * calls back. onEnter and onExit work as a pair: the touch handler and the hidden status bar last
 * as long as the layer is on stage.
 */
#include "economy/VIPLevelUPLayer.h"

#include "gamedata/text/LocalizedFormat.h"
#include "economy/VIPNavigate.h"
#include "economy/VipBoxFrame.h"
#include "gamedata/text/TranslationDirector.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShadeLabel.h"

USING_NS_CC;

namespace {

// A ray turns for ever and pulses between two scales, each way over the same time.
struct RayMotion {
    float degreesPerSecond;
    float from, to, seconds;
};
// The first ray makes a full turn in 360 / 60 = 6 seconds and one pulse in 2 + 2 = 4; the second
// turns in 3 seconds and pulses in 2. Both end a pulse at 0.9, the scale they grow to in init, so
// neither the first pulse nor a repeat jumps.
const RayMotion kRays[2] = {{60, 0.7f, 0.9f, 2}, {120, 1.05f, 0.9f, 1}};

}  // namespace

VIPLevelUPLayer* VIPLevelUPLayer::create() {
    auto* layer = new VIPLevelUPLayer();
    if (!layer->init()) {
        // Nobody else holds a reference at this point, so the layer is deleted directly instead of
        // going through the autorelease pool.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool VIPLevelUPLayer::init() {
    if (!CCLayer::init()) return false;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    const CCPoint centre = ccp(size.width / 2, size.height / 2);
    m_frame = VipBoxFrame::create(size.height - 200);
    if (!m_frame) return false;
    addChild(m_frame);
    for (int i = 0; i < 2; ++i) {
        m_rays[i] = spriteOrEmpty("GameOverUI/b_final_light.png");
        // Additive blending: a ray adds its light to what lies behind it, and the two rays
        // brighten each other where they overlap.
        m_rays[i]->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
        m_rays[i]->setOpacity(150);
        m_rays[i]->setScale(0);
        m_rays[i]->setVisible(false);
        m_rays[i]->setPosition(ccp(centre.x, size.height - 150));
        addChild(m_rays[i], 1);
    }
    m_banner = spriteOrEmpty("PublicUI/h_complete.png");
    m_banner->setPosition(ccp(centre.x, size.height - 150));
    m_banner->setOpacity(0);
    addChild(m_banner, 2);
    if (CGameShadeLabel* title =
            VipBoxFrame::makeTitle(TranslationDirector::getText("complete_vipLevelUp"))) {
        title->setPosition(ccp(m_banner->getContentSize().width / 2, m_banner->getContentSize().height / 2));
        m_banner->addChild(title);
    }
    const int level = CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel();
    const std::string levelText = level >= VIPNavigate::kTopLevel
                                      ? TranslationDirector::getText("vip.tip.maxlev")
                                      : formatLocalized("vip.tip.level", level);
    m_levelText = CCLabelTTF::create(levelText.c_str(), TranslationDirector::getText("text.font"), 50);
    m_levelText->setColor(ccc3(255, 127, 0));
    m_levelText->setPosition(ccp(centre.x, centre.y + 80));
    m_levelText->setVisible(false);
    addChild(m_levelText, 3);
    // The key carries the level, so VIP level 3 looks up vip.info.level3. The text wraps 100
    // points short of either screen side.
    m_benefitsText = CCLabelTTF::create(
        TranslationDirector::getText(CCString::createWithFormat("vip.info.level%d", level)->getCString()),
        TranslationDirector::getText("title.font"), 35, CCSizeMake(size.width - 200, size.height / 2 - 100),
        kCCTextAlignmentCenter);
    // The benefits begin under the level text (50 points high about centre + 80).
    m_benefitsText->setAnchorPoint(ccp(0.5f, 1));
    m_benefitsText->setPosition(ccp(centre.x, centre.y + 40));
    m_benefitsText->setVisible(false);
    addChild(m_benefitsText, 3);
    m_okButton = CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr,
                                           menu_selector(VIPLevelUPLayer::onClose), this, kButtonPriority, true);
    if (!m_okButton) return false;
    m_okButton->setLabel(TranslationDirector::getText("home.msg.ok"),
                         TranslationDirector::getText("title.font"), 30, CCSizeZero, ccp(-1, -1));
    m_okButton->setPosition(ccp(centre.x, 150));
    m_okButton->setVisible(false);
    addChild(m_okButton, 4);

    // Started only now, because opened() uses the button and both labels without testing them.
    m_frame->open(this, callfunc_selector(VIPLevelUPLayer::opened));
    m_banner->runAction(CCFadeIn::create(0.2f));
    for (int i = 0; i < 2; ++i) {
        // The tag tells startRay which row of kRays to use. The ray shows after 0.1 seconds and
        // grows for 0.3, so startRay comes at 0.4, as the growth ends; any sooner, two scale
        // actions would work against each other on one node.
        m_rays[i]->setTag(i);
        m_rays[i]->runAction(CCSequence::create(CCDelayTime::create(0.1f), CCShow::create(),
                                                CCScaleTo::create(0.3f, 0.9f), nullptr));
        m_rays[i]->runAction(CCSequence::create(
            CCDelayTime::create(0.4f),
            CCCallFuncN::create(this, callfuncN_selector(VIPLevelUPLayer::startRay)), nullptr));
    }
    return true;
}

void VIPLevelUPLayer::startRay(CCNode* ray) {
    const RayMotion& motion = kRays[ray->getTag() == 1 ? 1 : 0];
    // Turn and pulse run side by side as separate actions; one changes the rotation and the other
    // the scale, so neither disturbs the other.
    ray->runAction(CCRepeatForever::create(CCRotateBy::create(1, motion.degreesPerSecond)));
    ray->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(
        CCSequence::create(CCEaseSineOut::create(CCScaleTo::create(motion.seconds, motion.from)),
                           CCEaseSineOut::create(CCScaleTo::create(motion.seconds, motion.to)), nullptr))));
}

void VIPLevelUPLayer::opened() {
    m_okButton->setVisible(true);
    m_okButton->setScale(0.95f);
    // A small bounce: from 0.95 up to 1.05 and back to 1 within 0.2 seconds.
    m_okButton->runAction(CCSequence::create(CCScaleTo::create(0.1f, 1.05f), CCScaleTo::create(0.1f, 1), nullptr));
    m_levelText->setVisible(true);
    m_benefitsText->setVisible(true);
}

void VIPLevelUPLayer::onClose(CCObject*) {
    // Removal with cleanup stops the endless ray actions, and the onExit it brings gives touches
    // and status bar back.
    removeFromParentAndCleanup(true);
}

void VIPLevelUPLayer::onEnter() {
    CCLayer::onEnter();
    // Just under its own button: the box is modal, nothing below it takes a touch.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kButtonPriority + 1, true);
    Services::statusBar().setVisible(false);
}

void VIPLevelUPLayer::onExit() {
    // The dispatcher retains its delegates, so without this the layer would outlive its removal
    // and go on swallowing touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    Services::statusBar().setVisible(true);
    CCLayer::onExit();
}

bool VIPLevelUPLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // Claiming the touch is what makes the swallowing registration take effect; false would let it
    // pass on to the nodes below.
    return true;
}
