/*
 * Builds the node tree of a hero card and handles its placement, touch registration and pausing.
 * create runs init, which hangs a card container under the node and, for a real hero, fills it
 * through buildCardFace and buildBars; later methods find the parts again by tag. m_home is the
 * shared resting place: moves and formation layout set it, placeAtHome and resetView return to it.
 * The hero model is looked up by side and slot at each call, so no pointer to it is kept. Touches
 * arrive only after enableTouch and stop when the node leaves the scene.
 */
#include "battle/view/HeroSprite.h"

#include <cstdlib>

#include "battle/BattleSetupLoader.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroCardArt.h"
#include "battle/view/HeroCardGeometry.h"
#include "battle/view/HeroVirtualSprite.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Shared by all cards; while it is null, rowViewOffset asks the HUD.
HeroSprite::RowViewOffsetSource g_rowViewOffset = nullptr;

CCSize visibleSize() {
    return CCDirector::sharedDirector()->getVisibleSize();
}

// A point on the own side, mirrored for the enemy side.
CCPoint bySide(int side, float x, float y) {
    return side == 1 ? ccp(x, -y) : ccp(x, y);
}

HeroView* createCardForHero(Hero* hero, CCNode* layer, int side, int index, const HeroBattleInfo& info,
                            int startReviving) {
    if (!hero) return nullptr;
    // Boss parts show themselves through their own part view, never as a hero card.
    HeroSprite* card = hero->isVirtual() ? HeroVirtualSprite::create(side, index, layer, info)
                                         : HeroSprite::create(side, index, layer, info, startReviving);
    if (!card) return nullptr;
    // This reference belongs to the caller and is given back through releaseView. It keeps the
    // card valid for the hero even if the scene graph drops the node first.
    card->retain();
    return card;
}

class CardMaker final : public HeroView::Maker {
public:
    HeroView* make(Hero* hero, CCNode* layer, int side, int index, const HeroBattleInfo& info,
                   int startReviving) override {
        return createCardForHero(hero, layer, side, index, info, startReviving);
    }
};
// Has static lifetime because installCreator hands out its address, which must stay valid until
// removeCreator clears it.
CardMaker s_cardMaker;

// The attack armature of a card: its name and the file sets registered before it is built.
struct AttackArt {
    std::string name;
    std::vector<std::string> files;  // image, plist, configuration; repeated per set
};

// Picks the art by weapon id: 10 to 12 have their own superweapon files, below 1 the camp and type
// name the plain attack, and the rest use the weapon variant.
AttackArt attackArtOf(const HeroBattleInfo& info) {
    const int w = info.weaponId;
    AttackArt art;
    auto add = [&](const std::string& image, const std::string& plist, const std::string& config) {
        art.files.insert(art.files.end(), {image, plist, config});
    };
    if (w >= 10 && w <= 12) {
        // Superweapons carry their particle sheets as extra sets of the same export file.
        static const char* const kSheets[3][4] = {
            {"BattleEffect/b_weapons_supeaxe_01_par.plist", "BattleEffect/b_weapons_supeaxe_02_par.plist",
             "BattleEffect/b_weapons_supeaxe_03_par.plist", nullptr},
            {"BattleEffect/b_weapons_spear_01_par.plist", "BattleEffect/b_weapons_spear_02_par.plist",
             nullptr},
            {nullptr, "BattleEffect/b_weapons_supestaff_01_par.plist", nullptr},
        };
        // Weapon 11 gives n = 2, so the name is b_card_attack_superweapons_2_arm and the sheets
        // come from row 1 of the table.
        int n = w - 9;
        std::string base = "BattleEffect/b_card_attack_superweapons_" + std::to_string(n) + "_arm";
        std::string image = base + "0.png", sheet = base + "0.plist", config = base + ".ExportJson";
        art.name = "b_card_attack_superweapons_" + std::to_string(n) + "_arm";
        // The staff registers its own sheet first; the axe and the spear register it last.
        if (w == 12) add(image, sheet, config);
        // The loop visits all four entries of a row, so the null ones, given or filled in, have to
        // be skipped. Each extra sheet is paired again with the same image and configuration.
        for (const char* extra : kSheets[n - 1])
            if (extra) add(image, extra, config);
        if (w != 12) add(image, sheet, config);
        return art;
    }
    char buf[96];
    if (w < 1) {
        snprintf(buf, sizeof buf, "b_card_attack_%d_%d_arm", info.camp, info.type);
        art.name = buf;
        std::string base = std::string("CardUI/") + buf;
        add(base + "0.png", base + "0.plist", base + ".ExportJson");
        return art;
    }
    // Weapons 1 to 9 run through groups of three: weapon 5 gives group (5 - 1) / 3 + 1 = 2 and
    // attribute 4 % 3 + 1 = 2. Above 12 the hero's camp and type take their place.
    int group = w <= 12 ? (w - 1) / 3 + 1 : info.camp;
    int attribute = w <= 12 ? (w - 1) % 3 + 1 : info.type;
    snprintf(buf, sizeof buf, "b_card_attack_%d_%d_arm_weapon", group, attribute);
    art.name = buf;
    std::string base = std::string("CardUI/") + buf;
    add(base + ".png", base + ".plist", base + ".ExportJson");
    return art;
}

}  // namespace

