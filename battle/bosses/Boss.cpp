/*
 * Builds a boss from its static record, fills the side's front row with its parts, and runs it
 * once per battle step. A step moves the running timeline first, then looks for a skill: triggered
 * ones while the boss is ready or pausing, timed ones once the pause has run out. A chosen skill
 * goes to the subclass's castSkill, and no other is chosen until startCooldown or resetSkillTimer
 * is called. Hits on the parts drain one shared hp; at 0 die puts the parts out of reach and
 * reports the defeat.
 */
#include "Boss.h"

#include <cstdarg>
#include <cstdio>

#include "BossDragon.h"
#include "BossHydra.h"
#include "BossKarl.h"
#include "BossLavaGiant.h"
#include "BossSlime.h"
#include "BossSlimeSubspecie.h"
#include "BossStoneTotem.h"
#include "BossTitanDragon.h"
#include "BossView.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSetupLoader.h"
#include "battle/BattleSide.h"
#include "battle/BattleViewDelegate.h"
#include "battle/DataManager.h"
#include "battle/HeroVirtual.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

namespace {

using BossMaker = Boss* (*)(const BossRecord&, BattleSide*, int, cocos2d::CCNode*, int, float);

template <class T>
Boss* make(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp, float hp) {
    return new T(r, side, sideIndex, layer, maxHp, hp);
}

// The boss classes by boss_type_id; the others join here as they are written.
const struct {
    int type;
    BossMaker create;
} kBossClasses[] = {
    {1, make<BossDragon>},
    {2, make<BossHydra>},
    {3, make<BossKarl>},
    {4, make<BossLavaGiant>},
    {5, make<BossSlime>},
    {6, make<BossSlimeSubspecie>},
    {7, make<BossStoneTotem>},
    {8, make<BossTitanDragon>},
};

// The buff and status kinds a part keeps like a hero: burns, poisons and their marks.
constexpr int kPartBuffTypes[] = {39, 40, 49, 50, 51, 53};
constexpr int kPartStatusTypes[] = {39, 41, 42, 44};

template <size_t N>
bool listed(const int (&types)[N], int type) {
    for (int t : types)
        if (t == type) return true;
    return false;
}

}  // namespace

// Null comes back before any boss is constructed, so the side still has its heroes then: clearing
// it is the constructor's work.
Boss* Boss::createBoss(BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int bossId, int maxHp, int hp) {
    BossRecord record;
    loadBossRecord(record, bossId);
    for (const auto& c : kBossClasses)
        if (c.type == record.bossTypeId)
            return c.create(record, side, sideIndex, layer, maxHp, static_cast<float>(hp));
    return nullptr;
}

Boss::Boss() = default;

Boss::Boss(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp_, float hp_)
    : record(r) {
    bossId = r.bossId;
    partLevel = 100;
    defence = static_cast<float>(r.def);
    // A maxHp_ of 0 falls back to the record's hp, and an hp_ of 0 to the full pool: 0 and 0 with
    // r.hp 5000 give 5000/5000.
    maxHp = maxHp_ >= 1 ? static_cast<float>(maxHp_) : static_cast<float>(r.hp);
    hp = hp_ > 0 ? hp_ : maxHp;
    cooldownMin = r.cd1 * 30;
    cooldownMax = r.cd2 * 30;
    // Both values take the same factor, so a wounded boss keeps its ratio: 3000/8000 with an
    // offset of 0.5 becomes 4500/12000. This must precede the parts, which are given maxHp below.
    if (r.speType == 1 || r.speType == 3) {
        float scale = 1 + BattleSetup::shared().sides[1].cvOffset;
        maxHp *= scale;
        hp *= scale;
    }
    if (side) {
        side->clearActiveHeroes();
        side->resetRows();
    }
    for (int i = 0; i < kPartCount; ++i) {
        HeroBattleInfo info;
        info.heroId = i;
        info.uid = -1;
        info.level = 1;
        info.side = sideIndex;
        info.position = i;
        info.hp = 100;
        info.hit = 1;
        auto* part = new HeroVirtual(sideIndex, i, layer, info, this);
        part->setPartLevel(ServerReply::heldInt(partLevel));
        part->setPartMaxHp(ServerReply::heldInt(maxHp));
        part->setPartDefence(ServerReply::heldInt(defence));
        if (side) side->addToFirstRow(part, i);
        parts[i] = part;
    }
    ready = true;
    // The first pause is the longest, not a drawn one. Although ready is true as well, update
    // returns before the timed skills while the pause runs: with a cooldownMax of 240, step 240
    // ends it and step 241 makes the first timed draw.
    cooldownTotal = cooldownLeft = ServerReply::heldInt(cooldownMax);
    coolingDown = true;
    for (const BossSkillRow& row : r.skills) {
        BossSkill s;
        s.skillId = row.skillId;
        s.priority = row.priority;
        s.percent = row.percent;
        s.A = row.A, s.B = row.B, s.C = row.C, s.D = row.D, s.E = row.E, s.F = row.F, s.G = row.G;
        skills.push_back(s);
        // A skill of any other priority is never drawn; findSkill still finds it.
        if (row.priority == 1) timedSkills.push_back(s);
        if (row.priority == 0) triggeredSkills.push_back(s);
    }
}

