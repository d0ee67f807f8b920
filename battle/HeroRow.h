#pragma once
#include <vector>

class Hero;

// One formation row of five heroes, in column order. The side owns the heroes, so that a
// formation edit that moves a hero between rows can neither lose nor delete one twice.
class HeroRow {
public:
    HeroRow() = default;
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

private:
    std::vector<Hero*> m_heroes;
};
