// The info panel of the dungeon levels panel's open row: powers, drops, the corps level status
// and the fight and mop-up controls; and the replies that fill the panel.
#include <algorithm>
#include <string>

#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/ItemCardInfoLayer.h"
#include "map/model/DungeonLevelInfo.h"
#include "DungeonLevelsLayer.h"
#include "map/HPProgressNode.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/CGameNormalButton.h"
#include "ui/TimerLabel.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
// Builds one info panel for the whole dungeon levels layer and refills it each time a row opens.
// buildInfoPanel must run first, because the filling methods find its widgets again by tag or
// through members such as m_fightButton. fillInfo then takes either the normal or the corps path,
// and both end by enabling the fight button. For a corps boss, requestCorpsStatus asks the server
// for the boss's state, and the reply sets the hit point bar, the players' heads and the button
// once more. A tapped drop card opens a popup with the item's details.
CGamePlayerInfoManager* player() {
    return CGamePlayerInfoManager::getInstance();
}
// Both head rows are built with this many slots and the corps reply fills the same number, so
// players past the fifth in a reply are not drawn.
constexpr int kHeads = 5;
constexpr float kGridWidth = 400, kGridHeight = 200, kDropCellWidth = 140;
// How far under the panel's top the fight button stands: a team boss's row shows only 400 of the
// panel, so there it stands higher, under the heads and the damage tip.
constexpr float kFightDepth = 410, kTeamBossFightDepth = 362;
const char* const kGreenButton = "PublicUI/BtnTopGreenSmall.png";
const char* const kBlackButton = "PublicUI/BtnTopBlackSmall.png";

using ServerReply::intOf;
using ServerReply::stringOf;
// A flag of the dungeon records: "true" or a number other than 0.
bool boolOf(CCDictionary* d, const char* key) {
    // A missing value counts as false, and the check on v has to stay first because the string is
    // read straight after it.
    CCString* v = stringOf(d, key);
    return v && (v->m_sString == "true" || ServerReply::toInt(v) != 0);
}

CCSprite* addSprite(CCNode* parent, const char* image, const CCPoint& at, int tag) {
    CCSprite* s = CCSprite::create(image);
    // An image that fails to load adds no child, so later lookups by its tag find nothing and the
    // panel works on without it.
    if (!s) return nullptr;
    s->setPosition(at);
    parent->addChild(s, 0, tag);
    return s;
}

// The font argument is a text key that is looked up here, while s is shown as it stands. The
// anchor is the middle of the left edge, so a longer text grows to the right from the given point.
CCLabelTTF* addLabel(CCNode* parent, const char* s, const char* font, float size, const CCPoint& at, int tag) {
    CCLabelTTF* l = CCLabelTTF::create(s, TranslationDirector::getText(font), size);
    l->setAnchorPoint(ccp(0, 0.5f));
    l->setPosition(at);
    parent->addChild(l, 1, tag);
    return l;
}

void setVisibleByTag(CCNode* panel, int tag, bool visible) {
    if (CCNode* n = panel->getChildByTag(tag)) n->setVisible(visible);
}

// On failure *data is left as it was, so callers set it to null beforehand. A caller whose reply
// carries something other than a dictionary passes null for data.
bool isAReply(CCObject* reply, CCDictionary** data) {
    if (!ServerReply::succeeded(reply)) return false;
    if (data) *data = ServerReply::data(reply);
    return true;
}
}  // namespace

// A level on cooldown, or one flagged full, counts as fresh: its hit points are the maximum and
// battle_result is not read. With cd_time 30 and a maximum of 5000 the result is 5000. Otherwise
// the commander's and the monsters' points come from the last battle's result.
CorpsLevelStatus readCorpsStatus(CCDictionary* data, int maximumHp, int teamCoins) {
    CorpsLevelStatus status;
    status.maximumHp = maximumHp;
    status.teamCoins = teamCoins;
    status.fresh = intOf(data, "cd_time") > 0 || boolOf(data, "is_full");
    if (status.fresh) {
        status.currentHp = maximumHp;
        return status;
    }
    auto* result = data ? dynamic_cast<CCDictionary*>(data->objectForKey("battle_result")) : nullptr;
    status.currentHp = intOf(result, "CommanderHP");
    auto* monsters = result ? dynamic_cast<CCArray*>(result->objectForKey("Monster")) : nullptr;
    // The loop stops at the shorter of the reply's array and monsterHp, and slots past the reply's
    // end keep their initial value.
    for (unsigned i = 0; monsters && i < monsters->count() && i < status.monsterHp.size(); ++i)
        status.monsterHp[i] = intOf(dynamic_cast<CCDictionary*>(monsters->objectAtIndex(i)), "MHP");
    return status;
}

