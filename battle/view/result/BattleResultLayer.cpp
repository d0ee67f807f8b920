// The result screen's node tree, its rows and the frame update that drives its timeline.
#include "battle/view/result/BattleResultLayer.h"
#include "gamedata/ServerReply.h"
#include "session/CGameBattleFlow.h"
#include "battle/view/result/ResultArt.h"

#include "battle/BattleSetup.h"
#include "battle/BattleSide.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/result/ResultSprite.h"
#include "gamedata/text/TranslationDirector.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameShadeLabel.h"
#include "ui/NewTableView.h"

// Builds the result screen's nodes in their hidden starting state, takes in the battle's numbers
// and decides in update when the results may appear. setSceneHandlers and setResult have to be
// called before show, which builds the frame, the rows for the battle kind and the panel, freezes
// the battle, starts the intro and sends the report. Other code reaches the nodes through node,
// panelNode and bottomNode, so the tags given here are the contract with the intro and the
// buttons. Touches skip the reveal, choose a hint or finish the tutorial steps.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// Indexed by rank - 1, so rank 1 is "sss" and rank 8 is "f".
const char* const kRankNames[] = {"sss", "ss", "s", "a", "b", "c", "d", "f"};
constexpr int kLevelRankNotice = 21;  // the status bar's help notice on level ranks

CCSprite* rankSprite(const char* path) {
    return resultSprite(path);
}

CCLabelTTF* label(const char* s, const char* fontKey, float size, const CCPoint& at, float anchorX = 0.5f) {
    CCLabelTTF* l = CCLabelTTF::create(s, TranslationDirector::getText(fontKey), size);
    l->setAnchorPoint(ccp(anchorX, 0.5f));
    l->setPosition(at);
    return l;
}

// Opacity and colour set on this node pass down to its children, so a group such as the damage
// digits can fade as one. A plain CCNode does not do this.
CCNodeRGBA* cascadingNode() {
    CCNodeRGBA* n = CCNodeRGBA::create();
    n->setCascadeOpacityEnabled(true);
    n->setCascadeColorEnabled(true);
    return n;
}
}  // namespace

