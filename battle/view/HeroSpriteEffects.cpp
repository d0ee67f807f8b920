// The card's effect containers, rings, aura and one-shot effects, and the status visuals kept
// in step with the hero's statuses.
#include "battle/BattleRules.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroCardArt.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/StatusVisualTable.h"

using namespace cocos2d;

// Manages the visuals attached to a card: effect nodes in numbered containers, rings and aura that
// are switched on and off, and effects that play once and remove themselves. Containers 0 to 2 are
// nodes found through cardChild, while 3 and 4 are front and back anchors in the scene's effect
// layer and need a slot of zero or more. hasEffect, addEffectIcon and removeEffect go through this
// lookup and treat a null container as nothing to do. A node's tag identifies it within its
// container.
CCNode* HeroSprite::getEffectContainer(int index) {
    switch (index) {
        case 0:
            return cardChild(kEffects0Tag);
        case 1:
            return cardChild(kEffects1Tag);
        case 2:
            return cardChild(kEffects2Tag);
        case 3:
        case 4: {
            BattleScene* scene = BattleScene::getInstance();
            BattleEffectLayer* layer = scene ? scene->getEffectLayer() : nullptr;
            if (!layer || m_slot < 0) return nullptr;
            return index == 3 ? layer->getFrontAnchor(m_side, m_slot) : layer->getBackAnchor(m_side, m_slot);
        }
        default:
            return nullptr;
    }
}

// Returns the node itself, not a flag. Null means either that the container is missing or that it
// has no child with this tag.
CCNode* HeroSprite::hasEffect(int container, int tag) {
    CCNode* c = getEffectContainer(container);
    return c ? c->getChildByTag(tag) : nullptr;
}

// Pops the node in from 30% of its own scale: 0.8 starts at 0.24 and grows back to 0.8. The
// container is returned even when node is null, so a result alone does not prove that something
// was added.
CCNode* HeroSprite::addEffectIcon(CCNode* node, int container, int tag) {
    CCNode* c = getEffectContainer(container);
    if (!c || !node) return c;
    float sx = node->getScaleX(), sy = node->getScaleY();
    node->setScaleX(sx * 0.3f);
    node->setScaleY(sy * 0.3f);
    node->runAction(CCScaleTo::create(0.2f, sx, sy));
    // Without a tag argument, addChild keeps the tag the node already has.
    if (tag == -1)
        c->addChild(node, 1000);
    else
        c->addChild(node, 1000, tag);
    return c;
}

