// The result screen's intro for each battle kind and outcome, the start of the reveal once the
// intro and the reply are both done, and the skip to the reveal's end.
#include "device/sound/CGameSoundManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/view/result/BattleResultLayer.h"
#include "battle/view/result/ResultSprite.h"
#include "ui/NewTableView.h"

// Animates the result screen from hidden nodes to the finished reveal by running delayed actions
// on children looked up by tag. startIntro picks a rank or damage intro, which ends in
// onIntroDone; a pause later markIntroPause sets the second flag, and the layer's update then
// calls startResults once the reply is in too. startResults lets the panel's own reveal report
// when it ends and times the buttons from that. The delays run in parallel from one starting
// moment, so changing one means checking those meant to come after it. skipToEnd jumps over what
// is left of the reveal.
USING_NS_CC;

namespace {
constexpr int kVictoryMusic = 5000;
constexpr int kDefeatMusic = 6000;
constexpr int kDamageCap = 9999999;  // seven digits
// The intro's end and the reply may come in either order; the reveal waits this long after the
// intro so its last badge can settle.
constexpr float kIntroPause = 0.9f;

// A null node is ignored, so callers may pass the result of a tag lookup directly even when that
// part was not built.
void after(CCNode* node, float delay, CCFiniteTimeAction* action) {
    if (node) node->runAction(CCSequence::create(CCDelayTime::create(delay), action, nullptr));
}

// Shown after the delay and stretched from a sliver to full width.
void unfold(CCNode* node, float delay, float fromScaleX, float length) {
    if (!node) return;
    // The scale is set at once, not after the delay, so the node should still be hidden at this
    // point.
    node->setScaleX(fromScaleX);
    after(node, delay, CCSpawn::create(CCShow::create(), CCScaleTo::create(length, 1, 1), nullptr));
}

// Fades from the node's current opacity, so the node has to start at 0 for the fade to be seen.
void fadeInAfter(CCNode* node, float delay, float length) {
    after(node, delay, CCFadeTo::create(length, 255));
}

// Shown at scale 2 (or 2.5) after the delay, then pressed down to 1.
void stamp(CCNode* node, float delay, float fromScale, CCFiniteTimeAction* then = nullptr) {
    if (!node) return;
    node->setScale(fromScale);
    // Easing in at rate 4 keeps the start slow and puts most of the movement at the end, like a
    // stamp coming down. A scale of 2 takes 0.2 seconds, 2.5 takes 0.5.
    CCFiniteTimeAction* press = CCEaseIn::create(CCScaleTo::create(fromScale > 2 ? 0.5f : 0.2f, 1), 4);
    // When then is null it simply ends the argument list early, leaving a sequence of show and
    // press.
    after(node, delay, CCSequence::create(CCShow::create(), press, then, nullptr));
}
}  // namespace

// Digits come out lowest first: 1205 gives 5, 0, 2, 1, 0, 0, 0. Negative damage counts as 0, and
// the cap keeps the value within the seven places.
void BattleResultLayer::damageDigits(int damage, int digits[7]) {
    int v = damage < 0 ? 0 : damage > kDamageCap ? kDamageCap : damage;
    for (int k = 0; k < 7; ++k, v /= 10) digits[k] = v % 10;
}

void BattleResultLayer::startIntro() {
    // The delegate swallows touches and ccTouchBegan claims each one, so delegates with a higher
    // priority number get none while the screen is up. onExit removes it again.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, -2000, true);
    int kind = battleKind();
    if (kind == 5) {
        playBossDamageIntro();
    } else if (kind == 10) {
        playTeamDamageIntro();
    } else {
        playRankIntro();
    }
    // The panel's background is fully open at 1.05 seconds, just before the waiting circle starts
    // to fade in over it at 1.15.
    unfold(panelNode(kRewardBack), 1.0f, 0.1f, 0.05f);
    fadeInAfter(panelNode(kWaiting), 1.15f, 0.1f);
}

// Slides in the top and bottom frames that buildFrame parked outside the window and darkens the
// battle behind them. A defeat runs without the lights.
void BattleResultLayer::playCommonIntro(bool lost, bool lights) {
    CGameSoundManager::getInstance()->fadeToMusic(lost ? kDefeatMusic : kVictoryMusic, 0, 0, 0);
    CCNode* shade = node(kShade);
    shade->setVisible(true);
    shade->runAction(CCFadeTo::create(0.5f, 160));
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    node(kTop)->runAction(CCMoveTo::create(0.6f, ccp(w.width / 2, w.height)));
    node(kBottom)->runAction(CCMoveTo::create(0.6f, ccp(w.width / 2, 0)));
    if (!lights) return;
    for (int tag : {kLight1, kLight2}) {
        CCNode* light = node(kTop)->getChildByTag(tag);
        light->setScale(0);
        // A CCRepeatForever cannot be a step in a CCSequence, so the endless loop is started by a
        // callback once the light has grown to 0.9.
        CCFiniteTimeAction* loop =
            CCCallFuncN::create(this, callfuncN_selector(BattleResultLayer::loopLight));
        after(light, 0.3f,
              CCSequence::create(CCShow::create(), CCScaleTo::create(0.3f, 0.9f), loop, nullptr));
    }
}