// Building the panel

void DungeonLevelsLayer::buildInfoPanel() {
    m_infoPanel = CCNode::create();
    // The panel moves between table cells and is at times in none of them, so the layer holds its
    // own reference. The destructor gives it back.
    m_infoPanel->retain();
    m_infoPanel->setContentSize(CCSize(kLevelRowWidth, kInfoPanelHeight));
    CCNode* p = m_infoPanel;
    // Heights are written as distances below the panel's top edge, since y grows upwards from the
    // bottom in cocos2d-x.
    const float w = kLevelRowWidth, top = kInfoPanelHeight;

    // The other children have a z of 0 or more, so -1 keeps the background behind them.
    if (CCSprite* bg = addSprite(p, "Map/LayerItemUI/m_dinfo_bg.png", ccp(w / 2, top - 228), kInfoBackground))
        p->reorderChild(bg, -1);
    addSprite(p, "Map/LayerItemUI/m_dinfo_power.png", ccp(40, top - 40), kInfoPowerIcon);
    addSprite(p, "Map/LayerItemUI/m_dinfo_green.png", ccp(w - 60, top - 58), kInfoPowerLight);
    addLabel(p, TranslationDirector::getText("MapScene.self.FightPoint"), "text.font", 24, ccp(70, top - 38),
             kInfoOwnPowerLabel);
    addLabel(p, TranslationDirector::getText("MapScene.enemy.FightPoint"), "text.font", 24, ccp(70, top - 78),
             kInfoEnemyPowerLabel);
    addLabel(p, std::to_string(m_ownScore).c_str(), "number.font", 26, ccp(250, top - 38), kInfoOwnPower);
    // The number is a filler until setPowers writes the real one, which both filling paths do
    // first.
    addLabel(p, "200", "number.font", 26, ccp(250, top - 78), kInfoEnemyPower);
    addLabel(p, TranslationDirector::getText("MapScene.Drop.item"), "text.font", 24, ccp(30, top - 120),
             kInfoDropLabel);

    // The tip frame: two halves, the second flipped.
    CCNode* tip = CCNode::create();
    tip->setPosition(ccp(w / 2, top - 250));
    p->addChild(tip, 0, kInfoTip);
    for (int half = 0; half < 2; ++half) {
        if (CCSprite* s = CCSprite::create("Map/LayerItemUI/m_dinfo_tip_bg.png")) {
            // Both halves sit at the node's origin, one anchored at its right edge and the other
            // at its left, so they meet there as mirror images.
            s->setAnchorPoint(ccp(half == 0 ? 1.0f : 0.0f, 0.5f));
            s->setFlipX(half == 1);
            tip->addChild(s);
        }
    }

    m_drops = CGameGridView::create(CCSize(kGridWidth, kGridHeight), CCSize(kDropCellWidth, kGridHeight), 1,
                                    kCCScrollViewDirectionHorizontal);
    if (m_drops) {
        m_drops->setTouchDelegate(this);
        m_drops->setPosition(ccp((w - kGridWidth) / 2, top - 350));
        p->addChild(m_drops, 1, kInfoDrops);
    }

    m_hpBar = HPProgressNode::create();
    if (m_hpBar) {
        m_hpBar->setLowHpText(TranslationDirector::getText("MapScene.team.lowhptip"), 0.01f);
        m_hpBar->setPosition(ccp(w / 2, top - 150));
        // The corps widgets start hidden, and showCorpsWidgets turns them on for a boss row.
        m_hpBar->setVisible(false);
        p->addChild(m_hpBar, 1, kInfoHpBar);
    }
    addLabel(p, TranslationDirector::getText("MapScene.team.num"), "text.font", 24, ccp(30, top - 200),
             kInfoTeamNumber)
        ->setVisible(false);
    addLabel(p, TranslationDirector::getText("MapScene.team.hptip"), "text.font", 22, ccp(30, top - 310),
             kInfoTeamHpTip)
        ->setVisible(false);
    // Two rows lie on the same spot: layer 0 holds the frames at z 1 and layer 1 the heads at z 2.
    // A head's tag is its slot number, which the corps reply uses to swap its picture.
    for (int layer = 0; layer < 2; ++layer) {
        CCNode* row = CCNode::create();
        row->setPosition(ccp(80, top - 260));
        row->setVisible(false);
        p->addChild(row, 1 + layer, layer == 0 ? kInfoHeadFrames : kInfoHeads);
        for (int i = 0; i < kHeads; ++i) {
            CCSprite* head = CCSprite::create(layer == 0 ? "PublicUI/UserHeadBG.png" : "PublicUI/NoUserHeadFrame.png");
            // A missing picture leaves a gap, as the others take their x from i: 0, 80, 160, 240
            // and 320.
            if (!head) continue;
            head->setScale(0.5f);
            head->setPosition(ccp(80.f * float(i), 0));
            row->addChild(head, 0, i);
        }
    }

    m_fightButton = CGameNormalButton::create(kGreenButton, nullptr, menu_selector(DungeonLevelsLayer::onFight), this,
                                              -1, true);
    if (m_fightButton) {
        m_fightButton->setStrokeLabel(TranslationDirector::getText("MapScene.Dungeon.Fight"),
                                      TranslationDirector::getText("text.font"), 32, CCSizeZero, ccp(-1, -1),
                                      2);
        m_fightButton->setPosition(ccp(w - 110, top - kFightDepth));
        p->addChild(m_fightButton, 2, kInfoFight);
    }
    addLabel(p, "", "text.font", 22, ccp(30, top - 410), kInfoMopUpTimes)->setVisible(false);
    const struct {
        const char* caption;
        SEL_MenuHandler selector;
        int tag;
        float x;
    } mopUps[] = {{"dungeon.levels.mopuponce", menu_selector(DungeonLevelsLayer::onMopUpOnce), kInfoMopUpOnce, 110},
                  {"dungeon.levels.mopupten", menu_selector(DungeonLevelsLayer::onMopUpTen), kInfoMopUpTen, 300}};
    for (const auto& m : mopUps) {
        CGameNormalButton* b =
            CGameNormalButton::create("SocialUI/s_search_button_bg.png", nullptr, m.selector, this, -1, true);
        if (!b) continue;
        b->setStrokeLabel(TranslationDirector::getText(m.caption), TranslationDirector::getText("text.font"),
                          26, CCSizeZero, ccp(-1, -1), 2);
        b->setPosition(ccp(m.x, 22));
        b->setVisible(false);
        p->addChild(b, 2, m.tag);
    }
}

