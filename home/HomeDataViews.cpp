// The sorted views of the hero cards and the two orderings the home lists share.
#include <algorithm>
#include <functional>
#include <vector>

#include "home/HomeData.h"
#include "home/Recipe.h"
#include "services/Services.h"

USING_NS_CC;

namespace {

using Order = bool (*)(HomeCardDelegate*, HomeCardDelegate*);

// Items equal in every key: by name, so that items of one name sit together, then by ids.
bool tieBreak(HomeCardDelegate* a, HomeCardDelegate* b) {
    const std::string na = a->getName(), nb = b->getName();
    if (na != nb) return na < nb;
    if (a->getCardId() != b->getCardId()) return a->getCardId() < b->getCardId();
    return a->getStaticId() < b->getStaticId();
}

// Higher rarity, level and skill level come first, each looked at only when the ones before are
// equal.
bool byStrength(HomeCard* a, HomeCard* b) {
    if (a->getRarity() != b->getRarity()) return a->getRarity() > b->getRarity();
    if (a->getLevel() != b->getLevel()) return a->getLevel() > b->getLevel();
    if (a->getSkillLevel() != b->getSkillLevel()) return a->getSkillLevel() > b->getSkillLevel();
    return tieBreak(a, b);
}

bool rareKind(int rarity) {
    return rarity == 0 || rarity == 5 || rarity == 6;
}

// Calls keep once for each hero card, in list order. getCardsOutsideGroup depends on this, because
// its filter uses up a list as it goes.
std::vector<HomeCard*> cardsOf(CCArray* list, const std::function<bool(HomeCard*)>& keep) {
    std::vector<HomeCard*> out;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(list, o) {
        if (auto* card = dynamic_cast<HomeCard*>(o); card && keep(card)) out.push_back(card);
    }
    return out;
}

// A null order keeps the cards in the sequence given. The returned array is autoreleased and
// separate from the collection's list, but it holds the same card objects.
CCArray* arrayOf(std::vector<HomeCard*> cards, Order order) {
    if (order) std::sort(cards.begin(), cards.end(), order);
    CCArray* out = CCArray::createWithCapacity(static_cast<unsigned>(cards.size()));
    for (HomeCard* card : cards) out->addObject(card);
    return out;
}

}  // namespace

// Cards in a group come before those outside. Within the groups row 1 precedes row 2, then rarity
// decides; outside them byStrength does. Unlike compareItems it ignores the column and, for
// grouped cards, the level. Anything but two hero cards is left to compareItems.
bool HomeData::compareCards(HomeCardDelegate* a, HomeCardDelegate* b) {
    auto* ca = dynamic_cast<HomeCard*>(a);
    auto* cb = dynamic_cast<HomeCard*>(b);
    if (!ca || !cb) return compareItems(a, b);
    const bool ga = ca->getGroupId() != 0, gb = cb->getGroupId() != 0;
    if (ga != gb) return ga;
    if (ga) {
        if (ca->getRow() != cb->getRow()) return ca->getRow() < cb->getRow();
        if (ca->getRarity() != cb->getRarity()) return ca->getRarity() > cb->getRarity();
        return tieBreak(a, b);
    }
    return byStrength(ca, cb);
}

// Picks the keys by what both items are. Recipes go by rising unlock experience and then part;
// hero cards put grouped ones first, by row and column, and then by strength; everything else goes
// by falling rarity.
bool HomeData::compareItems(HomeCardDelegate* a, HomeCardDelegate* b) {
    auto* ra = dynamic_cast<Recipe*>(a);
    auto* rb = dynamic_cast<Recipe*>(b);
    if (ra && rb) {
        if (ra->getUnlockExp() != rb->getUnlockExp()) return ra->getUnlockExp() < rb->getUnlockExp();
        if (ra->getPart() != rb->getPart()) return ra->getPart() < rb->getPart();
        return tieBreak(a, b);
    }
    auto* ca = dynamic_cast<HomeCard*>(a);
    auto* cb = dynamic_cast<HomeCard*>(b);
    if (ca && cb) {
        const bool ga = ca->getGroupId() != 0, gb = cb->getGroupId() != 0;
        if (ga != gb) return ga;
        if (ga && ca->getRow() != cb->getRow()) return ca->getRow() < cb->getRow();
        // Column counts only for grouped cards of the same row; cards sharing both places are
        // ordered by strength.
        if (ga && ca->getColumn() != cb->getColumn()) return ca->getColumn() < cb->getColumn();
        return byStrength(ca, cb);
    }
    if (a->getRarity() != b->getRarity()) return a->getRarity() > b->getRarity();
    return tieBreak(a, b);
}

