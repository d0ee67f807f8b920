/*
 * Plays the texts that close the first battle one by one on a black screen, faster while a finger
 * is down. After startText the chain runs itself: each label's action sequence calls showNextText,
 * which passes the final index to showLastText, and that ends in onTextsDone. There either the
 * registered finish callback runs or the battle is closed directly. The speed belongs to the
 * parent scene, so it is set back to 1 on release and at the end.
 */
#include "BattleFTUETextLayer.h"

#include <cstdlib>
#include <string>

#include "gamedata/text/TranslationDirector.h"
#include "battle/view/BattleAfterBattle.h"
#include "battle/view/BattleScene.h"

USING_NS_CC;

bool BattleFTUETextLayer::init() {
    if (!CCLayer::init()) return false;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    if (CCSprite* black = CCSprite::create("PublicUI/b_battle_blank.png")) {
        black->setScaleX(m_winSize.width / 2 + 100);
        black->setScaleY(m_winSize.height / 2 + 100);
        black->setPosition(ccp(m_winSize.width / 2, m_winSize.height / 2));
        black->setColor(ccBLACK);
        black->setOpacity(0);
        black->setVisible(false);
        addChild(black, 0, 0);
    }
    return true;
}

void BattleFTUETextLayer::onExit() {
    // Covers a layer that leaves the scene before onTextsDone has run; the dispatcher would
    // otherwise go on sending it touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

void BattleFTUETextLayer::setGameSpeed(float speed) {
    if (auto* scene = dynamic_cast<BattleScene*>(getParent())) scene->setGameSpeed(speed);
}

void BattleFTUETextLayer::startText() {
    // The last argument swallows claimed touches, so handlers of lower priority do not get them
    // during the texts.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    setGameSpeed(1);
    // Fewer than one text would never reach the last one, which closes the battle.
    m_count = atoi(TranslationDirector::getText("FTUE_TEXT.count"));
    if (m_count < 1) m_count = 1;
    m_index = 0;
    CCFiniteTimeAction* next = CCCallFunc::create(this, callfunc_selector(BattleFTUETextLayer::showNextText));
    if (CCSprite* black = getBlackScreen()) {
        black->stopAllActions();
        // The sprite was created hidden, so it must be shown before the fade can be seen. The
        // other branch waits the same 0.2 seconds.
        black->runAction(CCSequence::create(CCShow::create(), CCFadeTo::create(0.2f, 255), next, nullptr));
    } else {
        runAction(CCSequence::create(CCDelayTime::create(0.2f), next, nullptr));
    }
}

CCLabelTTF* BattleFTUETextLayer::addText(int index) {
    std::string key = "FTUE_TEXT." + std::to_string(index);
    CCLabelTTF* label = CCLabelTTF::create(TranslationDirector::getText(key.c_str()),
                                           TranslationDirector::getText("title.font"), 40);
    label->setPosition(ccp(m_winSize.width / 2, m_winSize.height / 2));
    label->setOpacity(0);
    label->setScale(0.7f);
    addChild(label);
    return label;
}

void BattleFTUETextLayer::showNextText() {
    // With a count of 3, indices 0 and 1 are shown here and index 2 by showLastText.
    if (m_index + 1 >= m_count) {
        showLastText();
        return;
    }
    CCLabelTTF* label = addText(m_index);
    // The label grows during its whole visible time: 0.3 + 4 + 0.3 = 4.6 seconds.
    label->runAction(CCSpawn::create(
        CCSequence::create(CCFadeTo::create(0.3f, 255), CCDelayTime::create(4), CCFadeTo::create(0.3f, 0),
                           CCCallFunc::create(this, callfunc_selector(BattleFTUETextLayer::showNextText)),
                           nullptr),
        CCScaleTo::create(4.6f, 1.0f), nullptr));
    ++m_index;
}

void BattleFTUETextLayer::showLastText() {
    CCLabelTTF* label = addText(m_index);
    label->runAction(CCSpawn::create(
        CCSequence::create(CCFadeTo::create(0.3f, 255), CCDelayTime::create(5), CCFadeTo::create(0.3f, 0),
                           CCDelayTime::create(0.2f),
                           CCCallFunc::create(this, callfunc_selector(BattleFTUETextLayer::onTextsDone)),
                           nullptr),
        CCScaleTo::create(5.6f, 1.2f), nullptr));
}

void BattleFTUETextLayer::onTextsDone() {
    // Touches are cut off before the speed is reset, so no later touch can raise it again.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    setGameSpeed(1);
    if (m_finishTarget && m_finishSelector) {
        (m_finishTarget->*m_finishSelector)();
    } else if (auto* scene = dynamic_cast<BattleScene*>(getParent())) {
        BattleAfterBattle::finishTutorialBattle(scene);
    }
}

// Claiming the touch is what makes the ended or cancelled call arrive, and those restore the
// speed.
bool BattleFTUETextLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    setGameSpeed(kFastSpeed);
    return true;
}

void BattleFTUETextLayer::ccTouchEnded(CCTouch*, CCEvent*) {
    setGameSpeed(1);
}

// The system can cancel a touch instead of ending it; without this the battle would stay fast.
void BattleFTUETextLayer::ccTouchCancelled(CCTouch*, CCEvent*) {
    setGameSpeed(1);
}
