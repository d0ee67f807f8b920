// The hero card and commander looks of the item card, and the big hero card's skill panel.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "gamedata/text/LocalizedFormat.h"
#include "battle/BattleSetupLoader.h"
#include "battle/skills/Skill.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/HomeCard.h"

// Builds the looks of heroes and commanders, small or big, from sprites and labels that the node
// tree owns while the members keep plain pointers to them. create enters through the two init
// methods, which store the item first because the builders read m_item. A big hero puts its parts
// on a front node and finishes by passing the skill of its battle data to setSkillInfo, which
// fills the skill panel. A hero's level is split over two displays: the stars count the blocks of
// 20 begun, and the number is the place inside the block.
USING_NS_CC;

namespace {

CCSprite* sprite(const std::string& path, const CCPoint& at) {
    CCSprite* s = CCSprite::create(path.c_str());
    s->setPosition(at);
    return s;
}

std::string format(const char* pattern, int a) {
    return checkedFormat(pattern, "", {a});
}

// The name of a skill; none for a hero without one.
std::string skillName(int skillId) {
    return skillId > 0 ? TranslationDirector::getText(
                             CCString::createWithFormat("skill_name_%d", skillId)->getCString())
                       : "";
}

std::string format(const char* pattern, int a, int b) {
    return checkedFormat(pattern, "", {a, b});
}

// A plain CCNode between the card and its pictures would stop the card's colour and opacity from
// reaching them.
CCNode* cascadingNode() {
    CCNodeRGBA* node = CCNodeRGBA::create();
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    return node;
}

// A record's level may be any int: one below 1 shows as level 1, as the hero fights at it.
long long shownLevel(const HomeCard* hero) {
    return std::max(hero->getLevel(), 1);
}
// The level shown inside the star, 1 to 20.
int levelInStar(const HomeCard* hero) {
    // Subtracting 1 first keeps multiples of 20 in their own block: level 20 gives 20, 21 gives 1,
    // 45 gives 5.
    return int((shownLevel(hero) - 1) % 20 + 1);
}

}  // namespace

// Succeeds even when buildSmallHero draws nothing for card id 0, so an empty slot still gets a
// card, with null part pointers. The builders downcast the item unchecked and rely on create
// sending only type 15 here.
bool CGameItemCard::initHeroCard(HomeCardDelegate* item, bool big) {
    if (!CCNodeRGBA::init()) return false;
    keepItem(item, big);
    if (big) buildBigHero();
    else buildSmallHero();
    return true;
}

void CGameItemCard::addStars(CCNode* parent, int rarity, bool big) {
    auto* hero = static_cast<HomeCard*>(m_item);
    // Level 45 gives 44 / 20 + 1 = 3 filled slots and level 40 gives 2; blank stars take the rest
    // of the six.
    m_filledStars = int((shownLevel(hero) - 1) / 20 + 1);
    const CCPoint centre = big ? ccp(9, 94) : ccp(0, 13);
    const float radius = big ? 200 : 60;
    for (int i = 0; i < 6; ++i) {
        // Angles are radians clockwise from straight up, hence sine for x and cosine for y. Big
        // slot 0 at 0.2 lands near (49, 290), slot 5 at 1.45 near (208, 118). setRotation also
        // counts clockwise, in degrees, so the same angle turns the star along the arc.
        const float a = big ? 0.2f + 0.25f * i : 0.1f + 0.35f * i;
        std::string path = i < m_filledStars
                               ? format(big ? "HeroUI/gradestar_icon_%d.png" : "HeroUI/gradestar_icon_small_%d.png", rarity)
                               : std::string(big ? "HeroUI/gradestar_icon_blank.png"
                                                 : "HeroUI/gradestar_icon_small_blank.png");
        CCSprite* star = sprite(path, ccp(centre.x + radius * std::sin(a), centre.y + radius * std::cos(a)));
        star->setRotation(a * 180.0f / std::numbers::pi_v<float>);
        star->setAnchorPoint(ccp(0.448f, 0.5f));
        parent->addChild(star, 100);
    }
}

