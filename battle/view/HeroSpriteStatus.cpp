// Status visuals: what each status shows on the card, kept in step with the hero's statuses.
#include <cmath>

#include "battle/BattleSide.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroCardArt.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/StatusVisualTable.h"
#include "battle/buffs/Buff.h"
#include "ui/CCParticleSystemQuadExt.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Tells buildLook how to make the art. kIconInNode hangs the picture in a plain node and gives the
// position to the picture; in the other kinds art and node are one.
enum Kind { kAnim, kArmature, kQuad, kParticle, kSprite, kIconInNode };
// Bits to be combined. kRot and kFlipY act on side 1 alone, and kStdFiles matters to armatures
// alone.
enum Flag { kRot = 1, kFlipY = 2, kAdditive = 4, kStdFiles = 8, kFadeIn = 16 };
enum Pulse { kNoPulse, kOpacityPulse, kScalePulse };

// One plain status visual. Positions: own side, then enemy side.
struct Look {
    // Serves both as the key that lookFor searches by and as the child tag the finished node is
    // added under. The first matching row wins, so a tag belongs in the table once.
    int tag;
    Kind kind;
    const char* name;  // animation, armature, particle file or picture
    int frames;        // frames, or the armature's movement
    float delay;
    float ox, oy, ex, ey;
    unsigned flags;
    float scale;
    int opacity;  // -1 keeps the art's own
    Pulse pulse;
    // Opacity pulses read A and B as 0 to 255, scale pulses as factors. The pulse runs to A, then
    // to B, and each leg takes pulseSeconds: 0.5 gives a beat of 1 s.
    float pulseA, pulseB, pulseSeconds;
    float fadeSeconds;  // kFadeIn: from opacity 0 to 255
};

