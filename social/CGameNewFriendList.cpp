/*
 * Turns one flat list into columns of up to three cards, where two sections follow each other in
 * the list but must not share a column. The static methods work out which list indices belong to a
 * column; fillFriends and fillRequests then clear the cell, make a card for each usable index,
 * attach the callbacks given at creation and stack the cards from the top. Players must come
 * before contacts in the list, and requests before recommendations, or the index sums fail.
 */
#include "social/CGameNewFriendList.h"

#include "social/CGameFriendList.h"
#include "social/ChatMessage.h"

USING_NS_CC;

namespace {
constexpr unsigned kPerColumn = 3;
// Shared by the cards of a cell, so that clearCards can find them.
constexpr int kCardTag = 200;
// Rounds up: 0 entries need 0 columns, 3 need 1 and 4 need 2.
unsigned columnsOf(unsigned n) {
    return (n + kPerColumn - 1) / kPerColumn;
}
}  // namespace

CGameNewFriendList* CGameNewFriendList::create(SEL_CallFuncO open, CCObject* target) {
    auto* cell = new CGameNewFriendList();
    cell->autorelease();
    cell->m_open = open;
    cell->m_target = target;
    cell->m_screen = CCDirector::sharedDirector()->getWinSize();
    return cell;
}

// For cells whose cards answer requests or add players; the open callback stays null.
CGameNewFriendList* CGameNewFriendList::createWithActions(SEL_CallFuncO accept, SEL_CallFuncO reject,
                                                          SEL_CallFuncO add, CCObject* target) {
    CGameNewFriendList* cell = create(nullptr, target);
    cell->m_accept = accept;
    cell->m_reject = reject;
    cell->m_add = add;
    return cell;
}

bool CGameNewFriendList::isContact(CCObject* entry) {
    auto* dict = dynamic_cast<CCDictionary*>(entry);
    const std::string value = ChatMessage::text(dict, "is_game_friend");
    // The section is the number of "is_game_friend", the game's players when it is missing.
    return !value.empty() && ChatMessage::number(dict, "is_game_friend") == 0;
}

// A null list gives 0 columns. Four players and two contacts make 2 columns here and 1 in
// contactColumns, since the sections are rounded up separately.
unsigned CGameNewFriendList::playerColumns(CCArray* entries) {
    unsigned players = 0;
    for (unsigned i = 0; entries && i < entries->count(); ++i) players += !isContact(entries->objectAtIndex(i));
    return columnsOf(players);
}

unsigned CGameNewFriendList::contactColumns(CCArray* entries) {
    unsigned contacts = 0;
    for (unsigned i = 0; entries && i < entries->count(); ++i) contacts += isContact(entries->objectAtIndex(i));
    return columnsOf(contacts);
}

// firstSectionColumns is the number of player columns, 0 when there are none. With players at 0 to
// 3, contacts at 4 and 5 and two player columns, column 0 gives 0, 1, 2, column 1 gives 3, and
// column 2 gives 4, 5.
std::vector<unsigned> CGameNewFriendList::friendColumn(CCArray* entries, unsigned column,
                                                       unsigned firstSectionColumns) {
    std::vector<unsigned> out;
    const unsigned count = entries ? entries->count() : 0;
    unsigned start = kPerColumn * column;
    if (firstSectionColumns != 0 && column >= firstSectionColumns) {
        // The contacts start a column of their own after the players' last, perhaps short, column.
        unsigned first = kPerColumn * firstSectionColumns - kPerColumn;
        while (first < count && !isContact(entries->objectAtIndex(first))) ++first;
        // The search began at the last player column, index 3 in the example, as no contact can
        // come earlier; it stopped at 4. Later contact columns follow in steps of three.
        start = first + kPerColumn * (column - firstSectionColumns);
    }
    if (start >= count) return out;
    const bool contacts = isContact(entries->objectAtIndex(start));
    for (unsigned i = start; i < count && i < start + kPerColumn; ++i) {
        // Ends a short player column before it runs into the contacts.
        if (isContact(entries->objectAtIndex(i)) != contacts) break;
        out.push_back(i);
    }
    return out;
}

