/*
 * Builds the loading screen in init, starts the preload when the layer enters, and hands over to
 * the battle once. init chooses between a plain screen for the first battle and a full one with
 * particles and a tip. When the pictures are in, onPreloadDone either dismisses the screen at once
 * or sets m_waiting, after which the end of a touch dismisses it. dismiss fades or hides what is
 * shown and calls the start callback, so setStartCallback has to come earlier. From init until
 * removeTouches the layer claims touches.
 */
#include "BattlePreloadLayer.h"

#include <cstdlib>
#include <string>

#include "session/WelcomeBackgroundLayer.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSetupLoader.h"
#include "battle/view/PreloadManager.h"
#include "home/CGameItemCard.h"
#include "ui/CCShake.h"

USING_NS_CC;

namespace {

const int kHeroCardType = 15;
const int kTipHeroLevel = 120;
const int kTipHeroSkillLevel = 26;

// A draw of n choices from r in [0, 1), never past the last; -1 when there is none.
int pick(int n, float r) {
    // With n = 5, a draw of 0.99 gives 4, and a draw of exactly 1 gives 5, which is cut to 4. With
    // n = 0, k is 0 and exceeds n - 1, so the result is -1.
    int k = static_cast<int>(n * r);
    return k > n - 1 ? n - 1 : k;
}

std::string textFor(const std::string& key) {
    return TranslationDirector::getText(key.c_str());
}

// Makes a sprite that starts transparent and fades in over a tenth of a second. It returns null
// when the image cannot be loaded; the callers test for that and leave the picture out.
CCSprite* fadingIn(const char* image, const CCPoint& at) {
    CCSprite* s = CCSprite::create(image);
    if (!s) return nullptr;
    s->setPosition(at);
    s->setOpacity(0);
    s->runAction(CCFadeTo::create(0.1f, 255));
    return s;
}

}  // namespace

// Chooses in the order fixed, hero, random. A tip id of 0 or more, 0 included, wins without using
// random. Otherwise the first draw decides whether to try a hero and a further draw picks the row,
// so a test that feeds its own numbers must supply them in that order.
BattlePreloadTip BattlePreloadLayer::chooseTip(int tipId, const std::function<float()>& random) {
    BattlePreloadTip tip;
    if (tipId >= 0) {
        tip.kind = BattlePreloadTip::kFixed;
        tip.text = textFor("Tips.static." + std::to_string(tipId));
        return tip;
    }
    if (random() < kHeroTipChance) {
        CCArray* rows = CCArray::create();
        CGameSceneDataManager::getInstance()->queryRows(
            "select id, texture_id from HeroStaticData where rarity = 5", rows);
        int n = static_cast<int>(rows->count());
        // The draw sits behind the n > 0 test because pick would answer -1 for an empty result,
        // which is no valid index.
        auto* row = n > 0 ? dynamic_cast<CCArray*>(rows->objectAtIndex(pick(n, random()))) : nullptr;
        // Without any top hero in the data the tip falls back to a random one.
        if (row && row->count() >= 2) {
            tip.kind = BattlePreloadTip::kHero;
            // The columns follow the select: index 0 is the id, used for the card, and index 1 the
            // texture id, which keys the description.
            tip.heroId = static_cast<CCString*>(row->objectAtIndex(0))->intValue();
            int texture = static_cast<CCString*>(row->objectAtIndex(1))->intValue();
            tip.text = textFor("hero.desc." + std::to_string(texture));
            return tip;
        }
    }
    tip.kind = BattlePreloadTip::kRandom;
    int n = atoi(TranslationDirector::getText("Tips.count"));
    // A count of 0 gives -1, whose key shows as it is.
    tip.text = textFor("Tips." + std::to_string(pick(n, random())));
    return tip;
}

bool BattlePreloadLayer::init() {
    if (!CCLayer::init()) return false;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    // Set before anything is built, since onPreloadDone and dismiss later rely on it to know which
    // of the two screens exists.
    m_firstBattle = battleParams().ftue_status == 0;
    if (m_firstBattle) {
        buildFirstBattle();
    } else {
        buildLoading();
    }
    // The last argument makes the layer swallow the touches it claims, so delegates with a higher
    // priority number do not get them. The dispatcher retains its delegate, so the layer cannot be
    // freed until removeTouches has run.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    m_waiting = false;
    return true;
}