HeroSprite* HeroSprite::create(int side, int slot, CCNode* parent, const HeroBattleInfo& info, int reserve) {
    HeroSprite* s = new HeroSprite();
    if (!s->init(side, slot, parent, info)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    // init leaves the card at its start position, so a reserve card is first put at its home and
    // then shrunk there.
    if (reserve == 1) {
        s->placeAtHome();
        s->shrinkToReserve();
    }
    return s;
}

void HeroSprite::installCreator() {
    HeroView::installMaker(&s_cardMaker);
}

void HeroSprite::removeCreator() {
    HeroView::installMaker(nullptr);
}

void HeroSprite::setRowViewOffsetSource(RowViewOffsetSource source) {
    g_rowViewOffset = source;
}

// An installed source wins; otherwise the HUD of the running scene answers. Without a scene, or
// with another kind of UI layer, the view counts as normal, 0.
int HeroSprite::rowViewOffset() {
    if (g_rowViewOffset) return g_rowViewOffset();
    BattleScene* scene = BattleScene::getInstance();
    auto* hud = scene ? dynamic_cast<BattleGameUILayer*>(scene->getGameUILayer()) : nullptr;
    return hud ? hud->getRowViewOffset() : 0;
}

HeroSprite::~HeroSprite() {
    // In a destructor this call reaches this class's version even for a derived card, and it does
    // nothing when onExit has already unregistered the touch.
    disableTouch();
}

void HeroSprite::releaseView() {
    // The hero is gone; the card stays while the scene graph holds it.
    release();
}

// A hero id of 0 makes an empty card: it gets the container and, outside replays, the aura, but no
// shadow, rings, face or bars. Code that looks for those parts must expect null.
bool HeroSprite::init(int side, int slot, CCNode* parent, const HeroBattleInfo& info) {
    if (!CCNode::init()) return false;
    m_skillKind = info.skill.type;
    m_skillCost = m_crystalBasis = info.skill.cost;
    m_side = side == 1 ? 1 : 0;
    m_slot = slot;
    m_actionKind = kActionIdle;
    m_heroId = info.heroId;
    m_textureId = info.textureId;
    m_cardCentre = HeroCardGeometry::cardCentre(m_side);
    m_shadowOffset = HeroCardGeometry::shadowOffset(m_side);
    m_viewPair[0] = m_viewPair[1] = 0;

    CCSprite* shadow = spriteOrEmpty("CardUI/b_card_shadow.png");
    shadow->setPosition(m_shadowOffset);
    shadow->setFlipY(m_side == 1);
    if (m_heroId != 0) addChild(shadow, 1, kShadowTag);

    CCNode* card = CCNodeRGBA::create();
    addChild(card, 2, kCardTag);
    const float turn = m_side == 1 ? 180 : 0;
    if (m_heroId != 0) {
        CCSprite* select = HeroCardArt::animated("BattleEffect", "b_select_ani", 21, 0.03f);
        CCSprite* target = HeroCardArt::animated("BattleEffect", "b_target_ani", 21, 0.03f);
        target->setColor(ccc3(255, 109, 59));
        for (CCSprite* ring : {select, target}) {
            ring->setPosition(bySide(m_side, 0, 10));
            ring->setRotation(turn);
            ring->setVisible(false);
        }
        card->addChild(select, 0, kSelectRingTag);
        card->addChild(target, 1, kTargetRingTag);
        CCSprite* front = HeroCardArt::animated("BattleEffect", "b_target_front_ani", 6, 0.13f);
        HeroCardArt::setAdditive(front);
        front->setScale(1.3f);
        front->setVisible(false);
        front->setPosition(bySide(m_side, 0, -20));
        front->setRotation(turn);
        card->addChild(front, 12, kTargetFrontTag);
    }
    if (!battleParams().is_replay) {
        // The aura starts at a random frame so neighbouring cards do not pulse together (visual
        // randomness: the platform's generator, never the battle's).
        CCSprite* aura = CCSprite::create();
        // 1 + rand() % 7 gives 1 to 7. When the plist is missing, no animation runs, but the
        // sprite is still added so that its tag can be found.
        if (CCAction* a = !HeroCardArt::exists("CardUI/b_map_particle_ani.plist")
                              ? nullptr
                              : createFrameAnimationWrapped("CardUI", "b_map_particle_ani", 1 + rand() % 7, 8,
                                                            8, -1, 0.05f, false))
            aura->runAction(a);
        aura->setScale(0.94f);
        aura->setOpacity(0);
        aura->setVisible(false);
        aura->setPosition(bySide(m_side, 0, 10));
        aura->setRotation(turn);
        card->addChild(aura, 2, kAuraTag);
    }
    if (m_heroId != 0) {
        buildCardFace(info);
        buildBars(info);
        // Base HP 1000 with a side scale of 1.5 is 1500 in full, so an initial HP of 600 starts
        // the arc at 0.4. A negative initial HP means full health, and a full value of 0 gives
        // ratio 0 instead of a division by zero.
        float fullHp = info.hp * BattleSetup::shared().sides[m_side].hpScale;
        float hp = info.initialHp < 0 ? fullHp : static_cast<float>(info.initialHp);
        setHpRatio(fullHp > 0 ? hp / fullHp : 0);
        setSkillInfo(info.skill);
        card->addChild(CCNode::create(), 13, kSpareTag);
        card->addChild(CCNode::create(), 11, kEffects0Tag);
        CCArmature* light = HeroCardArt::armature(
            "b_map_light_ani", {{"BattleEffect/b_map_light_ani0.png", "BattleEffect/b_map_light_ani0.plist",
                                 "BattleEffect/b_map_light_ani.ExportJson"}});
        if (light) {
            light->setPosition(m_cardCentre);
            light->setVisible(false);
            card->addChild(light, 14, kLightTag);
        }
        int type = battleParams().battle_type;
        // In battle types 3 and 4 the combat power is shown only in replays. Elsewhere the label
        // is not created at all, which is why showCombatPower and hideCombatPower check for null.
        if (!((type == 3 || type == 4) && !battleParams().is_replay)) {
            CCNode* power = CCNode::create();
            power->addChild(spriteOrEmpty("BattleEffect/b_combat_label.png"));
            std::string text = std::to_string(getHeroCombatPower(info));
            if (CCLabelTTF* label =
                    CCLabelTTF::create(text.c_str(), TranslationDirector::getText("number.font"), 30))
                power->addChild(label);
            power->setPosition(bySide(m_side, 0, 84));
            // Starts at scale 0 so that showCombatPower can grow it into view.
            power->setScale(0);
            card->addChild(power, 9999, kCombatPowerTag);
        }
    }

    CCSize visible = visibleSize();
    m_home = HeroCardGeometry::battleHome(visible, m_side, slot);
    m_hurtTintActive = false;
    m_hurtTintLength = m_hurtTintLeft = 12;
    setScale(1.0f);
    m_touchMode = kFormationTouch;
    m_dragging = false;
    // The card begins away from its resting place, at a point that depends on the hero's speed;
    // m_home only records where placeAtHome will put it.
    setPosition(HeroCardGeometry::startPosition(m_home, m_side, info.speed));
    if (slot < 0) setVisible(false);
    if (parent) parent->addChild(this, kRestZOrder);
    // The node takes the size of the shadow image, even on an empty card, where the shadow was
    // made but not added.
    setContentSize(shadow->getContentSize());
    scheduleUpdate();
    m_touchRegistered = false;
    return true;
}

void HeroSprite::buildCardFace(const HeroBattleInfo& info) {
    CCNode* card = cardNode();
    char back[64];
    // Any weapon id of 1 or more selects back 2; without a weapon the camp number selects the
    // back.
    snprintf(back, sizeof back, "CardUI/b_card_back_%d.png", info.weaponId < 1 ? info.camp : 2);
    CCSprite* backSprite = spriteOrEmpty(back);
    backSprite->setPosition(bySide(m_side, 0, 23));
    backSprite->setFlipY(m_side == 1);
    card->addChild(backSprite, 4, kCardBackTag);

    AttackArt art = attackArtOf(info);
    std::vector<HeroCardArt::ArmatureFiles> sets;
    // The list holds triples, and the i + 2 bound takes only complete ones. art outlives the
    // armature call below, so the character pointers passed on stay valid during it.
    for (size_t i = 0; i + 2 < art.files.size(); i += 3)
        sets.push_back({art.files[i].c_str(), art.files[i + 1].c_str(), art.files[i + 2].c_str()});
    if (CCArmature* arm = HeroCardArt::armature(art.name.c_str(), sets)) {
        HeroCardArt::playMovement(arm, 1);
        CCPoint at = m_cardCentre + bySide(m_side, 0, 50);
        // For these two weapons 40 of the 50 points are taken back, leaving the armature 10 points
        // from the card centre, mirrored on the enemy side.
        if (info.weaponId == 11 || info.weaponId == 12) at = at + bySide(m_side, 0, -40);
        arm->setPosition(at);
        arm->setRotation(m_side == 1 ? 180 : 0);
        card->addChild(arm, 5, kArmatureTag);
    }
}

void HeroSprite::buildBars(const HeroBattleInfo& info) {
    CCNode* card = cardNode();
    // The z orders place the effect containers between the parts: this one at 3 lies under the
    // card back at 4, the next at 9 lies over the casting glow but under the bars at 10, and the
    // one init adds at 11 lies over the bars.
    card->addChild(CCNode::create(), 3, kEffects2Tag);
    const char* casting = "CardUI/b_card_skill_casting_back.png";
    CCSprite* glow = spriteOrEmpty(casting);
    glow->setPosition(m_cardCentre);
    glow->setOpacity(0);
    glow->setVisible(false);
    card->addChild(glow, 6, kCastingGlowTag);
    CCSprite* pulse = spriteOrEmpty(casting);
    pulse->setPosition(m_cardCentre);
    pulse->setVisible(false);
    card->addChild(pulse, 7, kCastingPulseTag);
    CCNode* batch = CCParticleBatchNode::create("CardUI/b_card_skill_casting.png");
    // A plain node stands in when the batch cannot be made, so kCastingBatchTag can still be
    // found. In a real batch the particle system must use the batch's own texture.
    if (!batch) batch = CCNode::create();
    if (CCParticleSystemQuad* p = HeroCardArt::particle("CardUI/b_card_skill_casting.plist")) {
        p->setPosition(m_cardCentre);
        // Stops emission at once; the particles stay idle until something restarts the system.
        p->stopSystem();
        batch->addChild(p, 0, kCastingParticleTag);
    }
    card->addChild(batch, 8, kCastingBatchTag);
    card->addChild(CCNode::create(), 9, kEffects1Tag);

    CCNode* bars = CCNodeRGBA::create();
    bars->setPosition(m_cardCentre);
    card->addChild(bars, 10, kBarsTag);
    const char* blood = "CardUI/b_card_hero_blood_bar.png";
    struct HpArc {
        int tag, z;
        ccColor3B colour;
        float percent;
    };
    // The dark back arc is always full, at 110 / 360 = 30.56 percent. The bar on top starts at 0
    // and gets its value from init once the bars exist; the overlay starts hidden.
    const HpArc arcs[] = {{kHpBackTag, 0, ccc3(50, 10, 10), kFullHpPercent},
                          {kHpBarTag, 1, ccc3(255, 255, 255), 0},
                          {kHpOverlayTag, 4, ccc3(150, 0, 0), 0}};
    for (const HpArc& a : arcs) {
        CCProgressTimer* arc = HeroCardArt::radialBar(blood, a.colour, a.percent);
        if (!arc) continue;
        // The arc hangs under the portrait on the own side and over it on the enemy side.
        arc->setRotation(m_side == 1 ? 235 : -55);
        arc->setReverseDirection(m_side == 1);
        if (a.tag == kHpOverlayTag) arc->setVisible(false);
        bars->addChild(arc, a.z, a.tag);
    }
    char mask[64];
    // Mask files count from 0 while rarity counts from 1: rarity 3 loads b_card_hero_mask_2.png.
    snprintf(mask, sizeof mask, "CardUI/b_card_hero_mask_%d.png", info.rarity - 1);
    CCSprite* maskSprite = spriteOrEmpty(mask);
    maskSprite->setAnchorPoint(ccp(0.5f, 0.48387095f));
    maskSprite->setRotation(m_side == 1 ? 180 : 0);
    bars->addChild(maskSprite, 5, kMaskTag);
    char portrait[64];
    // The id is padded to three digits, so texture 7 loads a_hero_pic_007_small.png.
    snprintf(portrait, sizeof portrait, "HeroUI/a_hero_pic_%03d_small.png", info.textureId);
    bars->addChild(spriteOrEmpty(portrait), 6, kPortraitTag);
    if (CCProgressTimer* cd =
            HeroCardArt::radialBar("CardUI/b_card_hero_head_skill_cd.png", ccc3(100, 20, 20), 0)) {
        cd->setOpacity(200);
        cd->setScale(0.9f);
        cd->setReverseDirection(true);
        bars->addChild(cd, 7, kCooldownTag);
    }
    const char* skill = "CardUI/b_card_hero_skill_bar.png";
    if (CCProgressTimer* b = HeroCardArt::radialBar(skill, ccc3(255, 0, 255), 0))
        bars->addChild(b, 8, kSkillBarTag);
    if (CCProgressTimer* b = HeroCardArt::radialBar(skill, ccc3(255, 100, 128), 0)) {
        b->setReverseDirection(true);
        bars->addChild(b, 9, kSkillBar2Tag);
    }
    CCSprite* ready = spriteOrEmpty("CardUI/b_card_skill_ready.png");
    ready->setVisible(false);
    // The pulse runs for ever from the start, hidden or not, so showing the ready mark only takes
    // a change of visibility.
    ready->runAction(CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCFadeTo::create(1.0f, 150), CCFadeTo::create(1.0f, 255))));
    bars->addChild(ready, 10, kSkillReadyTag);
    CCNode* crystals = CCNode::create();
    // Turning the whole container lets its children use the same coordinates on both sides.
    crystals->setRotation(m_side == 1 ? 180 : 0);
    bars->addChild(crystals, 11, kCrystalsTag);
}

