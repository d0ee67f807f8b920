/*
 * Detects whether the player rearranged the own heroes, flattens their cells into ten ids and
 * applies such a list to a card group. The ids keep their index throughout: 0-4 is the first row,
 * 5-9 the second, and the reordering derives row and column from that index. Nothing is stored
 * between calls.
 */
#include "battle/view/FormationSave.h"

#include <cstdio>

#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "home/Group.h"
#include "home/HomeCard.h"

namespace {
bool movedInRow(DataManager* dm, int row) {
    for (int column = 0; column < 5; ++column) {
        Hero* h = dm->getHeroAt(0, row, column);
        // Cells are numbered row x 5 + column, so row 1, column 2 is cell 7; a hero whose cell id
        // differs from that has moved.
        if (h && !h->isEmpty() && h->getCellId() != h->getRow() * 5 + h->getCol()) return true;
    }
    return false;
}
}  // namespace

bool FormationSave::isChanged(DataManager* dm, bool twoRows) {
    if (!dm) return false;
    return movedInRow(dm, 0) || (twoRows && movedInRow(dm, 1));
}

std::vector<int> FormationSave::identifiers(DataManager* dm, bool twoRows) {
    // Starting with zeros keeps the list at ten entries, so a missing hero leaves a 0 and does not
    // shift the later ids.
    std::vector<int> ids(kCount, 0);
    if (!dm) return ids;
    for (int i = 0; i < 5; ++i) {
        Hero* front = dm->getHeroAt(0, 0, i);
        if (front) ids[i] = front->getObjectId();
        Hero* back = twoRows ? dm->getHeroAt(0, 1, i) : nullptr;
        if (back && !back->isEmpty()) ids[5 + i] = back->getObjectId();
    }
    return ids;
}

std::string FormationSave::join(const std::vector<int>& ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(ids[i]);
    }
    return out;
}

void FormationSave::reorder(Group* group, const std::vector<int>& ids, HomeCard* firstPlayerCard) {
    cocos2d::CCArray* list = group ? group->getCards() : nullptr;
    if (!list) return;
    std::vector<HomeCard*> cards;
    cocos2d::CCObject* o = nullptr;
    CCARRAY_FOREACH(list, o) {
        if (auto* card = dynamic_cast<HomeCard*>(o)) cards.push_back(card);
    }
    // The sorting works on a plain vector, and the group's own array is refilled from it
    // afterwards.
    reorder(cards, ids, firstPlayerCard);
    // The cards stay alive in the copy while the list is refilled.
    cocos2d::CCArray* keep = cocos2d::CCArray::createWithArray(list);
    list->removeAllObjects();
    for (HomeCard* card : cards) list->addObject(card);
    (void)keep;
}
