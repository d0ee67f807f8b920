// The effects of skills 26 to 50 made of several pieces (BattleSceneView::playSkillEffect).
#include "battle/view/BattleSkillEffects26to50.h"

#include <map>

#include "gamedata/text/TranslationDirector.h"
#include "battle/TargetQueries.h"
#include "battle/view/BattleEffectPlacement.h"
#include "battle/view/BattleSceneView.h"
#include "battle/view/HeroCardArt.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace effectplacement;

namespace {

// The cell an effect is placed on, then the far cell for the effects that travel or stretch.
// playLaterSkillEffect fills the fields by position, so their order must match the braces there.
struct Cells {
    int side, slot, otherSide, otherSlot;
};

// Turns a vertical offset round for side 1, so one number serves both halves of the field: 165
// stays 165 for side 0 and becomes -165 for side 1.
float mirrored(int side, float y) {
    return side == 0 ? y : -y;
}

// The result is a finite-time action so that it can also be nested in a longer sequence or spawn,
// as copyYellow and silenceLands do. Once it has run, the node has left its parent and must not be
// used again.
CCFiniteTimeAction* thenRemove(float seconds) {
    return CCSequence::createWithTwoActions(CCDelayTime::create(seconds), CCRemoveSelf::create());
}

// An armature playing one movement once, or its picture when the armature is missing.
CCNode* armatureOnce(const char* name, int movement) {
    // The result may be of either kind, so callers treat it as a plain CCNode. The fallback
    // picture carries the armature's own name, for example BattleEffect/b_skill_49_bullet_arm.png.
    CCNode* a = HeroCardArt::armature(name, {});
    if (a)
        HeroCardArt::playMovement(a, movement, 0);
    else
        a = spriteOrEmpty((std::string("BattleEffect/") + name + ".png").c_str());
    return a;
}

// 29: the scythe's mark on the card as the stun nears its end.
void scytheMark(BattleSceneView& v, int, const Cells& c) {
    // Registration comes before armatureOnce, which asks for the armature by name and would
    // otherwise have to fall back to a plain picture.
    for (const char* sheet :
         {"BattleEffect/b_buff_29_par.plist", "BattleEffect/b_skill_29_receiver_arm0.plist",
          "BattleEffect/b_skill_29_receiver_par1.plist"})
        v.registerArmature("BattleEffect/b_skill_29_receiver_arm0.png", sheet,
                           "BattleEffect/b_skill_29_receiver_arm.ExportJson");
    HeroSprite* card = cardAt(c.side, c.slot);
    CCNode* a = armatureOnce("b_skill_29_receiver_arm", 1);
    if (!card || !a) return;
    // The mark is handed to the card itself instead of being put on a cell, so without a card
    // there is nothing to show it on.
    card->addEffectIcon(a, 0, -1);
    a->runAction(thenRemove(0.65f));
}

// 32: the ghost ship sails to the enemy opposite and splashes there.
void ghostShip(BattleSceneView&, int, const Cells& c) {
    CCSprite* ship = spriteOrEmpty("BattleEffect/b_skill_32_bullet_icon.png");
    CCPoint to;
    // The target is looked up first: when it has no position, the ship is never placed. The ship
    // starts 100 below its cell for side 0 and 100 above it for side 1.
    if (!cellPosition(c.otherSide, c.otherSlot, 0, 0, to) ||
        !put(ship, c.side, c.slot, 0, mirrored(c.side, -100)))
        return;
    ship->setFlipX(c.side == 1);
    ship->runAction(CCSequence::createWithTwoActions(CCMoveTo::create(1, to), CCRemoveSelf::create()));
    CCSprite* splash = HeroCardArt::animated("BattleEffect", "b_skill_32_sender_icon", 8, 0.06f, 0);
    if (!put(splash, c.otherSide, c.otherSlot, 0, 0)) return;
    splash->setFlipX(c.side == 1);
    splash->setVisible(false);
    // The first second matches the ship's flight, so the splash appears as the ship arrives. The
    // 0.48 s after that equal the 8 and 0.06 given to animated, and then it fades.
    splash->runAction(CCSequence::create(CCDelayTime::create(1), CCShow::create(), CCDelayTime::create(0.48f),
                                         CCFadeOut::create(1), CCRemoveSelf::create(), nullptr));
}

// 33: the chasm opens in front of the caster.
void chasm(BattleSceneView& v, int, const Cells& c) {
    // Three sheets share one armature description, so the loop differs only in the number at the
    // end of the name.
    for (const char* n : {"0", "1", "2"})
        v.registerArmature((std::string("BattleEffect/b_skill_33_receiver_arm") + n + ".png").c_str(),
                           (std::string("BattleEffect/b_skill_33_receiver_arm") + n + ".plist").c_str(),
                           "BattleEffect/b_skill_33_receiver_arm.ExportJson");
    CCNode* a = armatureOnce("b_skill_33_receiver_arm", 0);
    // The armature, the rising particles and the dust are placed and checked separately, so one
    // that cannot be placed leaves the others playing.
    if (put(a, c.side, c.slot, 0, mirrored(c.side, 165))) {
        a->setRotation(c.side == 0 ? 0 : 180);
        a->runAction(thenRemove(1.5f));
    }
    CCNode* rise = HeroCardArt::particle("BattleEffect/b_skill_33_receiver_1_par.plist");
    // For side 0 the particles start at 150 and travel 300 further in half a second; for side 1
    // both numbers are negative. They are removed the moment the move ends.
    if (put(rise, c.side, c.slot, 0, mirrored(c.side, 150)))
        rise->runAction(CCSequence::createWithTwoActions(
            CCMoveBy::create(0.5f, ccp(0, mirrored(c.side, 300))), CCRemoveSelf::create()));
    CCNode* dust = HeroCardArt::particle("BattleEffect/b_skill_33_receiver_par.plist");
    if (put(dust, c.side, c.slot, 0, mirrored(c.side, 165))) dust->runAction(thenRemove(2.5f));
}

// 35: the curse stretches from the caster to its target.
void curse(BattleSceneView&, int, const Cells& c) {
    CCPoint from, to;
    // The start uses the same -10 offset as the put below, so the angle and length are measured
    // from the point where the armature really stands.
    if (!cellPosition(c.side, c.slot, 0, mirrored(c.side, -10), from) ||
        !cellPosition(c.otherSide, c.otherSlot, 0, 0, to))
        return;
    CCNode* a = armatureOnce("b_skill_35_sender_arm", 0);
    if (!put(a, c.side, c.slot, 0, mirrored(c.side, -10))) return;
    a->setRotation(rotationAngleBetween(from, to));
    // A distance of 300 gives the natural length and 450 gives a scale of 1.5. Just the x axis is
    // scaled, so the curse gets longer but not thicker.
    a->setScaleX(ccpDistance(from, to) / 300);
    a->runAction(thenRemove(0.95f));
}

// 36: "no target" over a fallen hero.
void noTarget(BattleSceneView&, int step, const Cells& c) {
    // Other steps show nothing, yet playLaterSkillEffect still reports the skill as handled.
    if (step != 1) return;
    CCLabelTTF* l = CCLabelTTF::create(TranslationDirector::getText("BattleScene.Notarget"),
                                       TranslationDirector::getText("title.font"), 36);
    if (!put(l, c.side, c.slot, 0, mirrored(c.side, -20))) return;
    l->setColor(ccc3(255, 0, 0));
    // The rise and the fade share the same second, so the text is fully transparent when it is
    // removed. The rise is not mirrored: it goes up on both sides.
    l->runAction(CCSequence::createWithTwoActions(
        CCSpawn::createWithTwoActions(CCMoveBy::create(1, ccp(0, 100)), CCFadeTo::create(1, 0)),
        CCRemoveSelf::create()));
}

// 40: the copied skill flies, yellow, from the target to the copier.
void copyYellow(BattleSceneView& v, int, const Cells& c) {
    const ccColor3B yellow = ccc3(255, 255, 0);
    CCNode* at = armatureOnce("b_skill_15_receiver_arm", 0);
    if (put(at, c.side, c.slot, 0, 0)) {
        // armatureOnce gives a plain CCNode, so the colour is reached through the protocol; a node
        // without it keeps its own colours.
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(at)) rgba->setColor(yellow);
        at->runAction(thenRemove(0.6f));
    }
    CCNode* arrival = armatureOnce("b_skill_15_receiver_arm", 0);
    if (put(arrival, c.otherSide, c.otherSlot, 0, mirrored(c.otherSide, -15))) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(arrival)) rgba->setColor(yellow);
        arrival->setVisible(false);
        // The one-second wait is the icon's time to get here: 0.1 s fading in, 0.4 s waiting and
        // 0.5 s moving. Change it together with the icon's sequence below.
        arrival->runAction(
            CCSequence::create(CCDelayTime::create(1), CCShow::create(), thenRemove(0.6f), nullptr));
    }
    // Requested before the icon's checks, so it does not depend on the icon being placed.
    v.playSound(62, false);
    CCSprite* s = spriteOrEmpty("BattleEffect/b_skill_40_bullet_icon.png");
    CCPoint to;
    if (!cellPosition(c.otherSide, c.otherSlot, 0, 0, to) || !put(s, c.side, c.slot, 0, 0)) return;
    s->setColor(yellow);
    s->setRotation(c.side == 0 ? 0 : 180);
    // Transparent from the start, so the icon is not drawn at full strength before the fade-in has
    // its first tick.
    s->setOpacity(0);
    s->runAction(CCSequence::create(
        CCFadeIn::create(0.1f), CCDelayTime::create(0.4f),
        CCSpawn::createWithTwoActions(CCMoveTo::create(0.5f, to), CCRotateBy::create(0.5f, 180)),
        CCFadeOut::create(0.2f), CCRemoveSelf::create(), nullptr));
}

