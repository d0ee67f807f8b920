#pragma once
// The set-up of the skill outcome tables: a 5 v 5 battle built by the battle driver from
// tests/fixtures/battle/skill_arena.json, every hero at rest (no normal attacks, no auto battle),
// a skill put on a hero by number and numbers, and a short text of what a trigger changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/AutoBattleAction.h"
#include "battle/BattleSide.h"
#include "battle/Bullet.h"
#include "battle/CGameRandom.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/buffs/Buff.h"
#include "battle/headless/BattleDriver.h"
#include "battle/skills/Skill.h"
#include "support/RecordingServices.h"

namespace skilltest {

// The numbers of one skill: A to G and the skill's kind (1 active, 2 passive).
struct Params {
    float A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0;
    int type = 1;
    int level = 1;
};

class SkillArena : public ::testing::Test {
public:
    void SetUp() override { build(); }
    void TearDown() override { m_driver.reset(); }

    // A fresh battle (the arena of the last one is gone): every hero 1500 HP, nothing on them.
    void build() {
        m_driver.reset();
        std::string error;
        ASSERT_TRUE(BattleCase::load(std::string(QOR_TEST_FIXTURES) + "/battle/skill_arena.json", m_case, error))
            << error;
        m_driver = std::make_unique<BattleDriver>(m_case);
        ASSERT_TRUE(m_driver->setUp(&error)) << error;
        for (int i = 0; i < 200 && dm()->getState() != DataManager::kRunning; ++i) m_driver->update();
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 5; ++k)
                if (Hero* h = hero(s, k)) h->scaleAttackRate(-1);
    }

    DataManager* dm() const { return m_driver ? m_driver->battle() : nullptr; }
    Hero* hero(int side, int slot) const { return dm()->getHero(static_cast<unsigned>(side), slot); }
    int draws() const { return dm()->getRandom()->getDraws(); }

    // The skill on the hero at a cell, free and without cooldown or cast time.
    Skill* give(int side, int slot, int skillId, const Params& p) {
        Hero* h = hero(side, slot);
        h->setSkill(skillId, p.level, 0, 0, 0, p.A, p.B, p.C, p.D, p.E, p.F, p.G, p.type);
        return h->getSkill();
    }

    // Sets the target and casts at once, as a cast release does; the draws it took.
    int cast(Skill* s, int targetSide = -1, int targetSlot = -1) {
        int before = draws();
        s->setTarget(targetSide, targetSlot);
        s->cast();
        return draws() - before;
    }

    // Flies every bullet in the air until all have landed, without stepping the heroes; the
    // updates each bullet took, in the order they were added (bullets added meanwhile too).
    std::vector<int> fly(int cap = 400) {
        std::vector<Bullet*> seen;
        std::vector<int> ticks;
        for (int round = 1; round <= cap; ++round) {
            std::vector<Bullet*> now(dm()->getBullets().begin(), dm()->getBullets().end());
            bool any = false;
            for (Bullet* b : now) {
                if (!b->alive) continue;
                size_t i = 0;
                while (i < seen.size() && seen[i] != b) ++i;
                if (i == seen.size()) {
                    seen.push_back(b);
                    ticks.push_back(0);
                }
                b->update(1.0f / 30);
                ++ticks[i];
                any = true;
            }
            if (!any) break;
        }
        return ticks;
    }

