// Touches on a hero card: formation swaps while the formation is edited, skill taps in battle.
#include "battle/BattleRules.h"
#include "battle/BattleSide.h"
#include "battle/BattleViewDelegate.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroCardGeometry.h"
#include "battle/view/HeroCardTouch.h"
#include "battle/view/HeroSprite.h"
#include "device/sound/CGameSoundManager.h"
#include "home/ItemCardInfoLayer.h"
#include "pvp/PVPManager.h"
#include "player/FTUEManager.h"

using namespace cocos2d;

namespace {

// Played for a cast tap and for a target tap that yields a command; the other tap results make no
// sound here.
const int kTapSound = 13;
// The popup sits over the HUD and takes its touches first; the HUD finds it by its tag.
const int kInfoPriority = -2000, kInfoTag = 2000;
// This step gates drag moves, is passed on when the swap target is chosen, and is finished by
// formationTouchEnded when that choice reports it complete.
const char* const kGuidedSwapStep = "kFTUE_FTUE_1_5_2";
const char* const kNoTapStep = "kFTUE_FTUE_1_5_10";

bool isStepRunning(const char* step) {
    return FTUEManager::getInstance()->isCurrentStep(step);
}

// Info taps on the enemy side and plain taps are held back only while the guided battles run
// other steps than the two that show the popup.
bool infoAllowedByTutorial() {
    // A status of 0 or 4 returns true at once. With a status of 2 the answer depends on the
    // running step, so it can change between two taps.
    int status = battleParams().ftue_status;
    if (status < 1 || status > 3) return true;
    return isStepRunning("kFTUE_FTUE_2_1_4") || isStepRunning("kFTUE_FTUE_1_5_3");
}

// Battle taps count only while the scene runs the fight.
bool battleInputEnabled() {
    BattleScene* scene = BattleScene::getInstance();
    return scene && scene->isFighting();
}

}  // namespace

// Returning false makes cocos2d-x withhold the moves and the end of this touch, so the later
// handlers run just for touches accepted here.
bool HeroSprite::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_touchMode == kFormationTouch) return formationTouchBegan(touch);
    if (m_touchMode == kBattleTouch && battleInputEnabled())
        return battleTouchBegan(touch);
    return false;
}

void HeroSprite::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_touchMode == kFormationTouch)
        formationTouchMoved(touch);
    else if (m_touchMode == kBattleTouch && battleInputEnabled())
        battleTouchMoved(touch);
}

// Mode and fight state are read again for every event. A battle touch that began during the fight
// is dropped if the fight has stopped by the time the finger lifts.
void HeroSprite::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (m_touchMode == kFormationTouch)
        formationTouchEnded(touch);
    else if (m_touchMode == kBattleTouch && battleInputEnabled())
        battleTouchEnded(touch);
}

void HeroSprite::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (m_touchMode == kFormationTouch)
        formationTouchCancelled(touch);
    else if (m_touchMode == kBattleTouch && battleInputEnabled())
        battleTouchCancelled(touch);
}

bool HeroSprite::isTouchInCard(CCTouch* touch) {
    return touch && HeroCardGeometry::isInCard(convertTouchToNodeSpace(touch), m_side);
}

bool HeroSprite::isTouchOnActiveHero(CCTouch* touch) {
    Hero* h =
        HeroCardTouch::heroFor(DataManager::getInstance(), m_touchMode, m_side, m_slot, m_row, m_column);
    // The hero is tested before the point, so a card whose hero is not touchable refuses the touch
    // wherever it lands.
    return HeroCardTouch::isHeroTouchable(h) && isTouchInCard(touch);
}

// --- Formation editing ---

void HeroSprite::liftCard() {
    CCNode* card = cardNode();
    CCNode* shadow = getChildByTag(kShadowTag);
    if (card) {
        // Earlier scaling is stopped first, otherwise two actions would set the scale in the same
        // frames.
        card->stopAllActions();
        card->runAction(CCScaleTo::create(0.05f, 1.05f));
    }
    if (shadow) {
        shadow->stopAllActions();
        // The target is counted from m_shadowOffset, not from the shadow's present place, so
        // repeated lifts do not push the shadow further away.
        shadow->runAction(CCSpawn::create(CCScaleTo::create(0.05f, 0.95f), CCFadeTo::create(0.05f, 200),
                                          CCMoveTo::create(0.05f, m_shadowOffset + ccp(-10, -7)), nullptr));
    }
}

