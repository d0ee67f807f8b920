#pragma once
// The auction scene's second tab: the player's own listings in a paged grid. A listing still
// waiting or selling can be withdrawn, a finished one collected: the coins of a sale or the
// item that did not sell.
#include "cocos2d.h"
#include "ui/CGameGridView.h"

class AuctionItemView;

class AuctionBidView : public cocos2d::CCLayer, public CGameGridViewTouchDelegate {
public:
    static constexpr int kTouchPriority = -121;

    CREATE_FUNC(AuctionBidView);
    ~AuctionBidView() override;
    bool init() override;

    // Refills the grid from the own listings, in store order.
    void refresh();
    void gridItemTapped(cocos2d::CCNode* item) override;

    void onCellButton(cocos2d::CCObject* button);
    void onCancelResponse(cocos2d::CCObject* reply);
    void onCollectResponse(cocos2d::CCObject* reply);

    CGameGridView* getGrid() const { return m_grid; }
    AuctionItemView* getPendingCell() const { return m_pending; }

private:
    // Drops the finished listing and its cell; the rest of the grid moves up.
    void removePending();
    void clearPending();

    CGameGridView* m_grid = nullptr;
    // The cell whose request is under way, held until its reply.
    AuctionItemView* m_pending = nullptr;
};