CCNode* HeroSprite::cardChild(int tag) {
    CCNode* card = cardNode();
    return card ? card->getChildByTag(tag) : nullptr;
}

CCNode* HeroSprite::barChild(int tag) {
    CCNode* bars = barsNode();
    return bars ? bars->getChildByTag(tag) : nullptr;
}

CCProgressTimer* HeroSprite::bar(int tag) {
    // Yields null when the card has no bars, when that bar could not be built, or when the tag
    // belongs to another kind of node, so callers must check.
    return dynamic_cast<CCProgressTimer*>(barChild(tag));
}

// A card with a negative slot answers for no hero, and an empty hero is reported as null, so
// callers need only one check.
Hero* HeroSprite::hero() {
    DataManager* dm = DataManager::getInstance();
    if (!dm || m_slot < 0) return nullptr;
    Hero* h = dm->getHero(static_cast<unsigned>(m_side), m_slot);
    return h && !h->isEmpty() ? h : nullptr;
}

bool HeroSprite::heroLooksAlive() {
    Hero* h = hero();
    return h && h->looksAlive();
}

// --- Placement ---

void HeroSprite::placeAtHome() {
    setPosition(m_home);
}

void HeroSprite::restoreZOrder() {
    if (CCNode* p = getParent()) p->reorderChild(this, kRestZOrder);
}