// 41: the blade's flash over the enemy in front.
void silencingBlade(BattleSceneView&, int, const Cells& c) {
    CCSprite* s = HeroCardArt::animated("BattleEffect", "b_skill_41_receiver_ani", 14, 0.05f, -1);
    if (!put(s, c.side, c.slot, 0, mirrored(c.side, 230))) return;
    s->setScale(2);
    // 0.7 s equals 14 times 0.05 s, the values given to animated; change them together.
    s->runAction(thenRemove(0.7f));
}

// 47: the silence lands on one enemy.
void silenceLands(BattleSceneView&, int step, const Cells& c) {
    if (step != 1) return;
    CCSprite* s = HeroCardArt::animated("BattleEffect", "b_skill_47_sender_ani", 9, 0.03f, 0);
    if (!put(s, c.side, c.slot, 0, mirrored(c.side, -10))) return;
    // The removal comes after 9 times 0.03, that is 0.27 s, while the 0.3 s shrink is still
    // running, so the picture goes just before it reaches 0.6.
    s->runAction(CCSpawn::createWithTwoActions(CCScaleTo::create(0.3f, 0.6f), thenRemove(9 * 0.03f)));
}

// 49: the slash flies to its target.
void slash(BattleSceneView&, int, const Cells& c) {
    CCPoint from, to;
    if (!cellPosition(c.side, c.slot, 0, 0, from) || !cellPosition(c.otherSide, c.otherSlot, 0, 0, to))
        return;
    // Cuts the flight time down to whole ticks of 1/30 s. A distance factor of 1.5 gives 13.5, cut
    // to 13 ticks, or about 0.433 s.
    float seconds =
        static_cast<float>(static_cast<int>(distanceFactorByDifference(c.slot, c.otherSlot) * 0.3f * 30)) /
        30;
    float angle = rotationAngleBetween(from, to);
    CCNode* a = armatureOnce("b_skill_49_bullet_arm", 0);
    if (put(a, c.side, c.slot, 0, 0)) {
        a->setRotation(angle);
        a->runAction(CCSequence::create(CCMoveTo::create(seconds, to), CCFadeOut::create(0.3f),
                                        CCRemoveSelf::create(), nullptr));
    }
    for (const char* plist :
         {"BattleEffect/b_skill_49_bullet_par.plist", "BattleEffect/b_skill_49_bullet_2_par.plist"}) {
        CCParticleSystemQuad* p = HeroCardArt::particle(plist);
        // A particle system that cannot be placed is skipped without stopping the other one.
        if (!put(p, c.side, c.slot, 0, 0)) continue;
        // Grouped particles move with their emitter, so the cloud keeps its shape around the slash
        // in flight instead of being left behind as a trail.
        p->setPositionType(kCCPositionTypeGrouped);
        p->setRotation(angle);
        p->runAction(CCSequence::create(CCMoveTo::create(seconds, to), CCFadeOut::create(0.1f),
                                        CCRemoveSelf::create(), nullptr));
    }
}