Boss::~Boss() {
    // The view may outlive the boss on the scene graph; it must not call back into it.
    if (sprite) sprite->releaseView();
}

void Boss::createView(cocos2d::CCNode* layer) {
    sprite = BossView::create(this, layer);
}

HeroVirtual* Boss::getPart(int index) const {
    return index >= 0 && index < kPartCount ? parts[index] : nullptr;
}

// The timeline goes first, so when one of its points calls startCooldown, the pause already counts
// down in this step. It is stepped after death too, unless the subclass returns earlier.
void Boss::update(float) {
    action.update();
    if (dead) return;
    if (ready || coolingDown) {
        // A check may spend the boss's one chance when it answers yes (the dragon's damage, Karl's
        // wave, the totem's huge laser), so what the draw does not choose stays a candidate for
        // the next steps. The list grows only while nothing is chosen, and a choice is certain
        // once their weights pass 1; a weight of 0 or less can never win a draw, so such a copy
        // is not kept (kept, it would grow the list on every step for good).
        for (const BossSkill& s : triggeredSkills) {
            // canUseSkill may change the skill it is given, so it gets a copy and the list keeps
            // the record's numbers.
            BossSkill copy = s;
            if (canUseSkill(copy) == 1 && copy.percent > 0) candidates.push_back(copy);
        }
        // This spends a random number even with no candidates. Skipping the draw for an empty list
        // would shift every later draw of a replay.
        chooseSkill(candidates, true);
        if (coolingDown) {
            if (--cooldownLeft > 0) return;
            cooldownTotal = cooldownLeft = 0;
            coolingDown = false;
            ready = true;
            return;
        }
    }
    if (ready) chooseSkill(timedSkills, false);
}

// Walks the running sum of the weights: with 0.3 and 0.5, a draw of 0.2 takes the first, 0.4 the
// second and 0.9 none. After a miss the flags stay as they are, so a ready boss draws again on the
// next step.
void Boss::chooseSkill(std::vector<BossSkill>& list, bool remove) {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    // One draw per call, chosen or not; the pause's draw only when a skill is chosen.
    float r = dm->random();
    float sum = 0;
    size_t chosen = list.size();
    for (size_t i = 0; i < list.size(); ++i) {
        sum += list[i].percent;
        if (r < sum) {
            chosen = i;
            break;
        }
    }
    if (chosen == list.size()) return;
    // Copied first, because the erase would destroy or overwrite the element before it is cast.
    BossSkill skill = list[chosen];
    if (remove) list.erase(list.begin() + static_cast<long>(chosen));
    // The next pause is fixed here but does not run yet; with ready and coolingDown both false,
    // update makes no choice. Bounds of 120 and 240 and a draw of 0.5 give 180 steps. What was
    // left of an interrupted pause is dropped.
    coolingDown = false;
    cooldownTotal = cooldownLeft =
        ServerReply::heldInt(cooldownMin + dm->random() * (cooldownMax - cooldownMin));
    currentSkill = skill;
    ready = false;
    cocos2d::CCLogLevel(cocos2d::LogLevel::Info, "battle: boss %d uses skill %d", bossId, currentSkill.skillId);
    castSkill(currentSkill);
}

void Boss::resetSkillTimer() {
    cooldownTotal = 0;
    coolingDown = false;
    ready = true;
}

// Plays a copy, so the stored timeline stays at frame 0. An unknown id leaves the empty action
// with id -1 and no owner, which calls no hooks.
void Boss::playAction(int actionId) {
    stopAction();
    for (const BossAction& a : actions) {
        if (a.id != actionId) continue;
        action = a;
        break;
    }
    cocos2d::CCLogLevel(cocos2d::LogLevel::Info, "battle: boss %d plays action %d", bossId, action.id);
    action.play();
}

// An action that ran to its end has already cleared playing, so onActionStop is called just for
// one that is cut short.
void Boss::stopAction() {
    if (action.playing) action.stop();
    action = BossAction();
}

BossSkill Boss::findSkill(int skillId) const {
    for (const BossSkill& s : skills)
        if (s.skillId == skillId) return s;
    return BossSkill();
}

