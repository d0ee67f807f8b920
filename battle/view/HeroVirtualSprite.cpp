/*
 * Shows hits, heals and statuses of a boss part as child nodes around a card centre, and feeds
 * taps on it to the battle handlers inherited from HeroSprite. Creation copies the hero info, adds
 * four hidden corner marks, sets the position and attaches the view to its parent. showHit picks
 * the number, flash or dodge for a hit, and the numbers pass through floatNumber.
 * refreshStatusVisuals compares the hero's statuses with the tagged children, so the node tree
 * itself records what is being shown.
 */
#include "battle/view/HeroVirtualSprite.h"

#include <cstdlib>
#include <string>

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/buffs/Buff.h"
#include "ui/CCParticleSystemQuadExt.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;

namespace {
const char* const kCorner = "CardUI/b_card_boss_select.png";
// 32 times the square root of 2: the corners stand on a square of half-diagonal 64.
constexpr float kCornerOffset = 45.254834f;

// The status types a part shows, with their node tags.
struct StatusVisual {
    int type, tag;
};
// A new status needs a row here and a case in createStatusVisual; with the row alone, nothing is
// drawn.
const StatusVisual kStatusVisuals[] = {{36, HeroVirtualSprite::kStunTag},
                                       {39, HeroVirtualSprite::kBurnTag},
                                       {41, HeroVirtualSprite::kPoisonTag},
                                       {42, HeroVirtualSprite::kStatus42Tag},
                                       {44, HeroVirtualSprite::kWeaknessTag}};

// A batch node accepts just particle systems that share its texture, so it is built from this
// system's own one. Without a texture a plain node holds the particles instead.
CCNode* particleHolder(const char* plist, const CCPoint& at, bool batched) {
    CCParticleSystemQuadExt* p = CCParticleSystemQuadExt::create(plist);
    if (!p) return CCNode::create();  // the holder marks the status even without its particles
    p->setPosition(at);
    CCNode* holder = batched && p->getTexture()
                         ? static_cast<CCNode*>(CCParticleBatchNode::createWithTexture(p->getTexture(), 500))
                         : CCNode::create();
    holder->addChild(p);
    return holder;
}
}  // namespace

// A new node starts with one reference. Success hands it to the autorelease pool, so a caller that
// passed no parent must retain the view to keep it; failure releases it at once.
HeroVirtualSprite* HeroVirtualSprite::create(int side, int slot, CCNode* parent, const HeroBattleInfo& info) {
    auto* s = new HeroVirtualSprite();
    s->m_info = info;
    if (s->init(side, slot, parent, info)) {
        s->autorelease();
        return s;
    }
    s->release();
    return nullptr;
}

bool HeroVirtualSprite::init(int side, int slot, CCNode* parent, const HeroBattleInfo& info) {
    // CCNode::init is called directly, so the card setup of HeroSprite does not run for a part.
    if (!CCNode::init()) return false;
    m_side = side;
    m_slot = slot;
    m_actionKind = kActionIdle;
    m_heroId = info.heroId;
    m_cardCentre = side == 1 ? ccp(0, 50) : ccp(0, -50);
    struct Corner {
        float dx, dy, rotation;
        bool flip;
    };
    // One image serves all four corners by flipping and turning it. On side 1 the centre is (0,
    // 50), so the first corner stands at about (45.25, 95.25).
    const Corner kCorners[] = {{kCornerOffset, kCornerOffset, 45, false},
                               {-kCornerOffset, kCornerOffset, -45, true},
                               {-kCornerOffset, -kCornerOffset, -135, true},
                               {kCornerOffset, -kCornerOffset, 135, false}};
    for (int i = 0; i < 4; ++i) {
        CCSprite* corner = CCSprite::create(kCorner);
        // A corner whose image fails to load is skipped. The others keep their tags, since the tag
        // comes from i.
        if (!corner) continue;
        corner->setFlipX(kCorners[i].flip);
        corner->setRotation(kCorners[i].rotation);
        corner->setPosition(ccpAdd(m_cardCentre, ccp(kCorners[i].dx, kCorners[i].dy)));
        corner->setVisible(false);
        addChild(corner, 1, kCornerTag + i);
    }
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    // Slots are 192 apart and slot 2 is in the middle: slot 0 gives -384, slot 2 gives 0 and slot
    // 4 gives +384 from the centre of the screen.
    setPosition(ccp(v.width / 2 + 192.0f * slot - 384, v.height / 2 + (side == 1 ? 100 : -100)));
    if (parent) parent->addChild(this, kPartZOrder);
    return true;
}

// Home follows every move made through this method, including those of a running cocos2d-x move
// action.
void HeroVirtualSprite::setPosition(const CCPoint& position) {
    CCNode::setPosition(position);
    m_home = position;
}

void HeroVirtualSprite::setCornersVisible(bool visible) {
    for (int i = 0; i < 4; ++i)
        if (CCNode* corner = getChildByTag(kCornerTag + i)) corner->setVisible(visible);
}

void HeroVirtualSprite::playAttack(float) {
    resetView(false);
    // Set after the reset, so that nothing resetView does to the kind can undo it.
    m_actionKind = kActionAttack;
}

void HeroVirtualSprite::showHit(int value, int kind) {
    switch (kind) {
        case 0:
            showNormalDamage(value);
            playHurt();
            break;
        case 2:
            showRedNumber(value);
            playHurt();
            break;
        case 1:
            showDodge();
            break;
        default:
            break;
    }
}

