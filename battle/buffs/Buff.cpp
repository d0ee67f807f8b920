/*
 * Builds buffs and statuses from their type numbers and runs a buff's frame count down. createBuff
 * and createStatus each scan a table and call the maker found there with the arguments unchanged;
 * an unlisted type gets the base class. The two tables number separately, so 53 is one class as a
 * buff and an unrelated one as a status.
 */
#include "Buff.h"

#include "BuffClasses.h"
#include "battle/bosses/BossDragonEffects.h"
#include "battle/bosses/BossSlimeEffects.h"
#include "battle/skills/Skills26to30.h"

Buff::Buff(int type_, int frames_, int sourceId_, float value_)
    : type(type_), frames(frames_), sourceId(sourceId_), value(value_) {}

// Ending only clears active; nothing is deleted here. Derived ticks that call this first see the
// lowered count, so a buff of 60 frames is on the beat at 30 and 0.
void Buff::tick(float) {
    if (frames > 0 && --frames == 0) active = false;
}

namespace {

// C++ gives no pointer to a constructor, so this wraps each one in a function the table can hold.
template <class T>
Buff* make(int type, int frames, int sourceId, float value) {
    return new T(type, frames, sourceId, value);
}

// The buff classes by type; the boss and skill debuffs join here as their classes are written.
const struct {
    int type;
    Buff* (*create)(int, int, int, float);
} kBuffClasses[] = {
    {19, make<BuffReborn>},
    {20, make<BuffRejuvenation>},
    {22, make<BuffFrostArmor>},
    {24, make<BuffSuperNova>},
    {27, make<BuffChannel>},
    {32, make<DebuffStunSiShenLianDao>},
    {45, make<DebuffJieXinGuangHuan>},
    {49, make<BuffBurn>},
    {50, make<BuffPoison>},
    {53, make<DebuffJuDuXinXing>},
    {56, make<BuffBossSlime>},
    {57, make<BuffBossSlimeSubspecie>},
    {59, make<BuffBossDragonBurn>},
    {60, make<BuffBossTitanDragonBurn>},
};

template <class T>
Status* makeStatus(int type, int frames, int sourceId) {
    return new T(type, frames, sourceId);
}

const struct {
    int type;
    Status* (*create)(int, int, int);
} kStatusClasses[] = {
    {53, makeStatus<StatusBossSlime>},
    {56, makeStatus<StatusBossDragonBurn>},
};

}  // namespace

Buff* Buff::createBuff(int type, int frames, int sourceId, float value) {
    for (const auto& c : kBuffClasses)
        if (c.type == type) return c.create(type, frames, sourceId, value);
    return new Buff(type, frames, sourceId, value);
}

Status::Status(int type_, int frames_, int sourceId_) : type(type_), frames(frames_), sourceId(sourceId_) {}

Status* Status::createStatus(int type, int frames, int sourceId) {
    for (const auto& c : kStatusClasses)
        if (c.type == type) return c.create(type, frames, sourceId);
    return new Status(type, frames, sourceId);
}

