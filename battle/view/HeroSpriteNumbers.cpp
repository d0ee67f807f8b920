// The card's floating numbers, its bars, cost crystals, skill name and the skill banner.
#include <cmath>
#include <cstdlib>

#include "battle/Hero.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/CrystalLayout.h"
#include "battle/view/HeroCardArt.h"
#include "battle/view/HeroSprite.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameColorUtils.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameSplitLabel.h"
#include "ui/CGameStrokeLabel.h"

using namespace cocos2d;

namespace {

// The digit images hold "." "/" "0".."9": the period and the slash draw the signs.
const int kFirstDigitCell = 46;

// The caller's sign character picks a picture and abs drops the minus, so -120 with "." becomes
// ".120". If the atlas cannot be made, a plain label shows the same text, sign character included.
CCNode* numberLabel(const char* sign, int value, const char* image) {
    std::string text = std::string(sign) + std::to_string(std::abs(value));
    if (CCLabelAtlas* atlas = createNumberAtlasLabel(text.c_str(), image, kFirstDigitCell)) return atlas;
    return CCLabelTTF::create(text.c_str(), "", 24);
}

std::string localized(const char* format, int id) {
    return TranslationDirector::getText(checkedFormat(format, "", {id}).c_str());
}

// The crystal sprites turn about a point 63 points below their centre: the portrait's middle.
void anchorOnCrystalCircle(CCSprite* s) {
    // The anchor is a fraction of the height counted from the bottom edge: a radius of 63 and a
    // height of 42 give 63 / 42 + 0.5 = 2.0. A height of 0 keeps the plain centre instead of
    // dividing by zero.
    float h = s->getContentSize().height;
    s->setAnchorPoint(ccp(0.5f, h > 0 ? CrystalLayout::kRadius / h + 0.5f : 0.5f));
}

}  // namespace

// --- Numbers ---

void HeroSprite::showHit(int value, int kind) {
    switch (kind) {
        case 0:
            showNormalDamage(value);
            playHurt();
            playLightShake();
            break;
        case 1:
            showDodge();
            break;
        case 2:
            showRedNumber(value);
            playHurt();
            playLightShake();
            break;
        default:
            break;
    }
}

void HeroSprite::showRedNumber(int value) {
    floatLabel(numberLabel(".", value, "numberRed.png"), true, 1.0f);
}

void HeroSprite::showBlueNumber(int value) {
    floatLabel(numberLabel(".", value, "numberBlue.png"), false, 1.0f);
}

void HeroSprite::showGreenNumber(int value) {
    if (value == 0) return;
    floatLabel(numberLabel("/", value, "numberGreen.png"), false, 1.0f);
}

void HeroSprite::showDodge() {
    CCSprite* s = spriteOrEmpty("BattleEffect/EffectOnCard/dodgeText.png");
    // This is an offset, not a final place: floatLabel adds the card's position to it.
    s->setPosition(ccp(0, m_side == 1 ? -30 : 30));
    floatLabel(s, false, 0.7f);
}

void HeroSprite::showHeal(int value) {
    showGreenNumber(value);
}

void HeroSprite::showSkillHit(int value) {
    // The number comes before the alive test, so a killing hit still shows its value.
    showBlueNumber(value);
    if (!heroLooksAlive()) return;
    // Actions still running on the card would fight the shake over its position. The steps are
    // absolute points around m_home, so an interrupted shake cannot make the card drift. Nine
    // steps of 0.03 s take 0.27 s, and the last offset is 0.
    stopAllActions();
    static const float kShake[] = {10, -9, 8, -7, 6, -5, 4, -3, 0};
    CCArray* steps = CCArray::create();
    for (float dy : kShake) steps->addObject(CCMoveTo::create(0.03f, m_home + ccp(0, dy)));
    steps->addObject(CCCallFunc::create(this, callfunc_selector(HeroSprite::placeAtHome)));
    runAction(CCSequence::create(steps));
}