// The button's own enabled state is the one record of whether a fight may start; without a button
// the answer is false.
bool DungeonLevelsLayer::isFightEnabled() const { return m_fightButton && m_fightButton->isEnabled(); }

// A null textKey leaves the caption alone, which a failed corps reply uses to grey the button
// without renaming it.
void DungeonLevelsLayer::setFightButton(bool enabled, const char* textKey) {
    if (!m_fightButton) return;
    m_fightButton->setEnabled(enabled);
    m_fightButton->setNormalImage(enabled ? kGreenButton : kBlackButton, 1);
    if (textKey) m_fightButton->setLabelString(TranslationDirector::getText(textKey), ccp(-1, -1));
}

void DungeonLevelsLayer::showCorpsWidgets(bool shown) {
    for (int tag : {int(kInfoHpBar), int(kInfoTeamNumber), int(kInfoTeamHpTip), int(kInfoHeadFrames),
                    int(kInfoHeads)})
        setVisibleByTag(m_infoPanel, tag, shown);
    // A boss row lifts the button by 410 - 362 = 48, and any other row puts it back, since the
    // same button serves them all.
    if (m_fightButton) m_fightButton->setPositionY(kInfoPanelHeight - (shown ? kTeamBossFightDepth : kFightDepth));
}

void DungeonLevelsLayer::showMopUpControls(bool shown) {
    setVisibleByTag(m_infoPanel, kInfoMopUpOnce, shown);
    setVisibleByTag(m_infoPanel, kInfoMopUpTen, shown);
    // The VIP setting affects just the label with the times; the two buttons follow shown alone.
    const bool enabled = player()->getVipData().isMopUpEnabled();
    setVisibleByTag(m_infoPanel, kInfoMopUpTimes, shown && enabled);
    if (shown) showMopUpTimes();
}