void BattleResultLayer::loopLight(CCNode* light) {
    // The two lights turn and breathe at their own paces.
    bool first = light->getTag() == kLight1;
    // The first light turns once in 6 seconds and swings between 0.9 and 0.7 over 4; the second
    // turns in 3 and swings between 0.9 and 1.05 over 2. Both loops return to 0.9, the size at
    // which they begin, so there is no jump.
    float half = first ? 2.0f : 1.0f;
    light->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, first ? 60 : 120)));
    light->runAction(CCRepeatForever::create(
        CCSequence::create(CCEaseSineOut::create(CCScaleTo::create(half, first ? 0.7f : 1.05f)),
                           CCEaseSineOut::create(CCScaleTo::create(half, 0.9f)), nullptr)));
}

// With all rows, backgrounds start at 0.6, 0.7 and 0.8 seconds and badges at 1.0, 1.1 and 1.2. The
// big rank lands from 1.6 to 2.1 and then calls onIntroDone, so results can start at about 3.0.
// Enemy type 2 has only the time row and runs 0.2 seconds earlier.
void BattleResultLayer::playRankIntro() {
    bool lost = battleRank == kDefeatRank;
    bool full = battleParams().enemy_type != 2;
    playCommonIntro(lost, !lost);
    if (lost) {
        node(kTop)->getChildByTag(kVictory)->setVisible(false);
        node(kTop)->getChildByTag(kDefeat)->setVisible(true);
    }
    CCNode* middle = node(kMiddle);
    int rows = full ? 3 : 1;
    for (int i = 0; i < rows; ++i) {
        CCNode* row = middle->getChildByTag(kTimeRow + i);
        if (!row) continue;
        unfold(row->getChildByTag(kRowBackground + i), 0.6f + 0.1f * i, 0.06f, 0.15f);
        fadeInAfter(row->getChildByTag(kRowLabel + i), 0.7f + 0.1f * i, 0.06f);
        fadeInAfter(row->getChildByTag(kRowValue + i), 0.7f + 0.1f * i, 0.06f);
        CCNode* badge = row->getChildByTag(kRowBadge + i);
        if (!full || lost || !badge) continue;
        // buildRow hid these two sprites one by one, so showing their parent badge alone would not
        // reveal them.
        for (int tag : {kRowBadgeBack + i, kRowBadgeArt + i})
            after(badge->getChildByTag(tag), 1.0f + 0.1f * i, CCShow::create());
        stamp(badge, 1.0f + 0.1f * i, 2);
    }
    float t = full ? 1.6f : 1.4f;
    CCNode* big = middle->getChildByTag(kBigRank);
    for (int tag : {kBigRankBack, kBigRankArt}) after(big->getChildByTag(tag), t, CCShow::create());
    stamp(big, t, 2.5f, CCCallFunc::create(this, callfunc_selector(BattleResultLayer::onIntroDone)));
}

