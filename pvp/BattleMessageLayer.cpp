#include "pvp/BattleMessageLayer.h"

#include "app/text/TranslationDirector.h"

using namespace cocos2d;

void BattleMessageLayer::removeWaitMessages() {
    removeChildByTag(kWaitOpponentTag, true);
}

void BattleMessageLayer::removeCountDown() {
    removeChildByTag(kCountDownTag, true);
}

void BattleMessageLayer::showWaitOpponent() {
    if (getChildByTag(kWaitOpponentTag)) return;
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    CCLabelTTF* label = CCLabelTTF::create(TranslationDirector::getText("BattleScene.WaitOpponent"),
                                           TranslationDirector::getText("text.font"), 30);
    label->setPosition(ccp(v.width / 2, 120));
    addChild(label, 0, kWaitOpponentTag);
}
