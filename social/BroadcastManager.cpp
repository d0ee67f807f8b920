/*
 * Collects banner texts and card announcements in two lists that a reader empties from the front.
 * Calling start either asks the server for broadcasts, whose reply arrives in onBroadcastGet, or
 * fills the queue with shuffled tips. Later notices and chat messages join the same lists through
 * onNotifyBroadcast and onChatBroadcast. These handlers post a notification after queueing, while
 * fillTips and the two pops post nothing, so code that calls fillTips itself has to look at the
 * queue on its own.
 */
#include "social/BroadcastManager.h"

#include <algorithm>
#include <ctime>

#include "gamedata/CGameJsonHelper.h"
#include "gamedata/MessageObj.h"
#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/ChatMessage.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {

BroadcastManager* s_instance = nullptr;

const char* const kPendingChanged = "MSG_RECV_BROADCAST_MSG";
const char* const kGachaChanged = "MSG_GACHA_BROADCAST";

// The payload may arrive as a parsed dictionary or as JSON text; both end up as a dictionary. Null
// or another type gives null, which the callers test for.
CCDictionary* objectOf(CCObject* item) {
    if (CCDictionary* dict = dynamic_cast<CCDictionary*>(item)) return dict;
    if (CCString* text = dynamic_cast<CCString*>(item)) return CGameJsonHelper::parseDictionary(text->getCString());
    return nullptr;
}

BroadcastEntry entryOf(CCDictionary* item, int kind) {
    return {ChatMessage::text(item, "msg"), ChatMessage::text(item, "md5"), kind};
}

}  // namespace

BroadcastManager* BroadcastManager::getInstance() {
    if (!s_instance) s_instance = new BroadcastManager();
    return s_instance;
}

// Clears the pointer too, so the next getInstance builds a new manager with empty queues and no
// remembered digests.
void BroadcastManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

// The tips' order has a generator of its own: the battle's and the C library's stay untouched.
BroadcastManager::BroadcastManager() : m_tipGenerator(static_cast<unsigned>(std::time(nullptr))) {}

BroadcastManager::~BroadcastManager() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(BroadcastManager::postPending), this);
    // The list holds plain pointers, each with the reference taken in onChatBroadcast, so cards
    // that were not popped are released here.
    for (CCDictionary* card : m_gacha) card->release();
}

bool BroadcastManager::aboveMinimum() const {
    // Strictly above: with a minimum of 10, level 10 still gets tips and level 11 asks the server.
    return CGamePlayerInfoManager::getInstance()->getLevel() >
           StaticConstants::intOf("minimum_boardcast_level");
}

void BroadcastManager::start() {
    m_started = true;
    if (aboveMinimum()) {
        CGameSceneHttpManager::getInstance()->requestBroadcastGet(
            this, callfuncO_selector(BroadcastManager::onBroadcastGet));
        return;
    }
    fillTips();
    // Repeat 0 makes this a single call after 0.1 seconds, so a listener that registers right
    // after start still hears it.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(BroadcastManager::postPending),
                                                                  this, 0.1f, 0, 0.0f, false);
}

std::vector<int> BroadcastManager::shuffledTips(std::mt19937& generator) {
    std::vector<int> order(kTipCount);
    for (int i = 0; i < kTipCount; ++i) order[i] = i;
    // Every place, its own included, is open to each tip: all orders are equally likely.
    for (int n = kTipCount - 1; n >= 1; --n) {
        // The upper bound is inclusive and shrinks with n: 28 choices for place 27, 27 for place
        // 26, down to 2 for place 1.
        std::uniform_int_distribution<int> pick(0, n);
        std::swap(order[n], order[pick(generator)]);
    }
    return order;
}

void BroadcastManager::fillTips() {
    // Adds a whole set rather than topping up to a size: 27 queued entries become 55, while 28 or
    // more stay as they are.
    if (m_pending.size() >= size_t(kTipCount)) return;
    for (int tip : shuffledTips(m_tipGenerator)) {
        const std::string key = "Tips." + std::to_string(tip);
        m_pending.push_back({TranslationDirector::getText(key.c_str()), "", 2});
    }
}

std::string BroadcastManager::popMessage() {
    if (m_pending.empty()) return "";
    // The text is moved out first because pop_front destroys the entry that owns it.
    std::string text = std::move(m_pending.front().msg);
    m_pending.pop_front();
    return text;
}