// The damage is reported in full and before the death check: a hit of 500 on 200 hp adds 500.
void Boss::takeNormalDamage(float damage, int part) {
    (void)part;
    if (!active || dead) return;
    hp -= damage;
    if (DataManager* dm = DataManager::getInstance()) dm->addBossDamage(ServerReply::heldInt(damage));
    if (hp <= 0) checkDeath();
    if (view()) view()->setHpPercent(std::max(hp / maxHp, 0.0f));
}

// The qualified call bypasses a subclass's takeNormalDamage. A virtual call would run both
// overrides, and a boss that sums its damage in each, like the dragon, would count the hit twice.
void Boss::takeSkillDamage(float damage, int part) {
    Boss::takeNormalDamage(damage, part);
}

void Boss::heal(float amount, int part) {
    (void)part;
    if (!active || dead) return;
    hp = std::min(hp + amount, maxHp);
    if (view()) view()->setHpPercent(std::max(hp / maxHp, 0.0f));
}

// Takes over the buff: it is passed to the part or deleted, so the caller must not use it
// afterwards. A bad part index also ends in the delete.
void Boss::addBuffToPart(Buff* buff, bool refresh, int part) {
    HeroVirtual* p = getPart(part);
    if (p && buff && listed(kPartBuffTypes, buff->type))
        p->addOwnBuff(buff, refresh);
    else
        delete buff;
}

void Boss::addStatusToPart(Status* status, bool refresh, int part) {
    HeroVirtual* p = getPart(part);
    if (p && status && listed(kPartStatusTypes, status->type))
        p->addOwnStatus(status, refresh);
    else
        delete status;
}

// Returns 1 while the boss lives, 0 once it has died. die runs before hp is set to 0, so an
// override still sees the overshoot. At 0 hp each call runs die again, so check dead first, as
// takeNormalDamage does.
int Boss::checkDeath() {
    if (hp > 0) return 1;
    die();
    hp = 0;
    return 0;
}

// Both flags are set before anything else is called, so a hit arriving during those calls is
// ignored.
void Boss::die() {
    active = false;
    dead = true;
    for (HeroVirtual* p : parts) {
        if (!p) continue;
        p->setTargetable(false);
        p->setSelectable(false);
    }
    if (DataManager* dm = DataManager::getInstance()) dm->onBossDefeated();
    // Without a view nothing shows the death, so it counts as shown at once.
    if (view())
        view()->playDeath();
    else
        deathShown = true;
}

void Boss::setDebugLine(int i, const char* format, ...) {
    if (i < 0 || i >= kDebugLineCount) return;
    va_list args;
    va_start(args, format);
    vsnprintf(debugLines[i], kDebugLineLength, format, args);
    va_end(args);
}

void Boss::setCommonDebugLines() {
    setDebugLine(0, "HP %.0f/%.0f", hp, maxHp);
    setDebugLine(1, "%s%s", dead ? "[死亡]" : "", parts[0] && !parts[0]->isTargetable() ? "[无敌]" : "");
    setDebugLine(2, "晕眩 %.1f/%.1f", 0.0, 0.0);
    setDebugLine(3, "中毒 %.1f/%.1f", 0.0, 0.0);
    setDebugLine(4, "疲劳 %.1f/%.1f", 0.0, 0.0);
    setDebugLine(5, "%s", "");
}

void Boss::showPartsAndBehaviour(const char* const partNames[kPartCount], const char (*behaviours)[100],
                                 int behaviourCount) {
    setCommonDebugLines();
    setPartDebugLines(6, partNames);
    setDebugLine(11, "%s", "");
    if (action.id < 0)
        setDebugLine(12, "%s", "行为 NO ACTION");
    else
        setDebugLine(12, "行为 %s", action.id < behaviourCount ? behaviours[action.id] : "");
    showDebugLines(13);
}

void Boss::setPartDebugLines(int first, const char* const names[kPartCount]) {
    for (int k = 0; k < kPartCount; ++k)
        setDebugLine(first + k, "%s %d/%d", names[k], parts[k] ? parts[k]->getHp() : 0,
                     parts[k] ? parts[k]->getMaxHp() : 0);
}

void Boss::showDebugLines(int count) {
    DataManager* dm = DataManager::getInstance();
    BattleViewDelegate* v = dm ? dm->getView() : nullptr;
    if (!v) return;
    const char* lines[kDebugLineCount];
    for (int i = 0; i < kDebugLineCount; ++i) lines[i] = debugLines[i];
    v->showBossLines(lines, std::min(count, static_cast<int>(kDebugLineCount)));
}

// Candidates count by their number and the current skill by its id, not by their contents.
uint64_t Boss::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(mix(mix(mix(h, hp), maxHp), active), dead);
    h = mix(mix(mix(mix(h, ready), cooldownTotal), cooldownLeft), coolingDown);
    h = mix(mix(mix(mix(h, action.id), action.frame), action.playing), currentSkill.skillId);
    return mix(mix(h, static_cast<int>(candidates.size())), currentActionId);
}
