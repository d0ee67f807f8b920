// Status visuals made of several nodes or with rules of their own: composites, the cross mark
// and its link arms, the link line, the slime marks, the dragon fire and the end bursts.
#include <cmath>

#include "battle/BattleSide.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroCardArt.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/StatusVisualTable.h"
#include "ui/CCParticleSystemQuadExt.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Mirrors a place for side 1 by turning y round: (0, -15) becomes (0, 15). x is kept, so left and
// right do not swap.
CCPoint own(int side, float x, float y) {
    return side == 1 ? ccp(x, -y) : ccp(x, y);
}

CCActionInterval* forever(CCFiniteTimeAction* a, CCFiniteTimeAction* b) {
    return CCRepeatForever::create(CCSequence::createWithTwoActions(a, b));
}

// Without a stem, picture and sheet end in a 0 that the config lacks: "b_buff_slime_arm" gives
// b_buff_slime_arm0.png, b_buff_slime_arm0.plist and b_buff_slime_arm.ExportJson. A stem replaces
// the name in all three file names, and no 0 is added.
CCArmature* standardArmature(const char* folder, const char* name, const char* stem = nullptr) {
    // The temporary string behind c_str lives until the end of this statement, which is long
    // enough for the joining.
    std::string base = std::string(folder) + "/" + (stem ? stem : (std::string(name) + "0").c_str());
    std::string config = std::string(folder) + "/" + (stem ? stem : name) + ".ExportJson";
    std::string image = base + ".png", plist = base + ".plist";
    return HeroCardArt::armature(name, {{image.c_str(), plist.c_str(), config.c_str()}});
}

CCNode* orEmpty(CCNode* n) {
    return n ? n : CCNodeRGBA::create();
}

CCParticleSystem* dragonFire() {
    const char* file = "Boss/dragon/b_dragon_fire_single.plist";
    return HeroCardArt::particle(file) ? CCParticleSystemQuadExt::create(file) : nullptr;
}

}  // namespace

// Must be run by the node that is to vanish, because CCCallFuncN hands the running node to
// removeChildNode. Make a fresh action for each node, since a running action is bound to its
// target.
CCFiniteTimeAction* HeroSprite::removeAfter(float seconds) {
    return CCSequence::createWithTwoActions(
        CCDelayTime::create(seconds),
        CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode)));
}

