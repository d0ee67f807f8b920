/*
 * Picks the sprite class for a boss by its type number, and builds and drives the HP bar they
 * share. installCreator hands BossView one static maker; a request to it runs through
 * createBossSprite to a new sprite and that sprite's init. The sprite sits on the field layer
 * while its bar normally hangs on the command UI layer, so the two have separate parents and are
 * removed separately. m_boss is cleared by releaseView while the sprite may live on, so helpers
 * that run later test it first.
 */
#include "BossSprite.h"

#include <cstdio>
#include <string>

#include "BossDragonSprite.h"
#include "BossHydraSprite.h"
#include "BossKarlSprite.h"
#include "BossLavaGiantSprite.h"
#include "BossSlimeSprite.h"
#include "BossStoneTotemSprite.h"
#include "BossTitanDragonSprite.h"
#include "battle/HeroView.h"
#include "battle/HeroVirtual.h"
#include "battle/bosses/Boss.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleScene.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/text/TranslationDirector.h"

using namespace cocos2d;

namespace {

// The count of one that new gives is never autoreleased, so it passes to the caller with the
// pointer. If init fails, release drops that count and the caller gets null.
template <class T>
BossView* make(Boss* boss, CCNode* layer) {
    T* s = new T();
    if (!s->init(layer, boss)) {
        s->release();
        return nullptr;
    }
    // Held by the boss until it lets go (releaseView), and by the field layer.
    return s;
}

// The boss sprites by the boss's type; the other bosses join as their sprites are written.
const struct {
    int type;
    BossView* (*create)(Boss*, CCNode*);
} kBossSprites[] = {
    {1, make<BossDragonSprite>},
    {2, make<BossHydraSprite>},
    {3, make<BossKarlSprite>},
    {4, make<BossLavaGiantSprite>},
    {5, make<BossSlimeSprite>},
    {6, make<BossSlimeSubspecieSprite>},
    {7, make<BossStoneTotemSprite>},
    {8, make<BossTitanDragonSprite>},
};

BossView* createBossSprite(Boss* boss, CCNode* layer) {
    // A null boss looks up type 0, which has no row, so it ends in nullptr just like an unknown
    // type.
    int type = boss ? boss->getRecord().bossTypeId : 0;
    for (const auto& c : kBossSprites)
        if (c.type == type) return c.create(boss, layer);
    return nullptr;
}

class BossSpriteMaker final : public BossView::Maker {
public:
    BossView* make(Boss* boss, CCNode* layer) override { return createBossSprite(boss, layer); }
};
BossSpriteMaker s_bossMaker;

}  // namespace

void BossSprite::installCreator() {
    BossView::installMaker(&s_bossMaker);
}

void BossSprite::removeCreator() {
    BossView::installMaker(nullptr);
}

// The bar is not a child of this node, so destroying the sprite would leave it on screen. It
// leaves its parent first, then the count taken in initWithBoss is given back.
BossSprite::~BossSprite() {
    if (m_hpBar) {
        m_hpBar->removeFromParentAndCleanup(true);
        m_hpBar->release();
    }
}

void BossSprite::releaseView() {
    // The boss is gone; the sprite stays while the scene graph holds it.
    m_boss = nullptr;
    // This may be the last reference and delete the sprite, so no member may be touched after it.
    // If the scene graph still holds it, a running death sequence reaches finishDeath with a null
    // m_boss and does nothing.
    release();
}

CCSize BossSprite::winSize() {
    return CCDirector::sharedDirector()->getWinSize();
}

// The margin comes off once per axis, not once per cell: 1 by 1 cells give 176 by 176, and 2 by 1
// cells give 368 by 176. Cells are square, so kCellWidth serves for the height too.
void BossSprite::sizeMissingArt(const char* pattern, float cellsWide, float cellsHigh) {
    // A cell's piece keeps a margin to its neighbours.
    constexpr float kMargin = 16;
    CCTextureCache::setFallbackPlaceholderSize(
        pattern, CCSize(kCellWidth * cellsWide - kMargin, kCellWidth * cellsHigh - kMargin));
}

void BossSprite::playSound(int number) {
    CGameSoundManager::getInstance()->playEffect(number);
}

