#pragma once
// The queues the scrolling banners show: server broadcasts and tips for the map hub's banner,
// gacha card announcements for the gacha screen's banner. Filled by broadcast/get after the
// login, by "broadcast" notices and by system chat messages; every change is announced
// ("MSG_RECV_BROADCAST_MSG", "MSG_GACHA_BROADCAST") so that an idle banner starts.
#include <list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cocos2d.h"

struct BroadcastEntry {
    std::string msg;  // rich-text markup
    std::string md5;  // drops repeats of broadcast/get entries
    int kind = 0;     // ordering key
};

class BroadcastManager : public cocos2d::CCObject {
public:
    static constexpr int kTipCount = 28;
    // The digest of texts taken from chat messages.
    static constexpr const char* kChatDigest = "sadasdasddsa";

    static BroadcastManager* getInstance();
    static void purgeInstance();

    // Once after a successful login: broadcast/get above the minimum level, tips otherwise.
    void start();
    bool isStarted() const { return m_started; }
    void fillTips();
    // The tip numbers 0 to 27 in a uniformly shuffled order drawn from the generator.
    static std::vector<int> shuffledTips(std::mt19937& generator);

    // The head's text, removed; "" when none is queued.
    std::string popMessage();
    size_t pendingCount() const { return m_pending.size(); }
    const std::list<BroadcastEntry>& pendingMessages() const { return m_pending; }
    // The head card share, or null; pop unlinks it without releasing it (the caller takes over
    // that reference).
    cocos2d::CCDictionary* peekGachaMessage() const { return m_gacha.empty() ? nullptr : m_gacha.front(); }
    cocos2d::CCDictionary* popGachaMessage();
    size_t gachaCount() const { return m_gacha.size(); }

    void onBroadcastGet(cocos2d::CCObject* reply);
    void onNotifyBroadcast(cocos2d::CCDictionary* notice);
    void onChatBroadcast(cocos2d::CCDictionary* envelope);

    ~BroadcastManager() override;

private:
    BroadcastManager();
    bool aboveMinimum() const;
    void postPending(float = 0);
    void postGacha();
    // Behind the head, which may be showing: appended while fewer than two are queued.
    template <typename List, typename Item>
    static void placeSecond(List& list, Item item) {
        if (list.size() < 2) {
            list.push_back(item);
        } else {
            list.insert(std::next(list.begin()), item);
        }
    }

    std::list<BroadcastEntry> m_pending;
    std::map<std::string, int> m_seenDigests;
    std::list<cocos2d::CCDictionary*> m_gacha;
    std::mt19937 m_tipGenerator;
    bool m_started = false;
};
