// The HUD's preparation controls: the boss panel, the Fight button, the row view, the
// auto-battle toggle and the replay formation buttons.
#include "battle/AutoBattleController.h"
#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSide.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameTrackManager.h"
#include "pvp/BattleMessageLayer.h"
#include "pvp/PVPManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "ui/CGameNormalButton.h"

using namespace cocos2d;

namespace {
const char* const kBossFrame = "BattleUI/b_boss_info_frame.png";
const ccColor3B kBossGold = {228, 161, 30};

CCSize visible() {
    return CCDirector::sharedDirector()->getVisibleSize();
}

bool hasSecondRow(int side) {
    return BattleSetup::shared().sides[side].hasBackRow;
}

// Cuts one piece out of the frame picture; the anchor decides which edge stays at x when the piece
// is stretched. If the picture cannot be loaded, the row simply lacks the piece.
CCSprite* framePiece(CCNode* row, const CCRect& rect, const CCPoint& anchor, float x, float scaleX) {
    CCSprite* s = CCSprite::create(kBossFrame, rect);
    if (!s) return nullptr;
    s->setAnchorPoint(anchor);
    s->setPosition(ccp(x, 0));
    s->setScaleX(scaleX);
    row->addChild(s);
    return s;
}

// One row of the nine-piece frame: a stretched middle and the two unstretched ends.
CCNode* frameRow(float a, float top, float height, float anchorY) {
    CCNode* row = CCNode::create();
    // The 2 wide strip stretched 150 times covers -150 to 150; the ends are anchored to meet it
    // there, so a row is 300 + 2a wide.
    framePiece(row, CCRectMake(a, top, 2, height), ccp(0.5f, anchorY), 0, 150);
    framePiece(row, CCRectMake(0, top, a, height), ccp(1, anchorY), -150, 1);
    framePiece(row, CCRectMake(a + 2, top, a, height), ccp(0, anchorY), 150, 1);
    return row;
}

CCLabelTTF* panelLabel(CCNode* panel, const char* text, float size, float width, const CCPoint& anchor,
                       const CCPoint& at, int tag) {
    // A width of 0 gives an unwrapped label; otherwise the text wraps at that width, and the
    // height of 0 lets the label grow with its lines.
    CCLabelTTF* l = width > 0 ? CCLabelTTF::create(text, TranslationDirector::getText("text.font"), size,
                                                   CCSizeMake(width, 0), kCCTextAlignmentLeft)
                              : CCLabelTTF::create(text, TranslationDirector::getText("text.font"), size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    panel->addChild(l, 10, tag);
    return l;
}

const char* bossText(const char* format, int bossId) {
    // The key is autoreleased: a key without a text comes back as the very pointer.
    return TranslationDirector::getText(CCString::create(checkedFormat(format, "", {bossId}))->getCString());
}

}  // namespace

// Assembles the panel collapsed and hidden; onPreparationBegin shows it. Positions are relative to
// the seam under the top row, which is the panel's origin.
void BattleGameUILayer::buildBossPanel() {
    CCSize v = visible();
    CCNodeRGBA* panel = CCNodeRGBA::create();
    panel->setPosition(ccp(200, v.height - 50));
    panel->setVisible(false);
    addChild(panel, 2, kBossPanelTag);

    CCSprite* probe = CCSprite::create(kBossFrame);
    CCSize size = probe ? probe->getContentSize() : CCSizeZero;
    // These are the width and height of a corner piece, leaving a strip 2 wide and 2 high in the
    // middle to stretch. A 62 x 42 picture gives a = 30 and b = 20, hence a panel 360 wide and 50
    // high.
    float a = size.width / 2 - 1, b = size.height / 2 - 1;
    panel->addChild(frameRow(a, 0, b, 0), 2, kBossTopRowTag);
    // Anchored at its top edge, the strip grows downwards when scaled: 2 high times 5 reaches from
    // 0 to -10, where the bottom row is attached.
    CCNode* middle = frameRow(a, b, 2, 1);
    middle->setScaleY(5);
    panel->addChild(middle, 2, kBossMiddleRowTag);
    CCNode* bottom = frameRow(a, b + 2, b, 1);
    bottom->setPositionY(-2 * middle->getScaleY());
    panel->addChild(bottom, 2, kBossBottomRowTag);
    if (CCSprite* info = CCSprite::create("BattleUI/b_boss_info_i.png")) {
        info->setPosition(ccp(138, -5.5f));
        info->setScale(0.6f);
        panel->addChild(info, 10);
    }
    int boss = battleParams().boss_id;
    // The name keeps showing in both states, so it gets no tag of its own (-1); the texts below it
    // are tagged because expanding and collapsing switch them.
    panelLabel(panel, bossText("commander_name_%d", boss), 24, 0, ccp(0, 0.5f), ccp(-145, -5.5f), -1)
        ->setColor(kBossGold);
    panelLabel(panel, bossText("bossinfo.%d.detail", boss), 20, 275, ccp(0, 1), ccp(-140, -30),
               kBossDetailTag)
        ->setVisible(false);
    CCLabelTTF* title = panelLabel(panel, TranslationDirector::getText("bossinfo.weakness"), 24, 0,
                                   ccp(0, 0.5f), ccp(-145, -135), kBossWeaknessTitleTag);
    title->setColor(kBossGold);
    title->setVisible(false);
    panelLabel(panel, bossText("bossinfo.%d.weakness", boss), 20, 275, ccp(0, 1), ccp(-140, -150),
               kBossWeaknessTag)
        ->setVisible(false);
    // Size of the collapsed panel, which ccTouchBegan turns into the tap area; the 10 is the
    // height of the scaled middle row.
    m_bossPanelWidth = 2 * a + 300;
    m_bossPanelHeight = 2 * b + 10;
}

void BattleGameUILayer::expandBossPanel() {
    setBossPanelExpanded(true);
}

void BattleGameUILayer::collapseBossPanel() {
    setBossPanelExpanded(false);
}

// Expanded, the middle row stretches to 150 and the detail and weakness texts show.
void BattleGameUILayer::setBossPanelExpanded(bool expanded) {
    CCNode* panel = getChildByTag(kBossPanelTag);
    if (!panel) return;
    m_bossPanelCollapsed = !expanded;
    float stretch = expanded ? 150 : 5;
    if (CCNode* middle = panel->getChildByTag(kBossMiddleRowTag)) middle->setScaleY(stretch);
    // The bottom row must follow the stretched middle, which is 2 high before scaling: at 150 it
    // moves to -300, at 5 back to -10. The 5 has to match the scale used in buildBossPanel.
    if (CCNode* bottom = panel->getChildByTag(kBossBottomRowTag)) bottom->setPositionY(-2 * stretch);
    for (int tag : {kBossDetailTag, kBossWeaknessTitleTag, kBossWeaknessTag})
        if (CCNode* n = panel->getChildByTag(tag)) n->setVisible(expanded);
}

void BattleGameUILayer::beginPreparationAfter(float delay) {
    // The wait is an action of this layer, so it is dropped if the layer is cleaned up before the
    // delay ends.
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(delay),
        CCCallFunc::create(this, callfunc_selector(BattleGameUILayer::onPreparationBegin))));
}