void DungeonLevelsLayer::setPowers(int enemyPower) {
    if (auto* own = dynamic_cast<CCLabelTTF*>(m_infoPanel->getChildByTag(kInfoOwnPower)))
        own->setString(std::to_string(m_ownScore).c_str());
    if (auto* enemy = dynamic_cast<CCLabelTTF*>(m_infoPanel->getChildByTag(kInfoEnemyPower)))
        enemy->setString(std::to_string(enemyPower).c_str());
    if (auto* light = dynamic_cast<CCSprite*>(m_infoPanel->getChildByTag(kInfoPowerLight))) {
        const char* image = powerLightImage(enemyPower, m_ownScore);
        if (CCTexture2D* t = CCTextureCache::sharedTextureCache()->addImage(image)) {
            light->setTexture(t);
            // In cocos2d-x 2 setTexture keeps the old texture rectangle, so a picture of another
            // size would be cut wrongly without this.
            light->setTextureRect(CCRect(0, 0, t->getContentSize().width, t->getContentSize().height));
        }
    }
}

void DungeonLevelsLayer::fillDrops(int levelId) {
    if (!m_drops) return;
    // The grid is shared by all rows, so the previous level's cards must go first.
    m_drops->removeAllItems();
    DungeonLevelInfo* level = loadLevelInfo(levelId);
    if (!level) {
        // A level without loaded info gets a blank record carrying just its id, so that
        // loadLevelDrops still has an object to fill.
        level = DungeonLevelInfo::create();
        level->levelId = levelId;
    }
    loadLevelDrops(level);
    // A lower number is served earlier in cocos2d-x, so with the table at 0 the cards get -1 and
    // see a touch before it does.
    const int priority = (m_table ? m_table->getTouchPriority() : 0) - 1;
    for (const LevelDrop& drop : level->drops) {
        if (!drop.item) continue;
        CGameItemCard* card = CGameItemCard::create(drop.item, false, priority, true);
        if (!card) continue;
        card->setScale(0.75f);
        CCNode* cell = CCNode::create();
        cell->setContentSize(CCSize(kDropCellWidth, kGridHeight));
        card->setPosition(ccp(kDropCellWidth / 2, kGridHeight / 2));
        // The card must stay the cell's first child, because gridItemTapped looks for it at index
        // 0.
        cell->addChild(card);
        m_drops->addItem(cell);
    }
    m_drops->layoutItems(false);
    m_drops->updatePageButtons();
}

// Filling it for the open row

void DungeonLevelsLayer::fillInfo(int levelId) {
    if (onCorpsTab()) showTeamLevelInfo(levelId);
    else showLevelInfo(levelId);
}