void CGameItemCard::buildSmallHero() {
    auto* hero = static_cast<HomeCard*>(m_item);
    if (hero->getCardId() == 0) return;  // an empty slot's card draws nothing
    const int rarity = hero->getRarity();
    m_background = sprite(format("HeroUI/a_cardUI_small_%d_%d.png", hero->getCamp(), hero->getHeroType()), CCPointZero);
    addChild(m_background, 0, kBackgroundTag);
    m_ring = sprite(format("HeroUI/RingSmall-%d.png", rarity), ccp(1, 17));
    addChild(m_ring);
    m_innerRing = sprite(format("HeroUI/RingSmall-%d_2.png", rarity), ccp(10, 26));
    addChild(m_innerRing);
    // Added after the rings, so here the portrait covers them, the reverse of the big card, whose
    // frame covers the portrait.
    m_portrait = sprite(hero->getIconPath(false), ccp(0, 13));
    addChild(m_portrait);
    addNewBadge();
    m_levelLabel = cardui::stroke(format("%d", levelInStar(hero)), "number.font", 32, 1);
    m_levelLabel->setPosition(ccp(53, 78));
    addChild(m_levelLabel, kTextZ);
    addStars(this, rarity, false);
    // In this look m_skillLabel holds the skill's name; in the big one setSkillInfo writes the
    // description into it.
    m_skillLabel = cardui::stroke(skillName(hero->getSkillId()), "text.font", 26, 2);
    m_skillLabel->setPosition(ccp(0, -68));
    addChild(m_skillLabel, kTextZ);
    setContentSize(m_background->getContentSize());
}

void CGameItemCard::buildBigHero() {
    auto* hero = static_cast<HomeCard*>(m_item);
    const int rarity = hero->getRarity();
    // Two layers let the whole face be swapped by visibility alone; the back one starts empty and
    // hidden.
    m_frontNode = cascadingNode();
    addChild(m_frontNode, 1);
    m_backNode = cascadingNode();
    m_backNode->setVisible(false);
    addChild(m_backNode, 0);

    // The portrait goes first so that the frame lies over it.
    m_portrait = sprite(hero->getIconPath(true), ccp(11, 90));
    m_portrait->setScale(0.5f);
    m_frontNode->addChild(m_portrait);
    m_background = sprite(format("HeroUI/a_cardUI_big_%d_%d.png", hero->getCamp(), hero->getHeroType()), ccp(1, 4));
    m_frontNode->addChild(m_background, 0, kBackgroundTag);
    m_ring = sprite(format("HeroUI/RingBig-%d.png", rarity), ccp(5, 7));
    m_frontNode->addChild(m_ring);
    m_levelRing = sprite(format("HeroUI/RingBig_level-%d.png", rarity), ccp(171, 300));
    m_frontNode->addChild(m_levelRing);
    m_levelLabel = cardui::stroke(format("%d", levelInStar(hero)), "number.font", 70, 4);
    m_levelLabel->setPosition(ccp(170, 300));
    m_frontNode->addChild(m_levelLabel, kTextZ);
    addStars(m_frontNode, rarity, true);

    m_heroNameLabel = cardui::stroke(hero->getName(), "text.font", 36, 2);
    m_heroNameLabel->setPosition(ccp(0, -72));
    m_frontNode->addChild(m_heroNameLabel, kTextZ);
    m_campImage = sprite(format("HeroUI/hero_group_name_%d.png", hero->getCamp()), ccp(-170, -92));
    m_frontNode->addChild(m_campImage);
    m_typeImage = sprite(format("HeroUI/hero_type_name_%d.png", hero->getHeroType()), ccp(164, -96));
    m_frontNode->addChild(m_typeImage);

    // The skill name is a placeholder: setSkillInfo below replaces it with the description, so the
    // label has to exist before that call. Hung by its top at y 10, the 500 high box centres its
    // text near 10 - 250 = -240, between the name at -160 and the timing line at -300.
    m_skillLabel = cardui::strokeBox(skillName(hero->getSkillId()), "text.font", 25,
                                     CCSizeMake(336, 500), kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, 1);
    m_skillLabel->setAnchorPoint(ccp(0.5f, 1));
    m_skillLabel->setPosition(ccp(0, 10));
    m_frontNode->addChild(m_skillLabel, kTextZ);

    // The panel shows the values of the hero's battle data. setSkillInfo copies the skill into
    // m_skill, so this local may end with the method.
    HeroBattleInfo info;
    hero->makeBattleInfo(info);
    setSkillInfo(info.skill);
    setContentSize(m_background->getContentSize());
}

