/*
 * Gathers the small steps that skills and bullets share: loading effects, giving buffs and
 * statuses, launching bullets, and choosing slots and priorities. The helpers keep no state and
 * work on the battle of the moment. The target choosers first build a list of candidate slots and
 * then let the target queries pick from it.
 */
#include "SkillSupport.h"

#include <string>

#include "battle/TargetQueries.h"
#include "gamedata/ServerReply.h"

namespace skillsupport {

void registerArmature(BattleViewDelegate* v, const char* base) {
    std::string b = base;
    v->registerArmature((b + ".png").c_str(), (b + ".plist").c_str(), (b + ".ExportJson").c_str());
}

// For effects whose picture and plist carry a 0 while the ExportJson doesn't: base "x" loads
// x0.png, x0.plist and x.ExportJson.
void registerArmature0(BattleViewDelegate* v, const char* base) {
    std::string b = base;
    v->registerArmature((b + "0.png").c_str(), (b + "0.plist").c_str(), (b + ".ExportJson").c_str());
}

// A null hero is ignored, so a lookup result can be passed straight in. The marks are bits that
// can be combined, and they are set before the hero receives the buff.
void giveBuff(Hero* h, int type, int frames, float value, int marks, int sourceId, bool refresh) {
    if (!h) return;
    Buff* b = Buff::createBuff(type, frames, sourceId, value);
    if (marks & kNotRemovable) b->setRemovable(false);
    if (marks & kFreezesCooldown) b->setFreezesCooldown(true);
    h->addBuff(b, refresh);
}

// Of the marks, kNotRemovable alone has an effect here.
void giveStatus(Hero* h, int type, int frames, int marks, int sourceId, bool refresh) {
    if (!h) return;
    Status* s = Status::createStatus(type, frames, sourceId);
    if (marks & kNotRemovable) s->setRemovable(false);
    h->addStatus(s, refresh);
}

void stun(Hero* h, int frames) {
    giveBuff(h, 31, frames, 0);
    giveStatus(h, 36, frames);
}

// Gives up the caller's reference, so it must come after addBullet, and the caller shouldn't use
// the bullet afterwards.
void launch(Bullet* b) {
    if (DataManager* dm = battle()) dm->addBullet(b);
    b->release();
}

// The base is in seconds per unit of distance factor: factor 2 with base 0.5 makes 30 ticks.
int flightTicks(int slotA, int slotB, float base) {
    return ServerReply::heldInt(distanceFactorByDifference(slotA, slotB) * base * 30);
}

// Pattern 3 covers one slot to each side and pattern 5 two, keeping the slots where a hero stands.
// Pattern 1 returns the slot itself unchecked, even with livingOnly, and other patterns return an
// empty list.
std::vector<int> patternSlots(int pattern, int side, int slot, bool livingOnly) {
    std::vector<int> out;
    int reach = pattern == 5 ? 2 : pattern == 3 ? 1 : -1;
    if (pattern == 1) out.push_back(slot);
    for (int k = slot - reach; reach >= 0 && k <= slot + reach; ++k) {
        Hero* h = heroAt(side, k);
        if (h && (!livingOnly || h->isAlive())) out.push_back(k);
    }
    return out;
}

// Doesn't test for life; the selecting query that receives the list has to do that.
SlotList nonImmuneSlots(int side) {
    SlotList out;
    for (int k = 0; k < 5; ++k)
        if (Hero* h = heroAt(side, k); h && !h->hasImmunityBuff()) out.push_back(k);
    return out;
}

int lowestHpFoe(int side, int* hp) {
    SlotList cands = nonImmuneSlots(side);
    return selectLowestHpSlot(side, hp, &cands);
}

void giveCreditedBuff(Hero* h, int type, int frames, float value, int creditedId) {
    if (!h) return;
    Buff* b = Buff::createBuff(type, frames, -1, value);
    b->setCreditedId(creditedId);
    h->addBuff(b, false);
}

void hurtTarget(const Bullet& b, float damage) {
    Hero* h = heroAt(b.targetSide, b.targetSlot);
    if (isLiving(h)) h->takeSkillDamage(whole(damage), b.ownerId, false);
}

// Both ends are included, and the slots come out in ascending order.
std::vector<int> livingSlotsBetween(int side, int from, int to, bool nonImmuneOnly) {
    std::vector<int> out;
    for (int k = from; k <= to; ++k)
        if (Hero* h = heroAt(side, k); h && h->isAlive() && !(nonImmuneOnly && h->hasImmunityBuff()))
            out.push_back(k);
    return out;
}

bool livingHeroInFront(int side, int slot) {
    return countLivingHeroes(side) > 0 && !livingSlotsBetween(side, slot - 1, slot + 1, false).empty();
}

// Returns -1 when there is nobody to strike, immune heroes not counted. With damage 100 and factor
// 1.2, a weakest foe of 20 to 120 HP adds 8000, so level 2 gives 8700.
float frontStrikePriority(int side, int slot, int level, float damage, float factor) {
    if (countLivingHeroes(side) == 0) return -1;
    std::vector<int> front = livingSlotsBetween(side, slot - 1, slot + 1, true);
    if (front.empty()) return -1;
    int h = 0;
    selectLowestHpSlot(side, &h, &front);
    float p = static_cast<float>(level * 100 + 500);
    if (static_cast<float>(h) <= damage * factor && static_cast<float>(h) >= damage * 0.2f) p += 8000;
    return p;
}

// With damage 100, a weakest foe above 20 and up to 120 HP is taken with the bonus and without a
// random pick; otherwise any candidate may be drawn, with bonus 0. Use slot and bonus only after
// true.
bool chooseFinishingTarget(int side, float damage, int& slot, float& bonus) {
    SlotList cands = nonImmuneSlots(side);
    int h = 0;
    int weakest = selectLowestHpSlot(side, &h, &cands);
    if (weakest < 0) return false;
    if (static_cast<float>(h) <= damage * 1.2f && static_cast<float>(h) > damage * 0.2f) {
        slot = weakest;
        bonus = 8000;
        return true;
    }
    slot = selectRandomLivingSlot(side, &cands);
    bonus = 0;
    return slot >= 0;
}

// Marks the command as answered right away, so call it once the skill has decided to answer. The
// command must not be null.
AutoBattleAction* answerCommand(BattleCommand* c, int side, int slot, int targetSide, int targetSlot,
                                float priority) {
    c->reserved = 1;
    return new AutoBattleAction(side, slot, targetSide, targetSlot, -1, 0, 0, c->timing, c->frame, c->extra,
                                0, priority);
}

}  // namespace skillsupport