// clang-format off
const Look kLooks[] = {
    {4056, kArmature, "b_skill_23_sender_arm", 0, 0, -26, -198, -26, -178, kAdditive | kStdFiles, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4066, kAnim, "b_buff_defense_ani", 30, 0.03f, 0, -10, 0, 10, 0, 1, -1, kOpacityPulse, 200, 100, 0.5f, 0},
    {4028, kQuad, "BattleEffect/b_buff_drain_par.plist", 0, 0, 0, 20, 0, -20, kRot, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4075, kQuad, "BattleEffect/b_buff_26_par.plist", 0, 0, 0, -25, 0, 25, kRot, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4069, kQuad, "BattleEffect/b_buff_56_par.plist", 0, 0, 0, -50, 0, 50, kRot, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4043, kAnim, "b_buff_rejuvenation_ani", 10, 0.05f, 0, 15, 0, 15, 0, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4055, kAnim, "b_skill_42_sender_ani", 24, 0.03f, 0, 250, 0, -250, kRot | kAdditive | kFadeIn, 4, -1, kNoPulse, 0, 0, 0, 0.2f},
    {4044, kIconInNode, "BattleEffect/b_skill_65_receiver_icon.png", 0, 0, 0, -10, 0, 10, 0, 1, -1, kScalePulse, 1.2f, 0.8f, 0.2f, 0},
    {4070, kArmature, "b_skill_28_arm", 0, 0, 0, -10, 0, 10, kRot | kStdFiles, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4072, kArmature, "b_skill_31_sender_arm", 0, 0, 0, 30, 0, -30, kRot, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4073, kArmature, "b_skill_57_arm", 0, 0, 0, -10, 0, 10, kRot, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4071, kArmature, "b_skill_61_sender_arm", 1, 0, 0, -10, 0, 10, kRot, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4064, kArmature, "b_skill_29_receiver_arm", 0, 0, 0, 0, 0, 30, 0, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4067, kArmature, "b_skill_71_sender_arm", 0, 0, 0, -10, 0, 10, kAdditive | kStdFiles, 1, 153, kNoPulse, 0, 0, 0, 0},
    {4068, kArmature, "b_skill_73_sender_arm", 0, 0, 0, -10, 0, 10, kAdditive | kStdFiles, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4060, kArmature, "b_skill_37_sender_arm", 0, 0, 0, -15, 0, 15, 0, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4065, kArmature, "b_skill_9_arm", 1, 0, 0, -10, 0, 10, 0, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4061, kArmature, "b_buff_55_arm", 1, 0, 0, 0, 0, 0, kAdditive | kStdFiles, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4045, kParticle, "BattleEffect/b_buff_acc_par.plist", 0, 0, 0, 45, 0, -45, kRot, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4040, kSprite, "BattleEffect/b_buff_slow_icon_51.png", 0, 0, 0, 33, 0, -33, kFlipY, 1, -1, kOpacityPulse, 150, 255, 0.5f, 0},
    {4041, kSprite, "BattleEffect/b_buff_slow_icon_51.png", 0, 0, 0, 33, 0, -33, kFlipY, 1, -1, kOpacityPulse, 150, 255, 0.5f, 0},
    {4042, kSprite, "BattleEffect/b_buff_8_icon.png", 0, 0, 0, 20, 0, -20, kFlipY | kFadeIn, 1, -1, kNoPulse, 0, 0, 0, 0.7f},
    {4048, kAnim, "b_buff_frostarmor_ani", 8, 0.1f, 2, -13, 2, 13, kRot, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4074, kAnim, "b_buff_35_ani", 24, 0.03f, 2, 0, 2, 0, kRot, 2, -1, kNoPulse, 0, 0, 0, 0},
    {4047, kSprite, "BattleEffect/b_buff_weak_icon.png", 0, 0, 0, -15, 0, 15, kAdditive, 1, -1, kOpacityPulse, 120, 255, 0.5f, 0},
    {4029, kSprite, "BattleEffect/b_skill_3_icon.png", 0, 0, 0, -16, 0, 16, 0, 1.1f, -1, kNoPulse, 0, 0, 0, 0},
    {4030, kAnim, "b_buff_atkup_ani", 16, 0.03f, 0, 85, 0, -85, kFlipY, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4031, kAnim, "b_buff_atkdown_ani", 16, 0.03f, 0, 85, 0, -85, kFlipY, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4032, kAnim, "b_buff_silence_ani", 9, 0.05f, 0, -14, 0, 14, 0, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4034, kAnim, "b_buff_stun_ani", 19, 0.03f, 0, 50, 0, 50, 0, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4033, kSprite, "BattleEffect/b_buff_reflect_icon.png", 0, 0, 0, -10, 0, 10, 0, 1, 150, kScalePulse, 1.5f, 1.0f, 0.2f, 0},
    {4036, kAnim, "b_buff_reborn_ani", 10, 0.03f, 0, 10, 0, -10, kFlipY, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4037, kParticle, "BattleEffect/b_buff_poison_par.plist", 0, 0, 0, 0, 0, 0, 0, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4038, kParticle, "BattleEffect/b_buff_12_par.plist", 0, 0, 0, 0, 0, -10, 0, 1, -1, kNoPulse, 0, 0, 0, 0},
    {4039, kParticle, "BattleEffect/b_buff_slow_par.plist", 0, 0, 0, 80, 0, -80, kRot, 1, -1, kNoPulse, 0, 0, 0, 0},
};
// clang-format on

// Armatures whose art comes with extra particle sheets of the same export file.
struct ExtraSheets {
    const char* armature;
    // Places that are not needed are null and get skipped when the file list is built.
    const char* sheets[3];
};
const ExtraSheets kExtraSheets[] = {
    {"b_skill_29_receiver_arm",
     {"BattleEffect/b_buff_29_par.plist", "BattleEffect/b_skill_29_receiver_arm0.plist",
      "BattleEffect/b_skill_29_receiver_par1.plist"}},
    {"b_skill_37_sender_arm",
     {"BattleEffect/b_skill_37_sender_arm0.plist", "BattleEffect/b_skill_37_sender_par.plist",
      "BattleEffect/b_skill_37_sender_1_par.plist"}},
    {"b_skill_14_sender_arm",
     {"BattleEffect/b_skill_14_sender_arm0.plist", "BattleEffect/b_skill_14_sender_par.plist", nullptr}},
    {"b_buff_cross_arm",
     {"BattleEffect/b_buff_cross_arm0.plist", "BattleEffect/b_buff_cross_par.plist", nullptr}},
};