void HeroSprite::moveToSlot(int slot, float seconds) {
    for (CCNode* anchor : {getEffectContainer(3), getEffectContainer(4)})
        if (anchor) anchor->removeAllChildrenWithCleanup(true);
    // The slot changes before the movement starts, so hero() answers for the new slot while the
    // card is still on its way.
    m_slot = slot;
    m_home = HeroCardGeometry::frontHome(visibleSize(), m_side, slot);
    if (CCNode* p = getParent()) p->reorderChild(this, kMovingZOrder);
    // The card is drawn above resting cards while it moves, then drops back to the normal order.
    // placeAtHome reads m_home when it runs, so if the home has changed meanwhile the card ends at
    // the newer one.
    runAction(CCSequence::create(CCMoveTo::create(seconds, m_home),
                                 CCCallFunc::create(this, callfunc_selector(HeroSprite::restoreZOrder)),
                                 CCCallFunc::create(this, callfunc_selector(HeroSprite::placeAtHome)),
                                 nullptr));
}

void HeroSprite::setRowCol(int row, int column) {
    m_row = row;
    m_column = column;
}

// Changes the home and the position only; the stored row and column are set separately by
// setRowCol.
void HeroSprite::moveToRowCol(int row, int column) {
    m_home = HeroCardGeometry::formationHome(visibleSize(), m_side, row, column);
    if (CCNode* p = getParent()) p->reorderChild(this, kMovingZOrder);
    runAction(CCSequence::create(CCMoveTo::create(0.1f, m_home),
                                 CCCallFunc::create(this, callfunc_selector(HeroSprite::restoreZOrder)),
                                 CCCallFunc::create(this, callfunc_selector(HeroSprite::placeAtHome)),
                                 nullptr));
}