// Running actions are not stopped here; formationTouchEnded stops those of the card and the shadow
// before it calls this.
void HeroSprite::lowerCard(float seconds) {
    if (CCNode* card = cardNode()) card->runAction(CCScaleTo::create(seconds, 1.0f));
    if (CCNode* shadow = getChildByTag(kShadowTag))
        shadow->runAction(CCSpawn::create(CCScaleTo::create(seconds, 1.0f), CCFadeTo::create(seconds, 255),
                                          CCMoveTo::create(seconds, m_shadowOffset), nullptr));
}

void HeroSprite::restoreOwnAuras() {
    DataManager* dm = DataManager::getInstance();
    BattleSide* side = dm ? dm->getSide(0) : nullptr;
    if (!side) return;
    // Every own card of the formation settles its aura after a drag.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            if (Hero* h = dm->getHeroAt(0, row, column))
                if (HeroSprite* card = dynamic_cast<HeroSprite*>(h->getSprite())) card->restoreAura();
}

bool HeroSprite::formationTouchBegan(CCTouch* touch) {
    if (!isTouchOnActiveHero(touch)) return false;
    m_infoPressCancelled = false;
    liftCard();
    // Kept for the whole touch, so a move is judged by its total travel and not by the last small
    // step.
    m_touchStart = touch->getLocation();
    return true;
}

void HeroSprite::formationTouchMoved(CCTouch* touch) {
    if (!FTUEManager::isActionAllowed(1, kGuidedSwapStep)) return;
    CCPoint d = touch->getLocation() - m_touchStart;
    // A start at (100, 200) and a finger now at (130, 190) give d = (30, -10). The current
    // m_dragging goes in too, so the test knows whether a drag is already under way.
    if (!HeroCardTouch::isFormationDrag(battleParams().is_replay, m_dragging, d, m_side)) {
        // A press that has not become a drag stays alive while the finger is on the card. Once it
        // slides off, the cancel flag holds until the next touch begins, even if the finger comes
        // back.
        if (isTouchOnActiveHero(touch)) return;
        m_infoPressCancelled = true;
        lowerCard(0.01f);
        return;
    }
    m_dragging = true;
    if (CCNode* p = getParent()) p->reorderChild(this, kMovingZOrder);
    // The card moves by the step since the previous event, so it keeps its offset from the finger:
    // from (100, 200) to (106, 197) it shifts by (6, -3) before clamping.
    setPosition(clampDragPosition(getPosition() + (touch->getLocation() - touch->getPreviousLocation())));
}

void HeroSprite::formationTouchEnded(CCTouch* touch) {
    // The lift may still be running on a quick tap. It has to stop before lowerCard starts scaling
    // the same nodes back.
    if (CCNode* card = cardNode()) card->stopAllActions();
    if (CCNode* shadow = getChildByTag(kShadowTag)) shadow->stopAllActions();
    stopAllActions();
    setScale(1.0f);
    lowerCard(0.05f);
    // Cards of side 1 are never swapped here: their touch can open the info popup and then ends,
    // before any of the drop handling.
    if (m_side == 1) {
        if (infoAllowedByTutorial() && isTouchOnActiveHero(touch) && !m_infoPressCancelled) openHeroInfo();
        return;
    }
    restoreOwnAuras();
    // This must come before m_dragging is cleared, as the flag is what tells a tap from a drop.
    if (!m_dragging && infoAllowedByTutorial()) openHeroInfo();
    m_dragging = false;
    restoreZOrder();
    int dropRow = 0, dropColumn = 0;
    // The drop cell comes from where the card lies after clamping, not from where the finger is.
    cellAtPosition(getPosition(), &dropRow, &dropColumn);
    m_home = HeroCardGeometry::formationHome(CCDirector::sharedDirector()->getVisibleSize(), m_side, m_row,
                                             m_column);
    DataManager* dm = DataManager::getInstance();
    bool guided = isStepRunning(kGuidedSwapStep);
    int swapRow = 0, swapColumn = 0;
    bool finishes = false;
    // The cell to swap with comes back in swapRow and swapColumn and need not be the drop cell, so
    // the code below uses those two. A false result sends the card home with the formation
    // unchanged.
    if (!HeroCardTouch::formationSwapTarget(dm, m_side, m_row, m_column, dropRow, dropColumn, guided,
                                            &swapRow, &swapColumn, &finishes)) {
        placeAtHome();
        return;
    }
    if (finishes) FTUEManager::getInstance()->finishStep(kGuidedSwapStep, false);
    BattleSide* side = dm->getSide(static_cast<unsigned>(m_side));
    Hero* mine = dm->getHeroAt(static_cast<unsigned>(m_side), m_row, m_column);
    Hero* other = dm->getHeroAt(static_cast<unsigned>(m_side), swapRow, swapColumn);
    if (!side || !mine || !other) {
        placeAtHome();
        return;
    }
    // Both heroes were looked up before this call, because the same cells may name other heroes
    // after it. The loop below reads each hero's row and column afterwards, so the order matters.
    side->swapCells(m_row, m_column, swapRow, swapColumn);
    // The side records the cells; both cards then slide to theirs.
    for (Hero* h : {mine, other})
        if (HeroSprite* card = dynamic_cast<HeroSprite*>(h->getSprite()))
            card->moveToRowCol(h->getRow(), h->getCol());
}

