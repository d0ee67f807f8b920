/*
 * Reads one listing from a server reply and moves it through its phases with one-shot scheduler
 * timers. setCountdown notes the start time and starts the timer; when it fires, onCountdownEnd
 * passes on to notifyStatusChange, which advances the status and then tells the one listener. A
 * phase change therefore needs no new reply from the server.
 */
#include "economy/AuctionItemInfo.h"

#include <ctime>

#include "gamedata/ServerReply.h"
#include "net/CGameSceneHttpManager.h"
#include "services/GameClock.h"

USING_NS_CC;

namespace {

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
    int showTime = ServerReply::intOf(d, "ShowTime");
    // A show time still ahead makes the listing waiting, whatever AuctionStatus says, and EndTime
    // is then not read.
    if (showTime >= 1) {
        m_status = kWaiting;
        setCountdown(showTime);
    } else {
        int status = ServerReply::intOf(d, "AuctionStatus");
        m_status = status == 0 ? kSelling : status;
        setCountdown(ServerReply::intOf(d, "EndTime"));
    }
    m_auctionID = ServerReply::intOf(d, "auctionID");
    m_result = ServerReply::intOf(d, "AuctionResult");
    m_price = ServerReply::wholeOf(d, "Price");
    m_itemType = ServerReply::intOf(d, "ItemType");
    // The same key means different things: for types 15 and 24 "ItemID" is the card and "ID" the
    // static id, for other types "ItemID" is the static id and the card id stays untouched.
    if (inCollection(m_itemType)) {
        m_staticID = ServerReply::intOf(d, "ID");
        m_cardID = ServerReply::intOf(d, "ItemID");
        m_level = ServerReply::intOf(d, "Level");
        m_skillLevel = ServerReply::intOf(d, "SkillLv");
    } else {
        m_staticID = ServerReply::intOf(d, "ItemID");
    }
    m_count = ServerReply::intOf(d, "Count");
    m_sellerID = ServerReply::intOf(d, "SellerID");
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
    // Scheduling a selector that is already scheduled would only change its interval in cocos2d-x,
    // so the old timer goes first to let the new delay count.
    scheduler()->unscheduleSelector(schedule_selector(AuctionItemInfo::onCountdownEnd), this);
    // A phase already over ends at the scheduler's next update.
    scheduler()->scheduleSelector(schedule_selector(AuctionItemInfo::onCountdownEnd), this, 0, 0,
                                  seconds > 0 ? float(seconds) : 0.0f, false);
}

int AuctionItemInfo::getRemainingTime() const {
    // Added up as long long, so a huge countdown cannot overflow. With 300 seconds set at 1000,
    // the time 1120 leaves 180 and the time 1400 gives -100, returned as 0.
    const long long left = static_cast<long long>(m_countdown) + m_referenceTime - now();
    return left > 0 ? ServerReply::clampedSum(0, left) : 0;
}

void AuctionItemInfo::setStatusListener(CCObject* target, SEL_CallFuncO selector) {
    if (!target || !selector) return;
    // There is one slot and it is not retained: a later listener replaces the earlier, and a
    // listener must clear itself before it is destroyed.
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
    // Comes before the call, so the listener already reads the new status. A record read as
    // finished does not change here, yet its listener is still called.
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
        // 172800 seconds are 48 hours, counted from the moment this timer fires.
        m_status = kSelling;
        setCountdown(kSellingSeconds);
    }
}