// Null is not an error: applyStatusChange then turns to buildComposite.
const Look* lookFor(int tag) {
    for (const Look& l : kLooks)
        if (l.tag == tag) return &l;
    return nullptr;
}

// Tag 4039, for example, sits at (0, 80) on the own side and at (0, -80) on side 1.
CCPoint placeOf(const Look& l, int side) {
    return side == 1 ? ccp(l.ex, l.ey) : ccp(l.ox, l.oy);
}

CCArmature* statusArmature(const char* name, bool standardFiles) {
    std::vector<HeroCardArt::ArmatureFiles> files;
    // These strings are named locals so that the c_str pointers taken from them stay valid until
    // HeroCardArt::armature returns.
    std::string base = std::string("BattleEffect/") + name;
    std::string image = base + "0.png", plist = base + "0.plist", config = base + ".ExportJson";
    if (standardFiles) files.push_back({image.c_str(), plist.c_str(), config.c_str()});
    // Extra sets share the picture and the config and differ in the sheet:
    // b_skill_29_receiver_arm, which has no kStdFiles, gets three sets this way. A name with
    // neither the flag nor a row here passes an empty list.
    for (const ExtraSheets& e : kExtraSheets)
        if (std::string(e.armature) == name)
            for (const char* sheet : e.sheets)
                if (sheet) files.push_back({image.c_str(), sheet, config.c_str()});
    return HeroCardArt::armature(name, files);
}

CCActionInterval* pulseOf(const Look& l) {
    if (l.pulse == kOpacityPulse)
        return CCSequence::createWithTwoActions(CCFadeTo::create(l.pulseSeconds, GLubyte(l.pulseA)),
                                                CCFadeTo::create(l.pulseSeconds, GLubyte(l.pulseB)));
    // CCScaleTo sets an absolute scale, so where art and node are one, a scale pulse overrides
    // Look::scale. The rows that pulse this way keep scale 1.
    return CCSequence::createWithTwoActions(CCScaleTo::create(l.pulseSeconds, l.pulseA),
                                            CCScaleTo::create(l.pulseSeconds, l.pulseB));
}

// The outer node is placed, turned and scaled, while art carries blending, opacity and actions.
// The result is never null: art that cannot be made is replaced by an empty node.
CCNode* buildLook(const Look& l, int side) {
    CCNode* node = nullptr;
    CCNode* art = nullptr;  // the part that pulses, fades and blends
    switch (l.kind) {
        case kAnim:
            node = art = HeroCardArt::animated("BattleEffect", l.name, l.frames, l.delay);
            break;
        case kArmature:
            if (CCArmature* a = statusArmature(l.name, l.flags & kStdFiles)) {
                HeroCardArt::playMovement(a, l.frames);
                node = art = a;
            }
            break;
        case kQuad:
            node = art = HeroCardArt::particle(l.name);
            break;
        case kParticle:
            // The first call just tests whether the particle can be made; its result is dropped,
            // and the node shown is the CCParticleSystemQuadExt built from the same file.
            if (HeroCardArt::particle(l.name)) node = art = CCParticleSystemQuadExt::create(l.name);
            break;
        case kSprite:
            node = art = spriteOrEmpty(l.name);
            break;
        case kIconInNode:
            node = CCNode::create();
            art = spriteOrEmpty(l.name);
            art->setPosition(placeOf(l, side));
            node->addChild(art);
            break;
    }
    // Missing art still marks the status as shown, so the plan stays settled.
    if (!node) node = art = CCNodeRGBA::create();
    // The icon kind has already moved its picture, so moving the node as well would double the
    // offset.
    if (l.kind != kIconInNode) node->setPosition(placeOf(l, side));
    if ((l.flags & kRot) && side == 1) node->setRotation(180);
    if (l.flags & kFlipY)
        if (CCSprite* s = dynamic_cast<CCSprite*>(art)) s->setFlipY(side == 1);
    if (l.flags & kAdditive) HeroCardArt::setAdditive(art);
    if (l.scale != 1) node->setScale(l.scale);
    if (l.opacity >= 0) HeroCardArt::setOpacityOf(art, GLubyte(l.opacity));
    if (l.flags & kFadeIn) {
        // Comes after the row's fixed opacity, so a fade-in starts from 0 whatever that row sets.
        HeroCardArt::setOpacityOf(art, 0);
        art->runAction(CCFadeTo::create(l.fadeSeconds, 255));
    }
    if (l.pulse != kNoPulse) art->runAction(CCRepeatForever::create(pulseOf(l)));
    return node;
}

}  // namespace