// Returns null when init fails. The result is autoreleased, so it must be added to a parent or
// retained to outlive the current frame.
BattleResultLayer* BattleResultLayer::create() {
    auto* layer = new BattleResultLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BattleResultLayer::init() {
    if (!CCLayer::init()) return false;
    return true;
}

// The layer owns one reference to each of these arrays, so code that fills them must retain them.
// The macro ignores those never created.
BattleResultLayer::~BattleResultLayer() {
    CC_SAFE_RELEASE(cells);
    CC_SAFE_RELEASE(rewardWidgets);
    CC_SAFE_RELEASE(rewardItems);
}

// The target is stored without a retain here, so it has to outlive the screen. Set the handlers
// before show, which already calls the freeze one.
void BattleResultLayer::setSceneHandlers(CCObject* target, SEL_CallFunc freeze, SEL_CallFunc clear,
                                         SEL_CallFunc restart) {
    m_sceneTarget = target;
    m_freezeScene = freeze;
    m_clearScene = clear;
    m_restartScene = restart;
}

// Does nothing without a target or selector, so the screen also works with no handlers set.
void BattleResultLayer::callScene(SEL_CallFunc selector) {
    if (m_sceneTarget && selector) (m_sceneTarget->*selector)();
}

// Call this before show, as the rows and rank art are built from these fields. A null dictionary
// leaves them as they are; any other overwrites each field in the table. A new number needs only a
// row here and an int member.
void BattleResultLayer::setResult(CCDictionary* result) {
    if (!result) return;
    static const struct {
        const char* key;
        int BattleResultLayer::*field;
    } kFields[] = {
        {"battle_score", &BattleResultLayer::battleScore}, {"battle_rank", &BattleResultLayer::battleRank},
        {"time_rank", &BattleResultLayer::timeRank},       {"death_rank", &BattleResultLayer::deathRank},
        {"hp_rank", &BattleResultLayer::hpRank},           {"time_use", &BattleResultLayer::timeUse},
        {"time_left", &BattleResultLayer::timeLeft},       {"live_count", &BattleResultLayer::liveCount},
        {"kill_count", &BattleResultLayer::killCount},     {"hp_percent", &BattleResultLayer::hpPercent},
        {"item_drop", &BattleResultLayer::itemDrop},       {"boss_damage", &BattleResultLayer::bossDamage},
        {"hero_damage", &BattleResultLayer::teamDamage},  // 0 when absent
    };
    for (const auto& f : kFields) this->*f.field = ServerReply::intOf(result, f.key);
}

int BattleResultLayer::battleKind() const {
    return CGamePlayerInfoManager::getInstance()->getBattleKind();
}

// The const_cast is needed because getChildByTag is not a const method in this version of cocos2d;
// nothing is changed.
CCNode* BattleResultLayer::node(int tag) const {
    return const_cast<BattleResultLayer*>(this)->getChildByTag(tag);
}

// Returns null before show has built the panel and for parts that were never added, and callers
// rely on that instead of checking the panel themselves.
CCNode* BattleResultLayer::panelNode(int tag) const {
    CCNode* middle = node(kMiddle);
    CCNode* panel = middle ? middle->getChildByTag(kPanel) : nullptr;
    return panel ? panel->getChildByTag(tag) : nullptr;
}

CCNode* BattleResultLayer::bottomNode(int tag) const {
    CCNode* bottom = node(kBottom);
    return bottom ? bottom->getChildByTag(tag) : nullptr;
}

// Rank 3 gives "GameOverUI/b_assess_small_s.png", and a rank outside 1 to 8 gives null. Each rank
// has its own static buffer, so a returned path stays valid and is only ever rewritten with the
// same text.
const char* BattleResultLayer::smallRankArt(int rank) {
    static char paths[8][64];
    if (rank < 1 || rank > 8) return nullptr;
    snprintf(paths[rank - 1], sizeof paths[0], "GameOverUI/b_assess_small_%s.png", kRankNames[rank - 1]);
    return paths[rank - 1];
}

// Keeps buffers of its own, so asking for a big path leaves the small ones untouched.
const char* BattleResultLayer::bigRankArt(int rank) {
    static char paths[8][64];
    if (rank < 1 || rank > 8) return nullptr;
    snprintf(paths[rank - 1], sizeof paths[0], "GameOverUI/b_assess_big_%s.png", kRankNames[rank - 1]);
    return paths[rank - 1];
}

// Must run before the other builders, which attach to kMiddle and kBottom. The z orders put the
// shade at the back, then the top, the middle and the bottom frame in front, so the buttons are
// drawn over the rows.
void BattleResultLayer::buildFrame() {
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    CCSprite* shade = resultSprite("PublicUI/b_battle_blank.png");
    shade->setScaleX(w.width * 0.5f);
    shade->setScaleY(w.height * 0.5f);
    shade->setColor(ccBLACK);
    shade->setOpacity(0);
    shade->setVisible(false);
    shade->setPosition(ccp(w.width / 2, w.height / 2));
    addChild(shade, 0, kShade);

    CCNode* top = CCNode::create();
    // Starts 300 above the window, as the bottom node starts 200 below it; playCommonIntro moves
    // both to the edges.
    top->setPosition(ccp(w.width / 2, w.height + 300));
    addChild(top, 1, kTop);
    for (int tag : {kLight1, kLight2}) {
        CCSprite* light = resultSprite("GameOverUI/b_final_light.png");
        light->setPosition(ccp(0, -70));
        // Additive blending: the lights brighten what lies behind them, and each other where they
        // overlap.
        light->setBlendFunc({GL_ONE, GL_ONE});
        light->setVisible(false);
        light->setOpacity(150);
        light->setScale(0);
        top->addChild(light, 0, tag);
    }
    CCSprite* frame = resultSprite("GameOverUI/b_final_topframe.png");
    frame->setAnchorPoint(ccp(0.5f, 1));
    top->addChild(frame, 0, kTopFrame);
    // The three banners lie on the same spot and only victory starts visible; the intros switch to
    // another one. End and victory share a picture and differ in the caption.
    const struct {
        int tag;
        const char* image;
        const char* key;
        bool visible;
    } banners[] = {{kDefeat, "PublicUI/h_defeated.png", "complete_defeated", false},
                   {kEnd, "PublicUI/h_complete.png", "complete_end", false},
                   {kVictory, "PublicUI/h_complete.png", "complete_victory", true}};
    for (const auto& b : banners) {
        CCSprite* banner = resultSprite(b.image);
        banner->setPosition(ccp(0, -120));
        banner->setVisible(b.visible);
        CGameShadeLabel* caption = CGameShadeLabel::createWithThreeShades(
            TranslationDirector::getText(b.key), TranslationDirector::getText("text.font"), 110, ccWHITE,
            ccp(-2, -1), ccBLACK, ccp(-1, 10), ccc3(200, 0, 0), ccp(7, 14), ccc3(80, 0, 0));
        if (caption) {
            caption->setAnchorPoint(ccp(0.5f, 0.5f));
            caption->setPosition(ccp(361, 140));
            banner->addChild(caption);
        }
        top->addChild(banner, 1, b.tag);
    }

    CCNode* bottom = CCNode::create();
    bottom->setPosition(ccp(w.width / 2, -200));
    addChild(bottom, 7, kBottom);
    CCSprite* bottomFrame = resultSprite("GameOverUI/b_final_bottomframe.png");
    bottomFrame->setAnchorPoint(ccp(0.5f, 0));
    bottom->addChild(bottomFrame, 0, kBottomFrame);

    addChild(cascadingNode(), 3, kMiddle);
}

// Index must be 0 to 2: it picks the height, the background and the rank, and is added to each tag
// so the intro can find the parts again. Backgrounds and badge sprites start invisible and texts
// transparent, waiting for playRankIntro.
void BattleResultLayer::buildRow(int index, const char* textKey, const std::string& value, float badgeX,
                                 float textY) {
    static const float kRowY[] = {538, 468, 397};
    static const char* const kBackgrounds[] = {"GameOverUI/b_final_reward_bg_1.png",
                                               "GameOverUI/b_final_reward_bg_2.png",
                                               "GameOverUI/b_final_reward_bg_3.png"};
    const int ranks[] = {timeRank, deathRank, hpRank};
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    CCNode* row = CCNode::create();
    row->setPosition(ccp(w.width / 2 - 300, kRowY[index]));
    node(kMiddle)->addChild(row, 4, kTimeRow + index);
    CCSprite* back = resultSprite(kBackgrounds[index]);
    back->setAnchorPoint(ccp(0, 0.5f));
    back->setVisible(false);
    row->addChild(back, 0, kRowBackground + index);
    CCLabelTTF* name = label(TranslationDirector::getText(textKey), "text.font", 24, ccp(96, textY));
    name->setOpacity(0);
    row->addChild(name, 1, kRowLabel + index);
    CCLabelTTF* number = label(value.c_str(), "number.font", 36, ccp(156, textY), 0);
    number->setOpacity(0);
    row->addChild(number, 1, kRowValue + index);
    // A negative badgeX means a row without a badge, as buildTimeRankRow asks for.
    if (badgeX < 0) return;
    CCNodeRGBA* badge = cascadingNode();
    badge->setPosition(ccp(badgeX, 0));
    row->addChild(badge, 2, kRowBadge + index);
    CCSprite* badgeBack = resultSprite("GameOverUI/b_assess_small_bg.png");
    badgeBack->setVisible(false);
    badge->addChild(badgeBack, 0, kRowBadgeBack + index);
    CCSprite* art = rankSprite(smallRankArt(ranks[index]));
    art->setVisible(false);
    badge->addChild(art, 1, kRowBadgeArt + index);
}

// Removes an earlier big rank first, so it can be called again after battleRank has changed. Pass
// false when the intro is to stamp it in, true to have it stand there at once.
void BattleResultLayer::buildBigRank(bool shown) {
    CCNode* middle = node(kMiddle);
    if (CCNode* old = middle->getChildByTag(kBigRank)) old->removeFromParentAndCleanup(true);
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    CCNodeRGBA* big = cascadingNode();
    big->setPosition(ccp(w.width / 2 + 160, 470));
    big->setVisible(shown);
    middle->addChild(big, 6, kBigRank);
    CCSprite* back = resultSprite("GameOverUI/b_assess_big_bg.png");
    back->setVisible(shown);
    big->addChild(back, 0, kBigRankBack);
    CCSprite* art = rankSprite(bigRankArt(battleRank));
    art->setPosition(ccp(0, 13));
    art->setVisible(shown);
    big->addChild(art, 1, kBigRankArt);
}

// The death row reads kills against own losses: with 3 kills, 5 own heroes and 4 of them alive it
// shows "3:1".
void BattleResultLayer::buildRankRows() {
    int ownHeroes = 0;
    if (DataManager* dm = DataManager::getInstance()) {
        std::vector<Hero*> heroes;
        if (BattleSide* side = dm->getSide(0)) side->getAllHeroes(heroes);
        for (Hero* h : heroes) {
            // Entries with a hero id below 1 are left out, as they would otherwise count as fallen
            // heroes in the death row.
            if (h->getHeroId() >= 1) ++ownHeroes;
        }
    }
    buildRow(0, "rank_time", CCString::createWithFormat("%ds", timeUse)->getCString(), 285, 4);
    buildRow(1, "rank_death",
             CCString::createWithFormat("%d:%d", killCount, ownHeroes - liveCount)->getCString(), 280, 4);
    buildRow(2, "rank_hp", CCString::createWithFormat("%d%%", hpPercent)->getCString(), 280, 2);
    buildBigRank(false);
    // The status bar's help notice on level ranks.
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) {
        if (CGamePlayerInfoLayer* bar = scenes->getPlayerInfoLayer())
            bar->showInfoFrame(kLevelRankNotice, CCPointZero);
    }
}

