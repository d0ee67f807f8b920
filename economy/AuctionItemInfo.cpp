#include "economy/AuctionItemInfo.h"

#include <cstdlib>
#include <ctime>

#include "net/CGameSceneHttpManager.h"
#include "services/GameClock.h"

USING_NS_CC;

namespace {

int intFor(CCDictionary* d, const char* key) {
    return d->valueForKey(key)->intValue();
}
long long wholeFor(CCDictionary* d, const char* key) {
    return std::atoll(d->valueForKey(key)->getCString());
}
bool inCollection(int itemType) {
    return itemType == 15 || itemType == 24;  // hero cards and equipment pieces
}
CCScheduler* scheduler() {
    return CCDirector::sharedDirector()->getScheduler();
}
}  // namespace

long AuctionItemInfo::now() {
    return long(GameClock::now().seconds());
}

AuctionItemInfo* AuctionItemInfo::create(CCDictionary* listing) {
    auto* info = new AuctionItemInfo();
    if (listing) info->initWithDictionary(listing);
    info->autorelease();
    return info;
}

bool AuctionItemInfo::initWithDictionary(CCDictionary* d) {
    if (!d) return false;
    int showTime = intFor(d, "ShowTime");
    if (showTime >= 1) {
        m_status = kWaiting;
        setCountdown(showTime);
    } else {
        int status = intFor(d, "AuctionStatus");
        m_status = status == 0 ? kSelling : status;
        setCountdown(intFor(d, "EndTime"));
    }
    m_auctionID = intFor(d, "auctionID");
    m_result = intFor(d, "AuctionResult");
    m_price = wholeFor(d, "Price");
    m_itemType = intFor(d, "ItemType");
    if (inCollection(m_itemType)) {
        m_staticID = intFor(d, "ID");
        m_cardID = intFor(d, "ItemID");
        m_level = intFor(d, "Level");
        m_skillLevel = intFor(d, "SkillLv");
    } else {
        m_staticID = intFor(d, "ItemID");
    }
    m_count = intFor(d, "Count");
    m_sellerID = intFor(d, "SellerID");
    // Whether a listing sold matters only to its seller.
    if (m_sellerID != CGameSceneHttpManager::getInstance()->userId) m_result = 0;
    return true;
}

void AuctionItemInfo::setCountdown(int seconds) {
    m_referenceTime = now();
    startTimer(seconds);
    m_countdown = seconds;
}

void AuctionItemInfo::startTimer(int seconds) {
    scheduler()->unscheduleSelector(schedule_selector(AuctionItemInfo::onCountdownEnd), this);
    // A phase already over ends at the scheduler's next update.
    scheduler()->scheduleSelector(schedule_selector(AuctionItemInfo::onCountdownEnd), this, 0, 0,
                                  seconds > 0 ? float(seconds) : 0.0f, false);
}

int AuctionItemInfo::getRemainingTime() const {
    long left = long(m_countdown) + m_referenceTime - now();
    return left > 0 ? int(left) : 0;
}

void AuctionItemInfo::setStatusListener(CCObject* target, SEL_CallFuncO selector) {
    if (!target || !selector) return;
    m_listener = target;
    m_listenerSelector = selector;
}

void AuctionItemInfo::clearStatusListener() {
    m_listener = nullptr;
    m_listenerSelector = nullptr;
}

void AuctionItemInfo::onCountdownEnd(float) {
    // The change happens outside the timer's own call, which may still be walking its list.
    scheduler()->unscheduleSelector(schedule_selector(AuctionItemInfo::onCountdownEnd), this);
    scheduler()->scheduleSelector(schedule_selector(AuctionItemInfo::notifyStatusChange), this, 0, 0, 0, false);
}

void AuctionItemInfo::notifyStatusChange(float) {
    scheduler()->unscheduleSelector(schedule_selector(AuctionItemInfo::notifyStatusChange), this);
    retain();  // the listener may drop the last reference
    advanceStatus();
    if (m_listener && m_listenerSelector) (m_listener->*m_listenerSelector)(this);
    release();
}

void AuctionItemInfo::advanceStatus() {
    if (m_status == kSelling) {
        m_status = kFinished;
        m_countdown = -1;
        m_referenceTime = -1;
    } else if (m_status == kWaiting) {
        m_status = kSelling;
        setCountdown(kSellingSeconds);
    }
}
