// The result screen's reward table with its card packs, the boss and corps coin panel, and the
// PvP rank and score panels: each built from the reply, revealed on the timeline, or ended at once.
#include <cmath>
#include <cstdlib>

#include "battle/BattleSetup.h"
#include "battle/view/result/BattleResultLayer.h"
#include "battle/view/result/ResultArt.h"
#include "battle/view/result/ResultSprite.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/HomeCard.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// Visual randomness: the C library's generator scaled to [0, 1), never the battle's.
float visualRandom() {
    return static_cast<float>(std::rand() / 2147483648.0);
}

// Runs the action on the node once the delay has passed. A null node is skipped, so callers can
// pass the result of a tag lookup straight in, even for a node this battle's panel never built.
void after(CCNode* node, float delay, CCFiniteTimeAction* action) {
    if (node) node->runAction(CCSequence::create(CCDelayTime::create(delay), action, nullptr));
}

const ccColor3B kGold = {228, 161, 30};
const ccColor3B kGreen = {46, 191, 74};
// Width of the coin bar at progress 1. The bar is anchored by its left end at x -340, so a full
// bar runs from -340 to 340 and is centred on the panel. flyCoin uses the same width to aim its
// coins, so the two must change together.
constexpr float kBarWidth = 680;
}  // namespace

// Rewards.

void BattleResultLayer::addReward(CCNode* widget, CCObject* item) {
    rewardWidgets->addObject(widget);
    rewardItems->addObject(item);
}

// Mixes the rewards so that their order no longer shows which list of the reply they came from.
// The test i + 1 < n also covers an empty array, where n - 1 would wrap round as unsigned. Inside
// the loop n - i - 2 is at least 0, so j lies between i + 1 and n - 1.
void BattleResultLayer::shuffleRewards() {
    unsigned n = rewardWidgets->count();
    for (unsigned i = 0; i + 1 < n; ++i) {
        unsigned j = i + 1 + static_cast<unsigned>(std::floor(visualRandom() * (n - i - 2)));
        rewardWidgets->exchangeObjectAtIndex(i, j);
        rewardItems->exchangeObjectAtIndex(i, j);
    }
}

