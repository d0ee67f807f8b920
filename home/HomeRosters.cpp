// The heroes the player owns and the PvP team's fixed-level cards with their chooser lists.
#include "home/HomeRosters.h"

#include <algorithm>
#include <vector>

#include "gamedata/ServerReply.h"
#include "home/Group.h"
#include "home/HomeCard.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {
// Created on first use; after a purge the next getInstance starts an empty one.
HomeRosters* s_rosters = nullptr;

// PvP team cards are shown at the highest level and skill level.
constexpr int kPvpCardLevel = 120;
constexpr int kPvpCardSkillLevel = 23;
constexpr unsigned kTeamSize = 10;
constexpr unsigned kRowSize = 5;

// The first rule that separates two cards decides.
bool showsBefore(HomeCard* a, HomeCard* b) {
    if (a->isInTeam() != b->isInTeam()) return a->isInTeam();
    if (a->isInTeam()) {
        if (a->getRow() != b->getRow()) return a->getRow() < b->getRow();
        if (a->getColumn() != b->getColumn()) return a->getColumn() < b->getColumn();
    }
    // Reached by cards outside the team and by team cards sharing a place: higher rarity, then
    // level, then skill level comes first.
    if (a->getRarity() != b->getRarity()) return a->getRarity() > b->getRarity();
    if (a->getLevel() != b->getLevel()) return a->getLevel() > b->getLevel();
    return a->getSkillLevel() > b->getSkillLevel();
}
}  // namespace

HomeRosters* HomeRosters::getInstance() {
    if (!s_rosters) s_rosters = new HomeRosters();
    return s_rosters;
}

void HomeRosters::purge() {
    delete s_rosters;
    s_rosters = nullptr;
}

HomeRosters::~HomeRosters() {
    CC_SAFE_RELEASE(m_owned);
    CC_SAFE_RELEASE(m_pvpCards);
    CC_SAFE_RELEASE(m_pvpSource);
}

// Retaining first makes it harmless to pass the array already held. ownsHero needs the ids in
// ascending order.
void HomeRosters::setOwnedHeroes(CCArray* heroes) {
    CC_SAFE_RETAIN(heroes);
    CC_SAFE_RELEASE(m_owned);
    m_owned = heroes;
}

void HomeRosters::releaseOwnedHeroes() {
    CC_SAFE_RELEASE_NULL(m_owned);
}

// A binary search over ids kept as strings, so the array must be sorted by number. In 3, 7, 9, 12
// a search for 9 probes 7, moves low to 2 and hits 9.
bool HomeRosters::ownsHero(int heroId) const {
    if (!m_owned || m_owned->count() == 0) return false;
    int low = 0, high = int(m_owned->count()) - 1;
    while (low <= high) {
        int probe = (low + high) / 2;
        CCString* entry = dynamic_cast<CCString*>(m_owned->objectAtIndex(unsigned(probe)));
        int value = ServerReply::toInt(entry);
        if (value == heroId) return true;
        if (value < heroId)
            low = probe + 1;
        else
            high = probe - 1;
    }
    return false;
}

void HomeRosters::buildPvpGroupCards() {
    releasePvpGroupCards();
    m_pvpCards = CCArray::create();
    m_pvpCards->retain();
    CCArray* ids = CGamePlayerInfoManager::getInstance()->getPvpGroup();
    CC_SAFE_RETAIN(ids);
    // Retained so that its address cannot be reused by a new array, which would fool the pointer
    // comparison in getPvpGroupCards.
    m_pvpSource = ids;
    for (unsigned i = 0; ids && i < ids->count(); ++i) {
        // An entry that names no hero (a 0 an older save wrote for an empty place) is no card.
        const int heroId = ServerReply::toInt(dynamic_cast<CCString*>(ids->objectAtIndex(i)));
        if (heroId <= 0) continue;
        // Counts the cards kept so far and not the place in ids, so skipped entries leave no gap:
        // 5, 0, 8 puts hero 8 in column 2.
        const unsigned j = m_pvpCards->count();
        HomeCard* card = new HomeCard(int(j) + 1, heroId, kPvpCardLevel, kPvpCardSkillLevel, 0, 0);
        // Positions 0-4 fill row 1, 5-9 row 2; the rest wait outside the team.
        if (j < kTeamSize) {
            card->setInTeam(true);
            card->setRow(j < kRowSize ? 1 : 2);
            // For j = 7 this gives row 2, column 3.
            card->setColumn(int(j % kRowSize) + 1);
        }
        m_pvpCards->addObject(card);
        // The array holds its own reference, so the one from new is given up.
        card->release();
    }
}

// Rebuilds when the player's group is a different array object. A group edited in place keeps its
// old cards until releasePvpGroupCards is called.
CCArray* HomeRosters::getPvpGroupCards() {
    if (!m_pvpCards || m_pvpSource != CGamePlayerInfoManager::getInstance()->getPvpGroup()) buildPvpGroupCards();
    return m_pvpCards;
}

void HomeRosters::releasePvpGroupCards() {
    CC_SAFE_RELEASE_NULL(m_pvpCards);
    CC_SAFE_RELEASE_NULL(m_pvpSource);
}

Group* HomeRosters::createPvpGroup() {
    CCArray* cards = getPvpGroupCards();
    CCArray* first = CCArray::create();
    for (unsigned i = 0; i < cards->count() && i < kTeamSize; ++i) first->addObject(cards->objectAtIndex(i));
    // Comes from new without autorelease, so the caller owns the group.
    return new Group(first);
}

// Lists the cards that can be chosen for a row, or for the whole team when row is -1. With a team
// given, its entries decide what is left out; without one, the cards' own team marks do.
CCArray* HomeRosters::listPvpGroupCards(int row, CCArray* team) {
    CCArray* cards = getPvpGroupCards();
    std::vector<HomeCard*> chosen;
    if (team) {
        // For a team of 8, row 1 leaves out entries 0-4, row 2 entries 5-7 and row -1 all eight.
        // With fewer than five entries row 2 starts past the end, so nothing is left out.
        unsigned begin = row == 2 ? kRowSize : 0;
        unsigned end = row == 2 || row == -1 ? team->count() : std::min(team->count(), kRowSize);
        std::vector<int> leftOut;
        for (unsigned i = begin; i < end; ++i)
            if (auto* card = dynamic_cast<HomeCardDelegate*>(team->objectAtIndex(i)))
                leftOut.push_back(card->getCardId());
        for (unsigned i = 0; i < cards->count(); ++i) {
            HomeCard* card = static_cast<HomeCard*>(cards->objectAtIndex(i));
            auto hit = std::find(leftOut.begin(), leftOut.end(), card->getCardId());
            if (hit != leftOut.end()) {
                leftOut.erase(hit);  // one card for each left-out entry
                continue;
            }
            chosen.push_back(card);
        }
    } else {
        for (unsigned i = 0; i < cards->count(); ++i) {
            HomeCard* card = static_cast<HomeCard*>(cards->objectAtIndex(i));
            // For -1 only cards outside the team stay; for a row, only that row's own cards go.
            bool keep = row == -1 ? !card->isInTeam() : !card->isInTeam() || card->getRow() != row;
            if (keep) chosen.push_back(card);
        }
    }
    // The cards share one level and skill level, so equal rarity is common outside the team; the
    // stable sort keeps those in group order.
    std::stable_sort(chosen.begin(), chosen.end(), showsBefore);
    CCArray* out = CCArray::createWithCapacity(unsigned(chosen.size()));
    for (HomeCard* card : chosen) out->addObject(card);
    // The array is autoreleased, so a caller that keeps it has to retain it.
    return out;
}
