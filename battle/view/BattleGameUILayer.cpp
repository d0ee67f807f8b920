/*
 * Builds the battle's heads-up controls and routes touches to them. init creates them hidden or
 * above the screen, and later calls find them by tag and cope when one is absent. The first
 * updateTimeBoard slides the time board into view, and only its arrival lets a tap on it pause the
 * battle. ccTouchBegan hands a touch to the tutorial, then tests the boss panel, the arrows and
 * the board in turn. The centre flashes, big digits and fight banner are throwaway nodes that
 * remove themselves when their actions end.
 */
#include "battle/view/BattleGameUILayer.h"

#include <cstdlib>

#include "gamedata/text/TranslationDirector.h"
#include "battle/BattleCommand.h"
#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleScene.h"
#include "ui/CGameNormalButton.h"

using namespace cocos2d;

namespace {
const char* const kArrow = "BattleUI/b_card_select_change.png";

CCSize visible() {
    return CCDirector::sharedDirector()->getVisibleSize();
}

float uniform01() {
    // The platform's generator: a visual, never a battle rule.
    return static_cast<float>(std::rand() / (RAND_MAX + 1.0));
}

// Grows in then out while it fades in and out over the duration.
CCFiniteTimeAction* popScale(float duration) {
    // The duration has to be longer than 0.05 s, the share taken by the first step; 1 s leaves
    // 0.95 s for shrinking.
    return CCSequence::createWithTwoActions(CCScaleTo::create(0.05f, 1.2f),
                                            CCScaleTo::create(duration - 0.05f, 0.7f));
}
}  // namespace

BattleScene* BattleGameUILayer::scene() {
    return dynamic_cast<BattleScene*>(getParent());
}

bool BattleGameUILayer::init() {
    if (!CCLayer::init()) return false;
    CCSize v = visible();
    const char* font = TranslationDirector::getText("text.font");

    if (CGameNormalButton* fight =
            CGameNormalButton::create("PublicUI/BtnTopRed.png", nullptr,
                                      menu_selector(BattleGameUILayer::onFightPressed), this, -178, true)) {
        fight->setStrokeLabel(TranslationDirector::getText("BattleScene.Button.Fight"), font, 42,
                              CCSizeMake(120, 130), ccp(-1, -1), 2);
        fight->setAnchorPoint(ccp(0.5f, 0.5f));
        fight->setPosition(ccp(v.width / 2, 63));
        fight->setVisible(false);
        addChild(fight, 0, kFightTag);
    }

    CCNode* board = CCNode::create();
    // The node starts 128 above the top edge; the slide in updateTimeBoard lowers it by 120, to 8
    // above, and the plate and digits hang from it.
    board->setPosition(
        ccp(BattleHudLayout::isNarrow(v) ? v.width / 2 + 440 : v.width / 2 + 520, v.height + 128));
    if (CCSprite* plate = CCSprite::create("UserUI/b_commander_time_board.png")) {
        plate->setAnchorPoint(ccp(0.5f, 1));
        plate->setPosition(ccp(0, 15));
        board->addChild(plate, 0, kBoardSpriteTag);
    }
    addChild(board, 101, kTimeBoardTag);

    const char* hands[] = {"PublicUI/a_ftue_hand1.png", "PublicUI/a_ftue_hand2.png"};
    for (int i = 0; i < 2; ++i)
        if (CCSprite* hand = CCSprite::create(hands[i])) {
            hand->setScale(1.3f);
            hand->setVisible(false);
            // The loop relies on kHand1Tag and kHand2Tag being consecutive, 202 and 203.
            addChild(hand, 102, kHand1Tag + i);
        }
    if (CCSprite* up = CCSprite::create(kArrow)) {
        up->setFlipY(true);
        up->setPosition(ccp(v.width - 50, v.height / 2 + 100));
        up->setVisible(false);
        addChild(up, 1, kUpperArrowTag);
    }
    if (CCSprite* down = CCSprite::create(kArrow)) {
        down->setPosition(ccp(v.width - 50, v.height / 2 - 100));
        down->setVisible(false);
        addChild(down, 1, kLowerArrowTag);
    }
    m_numberTag = kNumberTag;
    m_boardSlideStarted = m_boardReady = false;
    m_rowViewOffset = 0;
    m_replayShowsOrigin = true;
    if (battleParams().enemy_type == 2) {
        buildBossPanel();
        m_bossPanelCollapsed = true;
    }
    return true;
}