// Builds the cells in a fixed order that other methods rely on: cell 0 is a spacer, cell 1 the
// info cell, and the chests start at cell 2. Chest i is therefore cell i + 2 and holds entry i of
// the reward arrays. With null data there are no rewards, and the screen gets the no-drop cell and
// the normal buttons.
void BattleResultLayer::buildRewards(CCDictionary* data, int infoKind) {
    CC_SAFE_RELEASE(rewardWidgets);
    CC_SAFE_RELEASE(rewardItems);
    CC_SAFE_RELEASE(cells);
    rewardWidgets = CCArray::create();
    rewardItems = CCArray::create();
    cells = CCArray::create();
    // create() returns autoreleased arrays, so each needs a retain to outlive the current frame.
    // The releases at the top balance these retains when the panel is built a second time.
    rewardWidgets->retain();
    rewardItems->retain();
    cells->retain();
    cells->addObject(ResultInfoSprite::create(ResultInfoSprite::kSpacer));
    ResultInfoSprite* info = ResultInfoSprite::create(infoKind);
    cells->addObject(info);
    if (data) {
        FTUEManager* ftue = FTUEManager::getInstance();
        // Starts a tutorial step and finishes it in the same call, with no target or callback, so
        // nothing here waits for the player.
        auto passStep = [ftue](const char* id) {
            ftue->startStep(id, nullptr, nullptr, CCPointZero);
            ftue->finishStep(id, false);
        };
        for (const char* id : {"kFTUE_Chapter_1_Battle_1", "kFTUE_FTUE_2_1_5_end", "kFTUE_FTUE_1_5_12_end"})
            passStep(id);
        if (infoKind == ResultInfoSprite::kDust) passStep("kFTUE_PLACEHOLDER1");
        auto get = [data](const char* key) { return ServerReply::intOf(data, key); };
        int userExp = get("user_exp"), exp = get("exp"), gained = get("coins"), tickets = get("PVPTicket");
        if (exp + userExp + gained > 0) passStep("kFTUE_Tip_boss_1");
        // The meaning of the three values depends on the kind of info cell: both coin kinds take
        // coins, experience and tickets, while the dust kind takes experience first, then dust,
        // and a fixed 0.
        if (infoKind == ResultInfoSprite::kCoins) info->setValues(gained, exp, tickets);
        if (infoKind == ResultInfoSprite::kCorpsCoins) info->setValues(get("team_coins"), exp, tickets);
        if (infoKind == ResultInfoSprite::kDust) info->setValues(exp, get("dust"), 0);
        if (auto* freeItems = dynamic_cast<CCDictionary*>(data->objectForKey("FreeItems"))) {
            CCObject* o = nullptr;
            // CCARRAY_FOREACH does nothing for a null array, so a reply without one of these lists
            // just adds no rewards of that sort. Entries that are not dictionaries are skipped,
            // and leave no gap because the chests are counted only after all the lists are read.
            CCARRAY_FOREACH(dynamic_cast<CCArray*>(freeItems->objectForKey("commander")), o) {
                auto* e = dynamic_cast<CCDictionary*>(o);
                if (!e) continue;
                auto* item = new HomeCommander(-1, ServerReply::intOf(e, "commanderId"), 0);
                // Balances the reference that new gives. The rewardItems array retains the object
                // when it is added, and from then on keeps it alive.
                item->autorelease();
                addReward(CGameItemCard::create(item, false, 0, true), item);
            }
            CCARRAY_FOREACH(dynamic_cast<CCArray*>(freeItems->objectForKey("cards")), o) {
                auto* e = dynamic_cast<CCDictionary*>(o);
                if (!e) continue;
                int hero = ServerReply::intOf(e, "cardid"), level = ServerReply::intOf(e, "level");
                auto* item = new HomeCard(-1, hero, level, 1, 0, 0);
                item->autorelease();
                addReward(CGameItemCard::createByType(15, hero, 1, false, level, 1), item);
            }
            CCARRAY_FOREACH(dynamic_cast<CCArray*>(freeItems->objectForKey("items")), o) {
                auto* e = dynamic_cast<CCDictionary*>(o);
                if (!e) continue;
                int type = ServerReply::intOf(e, "typeid");
                int cardId = ServerReply::intOf(e, "id"), staticId = ServerReply::intOf(e, "itemid");
                // Type 3 builds its card from the item object, while types 2, 4 and 24 build it
                // from the type and static id. Only types 3 and 24 carry the reply's id into the
                // item; 2 and 4 pass 0.
                switch (type) {
                    case 3: {
                        HomeItem* potion = HomeItem::create(3, cardId, staticId, 1);
                        addReward(CGameItemCard::create(potion, false, 0, true), potion);
                        break;
                    }
                    case 2:
                    case 4:
                    case 24:
                        addReward(CGameItemCard::createByType(type, staticId, 1, false, 1, 1),
                                  HomeItem::create(type, type == 24 ? cardId : 0, staticId, 1));
                        break;
                    default:
                        // An item type the screen cannot show still takes its place.
                        addReward(CCSprite::create(), CCSprite::create());
                        break;
                }
            }
        }
        shuffleRewards();
    }
    rewardCount = static_cast<int>(rewardWidgets->count());
    // While there are chests to open, the screen offers only the open-all button; endOpenAll adds
    // the leaving buttons later. Without rewards nothing would ever lead there, so the leaving
    // buttons are made at once, hidden.
    if (rewardCount > 0) {
        addOpenAllButton(false);
    } else {
        addButtons(false);
    }
    // Each chest takes 140, and 280 is set aside for the cells before them. Three rewards give
    // 700. With no rewards the no-drop cell counts as one chest, giving 420. buildTable uses this
    // width to choose position and scrolling.
    float width = 140.0f * rewardCount + 280;
    for (int i = 0; i < rewardCount; ++i) cells->addObject(ResultChestSprite::create(i));
    if (rewardCount == 0) {
        cells->addObject(ResultInfoSprite::create(ResultInfoSprite::kNoDrop));
        width += 140;
    }
    buildTable(width);
}