// Takes a label that is not yet in the scene. A null label, or a card with neither effect layer
// nor parent, shows nothing.
void HeroSprite::floatLabel(CCNode* label, bool pop, float scale) {
    if (!label) return;
    // Numbers belong to the effect layer: they outlive the card's death or removal.
    CCNode* layer = nullptr;
    if (BattleScene* scene = BattleScene::getInstance()) layer = scene->getEffectLayer();
    if (!layer) layer = getParent();
    if (!layer) return;
    layer->addChild(label, 100);
    label->setScale(scale);
    label->setPosition(label->getPosition() + getPosition());
    CCArray* steps = CCArray::create();
    if (pop) {
        steps->addObject(CCScaleTo::create(0.15f, 3.5f * scale));
        steps->addObject(CCScaleTo::create(0.15f, 1.5f * scale));
    }
    // The label rises 20 points at full opacity and 20 more while fading, so it lasts 1.2 s, or
    // 1.5 s with the pop before it.
    steps->addObject(CCMoveBy::create(0.6f, ccp(0, 20)));
    steps->addObject(
        CCSpawn::createWithTwoActions(CCMoveBy::create(0.6f, ccp(0, 20)), CCFadeTo::create(0.6f, 0)));
    // The call action retains its target, so the card object stays in memory until the label is
    // done, even if the card has left the scene. Without this step faded labels would pile up on
    // the layer.
    steps->addObject(CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode)));
    label->runAction(CCSequence::create(steps));
}

// --- Bars ---

