/*
 * Shows a battle's messages and connection icons as children of one layer, each under its own tag.
 * The tags are the only state: a message whose tag is present is not added again, and removal goes
 * by tag. Passing messages and the sync notice remove themselves at the end of their actions,
 * while the others stay until they are removed or the layer goes. The icons are created once in
 * init, and updatePing then only switches their visibility.
 */
#include "pvp/BattleMessageLayer.h"

#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "pvp/PVPManager.h"

using namespace cocos2d;

namespace {

const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kRed = {255, 0, 0};

CCSize visible() {
    return CCDirector::sharedDirector()->getVisibleSize();
}

// Adds without looking for an existing child, so callers check the tag first; with two children
// under one tag, a removal would reach only one. The layer owns the label returned.
CCLabelTTF* addLabel(CCLayer* layer, int tag, const std::string& text, float fontSize, const CCPoint& at,
                     const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), TranslationDirector::getText("text.font"), fontSize);
    label->setPosition(at);
    label->setColor(colour);
    layer->addChild(label, 0, tag);
    // The log says what the match told the player, under the message's tag.
    CCLogLevel(LogLevel::Info, "battle message %d: %s", tag, text.c_str());
    return label;
}

// A message under its tag, once.
void addMessage(CCLayer* layer, int tag, const char* key, float fontSize, const CCPoint& at,
                const ccColor3B& colour = kWhite) {
    if (layer->getChildByTag(tag)) return;
    addLabel(layer, tag, TranslationDirector::getText(key), fontSize, at, colour);
}

// A red message in the middle that stays a while, fades out and removes itself.
void addPassingMessage(CCLayer* layer, int tag, const char* key, float seconds) {
    // A repeat while the message is still up, fading included, is dropped and does not extend it.
    if (layer->getChildByTag(tag)) return;
    CCSize v = visible();
    CCLabelTTF* label = addLabel(layer, tag, TranslationDirector::getText(key), 80, ccp(v.width / 2, v.height / 2), kRed);
    // The tag is freed only after the delay and the half-second fade: a message of 5 seconds
    // blocks its own repeat for 5.5.
    label->runAction(CCSequence::create(CCDelayTime::create(seconds), CCFadeOut::create(0.5f),
                                        CCRemoveSelf::create(true), nullptr));
}

std::string countDownText(int seconds) {
    return formatLocalized("BattleScene.AllyCountDown", seconds);
}

}  // namespace

bool BattleMessageLayer::init() {
    if (!CCLayer::init()) return false;
    // Outside a real-time PvP battle the layer still works for messages, just without the icons.
    if (!isRealtimePVPBattle()) return true;
    const CCPoint at = ccp(visible().width - 50, 120);
    const struct {
        int tag;
        const char* image;
    } kPings[] = {{kPingBackgroundTag, "BattleEffect/b_pvpping_bg.png"},
                  {kPingGoodTag, "BattleEffect/b_pvpping_good.png"},
                  {kPingMiddleTag, "BattleEffect/b_pvpping_middle.png"},
                  {kPingBadTag, "BattleEffect/b_pvpping_bad.png"}};
    for (const auto& p : kPings) {
        CCSprite* icon = CCSprite::create(p.image);
        // A missing image costs only its own icon; updatePing copes with the gap.
        if (!icon) continue;
        icon->setPosition(at);
        // Just the background starts visible; the updatePing call below picks the icon to go on
        // it.
        icon->setVisible(p.tag == kPingBackgroundTag);
        addChild(icon, 0, p.tag);
    }
    updatePing();
    return true;
}

// The first call creates the label and later calls reuse it. On reuse, 6 only changes the text,
// while 5 and below also turn it red and blink it. The red is not taken back, so a new countdown
// needs removeCountDown first to start white.
void BattleMessageLayer::showCountDown(int seconds) {
    auto* label = dynamic_cast<CCLabelTTF*>(getChildByTag(kCountDownTag));
    if (!label) {
        CCSize v = visible();
        addLabel(this, kCountDownTag, countDownText(seconds), 50, ccp(v.width / 2, v.height / 2), kWhite);
        return;
    }
    label->setString(countDownText(seconds).c_str());
    if (seconds > 5) return;
    label->setColor(kRed);
    // Out and back in takes half a second, so with one call a second the number is fully visible
    // again before the next.
    label->runAction(CCSequence::create(CCFadeTo::create(0.25f, 0), CCFadeTo::create(0.25f, 255), nullptr));
}