// Used when damage is counted instead of a win, so the end banner replaces both others and the
// victory music plays in any case.
void BattleResultLayer::playDamageIntro(bool team) {
    static const float kDigitX[] = {135, 90, 45, 0, -45, -90, -135};
    playCommonIntro(false, true);
    node(kTop)->getChildByTag(kVictory)->setVisible(false);
    node(kTop)->getChildByTag(kDefeat)->setVisible(false);
    node(kTop)->getChildByTag(kEnd)->setVisible(true);
    CCNode* middle = node(kMiddle);
    if (CCNode* row = middle->getChildByTag(kTimeRow)) {
        unfold(row->getChildByTag(kRowBackground), 0.6f, 0.06f, 0.15f);
        fadeInAfter(row->getChildByTag(kRowLabel), 0.8f, 0.1f);
    }
    CCNode* digits = middle->getChildByTag(kDigits);
    if (!digits) {
        // A special boss of these kinds shows the rank rows, without digits to drop.
        runAction(CCSequence::create(
            CCDelayTime::create(2.9f),
            CCCallFunc::create(this, callfunc_selector(BattleResultLayer::onIntroDone)), nullptr));
        return;
    }
    after(digits, 1.0f, CCSpawn::create(CCShow::create(), CCFadeTo::create(0.1f, 255), nullptr));
    int value = bossDamage;
    if (team) {
        if (DataManager* dm = DataManager::getInstance()) {
            for (int id = 1000; id < 1010; ++id) {
                int dealt = 0, taken = 0;
                dm->getDamageTotals(id, dealt, taken);
                // Adds to whatever setResult stored, so this must run once per result; the m_shown
                // guard in show ensures that. The total is also kept in the field, not just
                // displayed.
                teamDamage += taken;
            }
        }
        value = teamDamage;
    }
    int d[7];
    damageDigits(value, d);
    // Place 0 is the rightmost digit. Digits drop from right to left at 1.4 + 0.2k seconds, so the
    // seventh starts at 2.6 and settles at 2.75, before onIntroDone at 2.9.
    for (int k = 0; k < 7; ++k) {
        CCNode* placeholder = digits->getChildByTag(kDigitPlaceholder + k);
        CCLabelTTF* digit = CCLabelTTF::create(CCString::createWithFormat("%d", d[k])->getCString(),
                                               TranslationDirector::getText("text.font"), 28);
        digits->addChild(digit, 2, kDigit + k);
        if (d[k] == 0) {
            // Leading and inner zeros stand still.
            if (placeholder) placeholder->removeFromParentAndCleanup(true);
            digit->setPosition(ccp(kDigitX[k], 3));
            continue;
        }
        float t = 1.4f + 0.2f * k;
        after(placeholder, t,
              CCSequence::create(
                  CCSpawn::create(CCMoveBy::create(0.1f, ccp(0, -30)), CCFadeOut::create(0.1f), nullptr),
                  CCRemoveSelf::create(), nullptr));
        // The digit starts at 33, falls 35 to -2 and springs back 5 to rest at 3, the height at
        // which the zeros stand, while the placeholder slides out below it.
        digit->setOpacity(0);
        digit->setPosition(ccp(kDigitX[k], 33));
        after(digit, t,
              CCSequence::create(
                  CCSpawn::create(CCMoveBy::create(0.1f, ccp(0, -35)), CCFadeIn::create(0.1f), nullptr),
                  CCMoveBy::create(0.05f, ccp(0, 5)), nullptr));
    }
    after(digits, 2.9f, CCCallFunc::create(this, callfunc_selector(BattleResultLayer::onIntroDone)));
}

// introDone alone does not start the results: update also waits for introPauseDone and for the
// reply.
void BattleResultLayer::onIntroDone() {
    introDone = true;
    runAction(CCSequence::create(
        CCDelayTime::create(kIntroPause),
        CCCallFunc::create(this, callfunc_selector(BattleResultLayer::markIntroPause)), nullptr));
}

void BattleResultLayer::markIntroPause() {
    introPauseDone = true;
}

// Runs once, guarded by resultsStarted in update. Each reveal begins at 1.0 second and returns its
// end time, and the buttons follow half a second later; without a panel that is 1.1 + 0.5 = 1.6.
void BattleResultLayer::startResults() {
    if (CCNode* waiting = panelNode(kWaiting)) {
        // Stopping the actions also ends the spin begun in show, so it is started again for the
        // last second before the circle fades.
        waiting->stopAllActions();
        waiting->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 360)));
        after(waiting, 1.0f, CCFadeOut::create(0.1f));
    }
    float end = 1.0f;
    switch (panelKind()) {
        case kNoPanel:
            end = 1.1f;
            break;
        case kHintPanel:
            end = revealHints(1.0f);
            break;
        case kRewardPanel:
            end = revealRewards(1.0f);
            break;
        case kCoinPanel:
            end = revealCoinPanel(1.0f);
            break;
        case kRankPanel:
            end = revealRankChange(1.0f);
            break;
        case kScorePanel:
            end = revealScore(1.0f);
            break;
    }
    showButtonsAfter(end + 0.5f);
}

// Covers the tags of every layout; those not built on this screen come back null and are ignored
// by after.
void BattleResultLayer::showButtonsAfter(float t) {
    for (int tag : {kOpenAllButton, kQuitButton, kLikeButton, kReplayButton, kSaveButton, kRestartButton})
        after(bottomNode(tag), t, CCShow::create());
}

// Reached from ccTouchBegan only after the results have started, and again on each touch while
// coinPanelDone is false, so the calls made here must bear repetition.
void BattleResultLayer::skipToEnd() {
    switch (panelKind()) {
        case kHintPanel:
            showHintsNow();
            break;
        case kRewardPanel:
            showRewardsNow();
            break;
        case kCoinPanel:
            if (!coinPanelDone) showCoinPanelNow();
            break;
        case kRankPanel:
            showRankChangeNow();
            break;
        case kScorePanel:
            showScoreNow();
            break;
        case kNoPanel:
            break;
    }
    finishReveal();
    for (int tag : {kOpenAllButton, kQuitButton, kSaveButton, kReplayButton, kLikeButton, kRestartButton}) {
        if (CCNode* b = bottomNode(tag)) {
            // Drops the delayed show that showButtonsAfter queued, as the button becomes visible
            // right away.
            b->stopAllActions();
            b->setVisible(true);
        }
    }
}
