#pragma once
// The auction scene's first tab: a keyword, an item type and a sort order, the matching listings
// from the server ten to a page, and buying one for coins. The results slide in from the right
// over the filter and back out again. Other screens can open it with a filter already set.
#include <string>

#include "cocos-ext.h"
#include "ui/CGameGridView.h"

class AuctionItemView;
class AuctionSearchFilter;

class AuctionSearchView : public cocos2d::CCLayer,
                          public cocos2d::extension::CCEditBoxDelegate,
                          public CGameGridViewTouchDelegate {
public:
    static constexpr int kTouchPriority = -121;
    static constexpr int kPageSize = 10;
    static constexpr float kSlideSeconds = 0.25f;

    CREATE_FUNC(AuctionSearchView);
    ~AuctionSearchView() override;
    bool init() override;
    void onEnter() override;

    // For the next search tab that enters: an item type and sort kind, searched at once.
    static void setPendingFilter(int itemType, int sortKind);
    // For the next search tab that enters: the keyword, not searched by itself (the item detail
    // popup leaves the item's name).
    static void setPresetKeyword(const std::string& keyword);
    // The keyword left for the next entry, cleared as it is taken.
    static std::string takePresetKeyword();
    // The filter the next search tab takes: keyword, item type, sort kind and whether it searches.
    struct PendingFilter {
        std::string keyword;
        int itemType = 0;
        int sortKind = 0;  // 0 until the first tab has used it, then 6
        bool runSearch = false;
    };
    static const PendingFilter& pendingFilter();
    // Back to the filter of a program start (tests).
    static void purgePendingFilter();

    void refresh() {}
    void backToFilter();

    void onSearch(cocos2d::CCObject* sender);
    void onSearchResponse(cocos2d::CCObject* reply);
    void onNextPage(cocos2d::CCObject* sender);
    void onPreviousPage(cocos2d::CCObject* sender);
    void onMoreResponse(cocos2d::CCObject* reply);
    void onBuyTapped(cocos2d::CCObject* button);
    void onBuyConfirmed(cocos2d::CCObject* sender);
    void onBuyResponse(cocos2d::CCObject* reply);
    void gridItemTapped(cocos2d::CCNode* item) override;

    void editBoxEditingDidBegin(cocos2d::extension::CCEditBox*) override {}
    void editBoxEditingDidEnd(cocos2d::extension::CCEditBox*) override {}
    void editBoxTextChanged(cocos2d::extension::CCEditBox*, const std::string&) override {}
    void editBoxReturn(cocos2d::extension::CCEditBox*) override {}

    AuctionSearchFilter* getFilter() const { return m_filter; }
    cocos2d::extension::CCEditBox* getKeywordBox() const { return m_keyword; }
    CGameGridView* getGrid() const { return m_grid; }
    cocos2d::CCNode* getFilterPanel() const { return m_panel; }
    int getPageCount() const { return m_pageCount; }
    int getCurrentPage() const { return m_grid->m_currentPage; }
    bool hasMorePages() const { return m_morePages; }
    bool areResultsShown() const { return m_resultsShown; }
    AuctionItemView* getPendingCell() const { return m_pending; }

private:
    void buildFilterPanel(const cocos2d::CCSize& win);
    void sendSearch(int page, cocos2d::SEL_CallFuncO selector);
    void appendResults(cocos2d::CCArray* listings);
    void showPage();
    // Moves to the next or previous page, never past the last nor before the first.
    void stepPage(int by);
    void slide(float by, cocos2d::SEL_CallFunc done);
    void onSlideIn();
    void onSlideOut();
    // The listing leaves the results and its cell the grid.
    void dropListing(int auctionID);
    void setPending(AuctionItemView* cell);

    cocos2d::CCNode* m_panel = nullptr;
    cocos2d::extension::CCEditBox* m_keyword = nullptr;
    AuctionSearchFilter* m_filter = nullptr;
    CGameGridView* m_grid = nullptr;
    int m_pageCount = 1;
    bool m_resultsShown = false;
    bool m_morePages = true;
    // The filter of the last search, which further pages keep.
    int m_searchType = 0;
    int m_searchSort = 0;
    std::string m_searchKeyword;
    AuctionItemView* m_pending = nullptr;
};