// Builds only row 0 for enemy type 2. playRankIntro tests the same type to play a single row, so
// the two conditions must change together.
void BattleResultLayer::buildTimeRankRow() {
    buildRow(0, "rank_time", CCString::createWithFormat("%ds", timeUse)->getCString(), -1, 4);
    buildBigRank(false);
}

// Takes the tags of row 0, so the damage intro finds it under kTimeRow. The digits are a child of
// kMiddle, not of the row, and that node's absence tells playDamageIntro that rank rows were built
// instead.
void BattleResultLayer::buildDamageRow(const char* textKey) {
    static const float kFrameX[] = {131, 86, 41, -4, -49, -94, -139};
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    CCNode* row = CCNode::create();
    row->setPosition(ccp(w.width / 2 - 300, 538));
    node(kMiddle)->addChild(row, 4, kTimeRow);
    CCSprite* back = resultSprite("GameOverUI/b_final_reward_bg_1.png");
    back->setAnchorPoint(ccp(0, 0.5f));
    back->setVisible(false);
    row->addChild(back, 0, kRowBackground);
    CCLabelTTF* name = label(TranslationDirector::getText(textKey), "text.font", 24, ccp(170, 4));
    name->setOpacity(0);
    row->addChild(name, 1, kRowLabel);

    CCNodeRGBA* digits = cascadingNode();
    digits->setPosition(ccp(w.width / 2 - 130, 450));
    digits->setVisible(false);
    digits->setOpacity(0);
    node(kMiddle)->addChild(digits, 0, kDigits);
    digits->addChild(resultSprite("GameOverUI/b_final_number_back.png"));
    // Place 0 is the rightmost frame and each next one lies 45 further left. A placeholder sits 4
    // right of its frame, so place 0 is at 135; these positions must match kDigitX in
    // playDamageIntro, where the real digits take over.
    for (int k = 0; k < 7; ++k) {
        CCSprite* frame = resultSprite("GameOverUI/b_final_number_frame.png");
        frame->setPosition(ccp(kFrameX[k], 0));
        digits->addChild(frame);
        digits->addChild(label("0", "text.font", 28, ccp(kFrameX[k] + 4, 3)), 1, kDigitPlaceholder + k);
    }
}