std::vector<int> HeroSprite::statusTypes() {
    std::vector<int> types;
    // Without a hero the list stays empty. Two statuses of one type give that type twice; nothing
    // is merged here.
    if (Hero* h = hero()) {
        std::vector<Status*> statuses;
        h->getStatuses(statuses);
        for (Status* s : statuses)
            if (s) types.push_back(s->type);
    }
    return types;
}

void HeroSprite::refreshStatusVisuals() {
    if (m_heroId == 0) return;
    std::vector<int> types = statusTypes();
    // What is shown is read back from the node tree and not kept in a list, so the plan asks these
    // two about the present nodes. active is false for a missing node and for one that is not a
    // particle system.
    auto present = [this](int container, int tag) { return statusNode(container, tag) != nullptr; };
    auto active = [this](int container, int tag) {
        auto* p = dynamic_cast<CCParticleSystem*>(statusNode(container, tag));
        return p && p->isActive();
    };
    for (const StatusVisualTable::Change& c : StatusVisualTable::plan(types, m_side, m_slot, present, active))
        applyStatusChange(c.op, c.row->special, c.container, c.tag);
}

CCNode* HeroSprite::statusNode(int container, int tag) {
    // This container is a layer of the scene and not of the card, so tags on it must tell the
    // cards apart; slimeOf shows one built from side and slot. Without a scene the answer is null.
    if (container == StatusVisualTable::kNodeLayer) {
        BattleScene* scene = BattleScene::getInstance();
        CCNode* layer = scene ? scene->getFieldStaticLayer() : nullptr;
        return layer ? layer->getChildByTag(tag) : nullptr;
    }
    return hasEffect(container, tag);
}

void HeroSprite::applyStatusChange(int op, int special, int container, int tag) {
    using T = StatusVisualTable;
    // Most special rules are handled whole by their own methods and leave the function here.
    // kEndBurst is the exception: it breaks out and goes on to the plain removal below.
    switch (special) {
        case T::kCrossLink:
            // For the cross, the line and the slime, any op other than kAdd removes.
            return op == T::kAdd ? addCrossLink() : removeCrossLink();
        case T::kLinkLine:
            return op == T::kAdd ? addLinkLine() : removeLinkLine();
        case T::kSlime:
            return op == T::kAdd ? addSlimeMark(tag) : removeSlimeMark(tag);
        case T::kDragonFire:
            return updateDragonFire(op, container, tag);
        case T::kEndBurst:
            // The burst must come before removeEffect, since playEndBurst looks up the node that
            // is still shown and may copy its position.
            if (op == T::kRemove) playEndBurst(tag);
            break;
        default:
            break;
    }
    if (op == T::kRemove) {
        removeEffect(container, tag);
        return;
    }
    // Stopping and restarting is the business of updateDragonFire; a row that gets this far
    // ignores those ops.
    if (op != T::kAdd) return;
    // A tag listed in kLooks is built from its row. Any other goes to buildComposite, which
    // returns an empty node for a tag it does not know, so the status still counts as shown.
    if (const Look* l = lookFor(tag)) {
        addEffectIcon(buildLook(*l, m_side), container, tag);
        return;
    }
    addEffectIcon(buildComposite(tag), container, tag);
}