// A cancelled touch neither swaps cells nor opens the popup; the card goes back to its place.
void HeroSprite::formationTouchCancelled(CCTouch*) {
    setScale(1.0f);
    restoreZOrder();
    restoreOwnAuras();
    placeAtHome();
    m_dragging = false;
}

// --- Battle ---

bool HeroSprite::battleTouchBegan(CCTouch* touch) {
    // Cleared before the test, so a refused touch cannot leave the flag of an earlier one
    // standing.
    m_battleTouchInside = false;
    if (!isTouchOnActiveHero(touch)) return false;
    m_battleTouchInside = true;
    CCPoint p = convertTouchToNodeSpace(touch);
    // Start and end heights are both taken in the card's own space, so decideBattleTap compares
    // them in one frame of reference.
    m_battleTouchStartY = p.y;
    m_battleTouchStartX = p.x;
    return true;
}

// Gathers the facts of the touch into one struct, lets decideBattleTap pick the outcome, and
// carries that outcome out. The rules of the choice stay out of the view.
void HeroSprite::battleTouchEnded(CCTouch* touch) {
    DataManager* dm = DataManager::getInstance();
    Hero* h = hero();
    if (!dm || !h) return;
    HeroCardTouch::BattleTouch t;
    t.tutorialHolds = isStepRunning(kNoTapStep);
    t.beganInside = m_battleTouchInside;
    t.startY = m_battleTouchStartY;
    t.endY = convertTouchToNodeSpace(touch).y;
    t.endedInCard = isTouchInCard(touch);
    switch (HeroCardTouch::decideBattleTap(dm, h, m_side, m_slot, t)) {
        case HeroCardTouch::kTapCast:
            CGameSoundManager::getInstance()->playEffect(kTapSound);
            h->requestCast();
            break;
        case HeroCardTouch::kTapOutOfMana:
            if (BattleViewDelegate* v = dm->getView()) v->showNotEnoughMana(0);
            break;
        case HeroCardTouch::kTapTarget: {
            const BattleParams& p = battleParams();
            // Type 3 or 4 counts as live unless it is a replay. A live type 4 battle passes
            // localStep as the turn; a replay of it passes 0.
            bool livePvp = (p.battle_type == 3 || p.battle_type == 4) && !p.is_replay;
            int turn = livePvp ? PVPManager::getInstance()->localStep : 0;
            BattleCommand c;
            // When no command can be built, the tap ends without a sound and nothing is added.
            if (HeroCardTouch::buildTargetCommand(dm, m_side, m_slot, livePvp, turn, &c)) {
                CGameSoundManager::getInstance()->playEffect(kTapSound);
                dm->addCommand(c);
            }
            break;
        }
        case HeroCardTouch::kTapClearSelection:
            dm->clearSelection();
            break;
        default:
            break;
    }
}

void HeroSprite::openHeroInfo() {
    // The lookup uses kFormationTouch whatever the card's own mode is, and an empty cell or an
    // absent scene opens nothing.
    Hero* h =
        HeroCardTouch::heroFor(DataManager::getInstance(), kFormationTouch, m_side, m_slot, m_row, m_column);
    BattleScene* scene = BattleScene::getInstance();
    if (!h || h->isEmpty() || !scene) return;
    ItemCardInfoLayer* popup = ItemCardInfoLayer::createForBattleHero(
        h->getBattleInfo(), convertToWorldSpace(CCPointZero), kInfoPriority);
    if (!popup) return;
    popup->setInBattle(true);
    scene->addChild(popup, 600, kInfoTag);
}
