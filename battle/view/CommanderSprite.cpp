/*
 * Builds and animates one commander's panel, with portrait, life crystals, mana cells and name
 * line, mirrored for side 1. init leaves the tree hidden, fadeIn or show reveals it, and setMana
 * and setLives then change it in place. The children are looked up by tag, a base plus an index,
 * so the tag ranges must not overlap. Portrait, crystals and mana sit in a container that passes
 * its opacity down and fades as one, while name, title and lines hang on the panel itself and are
 * handled separately.
 */
#include "battle/view/CommanderSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/view/BattleHudLayout.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameColorUtils.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameStrokeLabel.h"

using namespace cocos2d;

namespace {
const char* const kManaImage = "UserUI/b_commander_mp.png";

ccColor3B dimmed(const ccColor3B& c) {
    // Bands of lives below the top one show at 30 % of each channel.
    return ccc3(static_cast<GLubyte>(c.r * 0.3f), static_cast<GLubyte>(c.g * 0.3f),
                static_cast<GLubyte>(c.b * 0.3f));
}

// A missing image gives null and adds nothing, so callers test the result before using it. Tag -1
// marks sprites that are never looked up again.
CCSprite* placedSprite(CCNode* parent, const char* image, const CCPoint& at, int z, int tag) {
    CCSprite* s = CCSprite::create(image);
    if (!s) return nullptr;
    s->setPosition(at);
    parent->addChild(s, z, tag);
    return s;
}

CCProgressTimer* manaBar(int side, const CCPoint& at) {
    CCSprite* image = CCSprite::create(kManaImage);
    if (!image) return nullptr;
    CCProgressTimer* bar = CCProgressTimer::create(image);
    bar->setType(kCCProgressTimerTypeBar);
    bar->setBarChangeRate(ccp(1, 0));
    // The bar grows away from its midpoint, so own cells fill from the left and the enemy's from
    // the right.
    bar->setMidpoint(side == 0 ? ccp(0, 0.5f) : ccp(1, 0.5f));
    bar->setPercentage(0);
    bar->setPosition(at);
    return bar;
}
}  // namespace

