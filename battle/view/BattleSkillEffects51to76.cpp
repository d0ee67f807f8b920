// The effects of skills 51 to 76 made of several pieces (BattleSceneView::playSkillEffect).
#include "battle/view/BattleSkillEffects51to76.h"

#include "battle/view/BattleEffectPlacement.h"
#include "battle/view/BattleSceneView.h"
#include "battle/view/CommanderSprite.h"
#include "battle/view/HeroCardArt.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace effectplacement;

namespace {

// 58, step 0: the mark wanders over the target before the blow. Step 1: the caster's burst.
void assassin(BattleSceneView& v, int step, int side, int slot, int otherSide, int otherSlot) {
    if (step == 1) {
        // Both parts of the burst get the same angle: 0 when the two cells are on one side, 180
        // when they are on opposite sides.
        v.playParticles("BattleEffect/b_skill_58_sender_par.plist", side, slot, 0, 0, otherSide == side ? 0 : 180,
                        0.75f);
        v.playFrameAnimation("b_skill_58_sender_ani", 11, 0.03f, side, slot, 0, 0, otherSide == side ? 0 : 180);
        return;
    }
    (void)otherSlot;
    CCSprite* s = spriteOrEmpty("BattleEffect/b_skill_58_receiver_icon.png");
    if (!put(s, side, slot, 0, side == 0 ? -20.0f : 20.0f)) return;
    // The four moves add up to zero: from its start the mark goes to (20, 20), (-20, -20), (-20,
    // 20) and back to (0, 0) in 0.8 s. It then doubles in size while fading, and is gone after 1.2
    // s.
    s->runAction(CCSequence::create(CCMoveBy::create(0.2f, ccp(20, 20)), CCMoveBy::create(0.2f, ccp(-40, -40)),
                                    CCMoveBy::create(0.2f, ccp(0, 40)), CCMoveBy::create(0.2f, ccp(20, -20)),
                                    CCSpawn::createWithTwoActions(CCScaleTo::create(0.4f, 2.0f), CCFadeTo::create(0.4f, 0)),
                                    CCRemoveSelf::create(), nullptr));
}

// 60: the psionic blade flies from the caster to the enemy commander's hit point along an eased
// curve, spinning, over the command layer; its flight takes the bullet's ticks.
void psionicBlade(int side, int slot, int commanderSide) {
    BattleScene* scene = BattleScene::getInstance();
    CCNode* layer = scene ? scene->getCommandUILayer() : nullptr;
    // Each lookup needs the one before it, so a missing scene or layer also ends as a null
    // commander, and the single test below covers them.
    CommanderSprite* commander = layer ? CommanderSprite::find(layer, commanderSide) : nullptr;
    CCPoint from;
    if (!commander || !cellPosition(side, slot, 0, 0, from)) return;
    const int sideFlag = side;
    // The side is passed by pointer, null for side 0. The time is cut to whole ticks: a factor of
    // 1.5 gives 22.5, so 22 ticks, and the flight below lasts 22/30, about 0.73 s.
    const int ticks = int(distanceFactorBySide(side == 1 ? &sideFlag : nullptr, slot, 0) * 0.5f * 30);
    const CCPoint to = commander->getHitPoint();
    ccBezierConfig path;
    // The first control point lies straight above or below the start and the second level with the
    // hit point, so the blade leaves vertically and arrives horizontally. For side 0 it goes up
    // first and comes in from the left; side 1 mirrors both.
    path.controlPoint_1 = ccpAdd(from, ccp(0, side == 0 ? 200.0f : -200.0f));
    path.controlPoint_2 = ccpAdd(to, ccp(side == 0 ? -200.0f : 200.0f, 0));
    path.endPosition = to;
    CCSprite* blade = spriteOrEmpty("BattleEffect/b_skill_60_bullet_icon.png");
    blade->setPosition(from);
    layer->addChild(blade, 999999);
    // One turn every 0.2 s with no end of its own; it stops when the flight's sequence removes the
    // blade.
    blade->runAction(CCRepeatForever::create(CCRotateBy::create(0.2f, -360)));
    blade->runAction(CCSequence::createWithTwoActions(
        CCEaseInOut::create(CCBezierTo::create(ticks / 30.0f, path), 2.0f), CCRemoveSelf::create()));
}

// 65: once the target's armature has played (0.5333 s), the bloodlust's particles show on it for
// a second.
void bloodlust(int side, int slot) {
    CCNode* particles = BattleSceneView::particlesFor("BattleEffect/b_skill_65_receiver_par.plist", side, slot);
    if (!put(particles, side, slot, 0, 0)) return;
    // Hidden through the first delay, then shown for one second, so the node lives for 1.5333 s in
    // total.
    particles->setVisible(false);
    particles->runAction(CCSequence::create(CCDelayTime::create(0.5333f), CCShow::create(), CCDelayTime::create(1.0f),
                                            CCRemoveSelf::create(), nullptr));
}

// 72: the order's icon flashes and grows while a second one flips a full turn (an orbit camera).
void assaultOrder(int side, int slot) {
    CCSprite* flash = spriteOrEmpty("BattleEffect/b_skill_72_sender_icon.png");
    if (put(flash, side, slot, 0, 0)) {
        flash->setOpacity(0);
        // The fade of zero length is a jump to full opacity. It comes at 0.4 s, just as the second
        // icon below has grown to full size, and the flash then spreads to 2.5 while fading.
        flash->runAction(CCSequence::create(
            CCDelayTime::create(0.4f), CCFadeTo::create(0, 255),
            CCSpawn::createWithTwoActions(CCFadeOut::create(0.2f), CCScaleTo::create(0.2f, 2.5f)),
            CCRemoveSelf::create(), nullptr));
    }
    CCSprite* flip = spriteOrEmpty("BattleEffect/b_skill_72_sender_icon.png");
    if (!put(flip, side, slot, 0, 0)) return;
    flip->setScale(0.6f);
    // The size runs from 0.6 to 0.8 during the turn, to 1.0 at 0.4 s and down to 0.4 at 0.5 s; the
    // fade ends at 0.55 s.
    flip->runAction(CCSequence::create(
        CCSpawn::createWithTwoActions(CCScaleTo::create(0.2f, 0.8f), CCOrbitCamera::create(0.2f, 1, 0, 0, -360, 0, 0)),
        CCScaleTo::create(0.2f, 1.0f), CCScaleTo::create(0.1f, 0.4f), CCFadeOut::create(0.05f), CCRemoveSelf::create(),
        nullptr));
}

// 74: the shield net's icon flares wide.
void shieldNet(int side, int slot) {
    CCSprite* s = spriteOrEmpty("BattleEffect/b_skill_74_sender_icon.png");
    if (!put(s, side, slot, 0, 0)) return;
    // Adds the picture's colour to what is already drawn, so the icon brightens the card and its
    // black parts do not show.
    s->setBlendFunc({GL_ONE, GL_ONE});
    // The icon grows wider than tall, 2.5 across and 1.5 high, and is removed after 0.11 s.
    s->runAction(CCSequence::create(CCScaleTo::create(0.06f, 2.5f, 1.5f), CCFadeOut::create(0.05f),
                                    CCRemoveSelf::create(), nullptr));
}

}  // namespace

// Only skill 58 looks at the step; the others play the same effect for whatever step they are
// called with. True means that the number is known here, even if its effect could not be placed.
bool playLastSkillEffect(BattleSceneView& v, int skillId, int step, int side, int slot, int otherSide,
                         int otherSlot) {
    switch (skillId) {
        case 58:
            assassin(v, step, side, slot, otherSide, otherSlot);
            return true;
        case 60:
            // The flight needs no target slot: the other side alone picks the commander to hit.
            psionicBlade(side, slot, otherSide);
            return true;
        case 65:
            bloodlust(side, slot);
            return true;
        case 72:
            assaultOrder(side, slot);
            return true;
        case 74:
            shieldNet(side, slot);
            return true;
        default:
            return false;
    }
}