void BattleGameUILayer::onPreparationBegin() {
    DataManager* dm = DataManager::getInstance();
    const BattleSetup& setup = BattleSetup::shared();
    if (battleParams().is_replay) {
        createReplayFormationButtons();
        // The recorded formations go in before the cards are activated, because
        // setFirstRowCardsActive skips cells whose current setup names no hero. Entries 0 and 1
        // are the starting pair, in line with m_replayShowsOrigin being true at first.
        for (int side = 0; side < 2 && dm; ++side)
            if (BattleSide* s = dm->getSide(side)) s->applyRecordedFormation(setup.replayFormations[side]);
    }
    setFirstRowCardsActive(true);
    if (BattleScene* s = scene())
        if (BattleFieldLayer* field = s->getFieldLayer()) field->startFormationView();
    // Without a button nobody could press it, so the press is made here instead.
    if (CCNode* fight = getChildByTag(kFightTag))
        fight->setVisible(true);
    else
        onFightPressed();
    // Up leads to the back row of side 1, down to that of side 0, so an arrow appears only where
    // there is a row to reach.
    if (CCNode* up = getChildByTag(kUpperArrowTag)) up->setVisible(hasSecondRow(1));
    if (CCNode* down = getChildByTag(kLowerArrowTag)) down->setVisible(hasSecondRow(0));
    if (CCNode* panel = getChildByTag(kBossPanelTag)) panel->setVisible(true);
}