void HeroSprite::slideOffField() {
    // With a visible height of 960 the own side goes to 480 - 550 = -70 and the enemy side to
    // 1030. m_home is left alone, so placeAtHome can bring the card back.
    float y = visibleSize().height / 2 + (m_side == 1 ? 550 : -550);
    CCPoint to = ccp(getPositionX(), y);
    runAction(CCSequence::create(CCDelayTime::create(0.1f), CCMoveTo::create(0.1f, to), CCPlace::create(to),
                                 nullptr));
}

CCPoint HeroSprite::clampDragPosition(const CCPoint& p) {
    return HeroCardGeometry::clampDragPosition(visibleSize(), p, rowViewOffset());
}

void HeroSprite::cellAtPosition(const CCPoint& p, int* row, int* column) {
    HeroCardGeometry::cellAtPosition(visibleSize(), p, row, column);
}

void HeroSprite::layoutFormationCard(int row, int column) {
    m_home = HeroCardGeometry::formationHome(visibleSize(), m_side, row, column);
    if (CCNode* power = cardChild(kCombatPowerTag)) {
        // The label is reset first so that showCombatPower grows it from nothing after each
        // layout, whatever an earlier animation left behind.
        power->stopAllActions();
        power->setScale(0);
        power->setVisible(false);
    }
    // A card pushed aside by the row view keeps its true cell in m_home, stands at the shifted
    // position and takes no touches until a later layout finds it in view again.
    if (HeroCardGeometry::isFormationCardPushed(m_side, row, rowViewOffset())) {
        setPosition(HeroCardGeometry::formationPushedHome(m_home, m_side));
        hideCombatPower();
        disableTouch();
    } else {
        setPosition(m_home);
        showCombatPower();
        enableTouch();
    }
}