// The panel depends on skill.type: 1 adds a mana cost and a timing line, 2 and 3 just change the
// kind label, and another value leaves that label empty. Without a front node the parts go
// straight onto the card.
void CGameItemCard::setSkillInfo(const SkillLevelInfo& skill) {
    m_skill = skill;
    m_hasSkill = true;
    CCNode* panel = m_frontNode ? m_frontNode : this;
    const bool active = skill.type == 1;
    const char* kind = skill.type == 1 ? "skilltype_active" : skill.type == 2 ? "skilltype_passive"
                                                        : skill.type == 3 ? "skilltype_trigger"
                                                                          : nullptr;
    CCNode* kindLabel = cardui::stroke(kind ? TranslationDirector::getText(kind) : "", "text.font", 22, 2);
    // An active skill's kind label sits 12 lower to leave room for the mana icon at -316 above it.
    kindLabel->setPosition(ccp(136, active ? -344 : -332));
    panel->addChild(kindLabel, kTextZ);
    if (active) {
        panel->addChild(sprite("HeroUI/mana_icon.png", ccp(136, -316)));
        CCNode* cost = cardui::plain(format("%d", int(skill.cost)), "number.font", 26);
        cost->setPosition(ccp(136, -316));
        panel->addChild(cost, kTextZ);
    }
    CCNode* name = cardui::plain(skillName(skill.skillId), "text.font", 32);
    name->setPosition(ccp(0, -160));
    panel->addChild(name, kTextZ);
    if (skill.skillId > 0) {
        CCLabelTTF* level = cardui::plain(format("Lv%d", skill.level), "text.font", 26);
        level->setColor(ccWHITE);
        // Anchored at its right edge, so Lv5 and Lv12 both end at x 172.
        level->setAnchorPoint(ccp(1, 0.5f));
        level->setPosition(ccp(172, -163));
        panel->addChild(level, kTextZ);
    }
    // The returned char array belongs to this method, hence the array form of unique_ptr, and it
    // lives until after setString, which copies the text. No description is requested for an id of
    // 0 or less, and the label then becomes empty.
    std::unique_ptr<char[]> description(
        skill.skillId > 0 ? Skill::getDescription(skill.skillId, skill.level, skill.cost, skill.skillCd, skill.castTime,
                                                  skill.A, skill.B, skill.C, skill.D, skill.E, skill.F, skill.G)
                          : nullptr);
    if (auto* label = dynamic_cast<CCLabelProtocol*>(m_skillLabel))
        label->setString(description ? description.get() : "");
    if (active) {
        // A cast time of 0 or less reads as instant; the cooldown follows on the same line.
        const std::string cast = skill.castTime > 0
                                     ? formatLocalized("skill_desc_casttime", double(skill.castTime))
                                     : std::string(TranslationDirector::getText("skill_desc_instant"));
        const std::string cooldown = formatLocalized("skill_desc_cd", double(skill.skillCd));
        m_skillTimingLabel = cardui::strokeBox(cast + ", " + cooldown, "text.font", 16, CCSizeMake(330, 30),
                                               kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, 1);
        m_skillTimingLabel->setAnchorPoint(ccp(0.5f, 1));
        m_skillTimingLabel->setPosition(ccp(8, -300));
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_skillTimingLabel)) rgba->setOpacity(200);
        panel->addChild(m_skillTimingLabel, kTextZ);
    }
}