void BattleMessageLayer::removeCountDown() {
    removeChildByTag(kCountDownTag, true);
}

void BattleMessageLayer::showWaitOpponent() {
    addMessage(this, kWaitOpponentTag, "BattleScene.WaitOpponent", 42, ccp(visible().width / 2, 45));
}

void BattleMessageLayer::showOpponentReady() {
    CCSize v = visible();
    addMessage(this, kOpponentReadyTag, "BattleScene.OpponentReady", 42, ccp(v.width / 2, v.height - 63));
}

void BattleMessageLayer::removeWaitMessages() {
    removeChildByTag(kOpponentReadyTag, true);
    removeChildByTag(kWaitOpponentTag, true);
}

// Stays silent when this player's own connection is lost, in a replay, and once the battle is
// over. A missing match or data manager does not hold the message back.
void BattleMessageLayer::showOpponentLeave() {
    PVPManager* match = PVPManager::getInstance();
    if (match && match->lostConnection) return;
    if (battleParams().is_replay) return;
    if (DataManager* dm = DataManager::getInstance(); dm && dm->isBattleOver()) return;
    addPassingMessage(this, kOpponentLeaveTag, "BattleScene.OpponentLeave", 5.0f);
}

void BattleMessageLayer::showLostConnection() {
    CCSize v = visible();
    // Sits 110 below the middle, clear of the centre point where the passing messages appear, and
    // stays up without a timer.
    addMessage(this, kLostConnectionTag, "BattleScene.LostConnection", 80, ccp(v.width / 2, v.height / 2 - 110), kRed);
}

void BattleMessageLayer::showOpponentEnterBackground() {
    // Both background and foreground messages use the middle of the screen, so the opposite one is
    // taken away first; a quick switch then shows only the latest state.
    removeChildByTag(kOpponentForegroundTag, true);
    addPassingMessage(this, kOpponentBackgroundTag, "BattleScene.OpponentEnterBG", 2.0f);
}

void BattleMessageLayer::showOpponentEnterForeground() {
    removeChildByTag(kOpponentBackgroundTag, true);
    addPassingMessage(this, kOpponentForegroundTag, "BattleScene.OpponentEnterFG", 2.0f);
}

// The label is added at once but invisible, appears after 2 seconds, stays for 2 and fades in half
// a second. If removeWaitSync comes within the first 2 seconds, the player sees nothing. Repeats
// during the 4.5 seconds are ignored.
void BattleMessageLayer::showWaitSync() {
    if (getChildByTag(kWaitSyncTag)) return;
    CCSize v = visible();
    CCLabelTTF* label = addLabel(this, kWaitSyncTag, TranslationDirector::getText("BattleScene.WaitSyn"), 40,
                                 ccp(v.width / 2, v.height / 2), kWhite);
    label->setOpacity(0);
    label->runAction(CCSequence::create(CCDelayTime::create(2.0f), CCFadeTo::create(0, 255),
                                        CCDelayTime::create(2.0f), CCFadeTo::create(0.5f, 0),
                                        CCRemoveSelf::create(true), nullptr));
}

void BattleMessageLayer::removeWaitSync() {
    removeChildByTag(kWaitSyncTag, true);
}

void BattleMessageLayer::updatePing() {
    if (!isRealtimePVPBattle()) return;
    PVPManager* match = PVPManager::getInstance();
    const float r = match ? float(match->rtt) : -1.0f;
    // Each limit belongs to the slower band: 149 is good, 150 middle, 500 bad, and from 1500 on
    // only the background remains. Without a match the value is -1, which lands in the good band.
    const int shown = r < 150 ? kPingGoodTag : r < 500 ? kPingMiddleTag : r < 1500 ? kPingBadTag : -1;
    // All three icons are set on each call, so the previous one is hidden as the new one shows.
    // The null check covers an icon that init could not create.
    for (int tag : {kPingGoodTag, kPingMiddleTag, kPingBadTag})
        if (CCNode* icon = getChildByTag(tag)) icon->setVisible(tag == shown);
}