CCDictionary* BroadcastManager::popGachaMessage() {
    if (m_gacha.empty()) return nullptr;
    CCDictionary* head = m_gacha.front();
    m_gacha.pop_front();
    return head;
}

void BroadcastManager::postPending(float) {
    CCNotificationCenter::sharedNotificationCenter()->postNotification(kPendingChanged,
                                                                       MessageObj::create(kPendingChanged));
}

void BroadcastManager::postGacha() {
    CCNotificationCenter::sharedNotificationCenter()->postNotification(kGachaChanged,
                                                                       MessageObj::create(kGachaChanged));
}

void BroadcastManager::onBroadcastGet(CCObject* replyObject) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(replyObject);
    if (!ServerReply::succeeded(reply)) return;
    CCDictionary* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
    if (data) {
        CCDICT_FOREACH(data, element) {
            const int kind = std::atoi(element->getStrKey());
            CCArray* items = dynamic_cast<CCArray*>(element->getObject());
            CCObject* item = nullptr;
            CCARRAY_FOREACH(items, item) {
                CCDictionary* entry = dynamic_cast<CCDictionary*>(item);
                if (!entry) break;
                const std::string md5 = ChatMessage::text(entry, "md5");
                // Digests stay in the map after their text is popped, so a repeated reply does not
                // queue it again. Notices and chat texts are queued without this check.
                if (m_seenDigests.count(md5)) continue;
                m_pending.push_back(entryOf(entry, kind));
                m_seenDigests[md5] = 1;
            }
        }
    }
    // The list sort is stable and covers entries queued before the reply: kinds 2, 1, 2 become 1,
    // 2, 2, with the two 2s in their former order.
    m_pending.sort([](const BroadcastEntry& a, const BroadcastEntry& b) { return a.kind < b.kind; });
    postPending();
}

void BroadcastManager::onNotifyBroadcast(CCDictionary* notice) {
    if (!aboveMinimum()) return;
    CCDictionary* content = objectOf(notice ? notice->objectForKey("content") : nullptr);
    CCObject* item = nullptr;
    CCArray* slow = content ? dynamic_cast<CCArray*>(content->objectForKey("slow")) : nullptr;
    CCARRAY_FOREACH(slow, item) {
        if (CCDictionary* entry = dynamic_cast<CCDictionary*>(item)) m_pending.push_back(entryOf(entry, 2));
    }
    CCArray* fast = content ? dynamic_cast<CCArray*>(content->objectForKey("fast")) : nullptr;
    CCARRAY_FOREACH(fast, item) {
        // Goes directly behind the head, so a later fast entry lands before an earlier one: A, B
        // with F1 and F2 becomes A, F2, F1, B. Slow entries wait at the end.
        if (CCDictionary* entry = dynamic_cast<CCDictionary*>(item)) placeSecond(m_pending, entryOf(entry, 2));
    }
    postPending();
}

void BroadcastManager::onChatBroadcast(CCDictionary* envelope) {
    CCDictionary* message = objectOf(envelope ? envelope->objectForKey("msg") : nullptr);
    if (!message) return;
    // Any player can send these: their texts and names show as typed, never as markup.
    const int card = ChatMessage::number(message, "CARDID");
    // A CARDID of 0 or -1, or a level or skill level of -1, means no card to announce. This branch
    // has no player level check, unlike the text below.
    if (card != 0 && card != -1 && ChatMessage::number(message, "CARDLEVEL") != -1 &&
        ChatMessage::number(message, "CARDSKILLLEVEL") != -1) {
        CCDictionary* from = dynamic_cast<CCDictionary*>(envelope->objectForKey("from"));
        ChatMessage::set(message, "name", ChatMessage::escapeMarkup(ChatMessage::text(from, "name")));
        // The list stores only the pointer, so this reference keeps the message alive after the
        // call.
        message->retain();
        placeSecond(m_gacha, message);
        postGacha();
    }
    if (aboveMinimum()) {
        // Kind 1 puts chat texts ahead of tips and notices, both kind 2, the next time
        // onBroadcastGet sorts the queue.
        placeSecond(m_pending, BroadcastEntry{ChatMessage::escapeMarkup(ChatMessage::text(message, "M")), kChatDigest, 1});
        postPending();
    }
}
