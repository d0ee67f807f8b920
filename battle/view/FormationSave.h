#pragma once
#include <string>
#include <vector>

class DataManager;
class Group;
class HomeCard;

// The formation the player arranged before a fight, sent to the server as the first group's new
// order when it differs from the order the heroes were placed in.
class FormationSave {
public:
    static const int kCount = 10;  // five heroes of the first row, five of the second

    // An own hero of the first row (or of the second, with two rows) stands on another cell
    // than the one it was placed on.
    static bool isChanged(DataManager* dm, bool twoRows);
    // Object ids of the own first row, then of the second row (0 without a second row or for an
    // empty position).
    static std::vector<int> identifiers(DataManager* dm, bool twoRows);
    static std::string join(const std::vector<int>& ids);

    // After the server took the order: each id's card moves to its index and takes row 1 or 2
    // and column 1-5 from it; the player's first card of the same id takes the same place.
    // Card has getCardId, setRow and setColumn. Ids without a card are skipped.
    template <class Card>
    static void reorder(std::vector<Card*>& cards, const std::vector<int>& ids, Card* firstPlayerCard);
    // The same on a group of the collection: its card list takes the new order.
    static void reorder(Group* group, const std::vector<int>& ids, HomeCard* firstPlayerCard);
    static void placeOf(int index, int* row, int* column) {
        *row = index < 5 ? 1 : 2;
        *column = index < 5 ? index + 1 : index - 4;
    }
};

template <class Card>
void FormationSave::reorder(std::vector<Card*>& cards, const std::vector<int>& ids, Card* firstPlayerCard) {
    for (size_t i = 0; i < ids.size() && i < cards.size(); ++i) {
        for (size_t j = i; j < cards.size(); ++j) {
            Card* card = cards[j];
            if (!card || card->getCardId() != ids[i]) continue;
            cards.erase(cards.begin() + j);
            cards.insert(cards.begin() + i, card);
            int row, column;
            placeOf(static_cast<int>(i), &row, &column);
            card->setRow(row);
            card->setColumn(column);
            if (firstPlayerCard && firstPlayerCard->getCardId() == card->getCardId()) {
                firstPlayerCard->setRow(row);
                firstPlayerCard->setColumn(column);
            }
            break;
        }
    }
}