    // Whole battle steps of 1/30 s.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) dm()->step(1.0f / 30);
    }

    struct Cell {
        int hp;
        std::vector<std::string> effects;
    };
    using Snapshot = std::vector<Cell>;

    Snapshot snapshot() const {
        Snapshot out;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 5; ++k) {
                Cell c{0, {}};
                if (Hero* h = hero(s, k)) {
                    c.hp = h->getHp();
                    char buf[64];
                    for (const Buff* b : h->getBuffs()) {
                        snprintf(buf, sizeof buf, "b%d/%d/%g", b->type, b->frames, b->value);
                        c.effects.push_back(buf);
                    }
                    std::vector<Status*> statuses;
                    h->getStatuses(statuses);
                    for (const Status* st : statuses) {
                        snprintf(buf, sizeof buf, "s%d/%d", st->type, st->frames);
                        c.effects.push_back(buf);
                    }
                }
                out.push_back(c);
            }
        return out;
    }

    // What changed since the snapshot, cell by cell ("o" own, "e" enemy, and the slot): the HP
    // change, then every buff (type/frames/value) and status (type/frames) the hero now carries
    // that it did not carry before.
    std::string changes(const Snapshot& before) const {
        Snapshot after = snapshot();
        std::string out;
        for (size_t i = 0; i < after.size(); ++i) {
            std::string cell;
            int delta = after[i].hp - before[i].hp;
            if (delta != 0) cell += (delta > 0 ? " hp+" : " hp") + std::to_string(delta);
            std::vector<std::string> old = before[i].effects;
            for (const std::string& e : after[i].effects) {
                auto it = std::find(old.begin(), old.end(), e);
                if (it != old.end()) {
                    old.erase(it);
                    continue;
                }
                cell += " " + e;
            }
            if (cell.empty()) continue;
            if (!out.empty()) out += ", ";
            out += (i < 5 ? "o" : "e") + std::to_string(i % 5) + cell;
        }
        return out;
    }

    int castEvents() const {
        int n = 0;
        for (const BattleStatRecord& r : dm()->getStatistics()) n += r.kind == 6;
        return n;
    }

    // The next number the battle's generator will give.
    float peekRandom() const { return CGameRandom::create(dm()->getRandom()->getState())->nextFloat(); }

    // A proposal's target cell and the priority the skill gave it (the candidate adds a draw x 10);
    // "none" when the skill proposes nothing.
    struct Proposal {
        bool made = false;
        int targetSide = -1, targetSlot = -1;
        float given = 0;
        BattleCommand command;
    };
    Proposal proposal(AutoBattleAction* a, float r) const {
        Proposal p;
        if (!a) return p;
        p.made = true;
        p.command = a->getCommand();
        p.targetSide = p.command.targetSide;
        p.targetSlot = p.command.targetSlot;
        p.given = a->getPriority() - r * 10;
        delete a;
        return p;
    }
    Proposal proposeAction(Skill* s) {
        float r = peekRandom();
        return proposal(s->proposeAction(), r);
    }

    // One row of a Part's outcome table: a skill on the hero at own slot `slot`, what the row
    // does first, the trigger, and what follows.
    enum Trigger { kCast, kOwnerDamaged, kOwnerCritical, kOwnerHit, kPassive };
    struct Row {
        const char* name;
        int skillId;
        Params params;
        int slot = 2;
        Trigger trigger = kCast;
        int targetSide = -1, targetSlot = -1;
        std::function<void(SkillArena&)> prepare;
        int steps = 0;  // whole battle steps after the bullets landed
        int draws;      // drawn by the trigger itself
        const char* ticks;
        const char* changes;
        int casts = 0;  // cast events recorded
    };

    // Runs a row in a fresh arena and checks its draws, bullet flights and changes.
    void check(const Row& row) {
        SCOPED_TRACE(row.name);
        build();
        Skill* s = give(0, row.slot, row.skillId, row.params);
        ASSERT_NE(s, nullptr);
        if (row.prepare) row.prepare(*this);
        Snapshot before = snapshot();
        int events = castEvents();
        int before0 = draws();
        switch (row.trigger) {
            case kCast:
                cast(s, row.targetSide, row.targetSlot);
                break;
            case kOwnerDamaged:
                s->onOwnerDamaged(100);
                break;
            case kOwnerCritical:
                s->onOwnerAttack(100, 2);
                break;
            case kOwnerHit:
                s->onOwnerAttack(100, 0);
                break;
            case kPassive:
                s = hero(0, row.slot)->getSkill();
                hero(0, row.slot)->applyPassiveSkills(1);
                break;
        }
        EXPECT_EQ(draws() - before0, row.draws);
        EXPECT_EQ(join(fly()), row.ticks);
        step(row.steps);
        EXPECT_EQ(changes(before), row.changes);
        EXPECT_EQ(castEvents() - events, row.casts);
    }

    static std::string join(const std::vector<int>& v) {
        std::string out;
        for (int x : v) out += (out.empty() ? "" : " ") + std::to_string(x);
        return out;
    }

    BattleCase m_case;
    RecordingServices m_services;  // hears the battles' ends
    std::unique_ptr<BattleDriver> m_driver;
};

}  // namespace skilltest
