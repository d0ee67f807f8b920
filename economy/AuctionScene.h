#pragma once
// The auction house: one scene with three tabs, the search (1), the player's own listings (2)
// and the sell tab (3). Each tab view is made the first time it is shown and kept for the
// scene's life; showing it again only refreshes it. Opening the scene loads the own listings.
#include "cocos2d.h"

class AuctionBidView;
class AuctionSearchView;
class AuctionSellView;
class CGameNormalButton;

class AuctionScene : public cocos2d::CCScene, public cocos2d::CCTargetedTouchDelegate {
public:
    enum Tab { kSearchTab = 1, kBidTab = 2, kSellTab = 3 };
    static constexpr int kTabViewTag = 1;
    static constexpr int kTouchPriority = -111;
    // The own listings a reply fills in: each is a cell of the own-listings grid with a sale clock
    // of its own, and a player has a handful; a reply of more keeps its first ones.
    static constexpr int kMostOwnListings = 100;

    CREATE_FUNC(AuctionScene);
    ~AuctionScene() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }

    void showTab(int tab);
    // The search tab's button becomes the way back from the results to the filter.
    void setSearchTabBack();

    void onClose(cocos2d::CCObject* sender);
    void onSearchTab(cocos2d::CCObject* sender);
    void onSellTab(cocos2d::CCObject* sender);
    void onBidTab(cocos2d::CCObject* sender);
    void onMyAuctionResponse(cocos2d::CCObject* reply);
    void onAuctionInfoDone(cocos2d::CCObject* sender);

    int getCurrentTab() const { return m_tab; }
    AuctionSearchView* getSearchView() const { return m_searchView; }
    AuctionBidView* getBidView() const { return m_bidView; }
    AuctionSellView* getSellView() const { return m_sellView; }
    // 1 search, 2 own listings, 3 sell.
    CGameNormalButton* getTabButton(int tab) const;
    CGameNormalButton* getCloseButton() const { return m_close; }
    cocos2d::CCSprite* getMarker() const { return m_marker; }

private:
    CGameNormalButton* makeTabButton(const char* key, cocos2d::SEL_MenuHandler selector, float x, float y);

    int m_tab = kSearchTab;
    AuctionSearchView* m_searchView = nullptr;
    AuctionBidView* m_bidView = nullptr;
    AuctionSellView* m_sellView = nullptr;
    CGameNormalButton* m_close = nullptr;
    CGameNormalButton* m_searchButton = nullptr;
    CGameNormalButton* m_sellButton = nullptr;
    CGameNormalButton* m_bidButton = nullptr;
    cocos2d::CCSprite* m_marker = nullptr;
};
