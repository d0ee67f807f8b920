#pragma once
// The auction house's two lists between screens: the player's own listings and the search
// results. Both are emptied after every login, when the auction scene closes and when the
// search tab goes.
#include "cocos2d.h"
#include "economy/AuctionItemInfo.h"

class AuctionDataManager : public cocos2d::CCObject {
public:
    static AuctionDataManager* getInstance();
    static void purgeInstance();

    int getMyAuctionCount() const;
    AuctionItemInfo* getMyAuction(int index) const;
    void addMyAuction(AuctionItemInfo* info);
    void removeMyAuction(int auctionID);
    void clearMyAuctions();
    // Sold first, then finished unsold, then waiting, then selling.
    void sortMyAuctions();
    static bool compareMyAuctions(const AuctionItemInfo* a, const AuctionItemInfo* b);

    int getSearchCount() const;
    AuctionItemInfo* getSearchResult(int index) const;
    void addSearchResult(AuctionItemInfo* info);
    void removeSearchResult(int auctionID);
    AuctionItemInfo* findSearchResult(int auctionID) const;
    void clearSearchResults();

    void clearAll();

private:
    AuctionDataManager();
    ~AuctionDataManager() override;
    cocos2d::CCArray* m_searchResults;
    cocos2d::CCArray* m_myAuctions;
};