// Chooses between three layouts. On a screen 1000 wide, four rewards (840) are under 900, so the
// table starts at -400 and does not scroll. Five (980) start at the left edge, -500, but still fit
// without scrolling. Six (1120) scroll.
void BattleResultLayer::buildTable(float contentWidth) {
    float w = CCDirector::sharedDirector()->getWinSize().width;
    table = NewTableView::create(this, CCSize(w, 400), nullptr);
    table->setDirection(kCCScrollViewDirectionHorizontal);
    if (contentWidth < 0.9f * w) {
        // A short row of rewards sits further right, as if centred under the rows.
        table->setPosition(ccp(-0.4f * w, -120));
        table->scrollEnabled = false;
    } else {
        table->setPosition(ccp(-0.5f * w, -120));
        table->scrollEnabled = contentWidth >= w;
    }
    table->setVerticalFillOrder(kCCTableViewFillBottomUp);
    table->setDelegate(this);
    table->m_dragDelegate = this;
    table->m_scrollBarDelegate = this;
    // Reloading asks this layer for its cells, so the cells array must be complete by now, as
    // buildRewards ensures by calling this last.
    table->reloadData();
    table->setTouchPriority(-10000);
    // Touches stay off until finishReveal, so the row can be neither dragged nor tapped while the
    // chests are still appearing.
    table->setTouchEnabled(false);
    node(kMiddle)->getChildByTag(kPanel)->addChild(table, 1, kTable);
}

// Schedules the cells one after another and returns the time at which the reveal ends. With start
// 0 and three rewards, the info cell appears at 0.1, the chests at 0.9, 1.0 and 1.1, and
// finishReveal runs at 1.3. Without rewards the no-drop cell appears at 0.9 and the end is at 1.0.
// Fewer than three cells means that buildRewards has not run, and nothing is scheduled.
float BattleResultLayer::revealRewards(float start) {
    if (!cells || cells->count() < 3) return start;
    static_cast<ResultSprite*>(cells->objectAtIndex(1))->appear(start + 0.1f);
    float t = start + 0.9f;
    for (unsigned i = 2; i < cells->count(); ++i) {
        static_cast<ResultSprite*>(cells->objectAtIndex(i))->appear(t);
        if (rewardCount > 0) t += 0.1f;
    }
    t += 0.1f;
    after(this, t, CCCallFunc::create(this, callfunc_selector(BattleResultLayer::finishReveal)));
    return t;
}

void BattleResultLayer::showRewardsNow() {
    if (CCNode* back = panelNode(kRewardBack)) {
        // The running actions have to stop first, or they would go on changing the node after its
        // final state is set.
        back->stopAllActions();
        back->setVisible(true);
        back->setScale(1);
    }
    if (CCNode* waiting = panelNode(kWaiting)) {
        waiting->stopAllActions();
        waiting->setVisible(false);
    }
    // Starts at 1 because the spacer in cell 0 has nothing to reveal. This only completes the
    // pictures; rewardsReady and the table's touches are still set by finishReveal.
    for (unsigned i = 1; cells && i < cells->count(); ++i)
        static_cast<ResultSprite*>(cells->objectAtIndex(i))->showNow();
}

// The first tap on a chest opens it, a later one shows the details of its item. Taps before
// rewardsReady, and taps on the spacer, info or no-drop cells, which are not chests, do nothing.
void BattleResultLayer::tableCellTouched(CCTableView* tableView, CCTableViewCell* cell) {
    (void)tableView;
    auto* chest = dynamic_cast<ResultChestSprite*>(cell);
    if (!rewardsReady || !chest || chest->getIndex() < 0) return;
    if (chest->isOpened()) {
        chest->showItemDetail();
        return;
    }
    unsigned k = cell->getIdx();
    if (k < 2 || k - 2 >= rewardWidgets->count()) return;
    chest->open(static_cast<CCNode*>(rewardWidgets->objectAtIndex(k - 2)),
                dynamic_cast<HomeCardDelegate*>(rewardItems->objectAtIndex(k - 2)));
    // Any chest still closed ends the search. Once the last one has been opened by hand, the flow
    // joins that of the open-all button, which removes the button and brings up the leaving
    // buttons.
    for (unsigned i = 2; i < cells->count(); ++i) {
        auto* c = dynamic_cast<ResultChestSprite*>(cells->objectAtIndex(i));
        if (c && !c->isOpened()) return;
    }
    openAll();
}