void HeroSprite::removeEffect(int container, int tag) {
    CCNode* n = hasEffect(container, tag);
    if (!n) return;
    // Retagged so a fresh visual of the same status can be added while this one fades.
    n->setTag(tag + StatusVisualTable::kRetagOffset);
    // A pop-in still running would fight the growth below. The target is 1.5 times the scale
    // reached so far, so a node stopped at 0.5 grows to 0.75.
    n->stopAllActions();
    n->runAction(CCSequence::createWithTwoActions(
        CCSpawn::createWithTwoActions(CCFadeTo::create(0.2f, 0),
                                      CCScaleTo::create(0.2f, n->getScaleX() * 1.5f, n->getScaleY() * 1.5f)),
        CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
}

// --- Rings and aura ---

void HeroSprite::showSelectRing() {
    // The name is brightened even when the ring ends up hidden.
    brightenSkillName();
    CCNode* ring = cardChild(kSelectRingTag);
    if (!ring) return;
    DataManager* dm = DataManager::getInstance();
    // The ring needs a manually played side, no current selection and no pending command for this
    // slot. If one fails, a ring already showing is hidden.
    bool show = dm && isManualSide(m_side, battleParams().battle_type) && dm->hasNoSelection() &&
                !dm->isCommandPending(m_side, m_slot);
    ring->setVisible(show);
}

void HeroSprite::hideSelectRing() {
    dimSkillName();
    if (CCNode* ring = cardChild(kSelectRingTag)) ring->setVisible(false);
}

// Sets opacity as well as visibility, because hideTargetMarks leaves both marks at opacity 0.
void HeroSprite::showTargetMarks() {
    for (auto [tag, opacity] : {std::pair{kTargetRingTag, 255}, std::pair{kTargetFrontTag, 230}})
        if (CCNode* n = cardChild(tag)) {
            HeroCardArt::setOpacityOf(n, static_cast<GLubyte>(opacity));
            n->setVisible(true);
        }
}

void HeroSprite::hideTargetMarks() {
    for (int tag : {kTargetRingTag, kTargetFrontTag})
        if (CCNode* n = cardChild(tag)) {
            HeroCardArt::setOpacityOf(n, 0);
            n->setVisible(false);
        }
}

// The show step comes first because hideAura leaves the node hidden, and a fade on a hidden node
// would not be seen.
void HeroSprite::showAura() {
    CCNode* aura = cardChild(kAuraTag);
    if (!aura) return;
    HeroCardArt::setAdditive(aura);
    aura->runAction(CCSequence::createWithTwoActions(CCShow::create(), CCFadeTo::create(0.07f, 255)));
}

void HeroSprite::hideAura() {
    if (CCNode* aura = cardChild(kAuraTag))
        aura->runAction(CCSequence::createWithTwoActions(CCFadeTo::create(0.07f, 0), CCHide::create()));
}

// Grows to an absolute 1.05, so repeated calls do not add up. restoreAura brings it back to 1.
void HeroSprite::enlargeAura() {
    if (CCNode* aura = cardChild(kAuraTag)) aura->runAction(CCScaleTo::create(0.07f, 1.05f));
}

void HeroSprite::restoreAura() {
    if (CCNode* aura = cardChild(kAuraTag)) aura->runAction(CCScaleTo::create(0.07f, 1.0f));
}

// --- One-shot effects ---

namespace {
// Returns a sprite the caller must still add; its actions wait until it is on stage. If the
// animation is missing, the sequence holds just the removal, so the empty sprite goes away at
// once.
CCSprite* playOnce(HeroSprite* card, const char* name, int frames, float delay) {
    CCSprite* s = CCSprite::create();
    CCArray* steps = CCArray::create();
    if (auto* f =
            dynamic_cast<CCFiniteTimeAction*>(HeroCardArt::animation("BattleEffect", name, frames, delay, 0)))
        steps->addObject(f);
    steps->addObject(CCCallFuncN::create(card, callfuncN_selector(HeroSprite::removeChildNode)));
    s->runAction(CCSequence::create(steps));
    return s;
}
}  // namespace

// The tag blocks a second shield while one is playing, about one second for 33 frames of 0.03. It
// also makes draw blend the shield additively.
void HeroSprite::playGuardShield() {
    if (getChildByTag(kGuardShieldTag)) return;
    addChild(playOnce(this, "effect_skill_shouhu_receiver", 33, 0.03f), 1, kGuardShieldTag);
}

void HeroSprite::playDrainBurst() {
    if (getChildByTag(kDrainBurstTag)) return;
    addChild(playOnce(this, "b_buff_drain_happen", 22, 0.05f), 100, kDrainBurstTag);
}

// Placed at the card's home position in the effect layer, so the burst stays put if the card
// moves. It is removed after one second.
void HeroSprite::playSkill26Receiver() {
    BattleScene* scene = BattleScene::getInstance();
    CCNode* layer = scene ? scene->getEffectLayer() : nullptr;
    CCParticleSystemQuad* p = HeroCardArt::particle("BattleEffect/b_skill_26_receiver_2_par.plist");
    if (!layer || !p) return;
    p->setPosition(m_home);
    p->resetSystem();
    p->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(1.0f),
        CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
    layer->addChild(p);
}

// Lives in container 0, so it follows the card, and is removed after two seconds.
void HeroSprite::playDragonFireHit() {
    CCNode* c = getEffectContainer(0);
    CCParticleSystemQuad* p = HeroCardArt::particle("Boss/dragon/b_dragon_fire_single_final.plist");
    if (!c || !p) return;
    p->setPosition(ccp(0, m_side == 1 ? -100 : -90));
    p->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(2.0f),
        CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
    c->addChild(p, 2000);
}