void DungeonLevelsLayer::showLevelInfo(int levelId) {
    FTUEManager* ftue = FTUEManager::getInstance();
    if (ftue->canRunAnyStep(2, "kFTUE_Chapter_1_Battle_2_Enter_Click", "kFTUE_Chapter_1_Battle_3_Enter_Click"))
        ftue->startAnyStep(nullptr, nullptr, 2, "kFTUE_Chapter_1_Battle_2_Enter_Click",
                           "kFTUE_Chapter_1_Battle_3_Enter_Click");
    if (ftue->canRunStep("kFTUE_FTUE_2_1_3")) ftue->startStep("kFTUE_FTUE_2_1_3", nullptr, nullptr, CCPointZero);

    // An unknown level shows an enemy power of 0 rather than stopping the fill.
    DungeonLevelInfo* level = loadLevelInfo(levelId);
    setPowers(level ? level->power : 0);
    fillDrops(levelId);
    setVisibleByTag(m_infoPanel, kInfoDrops, true);
    setVisibleByTag(m_infoPanel, kInfoDropLabel, true);
    setVisibleByTag(m_infoPanel, kInfoTip, true);
    showCorpsWidgets(false);
    // Supply levels and levels without a progress record stay not won and get no mop-up controls.
    // For normal levels cellSizeForIndex applies the same isLevelWon test to the row height, so
    // the two must change together.
    bool won = false;
    if (!isSupply())
        if (LevelProgress* progress = player()->findLevelProgress(getDungeon()->dungeonId, levelId))
            won = isLevelWon(progress->rank);
    showMopUpControls(won);
    // The button may still be grey or carry a corps caption from an earlier row, so state and text
    // are both reset.
    setFightButton(true, "BattleScene.Button.Fight");
}

// Level type 2 is a team boss. It swaps the drops, their label and the tip frame for the corps
// widgets, and its drops are not loaded at all.
void DungeonLevelsLayer::showTeamLevelInfo(int levelId) {
    const TeamLevelRecord record = getDungeon()->findTeamLevel(levelId);
    setPowers(record.power);
    const bool boss = record.levelType == 2;
    showCorpsWidgets(boss);
    setVisibleByTag(m_infoPanel, kInfoDrops, !boss);
    setVisibleByTag(m_infoPanel, kInfoDropLabel, !boss);
    setVisibleByTag(m_infoPanel, kInfoTip, !boss);
    showMopUpControls(false);
    if (!boss) fillDrops(levelId);
    // On a boss row this holds until the corps status reply arrives and decides again.
    setFightButton(true, "BattleScene.Button.Fight");
}

// The corps level status

void DungeonLevelsLayer::requestCorpsStatus() {
    const int levelId = getOpenLevelId();
    if (levelId <= 0) return;
    // The reply handler works on the level stored here, since the reply is not asked for its
    // level.
    m_corpsLevelId = levelId;
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) scenes->showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsGetDungeonInfo(
        levelId, this, callfuncO_selector(DungeonLevelsLayer::onCorpsLevelInfoResponse));
}

