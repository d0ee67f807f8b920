/*
 * Keeps the player's own listings and the search results in two separate arrays behind one shared
 * instance. Both lists use the same small helpers, which look records up by index or auction id
 * and treat a miss as null or as nothing to do. The arrays retain what is added, so a record stays
 * alive at least until it is removed or its list is cleared.
 */
#include "economy/AuctionDataManager.h"

#include <algorithm>
#include <vector>

USING_NS_CC;

namespace {
AuctionDataManager* s_instance = nullptr;

// An index outside the list gives null, which also covers the -1 that indexOf returns for an
// unknown id; findSearchResult relies on that.
AuctionItemInfo* at(CCArray* list, int index) {
    if (index < 0 || index >= int(list->count())) return nullptr;
    return static_cast<AuctionItemInfo*>(list->objectAtIndex(unsigned(index)));
}
int indexOf(CCArray* list, int auctionID) {
    for (int i = 0, n = int(list->count()); i < n; ++i)
        if (at(list, i)->getAuctionID() == auctionID) return i;
    return -1;
}
void removeFirst(CCArray* list, int auctionID) {
    int i = indexOf(list, auctionID);
    if (i >= 0) list->removeObjectAtIndex(unsigned(i));
}
void add(CCArray* list, AuctionItemInfo* info) {
    if (info) list->addObject(info);
}
}  // namespace

AuctionDataManager* AuctionDataManager::getInstance() {
    if (!s_instance) s_instance = new AuctionDataManager();
    return s_instance;
}

void AuctionDataManager::purgeInstance() {
    // Dropping the pointer as well lets the next getInstance start over with empty lists.
    CC_SAFE_RELEASE_NULL(s_instance);
}

AuctionDataManager::AuctionDataManager() : m_searchResults(new CCArray()), m_myAuctions(new CCArray()) {}

AuctionDataManager::~AuctionDataManager() {
    m_searchResults->release();
    m_myAuctions->release();
}

int AuctionDataManager::getMyAuctionCount() const {
    return int(m_myAuctions->count());
}
AuctionItemInfo* AuctionDataManager::getMyAuction(int index) const {
    return at(m_myAuctions, index);
}
void AuctionDataManager::addMyAuction(AuctionItemInfo* info) {
    add(m_myAuctions, info);
}
void AuctionDataManager::removeMyAuction(int auctionID) {
    removeFirst(m_myAuctions, auctionID);
}
void AuctionDataManager::clearMyAuctions() {
    m_myAuctions->removeAllObjects();
}

// Gives std::sort the strict order it needs: two records equal in all three tests return false
// both ways. Their order among themselves is not fixed.
bool AuctionDataManager::compareMyAuctions(const AuctionItemInfo* a, const AuctionItemInfo* b) {
    bool aSold = a->getResult() == 1, bSold = b->getResult() == 1;
    if (aSold != bSold) return aSold;
    bool aOver = a->getStatus() == AuctionItemInfo::kFinished, bOver = b->getStatus() == AuctionItemInfo::kFinished;
    if (aOver != bOver) return aOver;
    // Waiting is 2 and selling is 1, so the higher status puts waiting listings first.
    return a->getStatus() > b->getStatus();
}

void AuctionDataManager::sortMyAuctions() {
    std::vector<AuctionItemInfo*> order;
    for (int i = 0, n = getMyAuctionCount(); i < n; ++i) order.push_back(getMyAuction(i));
    std::sort(order.begin(), order.end(), compareMyAuctions);
    // The vector holds bare pointers. This array retains the records, so emptying m_myAuctions
    // cannot destroy them before they are added back.
    CCArray* sorted = CCArray::createWithCapacity(unsigned(order.size()));
    for (AuctionItemInfo* info : order) sorted->addObject(info);
    m_myAuctions->removeAllObjects();
    m_myAuctions->addObjectsFromArray(sorted);
}

int AuctionDataManager::getSearchCount() const {
    return int(m_searchResults->count());
}
AuctionItemInfo* AuctionDataManager::getSearchResult(int index) const {
    return at(m_searchResults, index);
}
void AuctionDataManager::addSearchResult(AuctionItemInfo* info) {
    add(m_searchResults, info);
}
void AuctionDataManager::removeSearchResult(int auctionID) {
    removeFirst(m_searchResults, auctionID);
}
AuctionItemInfo* AuctionDataManager::findSearchResult(int auctionID) const {
    return at(m_searchResults, indexOf(m_searchResults, auctionID));
}
void AuctionDataManager::clearSearchResults() {
    m_searchResults->removeAllObjects();
}

void AuctionDataManager::clearAll() {
    clearSearchResults();
    clearMyAuctions();
}