void BattlePreloadLayer::buildFirstBattle() {
    const float w = m_winSize.width, h = m_winSize.height;
    if (WelcomeBackgroundLayer* background = WelcomeBackgroundLayer::create())
        addChild(background, 0, kBackgroundTag);
    CCPoint at = ccp(w / 2, h / 2 - 200);
    if (CCSprite* spinner = fadingIn("PublicUI/p_icon.png", at)) {
        // One turn takes four seconds. The cover placed at the same point one depth higher does
        // not turn.
        spinner->runAction(CCRepeatForever::create(CCRotateBy::create(4, 360)));
        addChild(spinner, 3, kSpinnerTag);
    }
    if (CCSprite* cover = fadingIn("PublicUI/p_icon_1.png", at)) addChild(cover, 4, kSpinnerCoverTag);
}

void BattlePreloadLayer::buildLoading() {
    const float w = m_winSize.width, h = m_winSize.height;
    // A particle batch node accepts only systems that use its own texture, so the plist has to
    // refer to the same picture as the batch.
    if (CCParticleBatchNode* batch = CCParticleBatchNode::create("PublicUI/qieping.png", 16000)) {
        addChild(batch, 0, kParticleBatchTag);
        if (CCParticleSystemQuad* particle = CCParticleSystemQuad::create("PublicUI/qieping.plist")) {
            particle->setPosition(ccp(w + 100, -100));
            batch->addChild(particle, 0, kParticleTag);
        }
    }
    if (CCSprite* line = CCSprite::create("PublicUI/p_loading_line.jpg")) {
        line->setPosition(ccp(w / 2, h / 2));
        addChild(line, 1, kLoadingLineTag);
    }
    addTip();
    CCPoint at = ccp(w / 2 + 377, h / 2 - 267);
    if (CCSprite* frame = fadingIn("PublicUI/p_loading_loadingBg.png", at))
        addChild(frame, 3, kLoadingFrameTag);
    if (CCSprite* spinner = fadingIn("PublicUI/p_icon.png", at)) {
        spinner->runAction(CCRepeatForever::create(CCRotateBy::create(4, 360)));
        addChild(spinner, 3, kSpinnerTag);
    }
    if (CCSprite* cover = fadingIn("PublicUI/p_icon_1.png", at)) addChild(cover, 4, kSpinnerCoverTag);
}

// Adds the tip text and, for a hero tip, that hero's card. The label starts at opacity 0 and is
// faded in by onEnter.
void BattlePreloadLayer::addTip() {
    m_tip = chooseTip(battleParams().tip_id, visualRandom);
    CCLabelTTF* label =
        CCLabelTTF::create(m_tip.text.c_str(), TranslationDirector::getText("text.font"), 32,
                           CCSizeMake(640, 400), kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter);
    label->setPosition(ccp(m_winSize.width / 2 - 130, 70));
    label->setOpacity(0);
    addChild(label, 2, kTipTag);
    if (m_tip.kind != BattlePreloadTip::kHero) return;
    HeroBattleInfo hero;
    // Built just for its skill data, which the card takes two lines further down.
    makeHeroBattleInfo(hero, -1, -1, -1, m_tip.heroId, kTipHeroLevel, kTipHeroSkillLevel, -1, {}, {}, -1);
    if (CGameItemCard* card = CGameItemCard::createByType(kHeroCardType, m_tip.heroId, 1, true, kTipHeroLevel,
                                                          kTipHeroSkillLevel)) {
        card->setSkillInfo(hero.skill);
        card->setScale(0.8f);
        card->setPosition(ccp(m_winSize.width / 2 - 185, m_winSize.height / 2 + 66));
        addChild(card, 10, kHeroCardTag);
    }
}

void BattlePreloadLayer::onEnter() {
    CCLayer::onEnter();
    if (CCNode* tip = getChildByTag(kTipTag)) tip->runAction(CCFadeTo::create(0.2f, 230));
    // The manager holds this layer as its callback target until onExit calls forgetTarget; without
    // that call a late finish could reach a destroyed layer.
    PreloadManager::getInstance()->preloadBattle(this, callfunc_selector(BattlePreloadLayer::onPreloadDone));
}