// Ends the preparation, unless the tutorial forbids the action, a slot of the own front row is
// empty, or a real-time opponent is not ready yet. Reached from the button and from
// onPreparationBegin.
void BattleGameUILayer::onFightPressed(CCObject*) {
    if (!FTUEManager::isActionAllowed(2, "kFTUE_FTUE_2_1_4", "kFTUE_FTUE_1_5_3")) return;
    FTUEManager* ftue = FTUEManager::getInstance();
    ftue->finishStep("kFTUE_FTUE_2_1_4", false);
    ftue->finishStep("kFTUE_FTUE_1_5_3", false);
    DataManager* dm = DataManager::getInstance();
    for (int column = 0; column < 5 && dm; ++column) {
        Hero* h = dm->getHeroAt(0, 0, column);
        if (!h || h->isEmpty()) {
            CGameSceneManager::getInstance()->showTextMessage(
                TranslationDirector::getText("legion.1stnotfull"));
            // Returning here leaves the button and the arrows in place, so the player can fill the
            // row and press again.
            return;
        }
    }
    if (auto* fight = dynamic_cast<CGameNormalButton*>(getChildByTag(kFightTag))) {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(fight);
        fight->removeFromParentAndCleanup(true);
    }
    // Hiding is enough to disable these, since ccTouchBegan tests their visibility.
    for (int tag : {kUpperArrowTag, kLowerArrowTag, kBossPanelTag})
        if (CCNode* n = getChildByTag(tag)) n->setVisible(false);
    BattleScene* s = scene();
    if (isRealtimePVPBattle()) {
        PVPManager* pvp = PVPManager::getInstance();
        pvp->sendStartGame();
        auto* messages = s ? dynamic_cast<BattleMessageLayer*>(s->getMessageLayer()) : nullptr;
        if (messages) messages->removeCountDown();
        if (!pvp->opponentReady) {
            if (messages) messages->showWaitOpponent();
            // The first rows' cards stop taking touches during the wait; their combat power stays
            // on view.
            setFirstRowCardsActive(false);
            return;  // the PvP manager ends the preparation once the opponent starts
        }
    }
    if (s) s->endPreparation();
}

void BattleGameUILayer::resetPreparationView() {
    if (BattleScene* s = scene()) s->removeChildByTag(2000, true);
    // Undoes a scroll in the opposite direction; at offset 0 neither line acts.
    if (m_rowViewOffset > 0) scrollRowsUp();
    if (m_rowViewOffset < 0) scrollRowsDown();
}

void BattleGameUILayer::createAutoBattleButtons() {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCPoint at = ccp(win.width / 2 + 406, 100);
    const char* font = TranslationDirector::getText("text.font");
    const char* caption = TranslationDirector::getText("BattleScene.Button.AutoFight");
    auto button = [&](const char* image) {
        CGameNormalButton* b = CGameNormalButton::create(
            image, nullptr, menu_selector(BattleGameUILayer::toggleAutoBattle), this, -178, true);
        if (!b) return b;
        b->setAnchorPoint(ccp(0.5f, 0.5f));
        // Off and On share this place, so just one of the two may be visible.
        b->setPosition(at);
        return b;
    };
    if (!isCurrentLevelCleared()) {
        // Locked until the level has been won once.
        CGameNormalButton* off = button("BattleEffect/BtnAutoFightOff.png");
        if (!off) return;
        off->setStrokeLabel(caption, font, 17, CCSizeZero, ccp(10, 0), -1);
        off->setEnabled(false);
        off->setIcon("BattleEffect/lockIcon.png", ccp(-34, 0), 1);
        CCLabelTTF* hint =
            CCLabelTTF::create(TranslationDirector::getText("BattleScene.Button.GoThroughFirst"), font, 17);
        hint->setColor(ccc3(74, 226, 12));
        hint->setPosition(ccp(-88, 0));
        off->addChild(hint);
        // Added without a tag, since a locked button is never swapped for another.
        addChild(off, 0);
        return;
    }
    for (auto [image, tag] : {std::pair{"BattleEffect/BtnAutoFightOff.png", kAutoOffTag},
                              std::pair{"BattleEffect/BtnAutoFightOn.png", kAutoOnTag}}) {
        CGameNormalButton* b = button(image);
        if (!b) continue;
        b->setStrokeLabel(caption, font, 20, CCSizeZero, ccp(-1, -1), -1);
        addChild(b, 0, tag);
    }
    // A saved choice is restored through toggleAutoBattle, which switches the controller and both
    // buttons together; the buttons therefore have to be added before this point. Setting the
    // visibility alone would show On with the controller unchanged.
    if (CCUserDefault::sharedUserDefault()->getBoolForKey("AutoBattle", false))
        toggleAutoBattle();
    else if (CCNode* on = getChildByTag(kAutoOnTag))
        on->setVisible(false);
}