void HeroSprite::showCombatPower() {
    CCNode* power = cardChild(kCombatPowerTag);
    if (!power) return;
    // Stops a running hide, whose final step would otherwise make the label invisible again after
    // it was shown.
    power->stopAllActions();
    power->runAction(CCSequence::createWithTwoActions(CCShow::create(), CCScaleTo::create(0.2f, 1.0f)));
}

void HeroSprite::hideCombatPower() {
    CCNode* power = cardChild(kCombatPowerTag);
    if (!power) return;
    power->stopAllActions();
    power->runAction(CCSequence::createWithTwoActions(CCScaleTo::create(0.2f, 0), CCHide::create()));
}

void HeroSprite::resetView(bool force) {
    // Without force, a card whose hero is dead or missing keeps its present look.
    if (!force && !heroLooksAlive()) return;
    m_actionKind = kActionIdle;
    // Running actions must end before the values are set, or a move still in progress would
    // overwrite the position on the next frame. This also drops a pending restoreZOrder from a
    // move, so it is called directly at the end.
    stopAllActions();
    setPosition(m_home);
    setVisible(true);
    setRotation(0);
    setScale(1.0f);
    // A camera is reset only if the node already has one; asking for it in the usual way would
    // create it.
    if (CCCamera* camera = getCameraIfCreated()) {
        camera->setEyeXYZ(0, 0, 1);
        camera->setCenterXYZ(0, 0, 0);
        camera->setUpXYZ(0, 1, 0);
    }
    restoreZOrder();
}