CCArray* HomeData::getSortedCards() const {
    return arrayOf(cardsOf(m_cards, [](HomeCard*) { return true; }), &HomeData::compareCards);
}

// Cards with status 1 are left out.
CCArray* HomeData::getIdleCards() const {
    return arrayOf(cardsOf(m_cards, [](HomeCard* c) { return c->getStatus() != 1; }), &HomeData::compareCards);
}

// Without group cards, the marks on the cards decide: row -1 offers only ungrouped cards, while
// row 2 offers those and the grouped cards whose row is not 2. With group cards, their places in
// that array decide and the marks are ignored.
CCArray* HomeData::getCardsOutsideGroup(int row, CCArray* groupCards) const {
    if (!groupCards) {
        return arrayOf(cardsOf(m_cards,
                               [row](HomeCard* c) {
                                   return c->getGroupId() == 0 || (row != -1 && c->getRow() != row);
                               }),
                       &HomeData::compareItems);
    }
    // The other row's entries of the group stay out of the offer, each one card.
    std::vector<int> excluded;
    const unsigned count = groupCards->count();
    // Row 2 excludes the places from 5 on, any other row the places 0 to 4. With ten entries these
    // are 5 to 9 and 0 to 4; with three entries row 2 excludes none, as the loop starts beyond its
    // end.
    const unsigned begin = row == 2 ? 5 : 0;
    const unsigned end = row == 2 ? count : std::min(count, 5u);
    for (unsigned i = begin; i < end; ++i) {
        if (auto* item = dynamic_cast<HomeCardDelegate*>(groupCards->objectAtIndex(i)))
            excluded.push_back(item->getCardId());
    }
    return arrayOf(cardsOf(m_cards,
                           [&excluded](HomeCard* c) {
                               auto hit = std::find(excluded.begin(), excluded.end(), c->getCardId());
                               if (hit == excluded.end()) return true;
                               // Each entry is spent on one card: if id 7 is excluded once and two
                               // cards carry it, the second is still offered.
                               excluded.erase(hit);
                               return false;
                           }),
                   &HomeData::compareItems);
}

// The hero on the journey is recognised by object, not by id; rarities 0, 5 and 6 are left out as
// well.
CCArray* HomeData::getJourneyCandidates() const {
    HomeCard* onJourney = Services::journey().journeyHero();
    return arrayOf(cardsOf(m_cards, [onJourney](HomeCard* c) { return c != onJourney && !rareKind(c->getRarity()); }),
                   &HomeData::compareItems);
}

// Offers cards of the same texture and rarity as the given one, but not the card itself, nor any
// that is grouped, on the journey or of status 1. A null card gives an empty array, not null.
CCArray* HomeData::getSacrificeCandidates(HomeCard* card) const {
    if (!card) return CCArray::create();
    HomeCard* onJourney = Services::journey().journeyHero();
    std::vector<int> grouped;
    CCObject* g = nullptr;
    CCARRAY_FOREACH(m_groups, g) {
        auto* group = dynamic_cast<Group*>(g);
        CCObject* o = nullptr;
        if (group) CCARRAY_FOREACH(group->getCards(), o) {
                // Membership is read from the groups' own lists rather than from the marks on the
                // cards. Entries with hero id 0 are skipped, so their card ids exclude nothing.
                if (auto* c = dynamic_cast<HomeCard*>(o); c && c->getHeroId() != 0) grouped.push_back(c->getCardId());
            }
    }
    return arrayOf(cardsOf(m_cards,
                           [&](HomeCard* c) {
                               return std::find(grouped.begin(), grouped.end(), c->getCardId()) == grouped.end() &&
                                      c != onJourney && !rareKind(c->getRarity()) && c->getStatus() != 1 &&
                                      c->getTextureId() == card->getTextureId() &&
                                      c->getRarity() == card->getRarity() && c->getCardId() != card->getCardId();
                           }),
                   nullptr);
}
