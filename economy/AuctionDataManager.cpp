#include "economy/AuctionDataManager.h"

USING_NS_CC;

namespace {
AuctionDataManager* s_instance = nullptr;
}

AuctionDataManager* AuctionDataManager::getInstance() {
    if (!s_instance) s_instance = new AuctionDataManager();
    return s_instance;
}

void AuctionDataManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

AuctionDataManager::AuctionDataManager() : m_searchResults(new CCArray()), m_myAuctions(new CCArray()) {}

AuctionDataManager::~AuctionDataManager() {
    m_searchResults->release();
    m_myAuctions->release();
}

void AuctionDataManager::clearAll() {
    m_searchResults->removeAllObjects();
    m_myAuctions->removeAllObjects();
}