// With 4 requests among 9 entries, column 0 gives 0, 1, 2, column 1 gives 3, column 2 gives the
// recommendations 4, 5, 6 and column 3 gives 7, 8. The section in result tells whether a column
// opens one of the two parts.
std::vector<CGameNewFriendList::Place> CGameNewFriendList::requestColumn(unsigned count, unsigned column,
                                                                         unsigned requestCount, int* result) {
    std::vector<Place> out;
    int section = column == 0 ? kFirstRequestColumn : kNoSection;
    unsigned index = kPerColumn * column;
    bool recommendSeen = false;
    for (unsigned place = 0; place < kPerColumn; ++place) {
        // At place 0 the same index is let through, because there it opens the recommendations.
        if (index == requestCount && place > 0) break;  // the requests end inside this column
        const bool recommended = index >= requestCount;
        if (recommended && !recommendSeen) {
            recommendSeen = true;
            // The requests' last column is short: the recommendations' columns start that much
            // earlier in the list.
            const unsigned rest = requestCount % kPerColumn;
            // In the example column 2 starts at 6; the rest is 1, so it moves back by 2 to 4.
            // recommendSeen keeps this to one shift per column.
            if (rest != 0) index -= kPerColumn - rest;
            // Without requests this replaces the request section set for column 0. It comes before
            // the count check, so it is reported even if no entry follows.
            if (index == requestCount) section = kFirstRecommendColumn;
        }
        if (index >= count) break;
        out.push_back({index, recommended});
        ++index;
    }
    if (result) *result = section;
    return out;
}

void CGameNewFriendList::clearCards() {
    while (CCNode* card = getChildByTag(kCardTag)) card->removeFromParent();
}

// number starts at 1 for the top card. On a screen 1000 high, with card and gap making 200 and
// below at 280, the cards stand at y 520, 320 and 120.
void CGameNewFriendList::place(CGameFriendList* card, int number, float below) {
    card->setAnchorPoint(CCPointZero);
    card->setPosition(ccp(0, m_screen.height - number * (card->getContentSize().height + kCardGap) - below));
    addChild(card, 0, kCardTag);
}

void CGameNewFriendList::fillFriends(CCArray* entries, unsigned column, CCTexture2D* background, int kind,
                                     unsigned firstSectionColumns) {
    clearCards();
    int number = 0;
    for (unsigned index : friendColumn(entries, column, firstSectionColumns)) {
        auto* entry = dynamic_cast<CCDictionary*>(entries->objectAtIndex(index));
        if (!entry) continue;
        CGameFriendList* card = kind == CGameFriendList::kMember
                                    ? CGameFriendList::createMember(entry, background)
                                    : CGameFriendList::create(entry, background, CGameFriendList::kFriend, -120, false);
        if (!card) continue;
        // Member cards need the accept and reject callbacks, so their cell should come from
        // createWithActions.
        if (kind == CGameFriendList::kMember)
            card->setReplyCallbacks(m_accept, m_reject, m_target);
        else
            card->setOpenCallback(m_open, m_target);
        card->setIndex(int(index));
        // number rises for cards actually made, so a skipped entry leaves no hole, while the
        // card's index stays its place in the list.
        place(card, ++number, kind == CGameFriendList::kMember ? 325 : 280);
    }
    setContentSize(CCSizeMake(kColumnWidth, m_screen.height));
}

int CGameNewFriendList::fillRequests(CCArray* entries, unsigned column, CCTexture2D* requestBackground,
                                     CCTexture2D* recommendBackground, unsigned requestCount) {
    clearCards();
    int result = kNoSection;
    int number = 0;
    for (const Place& at : requestColumn(entries ? entries->count() : 0, column, requestCount, &result)) {
        auto* entry = dynamic_cast<CCDictionary*>(entries->objectAtIndex(at.index));
        if (!entry) continue;
        CGameFriendList* card =
            CGameFriendList::create(entry, at.recommended ? recommendBackground : requestBackground,
                                    CGameFriendList::kRequest, 120, at.recommended);
        if (!card) continue;
        // A recommendation can be added, a request accepted or rejected; both report to the same
        // target.
        if (at.recommended)
            card->setAddCallback(m_add, m_target);
        else
            card->setReplyCallbacks(m_accept, m_reject, m_target);
        card->setIndex(int(at.index));
        place(card, ++number, 280);
    }
    // Set even when no card was made, so an empty column keeps its width.
    setContentSize(CCSizeMake(kColumnWidth, m_screen.height));
    return result;
}

// The pointers are not retained and hold until the next fill. getChildren may be null for a cell
// that never had a child.
std::vector<CGameFriendList*> CGameNewFriendList::getCards() {
    std::vector<CGameFriendList*> cards;
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* card = dynamic_cast<CGameFriendList*>(children->objectAtIndex(i))) cards.push_back(card);
    return cards;
}