void HeroSprite::moveAsideForReplacement(float dy) {
    // A relative shift that leaves m_home unchanged: repeated calls add up, and placeAtHome undoes
    // them all.
    setPosition(getPosition() + ccp(0, dy));
}

// --- Touch registration and the node's life ---

void HeroSprite::useBattleTouch() {
    m_touchMode = kBattleTouch;
}

void HeroSprite::useFormationTouch() {
    m_touchMode = kFormationTouch;
}

void HeroSprite::enableTouch() {
    if (m_touchRegistered) return;
    // The last argument makes a touch this card claims stop here and not reach later delegates.
    // The flag keeps registration and removal in pairs.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    m_touchRegistered = true;
}

void HeroSprite::disableTouch() {
    if (!m_touchRegistered) return;
    // The flag is cleared first because the dispatcher holds a reference to its delegate: if
    // removal frees the card, the destructor's own call returns at once, and no member is used
    // afterwards.
    m_touchRegistered = false;
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void HeroSprite::onEnter() {
    CCNode::onEnter();
    // Clears a drag that was cut off when the card left the scene. Touch is not registered again
    // here, so a card that returns needs a new enableTouch.
    m_dragging = false;
}

void HeroSprite::onExit() {
    disableTouch();
    CCNode::onExit();
}

// --- Pausing ---

std::vector<CCNode*> HeroSprite::pausableParts() {
    std::vector<CCNode*> parts;
    // Pausing a node does not reach its children, so each animated part is listed by itself. Parts
    // that an empty card lacks are left out.
    for (CCNode* n : {cardNode(), barsNode(), cardChild(kArmatureTag), cardChild(kCastingGlowTag)})
        if (n) parts.push_back(n);
    return parts;
}

void HeroSprite::pauseVisuals() {
    // The card node itself is not in the list, so its own moves go on while its parts and effects
    // stand still.
    for (CCNode* n : pausableParts()) n->pauseSchedulerAndActions();
    forEachEffect([](CCNode* n) { n->pauseSchedulerAndActions(); });
}

void HeroSprite::resumeCardVisuals() {
    // Resumes the card's parts only; effects stay paused until resumeVisuals.
    for (CCNode* n : pausableParts()) n->resumeSchedulerAndActions();
}

void HeroSprite::resumeVisuals() {
    resumeCardVisuals();
    forEachEffect([](CCNode* n) { n->resumeSchedulerAndActions(); });
}

void HeroSprite::forEachEffect(const std::function<void(CCNode*)>& fn) {
    for (int i = 0; i < 3; ++i) {
        CCNode* c = getEffectContainer(i);
        if (!c || !c->getChildren()) continue;
        CCObject* o = nullptr;
        // Walks the live child array, so fn must not add or remove children of the container. The
        // check above is needed because a node without children may have no array.
        CCARRAY_FOREACH(c->getChildren(), o) fn(static_cast<CCNode*>(o));
    }
}

void HeroSprite::notifyEffectLayer() {
    if (BattleScene* scene = BattleScene::getInstance())
        if (BattleEffectLayer* layer = scene->getEffectLayer())
            layer->onCardNotice(m_side, m_slot, m_effectLayerValue);
}

// --- Small operations ---

void HeroSprite::fadeOutAndRemove(CCNode* node) {
    if (!node) return;
    // The node runs the action itself and is passed to removeChildNode, so one callback serves any
    // number of fading nodes. Pausing the node also delays its removal.
    node->runAction(CCSequence::createWithTwoActions(
        CCFadeTo::create(0.2f, 0),
        CCCallFuncN::create(this, callfuncN_selector(HeroSprite::removeChildNode))));
}

void HeroSprite::removeChildNode(CCNode* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void HeroSprite::setCardBackImage(const char* file) {
    CCSprite* back = dynamic_cast<CCSprite*>(cardChild(kCardBackTag));
    CCTexture2D* t = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
    // Only the texture changes, while the sprite keeps its old texture rectangle, so the new image
    // should have the same size. A null name or a failed load leaves the present back in place.
    if (back && t) back->setTexture(t);
}

void HeroSprite::setCardImageByHero() {
    char file[32];
    // Ids are padded to two digits, so hero 7 gives card07.png; longer ids keep all their digits
    // and still fit the buffer.
    snprintf(file, sizeof file, "CardUI/card%02d.png", m_heroId);
    setCardBackImage(file);
}