CCNode* BossSprite::partNode(int part) const {
    // A released boss, an absent part and a part whose view is not a CCNode all give null, so
    // callers need a single test.
    HeroVirtual* p = m_boss ? m_boss->getPart(part) : nullptr;
    return p ? dynamic_cast<CCNode*>(p->getSprite()) : nullptr;
}

// The result can still be null when there is no scene and initWithBoss was given no layer.
CCNode* BossSprite::effectLayer() const {
    BattleScene* scene = BattleScene::getInstance();
    CCNode* layer = scene ? static_cast<CCNode*>(scene->getEffectLayer()) : nullptr;
    return layer ? layer : m_layer;
}

void BossSprite::finishDeath() {
    if (m_boss) m_boss->setDeathShown();
}

CCCallFunc* BossSprite::finishDeathAction() {
    return CCCallFunc::create(this, callfunc_selector(BossSprite::finishDeath));
}

// Attaches the sprite to the layer, then builds the bar. The layer is stored without a retain, and
// a null layer leaves the sprite unattached but still builds the bar.
bool BossSprite::initWithBoss(CCNode* layer, Boss* boss) {
    m_boss = boss;
    if (layer) layer->addChild(this, kFieldZOrder);
    m_layer = layer;

    m_hpBar = CCNode::create();
    // Keeps m_hpBar valid even if its holder is torn down before the sprite; the destructor makes
    // the matching release.
    m_hpBar->retain();
    m_hpBar->setAnchorPoint(ccp(0, 1));
    m_hpBar->setPosition(hpBarPosition(true));
    if (CCSprite* back = CCSprite::create("PublicUI/b_battle_blank.png")) {
        back->setAnchorPoint(ccp(0, 1));
        back->setPosition(CCPointZero);
        CCSize size = back->getContentSize();
        // An empty picture would divide by zero. Otherwise the scale stretches a picture of
        // whatever size to 422 by 14.
        if (size.width > 0 && size.height > 0) {
            back->setScaleX(422 / size.width);
            back->setScaleY(14 / size.height);
        }
        back->setColor(ccBLACK);
        back->setOpacity(153);
        m_hpBar->addChild(back, 0, kBackgroundTag);
    }
    for (int k = 0; k < kBlockCount; ++k) {
        // Blocks stand 38 apart, from x 77 for the first to 77 + 38 * 19 = 799 for the last. Each
        // place gets a dark block that stays as it is and a fill drawn over it, so an emptied fill
        // uncovers the dark one.
        CCPoint at = ccp(77 + 38 * k, -9);
        if (CCSprite* block = CCSprite::create("Boss/b_boss_hp_block.png")) {
            block->setAnchorPoint(ccp(0, 1));
            block->setPosition(at);
            block->setColor(ccc3(50, 50, 50));
            m_hpBar->addChild(block, 1, kBlockTag + k);
        }
        CCSprite* image = CCSprite::create("Boss/b_boss_hp_block.png");
        if (CCProgressTimer* fill = image ? CCProgressTimer::create(image) : nullptr) {
            fill->setType(kCCProgressTimerTypeBar);
            // The midpoint on the left edge and a change rate along x only make a fill shrink from
            // right to left.
            fill->setMidpoint(ccp(0, 0.5f));
            fill->setBarChangeRate(ccp(1, 0));
            fill->setAnchorPoint(ccp(0, 1));
            fill->setPosition(at);
            fill->setPercentage(100);
            m_hpBar->addChild(fill, 2, kFillTag + k);
        }
    }
    CCLabelTTF* percent = CCLabelTTF::create("100.00%", TranslationDirector::getText("number.font"), 18);
    percent->setHorizontalAlignment(kCCTextAlignmentRight);
    percent->setAnchorPoint(ccp(1, 0.5f));
    percent->setPosition(ccp(40, -15));
    percent->setScale(0.9f);
    m_hpBar->addChild(percent, 1, kPercentTag);

    float max = boss ? boss->getMaxHp() : 0;
    // max is a float, so this is no integer division: 300 of 1200 gives 0.25. A maximum of zero
    // counts as an empty bar, and a negative result is raised to 0 below.
    float ratio = max > 0 ? boss->getHp() / max : 0;
    setHpPercent(ratio > 0 ? ratio : 0);

    // Outside a scene (tests, tools) the bar stands over the field instead.
    BattleScene* scene = BattleScene::getInstance();
    CCNode* commands = scene ? scene->getCommandUILayer() : nullptr;
    if (CCNode* holder = commands ? commands : layer) holder->addChild(m_hpBar, kHpBarZOrder);
    // The bar waits above its shown place until showHpBar slides it in; this replaces the position
    // set when it was created.
    hideHpBarNow();

    int speType = boss ? boss->getRecord().speType : 0;
    // Other values get no damage label, and setDamageText then finds no child and does nothing.
    if (speType == 2 || speType == 4) {
        CCLabelTTF* damage =
            CCLabelTTF::create(damageText(0).c_str(), TranslationDirector::getText("number.font"), 20);
        damage->setAnchorPoint(ccp(0, 0.5f));
        damage->setPosition(ccp(20, -50));
        m_hpBar->addChild(damage, 1, kDamageTag);
    }
    return true;
}

