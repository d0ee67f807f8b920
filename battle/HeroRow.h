#pragma once
#include <cstdint>
#include <vector>

class Hero;

// One formation row of five heroes, in column order. The side owns the heroes, so that a
// formation edit that moves a hero between rows can neither lose nor delete one twice.
class HeroRow {
public:
    HeroRow() { ++s_changes; }
    ~HeroRow() { ++s_changes; }
    HeroRow(const HeroRow&) = delete;
    HeroRow& operator=(const HeroRow&) = delete;

    Hero* get(int column) const {
        if (column < 0 || column >= size()) return nullptr;
        return m_heroes[column];
    }
    // The hero when it is not an empty placeholder and has not yet come forward.
    Hero* getAvailable(int column) const;
    void append(Hero* hero);
    // Only within the row. Does not delete the hero it replaces: the caller decides.
    void set(Hero* hero, int column);
    int size() const { return static_cast<int>(m_heroes.size()); }
    // Finds the column of the hero, -1 when it is not in the row.
    int columnOf(const Hero* hero) const;
    // Moves on whenever any row's cells change (or a row comes or goes): a look-up over the rows
    // stays true while it stands still.
    static uint64_t changes() { return s_changes; }

private:
    inline static uint64_t s_changes = 0;
    std::vector<Hero*> m_heroes;
};
