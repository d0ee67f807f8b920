#include "pvp/BattleMessageLayer.h"

#include "app/text/TranslationDirector.h"

using namespace cocos2d;

void BattleMessageLayer::removeWaitMessages() {
    removeChildByTag(kOpponentReadyTag, true);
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

void BattleMessageLayer::showOpponentReady() {
    if (getChildByTag(kOpponentReadyTag)) return;
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    CCLabelTTF* label = CCLabelTTF::create(TranslationDirector::getText("BattleScene.OpponentReady"),
                                           TranslationDirector::getText("text.font"), 42);
    label->setPosition(ccp(v.width / 2, v.height - 63));
    addChild(label, 0, kOpponentReadyTag);
}

void BattleMessageLayer::showLostConnection() {
    if (getChildByTag(kLostConnectionTag)) return;
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    CCLabelTTF* label = CCLabelTTF::create(TranslationDirector::getText("BattleScene.LostConnection"),
                                           TranslationDirector::getText("text.font"), 80);
    label->setPosition(ccp(v.width / 2, v.height / 2 - 110));
    label->setColor(ccc3(255, 0, 0));
    addChild(label, 0, kLostConnectionTag);
}