// 50: the caster's mark stays on the ground a while.
void sacrificeMark(BattleSceneView&, int, const Cells& c) {
    CCSprite* s = spriteOrEmpty("BattleEffect/b_skill_50_bullet_icon.png");
    BattleScene* scene = BattleScene::getInstance();
    CCNode* back = scene ? scene->getBackEffectLayer() : nullptr;
    CCPoint at;
    // The mark is added to the back effect layer by hand, so its position is worked out here, and
    // a missing scene, layer or cell means no mark.
    if (!s || !back || !cellPosition(c.side, c.slot, 0, mirrored(c.side, 20), at)) return;
    s->setPosition(at);
    s->setRotation(c.side == 0 ? 0 : 180);
    back->addChild(s);
    s->runAction(
        CCSequence::create(CCDelayTime::create(3), CCFadeOut::create(1), CCRemoveSelf::create(), nullptr));
}

}  // namespace

// True means that the skill has an entry in the table and its function was called, not that
// something was drawn, since an effect can return early.
bool playLaterSkillEffect(BattleSceneView& v, int skillId, int step, int side, int slot, int otherSide,
                          int otherSlot) {
    // Built once, on the first call. The entries share one signature, so effects that need no view
    // or step leave those parameters unnamed; a new effect is reached only after it gets an entry
    // here.
    static const std::map<int, void (*)(BattleSceneView&, int, const Cells&)> kEffects = {
        {29, scytheMark}, {32, ghostShip},      {33, chasm},        {35, curse}, {36, noTarget},
        {40, copyYellow}, {41, silencingBlade}, {47, silenceLands}, {49, slash}, {50, sacrificeMark},
    };
    auto it = kEffects.find(skillId);
    if (it == kEffects.end()) return false;
    it->second(v, step, {side, slot, otherSide, otherSlot});
    return true;
}