void HeroSprite::setHpRatio(float ratio) {
    // Each call hides the overlay, so a caller that wants it shown must call setHpOverlayRatio
    // after this method.
    if (CCNode* overlay = barChild(kHpOverlayTag)) overlay->setVisible(false);
    CCProgressTimer* arc = getHpBar();
    if (!arc) return;
    Hero* h = hero();
    arc->setColor(h && h->hasFixedMaxHp() ? ccc3(255, 255, 255) : ratioToColor(ratio));
    float before = arc->getPercentage();
    // A full bar is an arc of 110 degrees, and 110 / 360 = 0.3056 of the circle. Ratio 1 gives
    // about 30.56 percent, ratio 0.5 about 15.28.
    float after = ratio * 0.30555555f * 100;
    arc->setPercentage(after);
    CCNode* bars = barsNode();
    // Trails of an earlier hit go first, so quick hits do not stack arcs and the two tags stay
    // unique. Healing clears them too.
    bars->removeChildByTag(kHpTrailFadeTag, true);
    bars->removeChildByTag(kHpTrailDrainTag, true);
    // Compared with the value read back, because the timer clamps its percentage to 0..100. A gain
    // or no change leaves no trail.
    if (before <= arc->getPercentage()) return;
    // Two arcs over the lost part, starting where the new arc ends: one fades, one drains.
    float lost = before - arc->getPercentage();
    for (int tag : {kHpTrailFadeTag, kHpTrailDrainTag}) {
        CCProgressTimer* trail =
            HeroCardArt::radialBar("CardUI/b_card_hero_blood_bar.png", ccc3(150, 0, 0), lost);
        if (!trail) continue;
        // From ratio 0 to 1 the start angle runs from 235 down to 125 on side 1, and from -55 up
        // to 55 on the other. At half HP that is 180 and 0.
        trail->setRotation(m_side == 1 ? 235 - 110 * ratio : 110 * ratio - 55);
        trail->setReverseDirection(m_side == 1);
        // Both arcs start with the length lost. The draining one lies on top (z 3) and shrinks
        // away in 0.2 s; the one below waits those 0.2 s, then fades for 0.5 s.
        CCFiniteTimeAction* go = tag == kHpTrailFadeTag
                                     ? static_cast<CCFiniteTimeAction*>(CCSequence::createWithTwoActions(
                                           CCDelayTime::create(0.2f), CCFadeTo::create(0.5f, 0)))
                                     : CCProgressTo::create(0.2f, 0);
        trail->runAction(CCSequence::createWithTwoActions(
            go, CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
        bars->addChild(trail, tag == kHpTrailFadeTag ? 2 : 3, tag);
    }
}

void HeroSprite::setHpOverlayRatio(float ratio) {
    if (CCProgressTimer* overlay = getHpOverlayBar()) {
        overlay->setVisible(true);
        overlay->setPercentage(ratio * kFullHpPercent);
    }
}

void HeroSprite::setCooldownRatio(float ratio) {
    if (CCProgressTimer* b = getCooldownBar()) b->setPercentage(ratio * 100);
}

void HeroSprite::setSkillBarRatio(float ratio) {
    if (CCProgressTimer* b = getSkillBar()) b->setPercentage(ratio * 100);
}

void HeroSprite::setSkillBar2Ratio(float ratio) {
    if (CCProgressTimer* b = getSkillBar2()) b->setPercentage(ratio * 100);
}

// --- Skill name and crystals ---

void HeroSprite::setSkillInfoAndCost(const SkillLevelInfo& skill) {
    // Kind and cost are stored before setSkillInfo, because it rebuilds the crystals from these
    // fields. m_crystalBasis holds the cost the crystals are laid out for.
    m_skillKind = skill.type;
    m_skillCost = m_crystalBasis = skill.cost;
    setSkillInfo(skill);
}

// Called alone, this takes just the id from the skill: the crystals follow the kind and cost
// stored earlier. Id 0 gives an empty name.
void HeroSprite::setSkillInfo(const SkillLevelInfo& skill) {
    CCNode* bars = barsNode();
    if (!bars) return;
    m_skillId = skill.skillId;
    bars->removeChildByTag(kSkillNameTag, true);
    std::string text = skill.skillId == 0 ? "" : localized("skill_name_%d", skill.skillId);
    if (CGameStrokeLabel* name =
            CGameStrokeLabel::create(text.c_str(), TranslationDirector::getText("text.font"), 20, 2,
                                     ccc3(255, 255, 255), ccc3(0, 0, 0))) {
        name->setPosition(ccp(m_cardCentre.x, m_side == 1 ? 40 : -40));
        bars->addChild(name, 12, kSkillNameTag);
    }
    if (CCNode* crystals = barChild(kCrystalsTag)) crystals->removeAllChildrenWithCleanup(true);
    buildCrystals();
}

// Kind 1 gets a row of cost crystals, kind 3 one switch crystal, other kinds none. Nothing here
// removes old sprites, so the holder must already be empty.
void HeroSprite::buildCrystals() {
    CCNode* crystals = barChild(kCrystalsTag);
    if (!crystals) return;
    if (m_skillKind == 1) {
        buildCostCrystals(m_skillCost);
        return;
    }
    if (m_skillKind != 3) return;
    CCSprite* crystal = spriteOrEmpty("CardUI/b_card_switch_crystal.png");
    // The glow is the same picture again, blended additively and unseen at opacity 0. The blink
    // and fade methods find it by its tag.
    CCSprite* glow = spriteOrEmpty("CardUI/b_card_switch_crystal.png");
    CCSprite* frame = spriteOrEmpty("CardUI/b_card_switch_frame.png");
    HeroCardArt::setAdditive(glow);
    glow->setOpacity(0);
    for (CCSprite* s : {crystal, glow, frame}) anchorOnCrystalCircle(s);
    crystals->addChild(crystal, 0, kSwitchCrystalTag);
    crystals->addChild(glow, 0, kSwitchGlowTag);
    crystals->addChild(frame, 0);
}

void HeroSprite::buildCostCrystals(float cost) {
    CCNode* crystals = barChild(kCrystalsTag);
    if (!crystals) return;
    int n = CrystalLayout::crystalCount(cost);
    for (int i = 0; i < n; ++i) {
        CCSprite* frame = spriteOrEmpty("CardUI/b_card_passive_frame.png");
        CCSprite* crystal = spriteOrEmpty("CardUI/b_card_passive_crystal.png");
        CCSprite* glow = spriteOrEmpty("CardUI/b_card_passive_crystal.png");
        crystal->setColor(ccc3(180, 180, 180));
        HeroCardArt::setAdditive(glow);
        glow->setOpacity(0);
        // Crystal i owns one tag above each base, so later calls can find its parts by index. The
        // bases must lie further apart than the largest count, or tags would collide.
        const int tags[] = {CrystalLayout::kFrameTag + i, CrystalLayout::kCrystalTag + i,
                            CrystalLayout::kGlowTag + i};
        int k = 0;
        for (CCSprite* s : {frame, crystal, glow}) {
            anchorOnCrystalCircle(s);
            s->setRotation(CrystalLayout::crystalRotation(i, n));
            crystals->addChild(s, 0, tags[k++]);
        }
    }
}

void HeroSprite::removeCrystals(float basis) {
    CCNode* crystals = barChild(kCrystalsTag);
    if (!crystals) return;
    // A fractional cost is rounded up: 2.5 clears indexes 0, 1 and 2. The basis must be the cost
    // the crystals were built for, or some could stay behind.
    int count = static_cast<int>(std::ceil(basis));
    for (int i = 0; i < count; ++i)
        for (int base : {CrystalLayout::kFrameTag, CrystalLayout::kCrystalTag, CrystalLayout::kGlowTag})
            crystals->removeChildByTag(base + i, true);
}

void HeroSprite::setSkillCost(float cost) {
    // The rules report the cost at every readiness check; the same cost keeps its crystals.
    if (m_skillKind != 1 || cost == m_crystalBasis) return;
    // Clearing needs the old basis, so the new cost is stored last.
    removeCrystals(m_crystalBasis);
    buildCostCrystals(cost);
    m_crystalBasis = cost;
}

void HeroSprite::setLitCrystals(float mana) {
    if (m_skillKind != 1) return;
    CCNode* crystals = barChild(kCrystalsTag);
    if (!crystals) return;
    // Lit by the cost last laid out, so crystals a cost change added can shine too.
    int n = CrystalLayout::crystalCount(m_crystalBasis);
    // Glows with an index below lit turn opaque and the others vanish: with 3 crystals and lit 2,
    // glows 0 and 1 show and glow 2 does not.
    int lit = CrystalLayout::litCount(m_crystalBasis, mana);
    for (int i = 0; i < n; ++i)
        HeroCardArt::setOpacityOf(crystals->getChildByTag(CrystalLayout::kGlowTag + i), i < lit ? 255 : 0);
}

void HeroSprite::blinkSwitchCrystal() {
    CCNode* glow = m_skillKind == 3 && barChild(kCrystalsTag)
                       ? barChild(kCrystalsTag)->getChildByTag(kSwitchGlowTag)
                       : nullptr;
    if (!glow) return;
    // The blink has no end of its own, so stopping first keeps repeated calls from running several
    // fades on one glow. A full beat takes 2 s.
    glow->stopAllActions();
    glow->runAction(CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCFadeTo::create(1.0f, 255), CCFadeTo::create(1.0f, 50))));
}