// With 50, "Total %d" becomes "Total 50", while a text with no "%d" gets the number after a space.
// A second "%d" would stay as it is.
std::string BossSprite::damageText(int total) {
    // The text is data: its number goes in at its "%d" by hand, never through it as a format.
    std::string text = TranslationDirector::getText("BattleScene.Boss.Damage");
    std::string number = std::to_string(total);
    size_t at = text.find("%d");
    if (at == std::string::npos) return text + " " + number;
    return text.replace(at, 2, number);
}

// Spreads the ratio over the twenty blocks. For 0.375 the label reads 37.50% and x is 7.5, so
// blocks 0 to 6 are full, block 7 is half full and the rest are empty. At 1, n is 20 and matches
// no block, so all are full.
void BossSprite::setHpPercent(float r) {
    if (!m_hpBar) return;
    if (auto* label = dynamic_cast<CCLabelTTF*>(m_hpBar->getChildByTag(kPercentTag))) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f%%", r * 100);
        label->setString(text);
    }
    float x = r * kBlockCount;
    int n = static_cast<int>(x);
    for (int k = 0; k < kBlockCount; ++k) {
        auto* fill = dynamic_cast<CCProgressTimer*>(m_hpBar->getChildByTag(kFillTag + k));
        if (!fill) continue;
        if (k < n) {
            fill->setColor(ccWHITE);
            fill->setPercentage(100);
        } else if (k == n) {
            fill->setPercentage((x - static_cast<float>(n)) * 100);
        } else {
            fill->setPercentage(0);
        }
    }
}

void BossSprite::setDamageText(int total) {
    auto* label = m_hpBar ? dynamic_cast<CCLabelTTF*>(m_hpBar->getChildByTag(kDamageTag)) : nullptr;
    if (label) label->setString(damageText(total).c_str());
}

CCPoint BossSprite::hpBarPosition(bool shown) const {
    CCSize w = winSize();
    return ccp(w.width / 2 - 461, shown ? w.height : w.height + 30);
}

// Stopping the old slide keeps two moves from pulling at the bar. The goal is an absolute
// position, so a slide cut short still ends in the right place.
void BossSprite::moveHpBar(bool shown, bool animated) {
    m_hpBarShown = shown;
    if (!m_hpBar) return;
    m_hpBar->stopAllActions();
    if (animated)
        m_hpBar->runAction(CCMoveTo::create(0.3f, hpBarPosition(shown)));
    else
        m_hpBar->setPosition(hpBarPosition(shown));
}

// The flag changes when a slide starts, not when it ends, so a repeated call does not restart the
// slide. The Now versions skip this test and so can also cut a running slide short.
void BossSprite::hideHpBar() {
    if (m_hpBarShown) moveHpBar(false, true);
}

void BossSprite::showHpBar() {
    if (!m_hpBarShown) moveHpBar(true, true);
}

void BossSprite::hideHpBarNow() {
    moveHpBar(false, false);
}

void BossSprite::showHpBarNow() {
    moveHpBar(true, false);
}