// Glyphs are counted from '.', which is followed in ASCII by '/' and then the digits. The leading
// '.' or '/' of a text therefore picks one of the two glyphs in front of the 0.
void HeroVirtualSprite::floatNumber(const char* text, const char* charMap, bool pop, float scale) {
    if (CCLabelAtlas* label = createNumberAtlasLabel(text, charMap, '.')) floatLabel(label, pop, scale);
}

void HeroVirtualSprite::showNormalDamage(int value) {
    // The sign is dropped, so -37 and 37 both give ".37".
    floatNumber(("." + std::to_string(std::abs(value))).c_str(), "numberRed.png", false, 1);
}

void HeroVirtualSprite::showRedNumber(int value) {
    if (CCSprite* critical = CCSprite::create("BattleEffect/effect_critical_text.png")) {
        critical->setPosition(ccp(0, m_side == 0 ? 40 : -40));
        floatLabel(critical, true, 0.5f);
    }
    floatNumber(("." + std::to_string(std::abs(value))).c_str(), "numberYellow.png", true, 1);
}

void HeroVirtualSprite::showBlueNumber(int value) {
    floatNumber(("." + std::to_string(std::abs(value))).c_str(), "numberBlue.png", true, 1);
}

void HeroVirtualSprite::showGreenNumber(int value) {
    // A heal of 0 shows nothing, while a damage of 0 still floats as ".0".
    if (value == 0) return;
    floatNumber(("/" + std::to_string(std::abs(value))).c_str(), "numberGreen.png", true, 1);
}

void HeroVirtualSprite::playHurt() {
    CCSprite* hurt = createAnimatedSprite("BattleEffect", "effect_herohurt", 7, 0, 0.03f);
    if (!hurt) return;
    hurt->setFlipY(m_side == 0);
    hurt->setPosition(ccp(0, m_side == 0 ? 53 : -53));
    // Added without a tag, so quick hits can overlap their flashes and the lookups by tag do not
    // find them.
    addChild(hurt, 0);
    fadeOutAndRemove(hurt);
}

void HeroVirtualSprite::restoreZOrder() {
    if (getParent()) getParent()->reorderChild(this, kPartZOrder);
}

bool HeroVirtualSprite::isTouchInCard(CCTouch* touch) {
    CCPoint local = convertTouchToNodeSpace(touch);
    // Squared lengths avoid a root. On side 1 the local point (100, 100) is 100 and 50 from the
    // centre, giving 12500, a hit; (100, 140) gives 18100, a miss. Exactly 128 away also misses.
    return ccpLengthSQ(ccpSub(local, m_cardCentre)) < kHitRadiusSquared;
}

bool HeroVirtualSprite::ccTouchBegan(CCTouch* touch, CCEvent*) {
    battleTouchMoved(touch);
    return battleTouchBegan(touch);
}

void HeroVirtualSprite::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_touchMode == kBattleTouch) battleTouchMoved(touch);
}

void HeroVirtualSprite::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (m_touchMode == kBattleTouch) battleTouchEnded(touch);
}

void HeroVirtualSprite::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    battleTouchCancelled(touch);
}

// Null is returned for unknown types alone. A known type whose art fails to load still yields an
// empty node, which takes the tag and keeps refreshStatusVisuals from trying again on every call.
CCNode* HeroVirtualSprite::createStatusVisual(int type) {
    bool top = m_side == 1;
    switch (type) {
        case 36:
            if (CCSprite* stun = createAnimatedSprite("BattleEffect", "b_buff_stun_ani", 19, -1, 0.03f)) {
                stun->setPosition(ccp(0, 50));
                return stun;
            }
            return CCNode::create();
        case 39:
            return particleHolder("BattleEffect/b_buff_burn_par.plist", ccp(0, top ? -100 : -60), true);
        case 41:
            return particleHolder("BattleEffect/b_buff_poison_par.plist", CCPointZero, false);
        case 42:
            return particleHolder("BattleEffect/b_buff_12_par.plist", ccp(0, top ? -10 : 0), false);
        case 44: {
            CCSprite* weak = CCSprite::create("BattleEffect/b_buff_weak_icon.png");
            if (!weak) return CCNode::create();
            weak->setBlendFunc({GL_ONE, GL_ONE});
            weak->setPosition(ccp(0, top ? 15 : -15));
            // Opacity falls to 120 and rises back to 255 in half a second each way, so one pulse
            // lasts a second.
            weak->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(
                CCSequence::createWithTwoActions(CCFadeTo::create(0.5f, 120), CCFadeTo::create(0.5f, 255)))));
            return weak;
        }
        default:
            return nullptr;
    }
}

void HeroVirtualSprite::refreshStatusVisuals() {
    DataManager* dm = DataManager::getInstance();
    Hero* part = dm ? dm->getHero(m_side, m_slot) : nullptr;
    std::vector<Status*> statuses;
    // With no part the list stays empty, and the loop below then removes any visuals still shown.
    if (part) part->getStatuses(statuses);
    for (const StatusVisual& v : kStatusVisuals) {
        bool present = false;
        // Several statuses of one type share a single node: two entries of type 39 show one burn,
        // which goes when neither is left.
        for (Status* s : statuses) present = present || (s && s->type == v.type);
        CCNode* node = getChildByTag(v.tag);
        if (present && !node) {
            if (CCNode* visual = createStatusVisual(v.type))
                addChild(visual, v.type == 44 ? 999 : 1000, v.tag);
        } else if (!present && node) {
            node->removeFromParentAndCleanup(true);
        }
    }
}