void HeroSprite::fadeSwitchCrystal() {
    CCNode* glow = m_skillKind == 3 && barChild(kCrystalsTag)
                       ? barChild(kCrystalsTag)->getChildByTag(kSwitchGlowTag)
                       : nullptr;
    if (!glow) return;
    // The endless blink has to stop, or it would raise the opacity again after this fade.
    glow->stopAllActions();
    glow->runAction(CCFadeTo::create(0.1f, 0));
}

void HeroSprite::brightenSkillName() {
    if (CGameStrokeLabel* name = dynamic_cast<CGameStrokeLabel*>(barChild(kSkillNameTag))) {
        name->setColor(ccc3(255, 255, 255));
        name->setOpacity(255);
    }
}

void HeroSprite::dimSkillName() {
    if (CGameStrokeLabel* name = dynamic_cast<CGameStrokeLabel*>(barChild(kSkillNameTag))) {
        name->setColor(ccc3(100, 100, 100));
        name->setOpacity(200);
    }
}

void HeroSprite::hideSkillReady() {
    if (CCNode* ready = barChild(kSkillReadyTag)) ready->setVisible(false);
}

// --- Banners ---

namespace {
CCSprite* skillBanner(HeroSprite* card, int skillId, float wait) {
    CCSprite* banner = spriteOrEmpty("BattleEffect/b_skill_nameicon.png");
    banner->setVisible(false);
    banner->setPosition(card->getCardCentre());
    CCArray* steps = CCArray::create();
    if (wait > 0) steps->addObject(CCDelayTime::create(wait));
    steps->addObject(CCShow::create());
    steps->addObject(CCDelayTime::create(0.32f));
    steps->addObject(CCFadeTo::create(0.2f, 0));
    steps->addObject(CCCallFuncN::create(card, callfuncN_selector(HeroSprite::removeChildNode)));
    banner->runAction(CCSequence::create(steps));
    std::string text = localized("skill_name2_%d", skillId);
    if (CGameSplitLabel* name =
            CGameSplitLabel::create(text.c_str(), 0, TranslationDirector::getText("text.font"), 38, 2,
                                    ccc3(0, 0, 0), ccc3(255, 127, 0))) {
        name->setAnchorPoint(ccp(0.5f, 0.5f));
        name->setPosition(ccp(50, 50));
        banner->addChild(name);
    }
    return banner;
}
}  // namespace

void HeroSprite::playSkillBanner() {
    Hero* h = hero();
    // The hero's present skill id wins; the id stored by setSkillInfo serves when there is no
    // hero.
    addChild(skillBanner(this, h ? h->getSkillId() : m_skillId, 0), 10, kSkillBannerTag);
}

void HeroSprite::playSkillBannerWithHit() {
    CCSprite* flash = CCSprite::create();
    HeroCardArt::setAdditive(flash);
    flash->setPosition(m_cardCentre);
    CCArray* steps = CCArray::create();
    // The flash starts at 0.4 s, ahead of the banner, which waits 0.62 s.
    steps->addObject(CCDelayTime::create(0.4f));
    if (CCAction* a = HeroCardArt::animation("BattleEffect", "b_skill_hit_ani", 16, 0.04f, 0))
        if (CCFiniteTimeAction* f = dynamic_cast<CCFiniteTimeAction*>(a)) steps->addObject(f);
    steps->addObject(CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode)));
    flash->runAction(CCSequence::create(steps));
    addChild(flash, 10, kSkillHitTag);
    Hero* h = hero();
    addChild(skillBanner(this, h ? h->getSkillId() : m_skillId, 0.62f), 10, kSkillBannerTag);
}