void BattleGameUILayer::onEnter() {
    CCLayer::onEnter();
    // The last argument makes a claimed touch stop here, so delegates with a higher priority
    // number do not get it. The dispatcher keeps a reference to the layer, so onExit has to remove
    // it or the layer would outlive its scene.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void BattleGameUILayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

void BattleGameUILayer::flashBackground(float d) {
    CCSprite* bg = CCSprite::create("BattleUI/b_time_bg.png");
    if (!bg) return;
    CCSize v = visible();
    bg->setPosition(ccp(v.width / 2, v.height / 2));
    bg->setScale(0.5f);
    bg->setOpacity(0);
    bg->setRotation(uniform01() * 360);
    addChild(bg);
    // Scale, fade and turn run side by side for d seconds, and the turn ends by removing the
    // sprite.
    bg->runAction(popScale(d));
    bg->runAction(
        CCSequence::createWithTwoActions(CCFadeTo::create(0.05f, 255), CCFadeTo::create(d - 0.05f, 0)));
    bg->runAction(
        CCSequence::create(CCRotateBy::create(d, -50), CCHide::create(), CCRemoveSelf::create(), nullptr));
}

CCNodeRGBA* BattleGameUILayer::digitsNode(int seconds) {
    CCNodeRGBA* node = CCNodeRGBA::create();
    // Without the cascade a fade on the container would not reach its digits, and showBigNumber
    // would show them at full strength from the start.
    node->setCascadeOpacityEnabled(true);
    for (const BattleHudLayout::DigitPlace& d : BattleHudLayout::timeDigits(seconds)) {
        CCString* file = CCString::createWithFormat("BattleUI/a_number_big_%d.png", d.digit);
        if (CCSprite* digit = CCSprite::create(file->getCString())) {
            digit->setPosition(ccp(d.x, 0));
            node->addChild(digit);
        }
    }
    return node;
}

void BattleGameUILayer::showBigNumber(int seconds, float d) {
    CCNodeRGBA* big = digitsNode(seconds);
    CCSize v = visible();
    big->setPosition(ccp(v.width / 2, v.height / 2));
    big->setOpacity(0);
    addChild(big);
    big->runAction(popScale(d));
    big->runAction(CCSequence::create(CCFadeTo::create(0.05f, 255), CCFadeTo::create(d - 0.05f, 0),
                                      CCDelayTime::create(0.1f), CCRemoveSelf::create(), nullptr));
}

void BattleGameUILayer::updateTimeBoard(int seconds, float duration, bool flash) {
    if (flash) {
        flashBackground(duration);
        showBigNumber(seconds, duration);
    }
    CCNode* board = getChildByTag(kTimeBoardTag);
    if (!board) return;
    // The old digits go before the tag changes, because m_numberTag is the only record of which
    // child they are.
    board->removeChildByTag(m_numberTag, true);
    // Switches between the two tags: 201 - 100 gives 101, and 201 - 101 gives 100 again.
    m_numberTag = 2 * kNumberTag + 1 - m_numberTag;
    CCNodeRGBA* small = digitsNode(seconds);
    small->setPosition(ccp(5, -43));
    small->setScale(0.3f);
    board->addChild(small, 1, m_numberTag);
    // The slide belongs to the first call only; later calls stop here, or the board would sink
    // another 120 each time.
    if (m_boardSlideStarted) return;
    m_boardSlideStarted = true;
    // Without the board option it stays above the screen and is never tappable.
    if (battleParams().show_time_board)
        board->runAction(CCSequence::createWithTwoActions(
            CCMoveBy::create(0.4f, ccp(0, -120)),
            CCCallFunc::create(this, callfunc_selector(BattleGameUILayer::onBoardArrived))));
}

void BattleGameUILayer::onBoardArrived() {
    m_boardReady = true;
}

void BattleGameUILayer::showFightBanner() {
    flashBackground(2);
    CCSprite* banner = CCSprite::create("BattleUI/a_number_big_fight.png");
    if (!banner) return;
    CCSize v = visible();
    banner->setPosition(ccp(v.width / 2, v.height / 2));
    banner->setOpacity(0);
    addChild(banner);
    banner->runAction(CCSequence::create(CCFadeTo::create(0.05f, 255), CCFadeTo::create(0.75f, 0),
                                         CCRemoveSelf::create(), nullptr));
    banner->runAction(
        CCSequence::createWithTwoActions(CCScaleTo::create(0.05f, 1.5f), CCScaleTo::create(0.75f, 1.2f)));
}

// The checks are independent, not an else chain, so one touch can serve the tutorial and also
// press a control under it.
bool BattleGameUILayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    BattleScene* s = scene();
    if (m_tutorialTarget && m_tutorialSelector) {
        CCNode* field = s ? s->getChildByTag(BattleScene::kFieldTag) : nullptr;
        // Converting to the field's space cancels the field's own offset, so the tutorial gets the
        // same point for a card while the field shakes.
        CCPoint p = field ? field->convertTouchToNodeSpace(touch) : touch->getLocation();
        (m_tutorialTarget->*m_tutorialSelector)(p);
    }
    CCPoint at = convertTouchToNodeSpace(touch);
    CCNode* panel = getChildByTag(kBossPanelTag);
    if (battleParams().enemy_type == 2 && panel && panel->isVisible()) {
        CCPoint p = panel->getPosition();
        // The area keeps the collapsed size even when the panel is open. With the panel at y 600
        // and a height of 50 it spans 560 to 630.
        CCRect area(p.x - m_bossPanelWidth / 2 - 10, p.y + 10 - m_bossPanelHeight, m_bossPanelWidth + 20,
                    m_bossPanelHeight + 20);
        if (area.containsPoint(at)) m_bossPanelCollapsed ? expandBossPanel() : collapseBossPanel();
    }
    CCNode* up = getChildByTag(kUpperArrowTag);
    // The position is not enough: boundingBox ignores visibility, and a hidden arrow must not
    // scroll the rows.
    if (up && up->isVisible() && up->boundingBox().containsPoint(at)) scrollRowsUp();
    CCNode* down = getChildByTag(kLowerArrowTag);
    if (down && down->isVisible() && down->boundingBox().containsPoint(at)) scrollRowsDown();

    CCNode* board = getChildByTag(kTimeBoardTag);
    CCNode* plate = board ? board->getChildByTag(kBoardSpriteTag) : nullptr;
    if (battleParams().show_time_board && m_boardReady && plate && !isRealtimePVPBattle()) {
        // The tap zone is as wide as the plate, centred on the board, and reaches down from the
        // screen's top edge by the plate's height. A tap there asks for the pause through a
        // DataManager command instead of pausing the scene directly.
        CCSize size = plate->getContentSize();
        float bx = board->getPositionX();
        if (at.x > bx - size.width / 2 && at.x < bx + size.width / 2 && at.y > visible().height - size.height)
            if (DataManager* dm = DataManager::getInstance())
                dm->addCommand(2, 0, -1, 0, -1, 0, BattleCommand::kPause, 0, 0, 0, 0);
    }
    // While paused (the pause dialog, a tutorial wait) nothing below sees the touch.
    return s && s->isBattlePaused();
}