// Later calls do nothing. The nodes have to be built before startIntro, which looks them up by tag
// to run its actions.
void BattleResultLayer::show() {
    if (m_shown) return;
    m_shown = true;
    buildFrame();
    int kind = battleKind();
    const BattleParams& params = battleParams();
    // The special boss is tested before the kinds, so kinds 5 and 10 also get rank rows with one,
    // while startIntro still picks their damage intro.
    if (kind == kReplayKind || params.special_boss) {
        buildRankRows();
    } else if (kind == 10) {
        buildTeamDamageRow();
    } else if (kind == 5) {
        buildBossDamageRow();
    } else if (params.enemy_type == 2) {
        buildTimeRankRow();
    } else {
        buildRankRows();
    }
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    CCNodeRGBA* panel = cascadingNode();
    panel->setPosition(ccp(w.width / 2, 250));
    node(kMiddle)->addChild(panel, 5, kPanel);
    CCSprite* rewardBack = resultSprite("GameOverUI/b_final_reward_bg_4.png");
    rewardBack->setVisible(false);
    panel->addChild(rewardBack, 0, kRewardBack);
    CCSprite* waiting = resultSprite("PublicUI/a_loading_circle.png");
    waiting->setPosition(ccp(0, 5));
    waiting->setOpacity(0);
    waiting->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 360)));
    panel->addChild(waiting, 1, kWaiting);

    // Pauses only the parent's scheduled callbacks. This layer is a scheduler target of its own,
    // so its update and actions go on running.
    if (getParent()) CCDirector::sharedDirector()->getScheduler()->pauseTarget(getParent());
    callScene(m_freezeScene);
    startIntro();
    if (kind == kReplayKind) {
        CCDictionary* report = CCDictionary::create();
        buildReport(report);
        CGameBattleFlow::getInstance()->reportBattleResult(report, nullptr, nullptr);
        // A replay passes no callback with its report, so nothing will answer and the flag is set
        // here; otherwise update would wait for ever.
        replyDone = true;
        addButtons(false);
    } else {
        sendReport();
    }
    scheduleUpdate();
}

