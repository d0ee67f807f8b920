// The broadcast queues: tips below the level, broadcast/get with its digests and order, pushed
// notices with their "fast" entries, and system chat messages with card shares.
#include <algorithm>
#include <set>

#include "SocialTestSupport.h"
#include "social/ChatMessage.h"

USING_NS_CC;

namespace {

using socialtest::SocialTest;

// The fixture's player at level 20 is above the minimum of 10 set here, so messages are queued
// unless a test lowers the level.
class BroadcastStoreTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        CGameJsonHelper::getInstance()->setStaticValue(CCString::create("10"), "minimum_boardcast_level");
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            counter, callfuncO_selector(Counter::onPending), "MSG_RECV_BROADCAST_MSG", nullptr);
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            counter, callfuncO_selector(Counter::onGacha), "MSG_GACHA_BROADCAST", nullptr);
    }
    // Counts the two announcements apart, so a test sees not only what was queued but how often
    // the store told its listeners.
    struct Counter : CCObject {
        int pending = 0, gacha = 0;
        void onPending(CCObject*) { ++pending; }
        void onGacha(CCObject*) { ++gacha; }
    };
    static BroadcastManager* broadcasts() { return BroadcastManager::getInstance(); }
    static std::vector<std::string> queued() {
        // Copies the texts from head to tail, so the result stays as it was when the queue changes
        // later.
        std::vector<std::string> out;
        for (const BroadcastEntry& e : broadcasts()->pendingMessages()) out.push_back(e.msg);
        return out;
    }
    static void reply(const char* json) { broadcasts()->onBroadcastGet(CGameJsonHelper::parseDictionary(json)); }
    void TearDown() override {
        // The observers come off before the release, as the centre would otherwise be left with
        // the address of a deleted object.
        CCNotificationCenter::sharedNotificationCenter()->removeObserver(counter, "MSG_RECV_BROADCAST_MSG");
        CCNotificationCenter::sharedNotificationCenter()->removeObserver(counter, "MSG_GACHA_BROADCAST");
        counter->release();
        SocialTest::TearDown();
    }
    // Starts with one reference, which belongs to the fixture and is given back in TearDown.
    Counter* counter = new Counter();
};

TEST_F(BroadcastStoreTest, AtTheMinimumLevelTipsComeShuffledAndNoRequestIsMade) {
    // Level 10 equals the minimum and still gets tips: start() wants a level above it before it
    // does without them.
    setLevel(10);
    broadcasts()->start();
    ASSERT_EQ(28u, broadcasts()->pendingCount());
    const std::vector<std::string> order = queued();
    std::set<std::string> tips(order.begin(), order.end());
    // A set of 28 from a queue of 28 means that no tip came twice.
    EXPECT_EQ(28u, tips.size());
    EXPECT_TRUE(tips.count("Tips.0") && tips.count("Tips.27"));
    // The tips are in the queue at once, but the announcement comes only in a later frame.
    EXPECT_EQ(0, counter->pending);
    frames(5);
    EXPECT_EQ(1, counter->pending) << "announced a moment later";

    broadcasts()->fillTips();
    // A refill happens only below 28 entries and then adds a whole set: after one pop 27 are left,
    // and 27 + 28 = 55.
    EXPECT_EQ(28u, broadcasts()->pendingCount()) << "28 queued: no more";
    broadcasts()->popMessage();
    broadcasts()->fillTips();
    EXPECT_EQ(55u, broadcasts()->pendingCount());
}

TEST_F(BroadcastStoreTest, TheTipShuffleIsUniform) {
    // A shuffle that never leaves a tip in its place (a cyclic one) fails the first count;
    // a biased one the second.
    std::mt19937 generator(42);
    // Each count is expected 5600 / 28 = 200 times, with a standard deviation of about 14, so the
    // margin of 60 is over four deviations wide. The seed is fixed, so a run gives the same counts
    // again.
    const int runs = 5600;
    int stayed = 0, firstAtZero = 0;
    for (int r = 0; r < runs; ++r) {
        std::vector<int> order = BroadcastManager::shuffledTips(generator);
        ASSERT_TRUE(std::is_permutation(order.begin(), order.end(), std::vector<int>{[] {
                                            std::vector<int> v(28);
                                            for (int i = 0; i < 28; ++i) v[i] = i;
                                            return v;
                                        }()}.begin()));
        // A fair shuffle leaves tip 5 in its place once in 28 runs; a cyclic one would leave this
        // at 0.
        stayed += order[5] == 5;
        firstAtZero += order[0] == 27;
    }
    EXPECT_NEAR(runs / 28, stayed, 60);
    EXPECT_NEAR(runs / 28, firstAtZero, 60);
}