// Opens the chests in turn and then shows the leaving buttons. Chest i opens after (i + 1) * 0.1 +
// 0.25 seconds: with three rewards at 0.35, 0.45 and 0.55, while endOpenAll runs at 1.05, half a
// second after the last. Scrolling is locked meanwhile and restored to its saved value at the end.
void BattleResultLayer::openAll(CCObject* sender) {
    (void)sender;
    if (CCNode* button = bottomNode(kOpenAllButton)) button->removeFromParentAndCleanup(true);
    if (table) {
        savedScroll = table->scrollEnabled;
        table->scrollEnabled = false;
    }
    for (int i = 0; cells && i < rewardCount; ++i) {
        auto* chest = dynamic_cast<ResultChestSprite*>(cells->objectAtIndex(i + 2));
        if (!chest) continue;
        // The callback can carry only a pointer, so the index travels inside it as an integer and
        // is cast back in openChestLater. It must not be dereferenced.
        auto* open = CCCallFuncND::create(this, callfuncND_selector(BattleResultLayer::openChestLater),
                                          reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        chest->runAction(CCSequence::create(CCDelayTime::create((i + 1) * 0.1f + 0.25f), open, nullptr));
    }
    // Clears what is still scheduled on the layer itself. The chests' actions belong to the chest
    // nodes and survive, but endOpenAll runs on the layer, so it must be scheduled after this
    // call.
    stopAllActions();
    runAction(CCSequence::create(CCDelayTime::create(rewardCount * 0.1f + 0.75f),
                                 CCCallFunc::create(this, callfunc_selector(BattleResultLayer::endOpenAll)),
                                 nullptr));
}

// The index counts rewards, not table cells, so unlike in tableCellTouched no 2 is subtracted.
void BattleResultLayer::openChestLater(CCNode* chestNode, void* index) {
    auto i = static_cast<unsigned>(reinterpret_cast<intptr_t>(index));
    auto* chest = dynamic_cast<ResultChestSprite*>(chestNode);
    if (!chest || i >= rewardWidgets->count()) return;
    chest->open(static_cast<CCNode*>(rewardWidgets->objectAtIndex(i)),
                dynamic_cast<HomeCardDelegate*>(rewardItems->objectAtIndex(i)));
}

void BattleResultLayer::endOpenAll() {
    if (table) table->scrollEnabled = savedScroll;
    addButtons(true);
}

// Lets the player use the chests: rewardsReady opens the way in tableCellTouched and the table
// starts taking touches. The rank and score panels call this too, where no table may exist, hence
// the null check.
void BattleResultLayer::finishReveal() {
    rewardsReady = true;
    if (table) table->setTouchEnabled(true);
}

// Coin panels.

int BattleResultLayer::coinRank(int coins, int coinMax) {
    // Without a coin maximum nothing can be measured against it: the lowest grade.
    if (coinMax <= 0) return 4;
    // The cast matters, since integer division would give 0 for every amount below the maximum.
    // With a maximum of 1000, 750 coins give grade 1, 749 and 500 grade 2, 250 grade 3 and 249
    // grade 4. Amounts above the maximum stay at grade 1.
    float q = static_cast<float>(coins) / static_cast<float>(coinMax);
    return q >= 0.75f ? 1 : q >= 0.5f ? 2 : q >= 0.25f ? 3 : 4;
}

// The title is added hidden to the panel, which then owns it; the reveal methods find it again by
// its tag. Both side ornaments use one image, mirrored for the left.
CCNode* BattleResultLayer::makeTitle(int tag, const char* textKey) {
    CCNode* title = CCNode::create();
    title->setPosition(ccp(0, 70));
    title->setVisible(false);
    title->addChild(resultSprite("GameOverUI/b_final_boss_title_bg.png"));
    title->addChild(CCLabelTTF::create(TranslationDirector::getText(textKey),
                                       TranslationDirector::getText("text.font"), 36),
                    1);
    CCSprite* left = resultSprite("GameOverUI/b_levelup_levelCBR.png");
    left->setFlipX(true);
    left->setPosition(ccp(-130, 0));
    title->addChild(left);
    CCSprite* right = resultSprite("GameOverUI/b_levelup_levelCBR.png");
    right->setPosition(ccp(130, 0));
    title->addChild(right);
    node(kMiddle)->getChildByTag(kPanel)->addChild(title, 1, tag);
    return title;
}

// Creates all the coin panel's nodes hidden, so that the reveal, or the jump to its end, only has
// to switch them on. With null data, coins and coinFraction keep the values they had, which are 0
// on a new screen.
void BattleResultLayer::buildCoinPanel(CCDictionary* data, bool team) {
    int coinMax = battleParams().reset_coin_max;
    if (data) {
        coins = ServerReply::intOf(data, team ? "team_coins" : "coins");
        // No coin maximum: the bar has no scale, so it stays empty rather than dividing by zero.
        coinFraction = coinMax > 0 ? static_cast<float>(coins) / static_cast<float>(coinMax) : 0;
    }
    CCNode* panel = node(kMiddle)->getChildByTag(kPanel);
    makeTitle(kCoinTitle, "result_bossrewardtitle");
    CCSprite* icon = resultSprite(team ? "Map/m_icon_gem_corps.png" : "Map/m_icon_coin.png");
    icon->setPosition(ccp(-400, -15));
    icon->setScale(0.7f);
    icon->setVisible(false);
    panel->addChild(icon, 1, kCoinIcon);
    CCSprite* frame = resultSprite("GameOverUI/b_final_boss_progress_frame.png");
    frame->setPosition(ccp(0, -15));
    frame->setVisible(false);
    panel->addChild(frame, 1, kCoinFrame);
    CCSprite* barPicture = resultSprite("GameOverUI/b_final_boss_progress.png");
    CCSize pic = barPicture ? barPicture->getContentSize() : CCSizeZero;
    // The cap insets leave a column 6 wide in the middle of the picture as the part that
    // stretches, so the two ends keep their shape at any bar width. For a picture 30 wide, the
    // column runs from 12 to 18.
    CCScale9Sprite* bar =
        CCScale9Sprite::create(CCRect((pic.width - 6) / 2, 0, 6, 0), "GameOverUI/b_final_boss_progress.png");
    if (bar) {
        bar->setAnchorPoint(ccp(0, 0.5f));
        bar->setPosition(ccp(-340, -15));
        bar->setVisible(false);
        panel->addChild(bar, 2, kCoinBar);
    }
    // The frame's inner width, without 16 for its border, is 10 * s. Marks at -3s, -s, s and 3s
    // cut it into five equal parts of 2s. For a frame 696 wide, s is 68 and the marks stand at
    // -204, -68, 68 and 204.
    float s = (frame->getContentSize().width - 16) / 10;
    const float marks[] = {-3 * s, -s, s, 3 * s};
    for (int i = 0; i < 4; ++i) {
        CCSprite* mark = resultSprite("GameOverUI/b_final_boss_progress_frame_split.png");
        mark->setPosition(ccp(marks[i], -15));
        mark->setVisible(false);
        panel->addChild(mark, 3, kCoinMark + i);
    }
    CCLabelTTF* max = CCLabelTTF::create(TranslationDirector::getText("result_max"),
                                         TranslationDirector::getText("text.font"), 24);
    max->setColor(kGold);
    max->setPosition(ccp(400, -15));
    max->setVisible(false);
    panel->addChild(max, 3, kCoinMax);
    CCLabelTTF* count = CCLabelTTF::create(CCString::createWithFormat("%d/%d", 0, coinMax)->getCString(),
                                           TranslationDirector::getText("text.font"), 24);
    count->setPosition(ccp(0, -50));
    count->setVisible(false);
    panel->addChild(count, 3, kCoinCount);
}

// The whole timeline hangs on the count label, so stopping that one node's actions cancels every
// step still to come, as showCoinPanelNow does. The fill starts 0.5 seconds after the countdown,
// which is also how long a coin flies, so coins reach the bar about when the fill gets to that
// point.
float BattleResultLayer::revealCoinPanel(float start) {
    float t = start + 0.1f;
    CCNode* count = panelNode(kCoinCount);
    after(count, t,
          CCSequence::create(
              CCCallFunc::create(this, callfunc_selector(BattleResultLayer::showCoinNodes)), CCShow::create(),
              CCCallFunc::create(this, callfunc_selector(BattleResultLayer::startCountdown)),
              CCDelayTime::create(0.5f),
              CCCallFunc::create(this, callfunc_selector(BattleResultLayer::startFill)), nullptr));
    return t;
}

void BattleResultLayer::showCoinNodes() {
    const int tags[] = {kCoinTitle,    kCoinIcon,     kCoinFrame,   kCoinMark,
                        kCoinMark + 1, kCoinMark + 2, kCoinMark + 3};
    for (int tag : tags) {
        if (CCNode* n = panelNode(tag)) n->setVisible(true);
    }
    // setCoinBar never draws the bar narrower than 30, so with no coins it must stay hidden, or it
    // would look as if some had been earned.
    if (CCNode* bar = panelNode(kCoinBar)) bar->setVisible(coinFraction > 0);
}

void BattleResultLayer::startCountdown() {
    countdownRunning = true;
}

void BattleResultLayer::startFill() {
    fillRunning = true;
}

void BattleResultLayer::setCoinBar(float progress, int shownCoins) {
    if (auto* bar = dynamic_cast<CCScale9Sprite*>(panelNode(kCoinBar)))
        bar->setPreferredSize(CCSize(std::max(kBarWidth * progress, 30.0f), 29));
    if (auto* count = dynamic_cast<CCLabelTTF*>(panelNode(kCoinCount)))
        count->setString(
            CCString::createWithFormat("%d/%d", shownCoins, battleParams().reset_coin_max)->getCString());
}

void BattleResultLayer::setDigits(int value) {
    CCNode* digits = node(kMiddle) ? node(kMiddle)->getChildByTag(kDigits) : nullptr;
    if (!digits) return;
    int d[7];
    damageDigits(value, d);
    for (int k = 0; k < 7; ++k) {
        if (auto* l = dynamic_cast<CCLabelTTF*>(digits->getChildByTag(kDigit + k)))
            l->setString(CCString::createWithFormat("%d", d[k])->getCString());
    }
}

// Advances the two animations by the same step. While the countdown runs, the damage digits fall
// towards 0 and each call sends off a coin; while the fill runs, the bar and count grow. Each ends
// when its progress reaches coinFraction, and the end of the fill completes the panel.
void BattleResultLayer::stepCoinPanel(float step) {
    if (countdownRunning) {
        countdownProgress += step;
        // Testing this before the division below also covers a coinFraction of 0: the countdown
        // then ends on its first step and nothing is divided by zero.
        if (countdownProgress >= coinFraction) {
            setDigits(0);
            countdownRunning = false;
        } else {
            int damage = battleKind() == 10 ? teamDamage : bossDamage;
            setDigits(static_cast<int>(damage * (1 - countdownProgress / coinFraction)));
            flyCoin();
        }
    }
    if (fillRunning) {
        fillProgress += step;
        if (fillProgress >= coinFraction) {
            fillProgress = coinFraction;
            setCoinBar(fillProgress, coins);
            fillRunning = false;
            completeCoinPanel();
        } else {
            setCoinBar(fillProgress, static_cast<int>(coins * fillProgress));
        }
    }
}

// Adds up the positions from the node to this layer, so that a coin added to the layer can start
// or end at a node deep in the panel. Scale, rotation and anchor offsets of the parents are not
// counted. A null node gives the origin.
CCPoint BattleResultLayer::screenPosition(CCNode* n) const {
    CCPoint p = CCPointZero;
    for (CCNode* at = n; at && at != this; at = at->getParent()) p = ccpAdd(p, at->getPosition());
    return p;
}

void BattleResultLayer::flyCoin() {
    CCNode* digits = node(kMiddle)->getChildByTag(kDigits);
    CCNode* digit = digits ? digits->getChildByTag(kDigit) : nullptr;
    CCNode* bar = panelNode(kCoinBar);
    if (!digit || !bar) return;
    CCSprite* coin =
        resultSprite(battleKind() == 10 ? "Map/m_icon_gem_corps.png" : "GameOverUI/m_icon_coin_shiny.png");
    coin->setPosition(ccpAdd(screenPosition(digit), ccp(-10, -3)));
    addChild(coin, 100);
    // The bar's position is its left end, so this aims at the point of the bar that matches the
    // countdown's progress: at 0.5 the coin lands 340 to the right of that end.
    CCPoint to = ccpAdd(screenPosition(bar), ccp(countdownProgress * kBarWidth, 0));
    coin->runAction(CCSequence::create(CCMoveTo::create(0.5f, to), CCRemoveSelf::create(), nullptr));
}

void BattleResultLayer::burstCoins() {
    const char* image = battleKind() == 10 ? "Map/m_icon_gem_corps.png" : "GameOverUI/m_icon_coin_shiny.png";
    CCPoint origin = screenPosition(panelNode(kCoinFrame));
    CCSpriteBatchNode* batch = CCSpriteBatchNode::create(image, 80);
    if (!batch) return;
    addChild(batch, 10001);
    for (int i = 0; i < 80; ++i) {
        // A batch node accepts only sprites that use its own texture, so each coin is made from
        // the batch's texture.
        CCSprite* coin = CCSprite::createWithTexture(batch->getTexture());
        coin->setPosition(ccp(origin.x - 350 + visualRandom() * 700, origin.y + 10));
        coin->setVisible(false);
        batch->addChild(coin);
        float wait = visualRandom() * 0.2f;
        float dx = visualRandom() * 700 - 350, dy = visualRandom() * 100 - 50,
              height = visualRandom() * 80 + 90;
        // Scaling x from 1 through 0 to -1 and back makes a flat picture look like a spinning
        // coin. The turn takes 0.8 seconds of the 1.5 second jump, and the fade starts at 0.7 and
        // ends together with the jump.
        CCFiniteTimeAction* turn =
            CCSequence::create(CCScaleTo::create(0.2f, 0, 1), CCScaleTo::create(0.2f, -1, 1),
                               CCScaleTo::create(0.2f, 0, 1), CCScaleTo::create(0.2f, 1, 1), nullptr);
        CCFiniteTimeAction* fly = CCSpawn::create(
            CCJumpBy::create(1.5f, ccp(dx, dy), height, 1), turn,
            CCSequence::create(CCDelayTime::create(0.7f), CCFadeOut::create(0.8f), nullptr), nullptr);
        coin->runAction(CCSequence::create(CCDelayTime::create(wait), CCShow::create(), fly,
                                           CCRemoveSelf::create(), nullptr));
    }
}

// Common end of the animated and the skipped coin panel. It replaces battleRank with the coin
// grade, shows it as the big rank and adds the buttons once that has shrunk into place. Grades run
// from 1 to 4, so isLost() is false from here on, whatever the rank was before.
void BattleResultLayer::completeCoinPanel() {
    coinPanelDone = true;
    int coinMax = battleParams().reset_coin_max;
    CCNode* panel = node(kMiddle)->getChildByTag(kPanel);
    if (coinMax > 0 && coins >= coinMax) {
        burstCoins();
        if (CCNode* max = panelNode(kCoinMax)) max->setVisible(true);
        CCLabelTTF* flash = CCLabelTTF::create(TranslationDirector::getText("result_max"),
                                               TranslationDirector::getText("text.font"), 24);
        flash->setColor(kGold);
        flash->setOpacity(200);
        flash->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
        flash->setPosition(ccp(400, -15));
        panel->addChild(flash, 1);
        flash->runAction(CCSequence::create(
            CCSpawn::create(CCScaleTo::create(1.0f, 3),
                            CCSequence::create(CCDelayTime::create(0.5f), CCFadeOut::create(0.5f), nullptr),
                            nullptr),
            CCRemoveSelf::create(), nullptr));
    }
    battleRank = coinRank(coins, coinMax);
    buildBigRank(true);
    CCNode* big = node(kMiddle)->getChildByTag(kBigRank);
    big->stopAllActions();
    big->setScale(2.5f);
    big->setVisible(true);
    big->runAction(CCSequence::create(
        CCEaseIn::create(CCScaleTo::create(0.5f, 1), 4),
        CCCallFunc::create(this, callfunc_selector(BattleResultLayer::addButtonsShown)), nullptr));
}

void BattleResultLayer::addButtonsShown() {
    addButtons(true);
}

// Stopping the count label's actions keeps startCountdown and startFill from firing later, and
// clearing both flags keeps stepCoinPanel from moving the bar or completing the panel a second
// time.
void BattleResultLayer::showCoinPanelNow() {
    showCoinNodes();
    int coinMax = battleParams().reset_coin_max;
    if (CCNode* max = panelNode(kCoinMax)) max->setVisible(coinMax > 0 && coins >= coinMax);
    if (CCNode* count = panelNode(kCoinCount)) {
        count->stopAllActions();
        count->setVisible(true);
    }
    setCoinBar(coinFraction, coins);
    countdownRunning = fillRunning = false;
    completeCoinPanel();
}

// Rank and score panels.

void BattleResultLayer::showRankChange(CCDictionary* data) {
    int oldRank = CGamePlayerInfoManager::getInstance()->getPvpPosition();
    int newRank = data ? ServerReply::intOf(data, "myRank") : oldRank;
    CCNode* panel = node(kMiddle)->getChildByTag(kPanel);
    makeTitle(kRankTitle, "result_pvptitle");
    auto make = [panel](const char* s, int tag, float anchorX) {
        CCLabelTTF* l = CCLabelTTF::create(s, TranslationDirector::getText("text.font"), 40);
        l->setAnchorPoint(ccp(anchorX, 0.5f));
        l->setVisible(false);
        panel->addChild(l, 1, tag);
        return l;
    };
    CCLabelTTF* title = make(TranslationDirector::getText("result_pvprank"), kRankText, 0);
    CCLabelTTF* before = make(CCString::createWithFormat("%d", oldRank)->getCString(), kRankOld, 1);
    CCSprite* arrow = resultSprite("homeUI/h_Training_finish_icon.png");
    arrow->setColor(kGold);
    arrow->setVisible(false);
    panel->addChild(arrow, 1, kRankArrow);
    CCLabelTTF* now = make(CCString::createWithFormat("%d", newRank)->getCString(), kRankNew, 0);
    if (newRank < oldRank) now->setColor(kGreen);
    float a = title->getContentSize().width, b = before->getContentSize().width;
    float c = arrow->getContentSize().width, d = now->getContentSize().width;
    // The 100 is made up of 20 on each side of the arrow and 60 between the title and the old
    // rank. With widths 200, 50, 40 and 50 the row is 440 wide: the title starts at -220, the
    // arrow is centred at 130, the old rank ends at 90 and the new one runs from 170 to 220.
    float width = a + b + c + d + 100;
    title->setPosition(ccp(-width / 2, -15));
    float x = width / 2 - d - 20 - c / 2;
    arrow->setPosition(ccp(x, -15));
    before->setPosition(ccp(x - c / 2 - 20, -15));
    now->setPosition(ccp(x + c / 2 + 20, -15));
    addButtons(false);
}

void BattleResultLayer::showTagsAfter(float t, std::initializer_list<int> tags) {
    for (int tag : tags) after(panelNode(tag), t, CCShow::create());
}

// Only showing the nodes is delayed; finishReveal runs at once, as this panel has no chests that
// must wait for the end of the reveal.
float BattleResultLayer::revealRankChange(float start) {
    float t = start + 0.1f;
    showTagsAfter(t, {kRankTitle, kRankText, kRankOld, kRankArrow, kRankNew});
    finishReveal();
    return t;
}

void BattleResultLayer::showRankChangeNow() {
    for (int tag : {kRankTitle, kRankText, kRankOld, kRankArrow, kRankNew}) {
        if (CCNode* n = panelNode(tag)) n->setVisible(true);
    }
}

void BattleResultLayer::showScore(CCDictionary* data) {
    int score = data ? ServerReply::intOf(data, "myScore") : 0;
    CCNode* panel = node(kMiddle)->getChildByTag(kPanel);
    makeTitle(kScoreTitle, "result_pvptitle");
    CCLabelTTF* title = CCLabelTTF::create(TranslationDirector::getText("result_pvpscore"),
                                           TranslationDirector::getText("text.font"), 40);
    title->setAnchorPoint(ccp(0, 0.5f));
    title->setVisible(false);
    panel->addChild(title, 1, kScoreText);
    CCLabelTTF* value = CCLabelTTF::create(CCString::createWithFormat("%d", score)->getCString(),
                                           TranslationDirector::getText("text.font"), 40);
    value->setAnchorPoint(ccp(1, 0.5f));
    value->setColor(kGreen);
    value->setVisible(false);
    panel->addChild(value, 1, kScoreValue);
    // Half the width of the row, which centres it with a gap of 20. A title 160 wide and a value
    // 60 wide give 120: the title runs from -120 to 40 and the value from 60 to 120.
    float x = (title->getContentSize().width + 20 + value->getContentSize().width) / 2;
    title->setPosition(ccp(-x, -15));
    value->setPosition(ccp(x, -15));
    addButtons(false);
}

float BattleResultLayer::revealScore(float start) {
    float t = start + 0.1f;
    showTagsAfter(t, {kScoreTitle, kScoreText, kScoreValue});
    finishReveal();
    return t;
}

void BattleResultLayer::showScoreNow() {
    for (int tag : {kScoreTitle, kScoreText, kScoreValue}) {
        if (CCNode* n = panelNode(tag)) n->setVisible(true);
    }
}