// The intro, its pause and the reply may finish in any order, and the last one opens the gate.
// resultsStarted is set first so the reveal begins only once.
void BattleResultLayer::update(float dt) {
    if (replyDone && introDone && introPauseDone && !resultsStarted) {
        resultsStarted = true;
        startResults();
    }
    // Called on every frame, even before the results start, with time slowed to 0.3: a frame of
    // 0.1 seconds advances the coin panel by 0.03.
    stepCoinPanel(dt * 0.3f);
}

// Returns true on every path, so the screen claims each touch that gets to it. The hint test comes
// after the skip, so one touch can both end the reveal and choose a hint if rewardsReady is set by
// then.
bool BattleResultLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (resultsStarted && !coinPanelDone) skipToEnd();
    if (!rewardsReady) return true;
    for (int tag : {kHintUpgrade, kHintRunes, kHintSummon}) {
        auto* hint = dynamic_cast<ResultMenuItemSprite*>(panelNode(tag));
        if (hint && hint->containsTouch(touch)) {
            onHintChosen(tag);
            return true;
        }
    }
    // A touch that hits no hint counts as having seen the advice and finishes both tutorial steps.
    finishBattleEndTutorial(true);
    return true;
}

// The touch dispatcher retains its delegates, so a screen left registered would stay alive and
// keep receiving touches. Removing it again after removeAllDelegates does no harm.
void BattleResultLayer::onExit() {
    // The screen registered itself for touches when its intro began.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
    // Never creates the scene manager: at the game's teardown it is already gone.
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance())
        if (CGamePlayerInfoLayer* bar = scenes->getPlayerInfoLayer()) bar->removeInfoFrame();
}

// With both false, at most one step is finished: the first if it is allowed, otherwise the second.
// With both true, the second is checked as well even when the first was just finished. The first
// check is stored beforehand, so finishing that step cannot change the decision.
void BattleResultLayer::finishBattleEndTutorial(bool both) {
    FTUEManager* ftue = FTUEManager::getInstance();
    bool first = FTUEManager::isActionAllowed(1, "kFTUE_Battle_End_Training_1");
    if (first) ftue->finishStep("kFTUE_Battle_End_Training_1", false);
    if ((both || !first) && FTUEManager::isActionAllowed(1, "kFTUE_Battle_End_Training_2"))
        ftue->finishStep("kFTUE_Battle_End_Training_2", false);
}

CCSize BattleResultLayer::cellSizeForTable(CCTableView* table) {
    (void)table;
    return CCSize(140, 400);
}

// Hands out cells built beforehand instead of reusing the table's old ones, and null for an index
// past the end.
CCTableViewCell* BattleResultLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    (void)table;
    return cells && idx < cells->count() ? static_cast<CCTableViewCell*>(cells->objectAtIndex(idx)) : nullptr;
}

// Gives 0 until the cells exist, so the table is simply empty before then.
unsigned int BattleResultLayer::numberOfCellsInTableView(CCTableView* table) {
    (void)table;
    return cells ? cells->count() : 0;
}