CommanderSprite* CommanderSprite::create(int side, CCNode* parent, const CommanderInfo& info) {
    auto* s = new CommanderSprite();
    if (s->init(side, parent, info)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

CommanderSprite* CommanderSprite::find(CCNode* parent, int side) {
    // Finds the panel by the tag that init gave it, and gives null for a missing parent or a child
    // of another type.
    return parent ? dynamic_cast<CommanderSprite*>(parent->getChildByTag(kPanelTag + side)) : nullptr;
}

bool CommanderSprite::init(int side, CCNode* parent, const CommanderInfo& info) {
    if (!CCNodeRGBA::init()) return false;
    m_side = side;
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    setAnchorPoint(side == 1 ? ccp(0.5f, 1) : ccp(0.5f, 0));
    if (BattleHudLayout::isNarrow(v)) setScale(0.9f);

    m_container = CCNodeRGBA::create();
    m_container->setCascadeColorEnabled(true);
    m_container->setCascadeOpacityEnabled(true);
    addChild(m_container);
    // The larger of the two values, so that there is a crystal for each current life and each
    // initial one. It also stays the full mark against which setLives measures its colour.
    m_lifeIconCount = std::max(info.hp, info.initialHp);
    buildTree(info);
    colourCrystals(m_lifeIconCount, 1.0f);
    buildLabels(info);

    // The panel is in the scene from now on but unseen until fadeIn or show makes it visible.
    m_container->setOpacity(0);
    m_container->setVisible(false);
    hideLabels();
    setPosition(side == 1 ? ccp(v.width / 2, v.height) : ccp(v.width / 2, 0));
    if (parent) parent->addChild(this, 200, kPanelTag + side);
    m_shownMana = 0;
    return true;
}

void CommanderSprite::buildTree(const CommanderInfo& info) {
    // The sign turns the layout around for the enemy. Own slots run from x -160 to 470 at height
    // 57, the enemy's from 160 to -470 at -57.
    float s = m_side == 0 ? 1 : -1, step = 70 * s;
    CCPoint face = ccp(-350 * s, 40 * s);
    CCString* strip = CCString::createWithFormat("CommanderUI/a_hero_strip_%03d.jpg", info.textureId);
    if (CCSprite* portrait = placedSprite(m_container, strip->getCString(), face, 100, kPortraitTag)) {
        portrait->setScale(1 / 1.3f);
        portrait->setOpacity(0);
        portrait->setFlipX(m_side == 0);
    }
    if (CCSprite* empty =
            placedSprite(m_container, "BattleEffect/b_commander_prepare_empty.jpg", face, 0, kPrepareTag))
        empty->setScale(0.75f);
    placedSprite(m_container, "UserUI/b_commander_head_mask.png", face, 101, -1);
    for (int i = 0; i < 10; ++i)
        placedSprite(m_container, "UserUI/b_commander_hp_slot.png", ccp(-160 * s + i * step, 57 * s), 0, -1);
    for (int i = 0; i < kManaCells; ++i)
        placedSprite(m_container, "UserUI/b_commander_mp_slot.png", ccp(-160 * s + i * step, 20 * s), 0, -1);
    // Ten crystals fill a row and further ones lie on top of it: crystal 12 shares the place of
    // crystal 2, at x -20 for the own side. Removing the upper one uncovers the one below.
    for (int i = 0; i < m_lifeIconCount; ++i) {
        CCSprite* c = placedSprite(m_container, "UserUI/b_commander_hp.png",
                                   ccp(-160 * s + (i % 10) * step, 57 * s), 0, kCrystalTag + i);
        if (c && i >= info.initialHp) c->setVisible(false);
    }
    // Stacked crystals cannot be counted by eye, so a number is added as soon as there is more
    // than one row.
    if (m_lifeIconCount > 10) {
        const std::string text = formatLocalized("BattleScene.Commander.LeftHP", m_lifeIconCount);
        CCLabelTTF* count = CCLabelTTF::create(text.c_str(), TranslationDirector::getText("number.font"), 20);
        count->setAnchorPoint(m_side == 0 ? ccp(0, 0) : ccp(0, 1));
        count->setPosition(m_side == 0 ? ccp(390, 10) : ccp(-500, -10));
        m_container->addChild(count, 1, kLifeCountTag);
    }
    // Each mana cell is three bars in one place, fill, glow and trail, with separate tags so that
    // setMana can drive them individually.
    for (int i = 0; i < kManaCells; ++i) {
        CCPoint at = ccp(-160 * s + i * step, 20 * s);
        if (CCProgressTimer* cell = manaBar(m_side, at)) m_container->addChild(cell, 0, kManaCellTag + i);
        if (CCProgressTimer* glow = manaBar(m_side, at)) {
            glow->getSprite()->setBlendFunc({GL_ONE, GL_DST_ALPHA});
            glow->setOpacity(100);
            m_container->addChild(glow, 0, kManaGlowTag + i);
        }
        if (CCProgressTimer* trail = manaBar(m_side, at)) {
            trail->setOpacity(100);
            trail->setColor(ccc3(150, 150, 150));
            m_container->addChild(trail, 0, kManaTrailTag + i);
        }
    }
}

void CommanderSprite::buildLabels(const CommanderInfo& info) {
    const char* font = TranslationDirector::getText("text.font");
    CGameStrokeLabel* name = CGameStrokeLabel::create(info.name.c_str(), font, 20, 1, ccWHITE, ccBLACK);
    addChild(name, 1, kNameTag);
    CGameStrokeLabel* title = nullptr;
    // A rank below 1 has no title; its width then counts as 0 below and the name is centred alone.
    if (info.rank >= 1) {
        CCString* key = CCString::createWithFormat("pvp.Title.%d", info.rank);
        const std::string text = formatLocalized("pvp.Title.format", TranslationDirector::getText(key->getCString()));
        title = CGameStrokeLabel::create(text.c_str(), font, 20, 1, ccWHITE, ccBLACK);
        title->setColor(getPVPTitleColor(info.rank));
        addChild(title, 1, kTitleTag);
    }
    CCSprite* left = CCSprite::create("UserUI/b_commander_name_line.png");
    CCSprite* right = CCSprite::create("UserUI/b_commander_name_line.png");
    float t = title ? title->getContentSize().width : 0, n = name->getContentSize().width;
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    float b = BattleHudLayout::isNarrow(v) ? 99 : 110;
    // The second term makes up for most of the panel's scale: in a narrow view 99 plus 9.9 gives
    // 108.9, which the scale of 0.9 brings back to about 98.
    float y = (m_side == 0 ? 1 : -1) * (b + b * (1 - getScale()));
    // Title and name are centred as a pair by shifting each by half the other's width. With a
    // title 80 wide and a name 120 wide they stand at -60 and 40, and the lines begin at -105 and
    // 105.
    if (title) title->setPosition(ccp(-n / 2, y));
    name->setPosition(ccp(t / 2, y));
    if (left) {
        left->setAnchorPoint(ccp(1, 0.5f));
        left->setPosition(ccp(-(n + t) / 2 - 5, y));
        addChild(left, 1, kLeftLineTag);
    }
    if (right) {
        right->setFlipX(true);
        right->setAnchorPoint(ccp(0, 0.5f));
        right->setPosition(ccp((n + t) / 2 + 5, y));
        addChild(right, 1, kRightLineTag);
    }
}

void CommanderSprite::colourCrystals(int count, float ratio) {
    ccColor3B c = ratioToColor(ratio);
    // Index of the first crystal in the top row: 25 lives give 20, so crystals 0 to 19 are dimmed,
    // while exactly 20 lives give 10. The subtraction of 1 keeps a full row counted as the top
    // one.
    int topBand = count > 0 ? ((count - 1) / 10) * 10 : 0;
    for (int i = 0; i < count; ++i)
        if (CCNodeRGBA* crystal = dynamic_cast<CCNodeRGBA*>(m_container->getChildByTag(kCrystalTag + i)))
            crystal->setColor(i < topBand ? dimmed(c) : c);
}

void CommanderSprite::hideLabels() {
    for (int tag : {kNameTag, kTitleTag, kLeftLineTag, kRightLineTag})
        if (CCNode* n = getChildByTag(tag)) n->setVisible(false);
}

void CommanderSprite::showLabels() {
    for (int tag : {kNameTag, kTitleTag, kLeftLineTag, kRightLineTag})
        if (CCNode* n = getChildByTag(tag)) n->setVisible(true);
}

void CommanderSprite::lineAction(float opacity, bool fade) {
    for (int tag : {kLeftLineTag, kRightLineTag}) {
        CCSprite* line = dynamic_cast<CCSprite*>(getChildByTag(tag));
        if (!line) continue;
        // A fade still running would go on overwriting the opacity set below.
        line->stopAllActions();
        if (fade)
            line->runAction(CCFadeTo::create(0.05f, static_cast<GLubyte>(opacity)));
        else
            line->setOpacity(static_cast<GLubyte>(opacity));
    }
}

void CommanderSprite::fadeInLabels() {
    showLabels();
    lineAction(255, true);
}

// Name and title disappear at once, while the lines stay visible and fade to opacity 0. lineAction
// has to bring them back to 255 later, which both fadeIn and show do.
void CommanderSprite::fadeOutLabels() {
    for (int tag : {kNameTag, kTitleTag})
        if (CCNode* n = getChildByTag(tag)) n->setVisible(false);
    lineAction(0, true);
}

void CommanderSprite::fadeIn() {
    m_container->setVisible(true);
    m_container->stopAllActions();
    m_container->runAction(CCFadeTo::create(0.5f, 255));
    fadeInLabels();
}

void CommanderSprite::show() {
    // Any running fade is stopped first, or it would pull the opacity away from 255 again.
    m_container->stopAllActions();
    m_container->setVisible(true);
    m_container->setOpacity(255);
    showLabels();
    lineAction(255, false);
}

void CommanderSprite::showManaNodes(bool shown) {
    for (int base : {kManaCellTag, kManaGlowTag, kManaTrailTag})
        for (int i = 0; i < kManaCells; ++i)
            if (CCNode* n = m_container->getChildByTag(base + i)) n->setVisible(shown);
}

void CommanderSprite::fadeOut() {
    // The mana bars go at once instead of fading with the container.
    showManaNodes(false);
    fadeOutLabels();
    m_container->stopAllActions();
    m_container->runAction(CCFadeTo::create(0.5f, 0));
}

void CommanderSprite::setMana(float m) {
    float shownWhole = std::floor(m_shownMana);
    int k = static_cast<int>(std::floor(m));
    // The old whole part is compared with the full new value, so a filling cell reports again:
    // going from 3.2 to 3.5 sends 3 as rising once more. Receivers must cope with repeats. The
    // call comes before m_shownMana is stored.
    if (m_manaTarget && m_manaSelector && shownWhole != m) {
        // Rising past (or falling below) the whole part shown before.
        (m_manaTarget->*m_manaSelector)(m_side, k, shownWhole < m);
    }
    m_shownMana = m;
    auto bar = [this](int base, int i) {
        return dynamic_cast<CCProgressTimer*>(m_container->getChildByTag(base + i));
    };
    // With 3.4 mana, cells 0 to 2 are full and white, cell 3 is 40 % filled in the darker grey,
    // and the rest are empty. From half a cell on the grey turns lighter.
    for (int i = 0; i < kManaCells; ++i) {
        CCProgressTimer *cell = bar(kManaCellTag, i), *glow = bar(kManaGlowTag, i),
                        *trail = bar(kManaTrailTag, i);
        float cellPct = 0, trailPct = 0;
        if (i < k) {
            cellPct = 100;
            if (cell) cell->setColor(ccWHITE);
        } else if (i == k) {
            float frac = m - k;
            cellPct = frac * 100;
            // The trail lags the cell by a flickering 2-4 %.
            trailPct = cellPct - (2 + 2 * (std::rand() / (RAND_MAX + 1.0f)));
            GLubyte grey = frac < 0.5f ? 120 : 180;
            if (cell) cell->setColor(ccc3(grey, grey, grey));
        }
        if (cell) cell->setPercentage(cellPct);
        if (glow) glow->setPercentage(cellPct);
        // Just after a cell begins the trail's value can be below zero; the progress timer clamps
        // it to 0.
        if (trail) trail->setPercentage(trailPct);
    }
}

void CommanderSprite::setLives(int lives) {
    // Negative lives are ignored, and a panel without crystals stops here before the division.
    if (lives < 0 || m_lifeIconCount <= 0) return;
    colourCrystals(lives, static_cast<float>(lives) / m_lifeIconCount);
    // Crystals count from 0, so the index equal to the lives left is the one just lost: falling
    // from 5 to 4 breaks crystal 4, the fifth. When lives equal the full count no such crystal
    // exists and the method ends after colouring.
    CCSprite* lost = dynamic_cast<CCSprite*>(m_container->getChildByTag(kCrystalTag + lives));
    if (!lost) return;
    lost->setTag(-1);  // a later loss must not find it again while it fades
    lost->runAction(CCSequence::createWithTwoActions(CCFadeTo::create(0.2f, 0), CCRemoveSelf::create()));
    if (CCSprite* broken = createAnimatedSprite("BattleEffect", "effect_crystal_broken", 24, 0, 0.04f)) {
        broken->setPosition(ccpAdd(lost->getPosition(), ccp(-26, 2)));
        broken->setScale(2);
        // Takes the colour just set by colourCrystals or kept from before, so the shards match the
        // crystal they replace.
        broken->setColor(lost->getColor());
        m_container->addChild(broken, 1);
        // The delay is the length of the animation, 24 frames of 0.04 seconds or 0.96 seconds,
        // after which the shards are removed.
        broken->runAction(
            CCSequence::createWithTwoActions(CCDelayTime::create(24 * 0.04f), CCRemoveSelf::create()));
    }
}

// The point lies 430 to the left of the own panel's position or to the right of the enemy's, on
// the portrait's side, in the space of the panel's parent.
CCPoint CommanderSprite::getHitPoint() {
    return ccpAdd(getPosition(), ccp(m_side == 0 ? -430 : 430, 0));
}