// m_skillLabel differs by size: the big look keeps the commander's detail text in it and the skill
// name in m_commanderSkillLabel, while the small look puts the skill name in m_skillLabel. The
// unchecked downcast relies on create sending only type 16 here.
bool CGameItemCard::initCommanderCard(HomeCardDelegate* item, bool big) {
    if (!CCNodeRGBA::init()) return false;
    keepItem(item, big);
    auto* commander = static_cast<HomeCommander*>(item);
    const int rarity = commander->getRarity();
    // No child carries the background tag: a commander card takes no touch.
    if (big) {
        // Goes in before CardBGBig, which is then drawn over the portrait.
        m_portrait = sprite(commander->getIconPath(true), ccp(-5, 68));
        addChild(m_portrait);
        addChild(sprite("CommanderUI/CardBGBig.png", CCPointZero));
        m_ring = sprite(format("HeroUI/RingBig-%d.png", rarity), ccp(-2, 92));
        addChild(m_ring);
        m_commanderNumberBg = sprite("CommanderUI/commander_number_bg.png", ccp(-2, -20));
        addChild(m_commanderNumberBg);
        m_heroNameLabel = cardui::stroke(commander->getName(), "text.font", 42, 2);
        m_heroNameLabel->setPosition(ccp(-12, -84));
        addChild(m_heroNameLabel, kTextZ);
        m_commanderSkillLabel = cardui::stroke(commander->getSkillName(), "text.font", 36, 2);
        m_commanderSkillLabel->setAnchorPoint(ccp(0, 1));
        m_commanderSkillLabel->setPosition(ccp(-80, -160));
        addChild(m_commanderSkillLabel, kTextZ);
        m_skillLabel = cardui::strokeBox(commander->getDetail(), "text.font", 28, CCSizeMake(330, 500),
                                         kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, 1);
        // The top left anchor fixes where the text starts: the 330 by 500 box runs from (-155,
        // -210) to (175, -710).
        m_skillLabel->setAnchorPoint(ccp(0, 1));
        m_skillLabel->setPosition(ccp(-155, -210));
        addChild(m_skillLabel, kTextZ);
        m_commanderTitle =
            cardui::stroke(TranslationDirector::getText("commander_type"), "title.font", 28, 2);
        m_commanderTitle->setPosition(ccp(-155, -94));
        m_commanderTitle->setRotation(-12);
        addChild(m_commanderTitle, kTextZ);
        addCommanderNumbers(50, ccp(190, -14), ccp(-185, -14));
        return true;
    }
    m_background = sprite("CommanderUI/CardBGSmall.png", CCPointZero);
    addChild(m_background);
    m_ring = sprite(format("HeroUI/RingSmall-%d.png", rarity), ccp(0, 27));
    addChild(m_ring);
    m_portrait = sprite(commander->getIconPath(false), ccp(-2, 23));
    addChild(m_portrait);
    // Reads the size and position of m_background, so it can't move above the background's
    // creation.
    addNewBadge();
    m_skillLabel = cardui::stroke(commander->getSkillName(), "text.font", 26, 2);
    m_skillLabel->setPosition(ccp(0, -65));
    addChild(m_skillLabel, kTextZ);
    m_smallCommanderNumberBg = sprite("CommanderUI/commander_number_small_bg.png", ccp(0, -20));
    addChild(m_smallCommanderNumberBg);
    addCommanderNumbers(20, ccp(50, -20), ccp(-50, -20));
    return true;
}

// Shared by both sizes, which pass the font size and places: on the small card mana goes right at
// x 50 and hp left at x -50. It reads m_item, so keepItem must have run.
void CGameItemCard::addCommanderNumbers(float size, const CCPoint& manaAt, const CCPoint& hpAt) {
    auto* commander = static_cast<HomeCommander*>(m_item);
    m_commanderMana = cardui::stroke(format("%d", commander->getMana()), "number.font", size, 2);
    m_commanderMana->setPosition(manaAt);
    addChild(m_commanderMana, kTextZ);
    m_commanderHp = cardui::stroke(format("%d", commander->getHp()), "number.font", size, 2);
    m_commanderHp->setPosition(hpAt);
    addChild(m_commanderHp, kTextZ);
}