// Parts hang in one node, which applyStatusChange adds under the tag, so they go together when
// that node is removed. Cases 4008 and 4035 return a node of their own instead of the common
// holder.
CCNode* HeroSprite::buildComposite(int tag) {
    CCNode* node = CCNode::create();
    switch (tag) {
        case 4049: {  // attack up: the icon shows late and beats, the glow behind it loops
            node->setPosition(m_side == 1 ? ccp(0, 50) : ccp(0, 100));
            CCSprite* icon = spriteOrEmpty("BattleEffect/b_buff_attack_icon.png");
            icon->setOpacity(0);
            icon->runAction(
                CCSequence::createWithTwoActions(CCDelayTime::create(0.7f), CCFadeTo::create(0.1f, 255)));
            // Fade and beat can run side by side, since one changes opacity and the other scale.
            // The beat is already going when the icon starts to show at 0.7 s.
            icon->runAction(forever(CCScaleTo::create(0.2f, 1.2f), CCScaleTo::create(0.2f, 1.0f)));
            CCSprite* glow = HeroCardArt::animated("BattleEffect", "b_buff_attack_ani", 14, 0.05f);
            glow->setScale(2.0f);
            node->addChild(icon);
            node->addChild(glow);
            break;
        }
        case 4051: {  // shield of stone: three pictures and a particle, the last shrinking away
            CCPoint at = own(m_side, 0, -15);
            CCNode* parts[] = {spriteOrEmpty("BattleEffect/b_buff_44_icon.png"),
                               orEmpty(HeroCardArt::particle("BattleEffect/b_buff_44_par.plist")),
                               spriteOrEmpty("BattleEffect/b_buff_44_icon2.png")};
            for (CCNode* p : parts) p->setPosition(at), node->addChild(p);
            CCSprite* fading = spriteOrEmpty("BattleEffect/b_buff_44_icon3.png");
            fading->setPosition(at);
            fading->setAnchorPoint(ccp(0.5f, 0.2f));
            fading->setScale(2.0f);
            fading->setOpacity(180);
            HeroCardArt::setAdditive(fading);
            // Shrink and fade end together: 2.8 s of waiting and 0.2 s of fading make up the 3.0 s
            // of the shrink. This picture then removes itself, while the other three parts stay.
            fading->runAction(CCSequence::createWithTwoActions(
                CCSpawn::createWithTwoActions(
                    CCScaleTo::create(3.0f, 0.8f),
                    CCSequence::createWithTwoActions(CCDelayTime::create(2.8f), CCFadeTo::create(0.2f, 0))),
                CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
            node->addChild(fading);
            break;
        }
        case 4050: {  // the armature grows in
            CCArmature* a = HeroCardArt::armature(
                "b_skill_14_sender_arm",
                {{"BattleEffect/b_skill_14_sender_arm0.png", "BattleEffect/b_skill_14_sender_arm0.plist",
                  "BattleEffect/b_skill_14_sender_arm.ExportJson"},
                 {"BattleEffect/b_skill_14_sender_arm0.png", "BattleEffect/b_skill_14_sender_par.plist",
                  "BattleEffect/b_skill_14_sender_arm.ExportJson"}});
            // Without the armature the empty holder is returned, which still marks the status as
            // shown.
            if (!a) break;
            a->setPosition(own(m_side, 0, 30));
            if (m_side == 1) a->setRotation(180);
            a->setScale(0.3f);
            a->setOpacity(0);
            a->runAction(
                CCSpawn::createWithTwoActions(CCScaleTo::create(0.3f, 0.9f), CCFadeTo::create(0.3f, 255)));
            HeroCardArt::playMovement(a, 0);
            node->addChild(a);
            break;
        }
        case 4046: {  // shallow grave: the second picture beats
            node->setPosition(own(m_side, 0, -20));
            node->addChild(spriteOrEmpty("BattleEffect/b_buff_shallowgrave_icon_1.png"));
            CCSprite* beat = spriteOrEmpty("BattleEffect/b_buff_shallowgrave_icon_2.png");
            beat->runAction(forever(CCScaleTo::create(0.35f, 1.1f), CCScaleTo::create(0.35f, 0.9f)));
            node->addChild(beat);
            break;
        }
        case 4008: {  // the mark points at the enemy: turned on the own side
            CCSprite* icon = spriteOrEmpty("BattleEffect/b_skill_43_receiver_icon.png");
            icon->setPosition(own(m_side, 0, 85));
            icon->setRotation(m_side == 1 ? 0 : 180);
            if (CCArmature* a = standardArmature("BattleEffect", "b_skill_43_receiver_armature",
                                                 "b_skill_43_receiver_armature")) {
                HeroCardArt::playMovement(a, 0);
                CCSize s = icon->getContentSize();
                // A child's position counts from the icon's lower left corner, so half the icon's
                // size puts the armature in its middle.
                a->setPosition(ccp(s.width / 2, s.height / 2));
                icon->addChild(a);
            }
            return icon;
        }
        case 4062: {  // its particle lives in container 1 beside it
            CCSprite* icon = spriteOrEmpty("BattleEffect/b_buff_64_icon.png");
            icon->setPosition(own(m_side, 0, -10));
            node->addChild(icon);
            if (CCArmature* a = HeroCardArt::armature("b_buff_64_arm", {})) {
                a->setPosition(own(m_side, 0, 10));
                if (m_side == 1) a->setRotation(180);
                HeroCardArt::playMovement(a, 0);
                node->addChild(a);
            }
            CCNode* p = orEmpty(HeroCardArt::particle("BattleEffect/b_buff_64_par.plist"));
            p->setPosition(own(m_side, 0, 50));
            if (m_side == 1) p->setRotation(180);
            // The particle is an effect of its own, so it does not hang in the node returned for
            // 4062; playEndBurst removes it. The test keeps one that is still there from being
            // added a second time.
            if (!hasEffect(1, 4063)) addEffectIcon(p, 1, 4063);
            break;
        }
        case 4035: {  // burning: the particle draws from a batch of its texture
            const char* file = "BattleEffect/b_buff_burn_par.plist";
            CCParticleSystemQuadExt* p =
                HeroCardArt::particle(file) ? CCParticleSystemQuadExt::create(file) : nullptr;
            // A batch node takes just particle systems that use its texture, so it is made from
            // the particle's own. Without a particle or a texture, a plain node serves as the
            // holder. The position goes on the holder either way.
            CCNode* holder =
                p && p->getTexture() ? CCParticleBatchNode::createWithTexture(p->getTexture(), 500) : nullptr;
            if (!holder) holder = CCNode::create();
            if (p) holder->addChild(p);
            holder->setPosition(m_side == 1 ? ccp(0, -100) : ccp(0, -60));
            return holder;
        }
        default:
            break;
    }
    return node;
}

// Has to run while the status node is still in container 0: without that node there is no burst.
// The burst's own nodes are added without a tag, so the removal by tag that follows does not pick
// them.
void HeroSprite::playEndBurst(int tag) {
    CCNode* c = getEffectContainer(0);
    CCNode* shown = hasEffect(0, tag);
    if (!c || !shown) return;
    if (tag == 4065 || tag == 4062) {
        CCArmature* a = HeroCardArt::armature(tag == 4065 ? "b_skill_9_arm" : "b_buff_64_arm", {});
        if (a) {
            a->setPosition(tag == 4065 ? shown->getPosition() : own(m_side, 0, 10));
            if (tag == 4062 && m_side == 1) a->setRotation(180);
            HeroCardArt::playMovement(a, 2, 0);
            // The armature is removed after 0.2 s for 4065 and 0.75 s for 4062, whether or not its
            // movement is over.
            a->runAction(removeAfter(tag == 4065 ? 0.2f : 0.75f));
            c->addChild(a);
        }
        // Stands outside the armature test, so the particle goes even if the armature could not be
        // made.
        if (tag == 4062) removeEffect(1, 4063);
        return;
    }
    if (tag != 4042) return;
    // The caller removes the shown icon right after this, so a copy at the same place does the
    // fading for 0.5 s.
    CCSprite* copy = spriteOrEmpty("BattleEffect/b_buff_8_icon.png");
    copy->setPosition(shown->getPosition());
    copy->setFlipY(m_side == 1);
    copy->runAction(CCSequence::createWithTwoActions(
        CCFadeTo::create(0.5f, 0),
        CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
    c->addChild(copy);
    // One particle on each side of the card: on side 1 they sit at (-50, -70) and (50, -70),
    // turned by 180 degrees.
    for (float x : {-50.0f, 50.0f})
        if (CCParticleSystemQuad* p =
                HeroCardArt::particle("BattleEffect/b_skill_8_receiver_stone_par.plist")) {
            p->setPosition(own(m_side, x, 70));
            if (m_side == 1) p->setRotation(180);
            p->runAction(CCSequence::createWithTwoActions(
                CCFadeTo::create(1.5f, 0),
                CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
            c->addChild(p);
        }
}

// --- Status 16: the cross mark and the two link arms ---

void HeroSprite::addCrossLink() {
    // The mark's tag stands for the whole group, so a second call adds neither the mark nor the
    // arms.
    if (hasEffect(0, 4057)) return;
    const CCPoint mark = own(m_side, 0, -15), arms = own(m_side, 0, 150);
    CCNode* holder = CCNode::create();
    if (CCArmature* a = HeroCardArt::armature(
            "b_buff_cross_arm",
            {{"BattleEffect/b_buff_cross_arm0.png", "BattleEffect/b_buff_cross_arm0.plist",
              "BattleEffect/b_buff_cross_arm.ExportJson"},
             {"BattleEffect/b_buff_cross_arm0.png", "BattleEffect/b_buff_cross_par.plist",
              "BattleEffect/b_buff_cross_arm.ExportJson"}})) {
        HeroCardArt::playMovement(a, 0);
        a->setPosition(mark);
        holder->addChild(a);
    }
    // Added even when the armature is missing, because the test at the top relies on this tag.
    addEffectIcon(holder, 0, 4057);
    struct Arm {
        const char* name;
        const char* stem;
        // A tag of -1 marks the arm that plays once and is not kept.
        int container, tag;
    };
    const Arm armsList[] = {{"b_skill_22_sender_arm", "b_skill_22_sender_arm0", 3, 4058},
                            {"b_skill_22_sender_arm1", "b_skill_22_sender_arm1", 4, 4059},
                            {"b_skill_22_receiver_arm", nullptr, 3, -1}};
    for (const Arm& arm : armsList) {
        CCNode* c = getEffectContainer(arm.container);
        std::string stem = arm.stem ? arm.stem : "b_skill_22_receiver_arm0";
        // The config cannot be derived from the stem: the receiver's picture and sheet end in 0,
        // its config does not.
        std::string config = arm.tag == 4058   ? "BattleEffect/b_skill_22_sender_arm0.ExportJson"
                             : arm.tag == 4059 ? "BattleEffect/b_skill_22_sender_arm1.ExportJson"
                                               : "BattleEffect/b_skill_22_receiver_arm.ExportJson";
        std::string image = "BattleEffect/" + stem + ".png", plist = "BattleEffect/" + stem + ".plist";
        CCArmature* a = HeroCardArt::armature(arm.name, {{image.c_str(), plist.c_str(), config.c_str()}});
        if (!c || !a) continue;
        HeroCardArt::playMovement(a, 0);
        a->setPosition(arms);
        if (m_side == 1) a->setRotation(180);
        if (arm.tag == -1) {
            a->runAction(removeAfter(0.5f));
            c->addChild(a);
            continue;
        }
        // The arms appear with the mark's swing, a moment after it starts.
        a->setOpacity(0);
        // A fade of zero length works as a switch: the arm is unseen until 0.233 s and then
        // opaque.
        a->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(0.233f), CCFadeTo::create(0, 255)));
        c->addChild(a, 0, arm.tag);
    }
}

void HeroSprite::removeCrossLink() {
    // Containers and tags must match the list in addCrossLink. The receiver arm is left out
    // because it removes itself after 0.5 s.
    removeEffect(0, 4057);
    if (CCNode* c = getEffectContainer(3)) c->removeChildByTag(4058, true);
    if (CCNode* c = getEffectContainer(4)) c->removeChildByTag(4059, true);
}

// --- Status 29: the link line to the weakest enemy ---

Hero* HeroSprite::linkTarget() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return nullptr;
    // The lowest HP of the other side's standing front heroes without immunity; the first of
    // equals wins. Asked without the rules' own query so that drawing a line never touches the
    // battle (the rules' alive test can change HP).
    Hero* best = nullptr;
    for (int slot = 0; slot < 5; ++slot) {
        // With sides numbered 0 and 1, 1 - m_side is the opponent.
        Hero* h = dm->getHero(static_cast<unsigned>(1 - m_side), slot);
        if (!h || h->isEmpty() || !h->looksAlive() || h->hasImmunityBuff()) continue;
        // The strict comparison keeps the earlier slot on a tie: HP 300, 200, 200 in slots 0 to 2
        // picks slot 1.
        if (!best || h->getHp() < best->getHp()) best = h;
    }
    return best;
}

void HeroSprite::addLinkLine() {
    CCNode* c = getEffectContainer(4);
    Hero* target = linkTarget();
    HeroSprite* targetCard = target ? dynamic_cast<HeroSprite*>(target->getSprite()) : nullptr;
    // The line's tag guards all three nodes, which are added together. Without a target nothing is
    // added.
    if (!c || c->getChildByTag(4053) || !target) return;
    CCPoint targetHome = targetCard ? targetCard->getHomePosition() : m_home;
    const CCPoint o = own(m_side, 0, -15);
    // Home positions are used, so a card caught in mid-shake does not tilt the line. The far end
    // takes the offset the other way round: on side 0, with homes 400 apart in y, start is (0,
    // -15) and end is (0, 415).
    const CCPoint start = o, end = (targetHome - m_home) - o;
    CCSprite* line = HeroCardArt::animated("BattleEffect", "b_skill_18_line_ani", 8, 0.05f);
    line->setAnchorPoint(ccp(0.5f, 1.0f / 27));
    // The stretch follows the distance: 430 points give 430 / 287, about 1.5. Length and angle are
    // set once and do not follow a later change of target.
    line->setScaleY(ccpDistance(end, start) / 287);
    line->setRotation(rotationAngleBetween(start, end));
    line->setPosition(start);
    c->addChild(line, 0, 4053);
    CCNode* spark = orEmpty(HeroCardArt::particle("BattleEffect/b_skill_18_line_par.plist"));
    spark->setPosition(end);
    c->addChild(spark, 0, 4054);
    CCSprite* bullet = HeroCardArt::animated("BattleEffect", "b_skill_18_bullet_ani", 21, 0.02f);
    bullet->setPosition(end);
    // The bullet flies from the target to this card in 1 s and is then put back at the target at
    // once, so there is no visible way back.
    bullet->runAction(forever(CCMoveTo::create(1.0f, start), CCPlace::create(end)));
    c->addChild(bullet, 0, 4052);
}

void HeroSprite::removeLinkLine() {
    if (CCNode* c = getEffectContainer(4))
        for (int tag : {4053, 4054, 4052}) c->removeChildByTag(tag, true);
}

// --- Statuses 53 and 54: slime marks on the scene's node layer ---

namespace {
struct Slime {
    const char* folder;
    const char* animation;
};
Slime slimeOf(int tag, int side, int slot) {
    // For side 1 and slot 3 the violet tag is 3 + 10 + 1100 = 1113. Any other tag is taken as the
    // plain slime.
    bool violet = tag == slot + 10 * side + 1100;
    return violet ? Slime{"Boss/slime_subspecie", "b_buff_slimeViolet_ani"}
                  : Slime{"Boss/slime", "b_buff_slime_ani_0"};
}
}  // namespace

// The mark lives on the scene's layer, so the offsets of the card, its inner node and container 0
// are summed to reach the same place. Scale and rotation are not counted, and the result does not
// follow a card that moves later.
CCPoint HeroSprite::slimePoint() {
    CCPoint p = getPosition();
    if (CCNode* card = cardNode()) p = p + card->getPosition();
    if (CCNode* c = getEffectContainer(0)) p = p + c->getPosition();
    return p + ccp(0, m_side == 1 ? -80 : 80);
}

void HeroSprite::playSlimeParticle(const char* folder, CCNode* layer) {
    std::string file = std::string(folder) + "/b_boss_slime_receiver_par.plist";
    if (CCParticleSystemQuad* p = HeroCardArt::particle(file.c_str())) {
        p->setPosition(slimePoint());
        p->runAction(removeAfter(2.0f));
        layer->addChild(p, 2000);
    }
}

void HeroSprite::addSlimeMark(int tag) {
    BattleScene* scene = BattleScene::getInstance();
    CCNode* layer = scene ? scene->getFieldStaticLayer() : nullptr;
    if (!layer || layer->getChildByTag(tag)) return;
    Slime s = slimeOf(tag, m_side, m_slot);
    CCSprite* mark = HeroCardArt::animated(s.folder, s.animation, 24, 0.033f);
    mark->setPosition(slimePoint());
    mark->setFlipY(m_side == 1);
    // The mark starts unseen and small; it is opaque after 0.05 s and reaches full size after 0.15
    // s.
    mark->setOpacity(0);
    mark->setScale(0.3f);
    mark->runAction(CCSequence::createWithTwoActions(
        CCSpawn::createWithTwoActions(CCFadeTo::create(0.05f, 255), CCScaleTo::create(0.15f, 1.0f)),
        forever(CCScaleTo::create(1.0f, 1.1f), CCScaleTo::create(1.0f, 0.9f))));
    layer->addChild(mark, 2000, tag);
    playSlimeParticle(s.folder, layer);
}

void HeroSprite::removeSlimeMark(int tag) {
    BattleScene* scene = BattleScene::getInstance();
    CCNode* layer = scene ? scene->getFieldStaticLayer() : nullptr;
    // The closing armature and particle need a mark that was really there, so a repeated removal
    // plays nothing.
    if (!layer || !layer->getChildByTag(tag)) return;
    layer->removeChildByTag(tag, true);
    Slime s = slimeOf(tag, m_side, m_slot);
    if (CCArmature* a = standardArmature(s.folder, "b_buff_slime_arm")) {
        a->setPosition(slimePoint());
        HeroCardArt::playMovement(a, 0, 0);
        a->runAction(CCSequence::create(
            CCDelayTime::create(0.1f), CCFadeTo::create(0.1f, 0),
            CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode)), nullptr));
        layer->addChild(a, 2000);
    }
    playSlimeParticle(s.folder, layer);
}

// --- Statuses 56 and 57: the dragon fire stops and starts again in place ---

void HeroSprite::updateDragonFire(int op, int container, int tag) {
    using T = StatusVisualTable;
    // The cast also gives null for the empty node that is added when the particle cannot be made,
    // so stop and restart skip it.
    CCParticleSystem* fire = dynamic_cast<CCParticleSystem*>(hasEffect(container, tag));
    if (op == T::kStopEmitting) {
        // Emission ends while living particles run out. The node stays in its container, so
        // resetSystem can later start it again in place.
        if (fire) fire->stopSystem();
        return;
    }
    if (op == T::kRestart) {
        if (fire) fire->resetSystem();
        return;
    }
    if (fire) return;
    CCNode* node = dragonFire();
    if (!node) node = CCNodeRGBA::create();
    node->setPosition(m_side == 1 ? ccp(0, -100) : ccp(0, -60));
    addEffectIcon(node, container, tag);
}