TEST_F(BroadcastStoreTest, BroadcastGetKeepsEachDigestOnceInKeyOrder) {
    reply(R"({"optcode":"true","data":{"3":[{"msg":"c1","md5":"x1"},{"msg":"c2","md5":"x2"}],
              "1":[{"msg":"a1","md5":"y1"},{"msg":"a2","md5":"y2"}]}})");
    // The reply lists key 3 before key 1, yet the queue goes by key and, within a key, by the
    // order in the list.
    EXPECT_EQ((std::vector<std::string>{"a1", "a2", "c1", "c2"}), queued());
    reply(R"({"optcode":"true","data":{"2":[{"msg":"again","md5":"x1"},{"msg":"b1","md5":"z1"}]}})");
    // "again" is dropped because its digest x1 came with c1, although text and key differ. Key 2
    // goes between the entries of keys 1 and 3 that were already waiting.
    EXPECT_EQ((std::vector<std::string>{"a1", "a2", "b1", "c1", "c2"}), queued());
    EXPECT_EQ(2, counter->pending);
    reply(R"({"optcode":"false","data":{"1":[{"msg":"no","md5":"n"}]}})");
    reply(R"({"optcode":"true"})");
    EXPECT_EQ(5u, broadcasts()->pendingCount());
    EXPECT_EQ(3, counter->pending) << "a failure posts nothing; a reply without data still posts";
    EXPECT_EQ("a1", broadcasts()->popMessage());
}

TEST_F(BroadcastStoreTest, FastNoticesGoBehindTheHead) {
    auto notice = [](const char* content) {
        CCDictionary* n = CCDictionary::create();
        ChatMessage::set(n, "type", "broadcast");
        ChatMessage::set(n, "content", content);
        broadcasts()->onNotifyBroadcast(n);
    };
    notice(R"({"slow":[{"msg":"s1"}]})");
    notice(R"({"fast":[{"msg":"f1"}]})");
    // A fast entry goes in at the second place, which is the end while one message waits.
    EXPECT_EQ((std::vector<std::string>{"s1", "f1"}), queued()) << "one queued: appended";
    notice(R"({"slow":[{"msg":"s2"}],"fast":[{"msg":"f2"}]})");
    // The slow s2 is added at the end, and f2 goes in right behind s1, ahead of the earlier f1.
    // The head itself is never displaced.
    EXPECT_EQ((std::vector<std::string>{"s1", "f2", "f1", "s2"}), queued());
    notice("not json");
    // All four notices were announced, even the one whose content could not be parsed.
    EXPECT_EQ(4, counter->pending);

    setLevel(3);
    notice(R"({"slow":[{"msg":"low"}]})");
    EXPECT_EQ(4u, broadcasts()->pendingCount()) << "below the minimum nothing is queued";
}

TEST_F(BroadcastStoreTest, SystemChatsAndCardSharesReachTheirQueues) {
    auto chat = [](const std::string& msg, const char* name = "Bo") {
        broadcasts()->onChatBroadcast(CGameJsonHelper::parseDictionary(envelope("55", name, msg, 3)));
    };
    chat(R"({"M":"[#ff0000]announcement","MT":"2","CID":"1"})");
    // Brackets from a chat are escaped, so a sender's colour tag shows as text and does not act as
    // markup.
    EXPECT_EQ(std::vector<std::string>{"[lb]#ff0000[rb]announcement"}, queued());
    EXPECT_EQ(0u, broadcasts()->gachaCount());
    // Chat messages bring no digest of their own; they share this fixed one.
    EXPECT_EQ(BroadcastManager::kChatDigest, broadcasts()->pendingMessages().front().md5);

    chat(R"({"M":"got one","MT":"2","CID":"1","CARDID":"501","CARDLEVEL":"10","CARDSKILLLEVEL":"2","CARDPARITY":"5"})",
         "Cy[x]");
    // The card id -1 stands for no card: the message joins the ordinary queue but not the gacha
    // queue.
    chat(R"({"M":"no card","CARDID":"-1","CARDLEVEL":"10","CARDSKILLLEVEL":"2"})");
    ASSERT_EQ(1u, broadcasts()->gachaCount());
    EXPECT_EQ("Cy[lb]x[rb]", ChatMessage::text(broadcasts()->peekGachaMessage(), "name"));
    // The card share is in both queues, so all three chats count here while one counts as gacha.
    EXPECT_EQ(3u, broadcasts()->pendingCount());
    EXPECT_EQ(1, counter->gacha);

    CCDictionary* head = broadcasts()->popGachaMessage();
    EXPECT_EQ(0u, broadcasts()->gachaCount());
    head->release();  // the reference the queue handed over
}

}  // namespace
