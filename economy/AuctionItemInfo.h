#pragma once
// One auction listing as every auction screen shows it. A listing runs its own phase clock:
// waiting (2) until its show time, selling (1) for 48 hours, then finished (3); whoever shows it
// listens for the change.
#include "cocos2d.h"

class AuctionItemInfo : public cocos2d::CCObject {
public:
    enum Status { kUnread = 0, kSelling = 1, kWaiting = 2, kFinished = 3 };
    static constexpr int kSellingSeconds = 172800;
    // Whole seconds since the epoch, of the game's clock.
    static long now();

    // A record read from a reply's listing; null gives a plain record with the starting values.
    static AuctionItemInfo* create(cocos2d::CCDictionary* listing = nullptr);
    bool initWithDictionary(cocos2d::CCDictionary* listing);

    virtual int getAuctionID() const { return m_auctionID; }
    virtual void setAuctionID(int v) { m_auctionID = v; }
    virtual int getCardID() const { return m_cardID; }
    virtual void setCardID(int v) { m_cardID = v; }
    virtual int getItemType() const { return m_itemType; }
    virtual void setItemType(int v) { m_itemType = v; }
    virtual int getStaticID() const { return m_staticID; }
    virtual void setStaticID(int v) { m_staticID = v; }
    virtual int getCount() const { return m_count; }
    virtual void setCount(int v) { m_count = v; }
    virtual int getStatus() const { return m_status; }
    virtual void setStatus(int v) { m_status = v; }
    virtual int getResult() const { return m_result; }
    virtual void setResult(int v) { m_result = v; }
    // The whole listing's price in coins, kept whole: money is never a 32-bit float.
    virtual long long getPrice() const { return m_price; }
    virtual void setPrice(long long v) { m_price = v; }
    virtual int getCountdown() const { return m_countdown; }
    // Starts the phase clock: the phase ends s seconds from now.
    virtual void setCountdown(int seconds);
    virtual int getSellerID() const { return m_sellerID; }
    virtual void setSellerID(int v) { m_sellerID = v; }
    virtual int getLevel() const { return m_level; }
    virtual void setLevel(int v) { m_level = v; }
    virtual int getSkillLevel() const { return m_skillLevel; }
    virtual void setSkillLevel(int v) { m_skillLevel = v; }

    long getReferenceTime() const { return m_referenceTime; }
    // Seconds left in the current phase, never below 0.
    int getRemainingTime() const;

    // Called with the record when its phase clock ends; kept only when both are given.
    void setStatusListener(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void clearStatusListener();
    cocos2d::CCObject* getStatusListener() const { return m_listener; }

    void onCountdownEnd(float dt);
    void notifyStatusChange(float dt);
    void advanceStatus();

private:
    AuctionItemInfo() = default;
    // The scheduler holds the record while its timer is pending, so a record is never
    // destroyed with a timer still to fire.
    void startTimer(int seconds);

    int m_auctionID = -1;
    int m_cardID = -1;  // only hero cards and equipment are in a collection
    int m_itemType = 0;
    int m_staticID = 0;
    int m_count = 0;
    int m_status = kUnread;
    int m_result = 0;
    long long m_price = 0;
    int m_countdown = -1;
    long m_referenceTime = 0;
    int m_sellerID = 0;
    int m_level = 0;
    int m_skillLevel = 0;
    cocos2d::CCObject* m_listener = nullptr;
    cocos2d::SEL_CallFuncO m_listenerSelector = nullptr;
};