void BattleGameUILayer::toggleAutoBattle(CCObject*) {
    // The controller's answer is the one source of the new state; the saved setting and the
    // visibility of the two buttons are derived from it, so they agree after a toggle.
    bool on = AutoBattleController::toggle(AutoBattleController::getList(), 0) != 0;
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setBoolForKey("AutoBattle", on);
    if (on) {
        if (DataManager* dm = DataManager::getInstance()) dm->clearSelection();
    } else {
        CGameTrackManager::getInstance()->trackEvent(37);
    }
    if (CCNode* off = getChildByTag(kAutoOffTag)) off->setVisible(!on);
    if (CCNode* onButton = getChildByTag(kAutoOnTag)) onButton->setVisible(on);
    defaults->flush();
}

void BattleGameUILayer::createReplayFormationButtons() {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    const char* font = TranslationDirector::getText("text.font");
    for (auto [key, tag] : {std::pair{"BattleScene.Button.ShowAllyOrigin", kReplayOriginTag},
                            std::pair{"BattleScene.Button.ShowAllyAfter", kReplayAfterTag}}) {
        CGameNormalButton* b = CGameNormalButton::create(
            "PublicUI/BtnTopGreenSmall.png", nullptr, menu_selector(BattleGameUILayer::toggleReplayFormation),
            this, -178, true);
        if (!b) continue;
        b->setStrokeLabel(TranslationDirector::getText(key), font, 30, CCSizeMake(120, 130), ccp(-1, -1), 2);
        b->setScaleX(0.7f);
        b->setAnchorPoint(ccp(0.5f, 0.5f));
        b->setPosition(ccp(win.width - 120, 120));
        // The visible button names the formation that a press would bring up: while the starting
        // one is shown, that is ShowAllyAfter.
        b->setVisible(tag == kReplayOriginTag ? !m_replayShowsOrigin : m_replayShowsOrigin);
        addChild(b, 0, tag);
    }
}

void BattleGameUILayer::toggleReplayFormation(CCObject*) {
    // Flipped first, because the visibility below and the choice of the pair both read the new
    // value.
    m_replayShowsOrigin = !m_replayShowsOrigin;
    if (CCNode* origin = getChildByTag(kReplayOriginTag)) origin->setVisible(!m_replayShowsOrigin);
    if (CCNode* after = getChildByTag(kReplayAfterTag)) after->setVisible(m_replayShowsOrigin);
    // The starting formations are the first pair of the record, those after arrangement the second.
    int first = m_replayShowsOrigin ? 0 : 2;
    DataManager* dm = DataManager::getInstance();
    for (int side = 0; side < 2 && dm; ++side)
        if (BattleSide* s = dm->getSide(side))
            s->applyRecordedFormation(BattleSetup::shared().replayFormations[first + side]);
}

void BattleGameUILayer::finishPreparationControls() {
    int type = battleParams().battle_type;
    // For battle types 3 and 4 a replay still showing the starting formation is switched once, to
    // records 2 and 3, before the controls go. Other types keep the formation on view.
    if (battleParams().is_replay && (type == 3 || type == 4) && m_replayShowsOrigin) toggleReplayFormation();
    for (int tag : {kReplayOriginTag, kReplayAfterTag}) removeChildByTag(tag, true);
}
