#pragma once
// The auction house's two lists: the search results and the player's own offers.
#include "cocos2d.h"

class AuctionDataManager : public cocos2d::CCObject {
public:
    static AuctionDataManager* getInstance();
    static void purgeInstance();

    cocos2d::CCArray* getSearchResults() const { return m_searchResults; }
    cocos2d::CCArray* getMyAuctions() const { return m_myAuctions; }
    void clearAll();

private:
    AuctionDataManager();
    ~AuctionDataManager() override;
    cocos2d::CCArray* m_searchResults;
    cocos2d::CCArray* m_myAuctions;
};