void DungeonLevelsLayer::onCorpsLevelInfoResponse(CCObject* reply) {
    CGameSceneManager* scenes = CGameSceneManager::existingInstance();
    // The loading display is taken down before the result is looked at, so a failed reply clears
    // it too.
    if (scenes) scenes->hideLoading();
    CCDictionary* data = nullptr;
    if (!isAReply(reply, &data)) {
        if (scenes) scenes->showErrorCode(ServerReply::errorCode(reply));
        setFightButton(false, nullptr);
        return;
    }
    const int corpsLevel = intOf(data, "corps_level_id");
    // The stored corps level can rise but not fall here: holding 7, a reply of 5 changes nothing.
    if (corpsLevel > player()->getCorpsLevelId()) player()->setCorpsLevelId(corpsLevel);
    const int levelId = m_corpsLevelId;
    const TeamLevelRecord record = getDungeon()->findTeamLevel(levelId);
    const int commanderHp = getTeamLevelCommanderHp(levelId);
    // Up to commander id 1200 the table value is the maximum; above that it is scaled by heroHp. A
    // value of 4000 with heroHp 1.5 gives 6000, and the cast drops any fraction.
    const int maximum = record.commanderId <= 1200 ? commanderHp : int(record.heroHp * float(commanderHp));
    m_corps = readCorpsStatus(data, maximum, getTeamLevelCoin(levelId));
    // A fresh level, or one whose maximum is 0 or less, shows a full bar, so fraction is called
    // with a positive maximum.
    if (m_hpBar)
        m_hpBar->setPercent(m_corps.fresh || m_corps.maximumHp <= 0
                                ? 1.0f
                                : HPProgressNode::fraction(m_corps.currentHp, m_corps.maximumHp));

    auto* players = data ? dynamic_cast<CCArray*>(data->objectForKey("Player")) : nullptr;
    if (CCNode* heads = m_infoPanel->getChildByTag(kInfoHeads)) {
        for (int i = 0; i < kHeads; ++i) {
            auto* head = dynamic_cast<CCSprite*>(heads->getChildByTag(i));
            if (!head) continue;
            // Starting from the empty frame clears the heads an earlier reply left in slots that
            // now have no player.
            std::string image = "PublicUI/NoUserHeadFrame.png";
            if (players && unsigned(i) < players->count()) {
                char name[64];
                // The id is padded to three digits: HeadID 7 gives
                // "HeroUI/a_hero_pic_007_small.png".
                std::snprintf(name, sizeof name, "HeroUI/a_hero_pic_%03d_small.png",
                              intOf(dynamic_cast<CCDictionary*>(players->objectAtIndex(unsigned(i))), "HeadID"));
                image = name;
            }
            if (CCTexture2D* t = CCTextureCache::sharedTextureCache()->addImage(image.c_str())) {
                head->setTexture(t);
                head->setTextureRect(CCRect(0, 0, t->getContentSize().width, t->getContentSize().height));
            }
        }
    }

    const int cooldown = intOf(data, "cd_time");
    // The old countdown goes first, whichever case follows, so two never run on the button
    // together.
    if (m_fightButton) m_fightButton->removeChildByTag(kFightCountdown, true);
    // Cooldown has to be tested before hit points: readCorpsStatus reports full points during a
    // cooldown, and the next case would open the fight.
    if (cooldown > 0) {
        setFightButton(false, "MapScene.team.cd");
        if (TimerLabel* timer =
                TimerLabel::create(cooldown, 30, TranslationDirector::getText("number.font"), 0, 0)) {
            timer->setFinishCallback(this, callfuncN_selector(DungeonLevelsLayer::onCorpsCooldownDone));
            timer->setPosition(ccp(0, -40));
            m_fightButton->addChild(timer, 3, kFightCountdown);
        }
    } else if (m_corps.currentHp > 0) {
        setFightButton(true, "BattleScene.Button.Fight");
    } else {
        setFightButton(false, "MapScene.team.pass");
    }
}

// When the countdown ends, the server is asked again instead of enabling the button locally, so
// the new state comes from its reply.
void DungeonLevelsLayer::onCorpsCooldownDone(CCNode* label) {
    if (label) label->removeFromParentAndCleanup(true);
    requestCorpsStatus();
}

// Supply levels and drop taps

void DungeonLevelsLayer::onSupplyLevelsResponse(CCObject* reply) {
    // The circle stops on failure as well, since this comes before the reply is checked.
    if (m_loadingCircle) {
        m_loadingCircle->stopAllActions();
        m_loadingCircle->setVisible(false);
    }
    if (!isAReply(reply, nullptr)) return;
    // Here "data" is an array, not a dictionary, so it is read from the reply directly.
    auto* data = dynamic_cast<CCArray*>(static_cast<CCDictionary*>(reply)->objectForKey("data"));
    m_records = readSupplyLevels(data);
    // The supply table does not exist until the first good reply builds it; a later one just
    // reloads it.
    if (m_table) m_table->reloadData();
    else buildTable();
}

void DungeonLevelsLayer::gridItemTapped(CCNode* item) {
    if (!item || !FTUEManager::isActionAllowed(1, "kFTUEMAX")) return;
    CGameItemCard* card = item->getChildren() && item->getChildren()->count() > 0
                              ? dynamic_cast<CGameItemCard*>(item->getChildren()->objectAtIndex(0))
                              : nullptr;
    if (!card || !card->getItem()) return;
    // Converting the card's own centre to world space takes in its scale and the grid's scrolling,
    // so the popup gets the place where the card is seen.
    const CCPoint at = card->convertToWorldSpace(ccp(card->getContentSize().width / 2, card->getContentSize().height / 2));
    if (ItemCardInfoLayer* popup = ItemCardInfoLayer::create(card->getItem(), at, 1 - 20)) addChild(popup, 300);
}