void BattleGameUILayer::showTutorialHand(const CCPoint& at, bool flip) {
    for (int i = 0; i < 2; ++i) {
        CCSprite* hand = dynamic_cast<CCSprite*>(getChildByTag(kHand1Tag + i));
        if (!hand) continue;
        hand->stopAllActions();
        hand->setPosition(at);
        if (flip) hand->setFlipY(true);
        // The two pictures alternate: one shows 0.2 s, the other 0.6 s.
        CCFiniteTimeAction* first =
            i == 0 ? static_cast<CCFiniteTimeAction*>(CCShow::create()) : CCHide::create();
        // Show and hide are swapped between the pictures while both loops last 0.8 s, so the two
        // stay in step.
        CCFiniteTimeAction* second =
            i == 0 ? static_cast<CCFiniteTimeAction*>(CCHide::create()) : CCShow::create();
        hand->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(CCSequence::create(
            first, CCDelayTime::create(0.2f), second, CCDelayTime::create(0.6f), nullptr))));
    }
}

void BattleGameUILayer::hideTutorialHand() {
    for (int tag : {kHand1Tag, kHand2Tag})
        if (CCNode* hand = getChildByTag(tag)) {
            // The endless loop has to stop first, or its next CCShow would bring the hand back.
            hand->stopAllActions();
            hand->setVisible(false);
        }
}
