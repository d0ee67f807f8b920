/*
 * Changes and searches the cells of a row, moving the shared change counter on with each write.
 */
#include "battle/HeroRow.h"

#include "battle/Hero.h"

Hero* HeroRow::getAvailable(int column) const {
    Hero* h = get(column);
    if (!h || h->isEmpty() || h->isReplacement()) return nullptr;
    return h;
}

void HeroRow::append(Hero* hero) {
    ++s_changes;
    m_heroes.push_back(hero);
}

void HeroRow::set(Hero* hero, int column) {
    // Putting the same hero back is no change, so look-ups stay valid.
    if (column >= 0 && column < size() && m_heroes[column] != hero) {
        m_heroes[column] = hero;
        ++s_changes;
    }
}

int HeroRow::columnOf(const Hero* hero) const {
    for (int i = 0; i < size(); ++i)
        if (m_heroes[i] == hero) return i;
    return -1;
}
