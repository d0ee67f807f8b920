#pragma once
#include <cstdint>
#include <vector>

#include "battle/HeroRow.h"
#include "cocos2d_base.h"

class Hero;
class Commander;
class Boss;

// One side of a battle: its formation rows, the five active slots the rules act on, and a
// commander or (the enemy of a boss battle) a boss whose hit parts stand in the front row.
class BattleSide {
public:
    BattleSide(int side, cocos2d::CCNode* layer);
    ~BattleSide();
    BattleSide(const BattleSide&) = delete;
    BattleSide& operator=(const BattleSide&) = delete;

    void reset(int side, cocos2d::CCNode* layer);
    void update(float dt);

    void activateFrontRow();
    void refillActiveFromFrontRow();
    void applyPassives();
    void startAllHeroes();
    void startAllViews();

    Hero* getActiveHero(int slot) const { return static_cast<unsigned>(slot) < kSlots ? m_active[slot] : nullptr; }
    void setActiveHero(Hero* hero, unsigned slot);
    Hero* getHeroAt(int row, int column) const {
        if (row < 0 || row >= getRowCount()) return nullptr;
        return m_rows[row]->get(column);
    }
    Hero* getBackRowHero(int column) const;
    void getAllHeroes(std::vector<Hero*>& out) const;
    void getRealHeroes(std::vector<Hero*>& out) const;
    Commander* getCommander() const { return m_commander; }
    Boss* getBoss() const { return m_boss; }
    int getIndex() const { return m_side; }
    int getRowCount() const { return static_cast<int>(m_rows.size()); }

    // The boss stands its hit parts with these; the side owns what is added.
    void resetRows();
    void clearActiveHeroes();
    void addToFirstRow(Hero* hero, int column);
    void setBoss(Boss* boss);

    void notifyNeighbourSkills(int a, int b);
    void swapCells(int row1, int column1, int row2, int column2);
    bool swapSlots(int a, int b);
    bool swapSlotsInstant(int a, int b);
    void shuffleSlots();
    // False (nothing changed) for a table that is not an arrangement of the side's cells.
    bool applyFormation(const std::vector<int>& cells);
    bool applyRecordedFormation(const std::vector<int>& cells);
    // The ten cell values sendFormation sends: row 0 then row 1, -1 for an empty cell.
    std::vector<int> formationCells() const;
    void sendFormation();

    uint64_t hashState(uint64_t h) const;

private:
    void build(cocos2d::CCNode* layer);
    void buildCommander(cocos2d::CCNode* layer);
    void buildBoss(cocos2d::CCNode* layer);
    Hero* adopt(Hero* hero);
    // Tables come from the other player or from records: each cell at most once, and no hero lost.
    bool validFormation(const std::vector<int>& cells, bool destinations) const;
    bool swap(int a, int b, bool instant);
    bool arrange(const std::vector<int>& cells, bool destinations);

    static constexpr unsigned kSlots = 5;
    int m_side;
    Hero* m_active[kSlots] = {};  // index = slot; null for a slot never filled
    bool m_activeFilled = false;  // a slot was filled since the side was built or cleared
    std::vector<HeroRow*> m_rows;
    Commander* m_commander = nullptr;
    Boss* m_boss = nullptr;
    std::vector<Hero*> m_owned;  // every hero the side built or was given, in that order
};