void BattlePreloadLayer::onExit() {
    PreloadManager::forgetTarget(this);
    removeTouches();
    CCLayer::onExit();
}

// Fades the spinner, then either starts the battle or offers the tap. The first battle and
// realtime PVP do not wait for the player.
void BattlePreloadLayer::onPreloadDone() {
    for (int tag : {kSpinnerTag, kSpinnerCoverTag, kLoadingFrameTag}) {
        if (tag == kLoadingFrameTag && m_firstBattle) continue;
        if (CCNode* n = getChildByTag(tag)) n->runAction(CCFadeTo::create(0.5f, 0));
    }
    if (isRealtimePVPBattle() || m_firstBattle) {
        removeTouches();
        dismiss();
        return;
    }
    // From here on ccTouchEnded dismisses the screen; touches that ended during loading were
    // swallowed without effect.
    m_waiting = true;
    CCLabelTTF* label = CCLabelTTF::create(TranslationDirector::getText("Tips.continue"),
                                           TranslationDirector::getText("text.font"), 28);
    label->setPosition(ccp(m_winSize.width / 2 + 380, 70));
    label->runAction(CCRepeatForever::create(
        CCSequence::create(CCFadeTo::create(0.6f, 100), CCFadeTo::create(0.6f, 255), nullptr)));
    addChild(label, 10, kContinueTag);
}

void BattlePreloadLayer::removeTouches() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

// Leaves the touch delegate alone: the callers in this class run removeTouches first, and onExit
// does so in any case. The layer stays in the scene afterwards, faded or hidden.
void BattlePreloadLayer::dismiss() {
    if (m_dismissed) return;  // the battle starts once
    m_dismissed = true;
    m_waiting = false;
    if (!m_firstBattle) {
        for (int tag : {kLoadingLineTag, kTipTag})
            if (CCNode* n = getChildByTag(tag)) n->runAction(CCFadeTo::create(0.2f, 0));
        stopLoadingParticle(this);
        for (int tag : {kSpinnerTag, kLoadingFrameTag, kSpinnerCoverTag})
            if (CCNode* n = getChildByTag(tag)) n->runAction(CCFadeTo::create(0.5f, 0));
        if (!isRealtimePVPBattle()) {
            if (CCNode* label = getChildByTag(kContinueTag)) {
                // The blink repeats forever and would keep setting the opacity against the fade to
                // 0, so it is stopped first.
                label->stopAllActions();
                label->runAction(CCFadeTo::create(0.2f, 0));
            }
        }
        if (CCNode* card = getChildByTag(kHeroCardTag)) card->setVisible(false);
    } else {
        if (CCNode* background = getChildByTag(kBackgroundTag)) background->removeFromParentAndCleanup(true);
        // CCHide makes the whole layer invisible after 0.2 seconds, and its remaining children
        // with it.
        runAction(CCSequence::create(CCFadeTo::create(0.2f, 0), CCHide::create(), nullptr));
    }
    // Comes last, so the callback finds the screen already marked as dismissed. Without a target
    // and selector nothing is called.
    if (m_startTarget && m_startSelector) (m_startTarget->*m_startSelector)();
}

// The system sits inside the batch node, hence two lookups. A null layer or a first-battle screen,
// which has no batch, gives null, and the stop and reset calls then do nothing.
CCParticleSystem* BattlePreloadLayer::particleOf(BattlePreloadLayer* layer) {
    CCNode* batch = layer ? layer->getChildByTag(kParticleBatchTag) : nullptr;
    return batch ? dynamic_cast<CCParticleSystem*>(batch->getChildByTag(kParticleTag)) : nullptr;
}

void BattlePreloadLayer::stopLoadingParticle(BattlePreloadLayer* layer) {
    if (CCParticleSystem* p = particleOf(layer)) p->stopSystem();
}

void BattlePreloadLayer::resetLoadingParticle(BattlePreloadLayer* layer) {
    if (CCParticleSystem* p = particleOf(layer)) p->resetSystem();
}

bool BattlePreloadLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // Claiming the touch is what keeps it from the layers below and brings its end to
    // ccTouchEnded.
    return true;
}

void BattlePreloadLayer::ccTouchEnded(CCTouch*, CCEvent*) {
    if (!m_waiting) return;
    removeTouches();
    dismiss();
}
