// The skill effects made of several pieces, by skill number (BattleSceneView::playSkillEffect).
#include <functional>
#include <map>

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleEffectPlacement.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleSceneView.h"
#include "battle/view/BattleSkillEffects26to50.h"
#include "battle/view/BattleSkillEffects51to76.h"
#include "battle/view/HeroCardArt.h"
#include "battle/view/HeroSprite.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace effectplacement;

namespace {

// Used as the tail of an effect's sequence. Removal comes last because it takes the node off its
// parent and stops its actions.
CCFiniteTimeAction* thenRemove(float seconds) {
    return CCSequence::createWithTwoActions(CCDelayTime::create(seconds), CCRemoveSelf::create());
}

// The two places an effect works between. Which is the caster differs: darkDrain has it in the
// other pair, toxicStar in the first.
struct Cells {
    int side, slot, otherSide, otherSlot;
};

// 2: the drain armature at a hero, the sender animation over the caster 0.3 s later.
void darkDrain(BattleSceneView& v, int step, const Cells& c) {
    // Only step 0 sounds, so a skill reported in several steps is heard once.
    if (step == 0) v.playSound(39, false);
    // The armature's data must be registered before playArmature can build it.
    v.registerArmature("BattleEffect/b_skill_2_armature.png", "BattleEffect/b_skill_2_armature.plist",
                       "BattleEffect/b_skill_2_armature.ExportJson");
    v.playArmature("b_skill_2", 0, c.side, c.slot, 0, 0, 1, 0, 0.316f);
    CCSprite* s = spriteOrEmpty("BattleEffect/b_skill_2_sender_ani.png");
    if (!put(s, c.otherSide, c.otherSlot, 0, 100)) return;
    // Hidden through the 0.3 s wait, then shown for 18 * 0.03 = 0.54 s, so it is gone 0.84 s after
    // the start.
    s->setVisible(false);
    s->runAction(CCSequence::create(CCDelayTime::create(0.3f), CCShow::create(), thenRemove(18 * 0.03f), nullptr));
}

// 6: the storm over the enemy row, 21 bursts around the middle card.
void storm(BattleSceneView&, int, const Cells& c) {
    // The height step of each burst, 0 to 4, mixed so that no two neighbours share a height.
    static const int k[21] = {1, 3, 2, 4, 0, 3, 1, 4, 0, 2, 0, 1, 3, 2, 4, 0, 2, 4, 1, 3, 2};
    for (int i = 0; i < 21; ++i) {
        // One random number sets both pace and size: 0 gives 0.02 s a frame at scale 2, 1 gives
        // 0.07 s at scale 3, so bigger bursts play slower.
        float u = CCRANDOM_0_1();
        float delay = 0.02f + u * 0.05f;
        CCAction* a = HeroCardArt::animation("BattleEffect", "b_skill_6_receiver_ani", 19, delay, 0);
        // If the animation cannot be made, a still picture takes its place and lives just as long.
        CCSprite* s = a ? CCSprite::create() : spriteOrEmpty("BattleEffect/b_skill_6_receiver_ani.png");
        if (!s) continue;
        if (a) s->runAction(a);
        s->setAnchorPoint(ccp(0.5f, 0.24f));
        s->setScale(2 + u);
        // Spreads the bursts from -500 to 500 in steps of 50, each shifted by up to 5 either way;
        // the heights below run from -100 to 100 with the same shift.
        float x = static_cast<float>(i * 50 - 500) + (CCRANDOM_0_1() * 10 - 5);
        float y = static_cast<float>(k[i] * 50 - 100) + (CCRANDOM_0_1() * 10 - 5);
        // Lasts for the 19 frames at this burst's own pace, from 0.38 s to 1.33 s.
        if (put(s, c.side, c.slot, x, y)) s->runAction(thenRemove(19 * delay));
    }
}

// 12: the star rises from the caster and bursts at the enemy in front.
void toxicStar(BattleSceneView& v, int, const Cells& c) {
    CCNode* p = HeroCardArt::particle("BattleEffect/b_skill_12_bullet_par.plist");
    if (!p) p = spriteOrEmpty("BattleEffect/b_skill_12_bullet_par.png");
    // Side 0 sends the star up and side 1 down, towards the opposing row.
    if (put(p, c.side, c.slot, 0, 0))
        p->runAction(CCSequence::createWithTwoActions(CCMoveBy::create(0.5f, ccp(0, c.side == 0 ? 250 : -250)),
                                                      CCRemoveSelf::create()));
    // Started in the same call as the rise, without waiting for its half second.
    v.playParticles("BattleEffect/b_skill_12_receiver_par.plist", c.otherSide, c.otherSlot, 0, 0, 0, 1.5f);
    v.playSound(58, false);
}

// 15: the copied skill flies from the chosen enemy to the copier.
void copy(BattleSceneView& v, int, const Cells& c) {
    // True when the copier, the other place, is on the player's side; it decides the direction of
    // the offsets and the turn.
    bool own = c.otherSide == 0;
    v.registerArmature("BattleEffect/b_skill_15_receiver_arm0.png", "BattleEffect/b_skill_15_receiver_arm0.plist",
                       "BattleEffect/b_skill_15_receiver_arm.ExportJson");
    v.playArmature("b_skill_15_receiver_arm", 0, c.side, c.slot, 0, 0, 1, 0, 0.6f);
    v.playSound(61, false);
    v.playSound(62, false);
    CCSprite* s = spriteOrEmpty("BattleEffect/b_skill_15_bullet_icon.png");
    HeroSprite* home = cardAt(c.otherSide, c.otherSlot);
    // Without a copier's card there is nowhere to fly to, so the icon is left out, though the
    // armature and sounds have already started.
    if (!home || !put(s, c.side, c.slot, 0, own ? 15.0f : -15.0f)) return;
    s->setRotation(own ? 180 : 0);
    s->setOpacity(0);
    // Aims at the card's home place rather than its present position, so a card that is moving
    // does not shift the landing point.
    CCPoint to = ccpAdd(home->getHomePosition(), ccp(0, own ? -15.0f : 15.0f));
    // Fades in, waits, flies and fades out in 0.1 + 0.4 + 0.5 + 0.2 = 1.2 s. The half turn in
    // flight brings an icon that started at 180 degrees upright, and leaves one that started at 0
    // upside down.
    s->runAction(CCSequence::create(
        CCFadeIn::create(0.1f), CCDelayTime::create(0.4f),
        CCSpawn::createWithTwoActions(CCMoveTo::create(0.5f, to), CCRotateBy::create(0.5f, 180)),
        CCFadeOut::create(0.2f), CCRemoveSelf::create(), nullptr));
}

// 16: the judgement armature above the caster, fading after a second.
void judgement(BattleSceneView& v, int, const Cells& c) {
    v.registerArmature("BattleEffect/b_skill_16_receiver_arm0.png", "BattleEffect/b_skill_16_receiver_arm0.plist",
                       "BattleEffect/b_skill_16_receiver_arm.ExportJson");
    CCNode* a = HeroCardArt::armature("b_skill_16_receiver_arm", {});
    // Only a real armature has a movement to play; the picture used in its place just stands and
    // fades.
    if (a)
        HeroCardArt::playMovement(a, 0, 0);
    else
        a = spriteOrEmpty("BattleEffect/b_skill_16_receiver_arm.png");
    // Placed 260 towards the middle of the field, which is up for side 0 and down for side 1.
    if (put(a, c.side, c.slot, 0, c.side == 0 ? 260.0f : -260.0f))
        a->runAction(CCSequence::create(CCDelayTime::create(1), CCFadeOut::create(0.2f), CCRemoveSelf::create(),
                                        nullptr));
}

// 19: a bolt comes home.
void boltHome(BattleSceneView&, int, const Cells& c) {
    CCSprite* s = spriteOrEmpty("BattleEffect/b_skill_19_sender_icon.png");
    if (!put(s, c.side, c.slot, 0, c.side == 0 ? -15.0f : 15.0f)) return;
    s->setScale(1.5f);
    // Shrinks from 1.5 to nothing in 0.2 s, so the bolt has already vanished when it is removed.
    s->runAction(CCSequence::createWithTwoActions(CCScaleTo::create(0.2f, 0), CCRemoveSelf::create()));
}

// 22: the dark gate turns under the caster.
void darkGate(BattleSceneView&, int, const Cells& c) {
    float dy = c.side == 0 ? -15.0f : 15.0f;
    CCSprite* outer = spriteOrEmpty("BattleEffect/b_skill_22_sender_icon_002.png");
    // Three full turns in 0.8 s, then a 0.2 s fade. If the outer ring cannot be placed, the inner
    // one is still tried.
    if (put(outer, c.side, c.slot, 0, dy))
        outer->runAction(CCSequence::create(CCRotateBy::create(0.8f, 1080), CCFadeTo::create(0.2f, 0),
                                            CCRemoveSelf::create(), nullptr));
    CCSprite* inner = spriteOrEmpty("BattleEffect/b_skill_22_sender_icon_001.png");
    if (!put(inner, c.side, c.slot, 0, dy)) return;
    inner->setOpacity(0);
    inner->setScale(0.6f);
    // The three run together, but the scaling ends after 0.2 + 0.4 + 0.2 = 0.8 s and removes the
    // sprite. That cuts the one-second turn at about 288 degrees, unseen because the scale is then
    // 0.
    inner->runAction(CCSpawn::create(
        CCRotateBy::create(1, 360), CCFadeTo::create(0.2f, 255),
        CCSequence::create(CCScaleTo::create(0.2f, 1), CCDelayTime::create(0.4f), CCScaleTo::create(0.2f, 0),
                           CCRemoveSelf::create(), nullptr),
        nullptr));
}

// 51: the ice and fire gather at the caster, two bursts following, all turned with its side.
void iceFire(BattleSceneView&, int, const Cells& c) {
    float turn = c.side == 1 ? 180.0f : 0.0f;
    struct Piece {
        const char* plist;
        float delay, life;
    };
    // Delay plus life puts the ends at 2.3, 2.1 and 2.3 s, so the pieces finish nearly together.
    const Piece pieces[] = {{"BattleEffect/b_skill_51_sender_par_2.plist", 0, 2.3f},
                            {"BattleEffect/b_skill_51_sender_par_1.plist", 0.6f, 1.5f},
                            {"BattleEffect/b_skill_51_sender_par_3.plist", 0.8f, 1.5f}};
    for (const Piece& p : pieces) {
        CCNode* n = HeroCardArt::particle(p.plist);
        // A piece that cannot be placed is passed over and the others still play.
        if (!put(n, c.side, c.slot, 0, 0)) continue;
        n->setRotation(turn);
        // Later pieces are placed now but stay hidden until their delay is over; CCShow changes
        // nothing for the first, which is already visible.
        if (p.delay > 0) n->setVisible(false);
        n->runAction(CCSequence::create(CCDelayTime::create(p.delay), CCShow::create(), thenRemove(p.life), nullptr));
    }
}

// 46 and 59: the caster's card starts its glow pulse.
void glowPulse(BattleSceneView&, int, const Cells& c) {
    // Only starts the pulse; no removal is timed here, as the glow belongs to the card and not to
    // a node made for the effect.
    if (HeroSprite* card = cardAt(c.side, c.slot)) card->pulseGlow();
}

// The table is built on the first call and shared afterwards. All entries have the same signature,
// so effects that need no view or step leave those parameters unnamed.
const std::map<int, void (*)(BattleSceneView&, int, const Cells&)>& effects() {
    static const std::map<int, void (*)(BattleSceneView&, int, const Cells&)> kEffects = {
        {2, darkDrain}, {6, storm},     {12, toxicStar}, {15, copy},    {16, judgement},
        {19, boltHome}, {22, darkGate}, {46, glowPulse}, {51, iceFire}, {59, glowPulse},
    };
    return kEffects;
}

}  // namespace

void BattleSceneView::playSkillEffect(int skillId, int step, int side, int slot, int otherSide, int otherSlot) {
    CCLogLevel(LogLevel::Debug, "battle effect: skill %d at %d/%d", skillId, side, slot);
    // This table is asked first, so skills 46, 51 and 59 are played from here and never reach the
    // two functions below.
    auto it = effects().find(skillId);
    if (it != effects().end())
        it->second(*this, step, {side, slot, otherSide, otherSlot});
    else if (!playLaterSkillEffect(*this, skillId, step, side, slot, otherSide, otherSlot))
        playLastSkillEffect(*this, skillId, step, side, slot, otherSide, otherSlot);
}
