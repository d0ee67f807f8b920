#include "pvp/BattleMessageLayer.h"

#include "app/text/TranslationDirector.h"

using namespace cocos2d;

namespace {
// A message of the match: its localised text at a place of the screen, once under its tag.
void addMessage(CCLayer* layer, int tag, const char* key, float fontSize, const CCPoint& at,
                const ccColor3B& colour = ccc3(255, 255, 255)) {
    if (layer->getChildByTag(tag)) return;
    CCLabelTTF* label =
        CCLabelTTF::create(TranslationDirector::getText(key), TranslationDirector::getText("text.font"), fontSize);
    label->setPosition(at);
    label->setColor(colour);
    layer->addChild(label, 0, tag);
}

CCSize visible() {
    return CCDirector::sharedDirector()->getVisibleSize();
}
}  // namespace

void BattleMessageLayer::removeWaitMessages() {
    removeChildByTag(kOpponentReadyTag, true);
    removeChildByTag(kWaitOpponentTag, true);
}

void BattleMessageLayer::removeCountDown() {
    removeChildByTag(kCountDownTag, true);
}

void BattleMessageLayer::showWaitOpponent() {
    addMessage(this, kWaitOpponentTag, "BattleScene.WaitOpponent", 30, ccp(visible().width / 2, 120));
}

void BattleMessageLayer::showOpponentReady() {
    CCSize v = visible();
    addMessage(this, kOpponentReadyTag, "BattleScene.OpponentReady", 42, ccp(v.width / 2, v.height - 63));
}

void BattleMessageLayer::showLostConnection() {
    CCSize v = visible();
    addMessage(this, kLostConnectionTag, "BattleScene.LostConnection", 80, ccp(v.width / 2, v.height / 2 - 110),
               ccc3(255, 0, 0));
}
