// The HUD's row view: the arrows scroll the field by 250 points to show a side's second row.
#include "session/CGameSceneManager.h"
#include "battle/BattleSetup.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"

using namespace cocos2d;

namespace {
// The scene layers and the boss panel share this duration, so they slide in step.
constexpr float kMoveSeconds = 0.2f;

CCSize visible() {
    return CCDirector::sharedDirector()->getVisibleSize();
}

// Side 0 is the player's own side and side 1 the enemy's.
bool hasSecondRow(int side) {
    return BattleSetup::shared().sides[side].hasBackRow;
}
}  // namespace

// Goes one step towards the enemy's second row: offset 1 becomes 0 and 0 becomes -1, while a press
// at -1 does nothing. The offset is stored before afterRowViewMove, which reads it to choose the
// arrows.
void BattleGameUILayer::scrollRowsUp() {
    BattleHudLayout::RowViewStep step = BattleHudLayout::scrollUp(m_rowViewOffset);
    if (!step.moved) return;
    m_rowViewOffset = step.offset;
    moveRowView(step);
    afterRowViewMove(true);
}

void BattleGameUILayer::scrollRowsDown() {
    BattleHudLayout::RowViewStep step = BattleHudLayout::scrollDown(m_rowViewOffset);
    if (!step.moved) return;
    m_rowViewOffset = step.offset;
    moveRowView(step);
    afterRowViewMove(false);
}

void BattleGameUILayer::unblockTouches() {
    CGameSceneManager::getInstance()->unblockTouches();
}

// Slides the scene layers to an absolute height: -250 for the enemy's second row, 0 for the normal
// view, 250 for the player's own. Touches stay blocked during the slide, and each call must lift
// its block once, through the background's callback or directly.
void BattleGameUILayer::moveRowView(const BattleHudLayout::RowViewStep& step) {
    CGameSceneManager::getInstance()->blockTouches();
    float y = step.layerY();
    BattleScene* s = scene();
    bool unblockPending = true;
    if (s) {
        for (int tag : {BattleScene::kFieldTag, BattleScene::kFieldStaticTag, BattleScene::kBackGroundTag}) {
            CCNode* layer = s->getChildByTag(tag);
            if (!layer) continue;
            // CCPlace follows the move so that the layer rests on exactly y, and the next press
            // starts from a whole step.
            CCArray* seq = CCArray::create(CCMoveTo::create(kMoveSeconds, ccp(0, y)),
                                           CCPlace::create(ccp(0, y)), nullptr);
            // The background's move ends the touch block.
            if (tag == BattleScene::kBackGroundTag) {
                seq->addObject(
                    CCCallFunc::create(this, callfunc_selector(BattleGameUILayer::unblockTouches)));
                unblockPending = false;
            }
            layer->runAction(CCSequence::create(seq));
        }
    }
    // With no scene or no background layer the callback never comes, so the block is lifted at
    // once; otherwise touches would stay blocked.
    if (unblockPending) unblockTouches();
    if (CCNode* panel = getChildByTag(kBossPanelTag))
        panel->runAction(CCMoveTo::create(kMoveSeconds, ccp(200, visible().height - 50 + y)));
    moveRowCards(step);

    BattleFieldLayer* field = s ? s->getFieldLayer() : nullptr;
    if (!field) return;
    // Zero steps means the view is back at offset 0, from either end.
    if (step.steps == 0) {
        if (hasSecondRow(0)) field->hideRowField(1);
        field->showRowField(0);
    } else if (step.direction == 0) {
        field->hideRowField(0);
        field->hideRowField(1);
        field->showRowField(0);
        field->showRowField(1);
    } else {
        field->hideRowField(0);
    }
}

void BattleGameUILayer::afterRowViewMove(bool up) {
    CCNode* upper = getChildByTag(kUpperArrowTag);
    CCNode* lower = getChildByTag(kLowerArrowTag);
    if (up) {
        if (lower) lower->setVisible(true);
        // Going up from 1 lands on 0, where the upper arrow stays only if the enemy has a second
        // row; going up from 0 lands on -1, the end of the range, and hides it.
        if (upper) upper->setVisible(m_rowViewOffset == 0 && hasSecondRow(1));
    } else {
        if (upper) upper->setVisible(true);
        if (lower) lower->setVisible(m_rowViewOffset == 0 && hasSecondRow(0));
    }
    updateRowCards(up);
    if (CCNode* fight = getChildByTag(kFightTag)) fight->setVisible(m_rowViewOffset == 0);
}
