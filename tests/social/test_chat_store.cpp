// The chat store: the sanitiser, pushes into the pending queues and the lists, the entry history,
// the private history on disk, mail summaries and badges.
#include <filesystem>

#include "SocialTestSupport.h"
#include "social/ChatMessage.h"

// Feeds hand-made push envelopes, notices and server replies to the chat store and reads back its
// lists, badges and history file. Chat pushes travel in two stages: they are checked and queued on
// arrival, then become list entries when flushPending() empties the queues or poll() takes one
// message from each. Badges change on arrival, so they are checked before the flush and lists
// after it. The private history also outlives the store: purgeInstance() drops the one in memory,
// and the next store() call has to read its file again.
USING_NS_CC;

namespace {

using socialtest::SocialTest;

class ChatStoreTest : public SocialTest {};

// One star stands for a whole banned word, so "darndarn" gives two. The order of the two steps
// shows in "xa]by": starring first finds "a]b" and leaves "x*y", while escaping first would give
// "xa[rb]by", where the word no longer occurs.
TEST_F(ChatStoreTest, SanitiserKeepsBracketsLiteralAndStarsBannedWords) {
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"[#ff0000]red", "[lb]#ff0000[rb]red"},
        {"a darn day, darn it", "a * day, * it"},
        {"darndarn", "**"},
        // Words are starred before the brackets are escaped: the escapes neither hide a word
        // ("a]b") nor become one ("lb" inside "[lb]").
        {"xa]by", "x*y"},
        {"[x]", "[lb]x[rb]"},
        {"darn", "*"},
        {"da", "da"},  // a word longer than the text is not searched
        {"", ""},
    };
    // sanitizeText() rewrites its argument in place, hence the copy of each typed text.
    for (const Case& c : cases) {
        std::string text = c.typed;
        store()->sanitizeText(text);
        EXPECT_EQ(c.stored, text) << c.typed;
    }
    // isTextAllowed() only answers yes or no and leaves the text alone. "rubbish" passes by
    // itself, so the refusal two lines further down comes from a longer banned phrase.
    EXPECT_FALSE(store()->isTextAllowed("so darn"));
    EXPECT_FALSE(store()->isTextAllowed("a rubbish word here"));
    EXPECT_TRUE(store()->isTextAllowed("Darn"));  // case-sensitive
    EXPECT_TRUE(store()->isTextAllowed("rubbish"));
}

TEST_F(ChatStoreTest, ReceivedTextsAndNamesCannotCarryMarkup) {
    // escapeMarkup() leaves an existing [lb] or [rb] as it is and escapes only the other brackets.
    // A text that the sender's side already escaped is therefore not escaped twice.
    EXPECT_EQ("[lb]b[rb] [lb]x[rb] [lb]#f00[rb]", ChatMessage::escapeMarkup("[lb]b[rb] [x] [#f00]"));
    EXPECT_EQ("[lb]lb", ChatMessage::escapeMarkup("[lb]lb"));
}

TEST_F(ChatStoreTest, WorldPushesWaitThenTakeTheSenderFromTheEnvelope) {
    // The inner JSON claims sender 999 named "Fake", but the envelope says 55. The stored F and N
    // must come from the envelope, with the name escaped like the text.
    push(envelope("55", "Bo[#ff0000]", R"({"M":"[size=90]hi","MT":"0","CID":"1","F":"999","N":"Fake"})", 1));
    // Player 7 is the local player, so this push is the server's echo of an own message and never
    // enters the queue.
    push(envelope("7", "Ayla", R"({"M":"own echo","MT":"0","CID":"1","F":"7"})", 1));
    EXPECT_EQ(0u, store()->getWorldMessages()->count()) << "pushes wait for a chat screen";
    EXPECT_EQ(1u, store()->pendingPublicCount()) << "the own echo is dropped";
    store()->flushPending();
    CCArray* world = store()->getWorldMessages();
    ASSERT_EQ(1u, world->count());
    EXPECT_EQ("55", field(world, 0, "F"));
    EXPECT_EQ("Bo[lb]#ff0000[rb]", field(world, 0, "N"));
    EXPECT_EQ("[lb]size=90[rb]hi", field(world, 0, "M"));
    EXPECT_EQ(0u, store()->pendingPublicCount());
}

TEST_F(ChatStoreTest, PushesAreFiledByChannelAndCorps) {
    // 55 becomes the open conversation: its private messages also go to the conversation list and
    // raise no badge.
    CGameFriendDataManger::getInstance()->chatPeerId = 55;
    // The player's corps is 12, so this message is kept and the next one, for corps 13, reaches no
    // list. Both carry CID 2; the team id alone decides.
    push(envelope("60", "Cy", R"({"M":"corps","MT":"0","CID":"2","teamID":"12"})", 12, "team"));
    push(envelope("61", "Di", R"({"M":"other corps","MT":"0","CID":"2","teamID":"13"})", 13, "team"));
    push(envelope("62", "Ed", R"({"M":"sys","MT":"2","CID":"1"})", 2));
    push(envelope("55", "Bo", R"({"M":"from the peer","MT":"1","CID":"3"})", 1, ""));
    // Read before flushPending(): the badge is settled when the push arrives, not when it is
    // converted.
    EXPECT_EQ(0, NotifyManager::getInstance()->getBadgeCount("notify_chat_private"))
        << "the chat peer's message raises no badge";
    push(envelope("63", "Fa", R"({"M":"whisper","MT":"1","CID":"3"})", 1, ""));
    EXPECT_EQ(1, NotifyManager::getInstance()->getBadgeCount("notify_chat_private"));
    EXPECT_EQ(1, NotifyManager::getInstance()->getBadgeCount("notify_chat_team"));
    // Neither malformed push may add an entry to a list or disturb the good messages already
    // waiting.
    push("not json");
    push(R"({"msg":"{}","type":1,"world":1})");  // no sender
    store()->flushPending();

    EXPECT_EQ(std::vector<std::string>{"corps"}, texts(store()->getTeamMessages()));
    EXPECT_TRUE(texts(store()->getWorldMessages()).empty()) << "a system chat goes to the broadcasts only";
    EXPECT_EQ(1u, BroadcastManager::getInstance()->pendingCount());
    EXPECT_EQ(std::vector<std::string>{"from the peer"}, texts(store()->getConversationMessages()));
    EXPECT_EQ((std::vector<std::string>{"from the peer", "whisper"}), texts(store()->getPrivateMessages()));
    EXPECT_EQ((std::vector<std::string>{"from the peer", "whisper"}), texts(store()->getHistory()));
    // The inner JSON has no TO; the stored record names the local player as the receiver.
    EXPECT_EQ("7", field(store()->getPrivateMessages(), 1, "TO"));
}

TEST_F(ChatStoreTest, APollConvertsOneOfEachQueueAndTheQueuesAreBounded) {
    const size_t limit = CGameChatDataManager::kPendingLimit;
    // With limit + 20 pushes numbered from 0, the first 20 fall out, so the oldest one still
    // waiting is "20". The newest is never refused.
    for (size_t i = 0; i < limit + 20; ++i)
        push(envelope("55", "Bo", R"({"M":")" + std::to_string(i) + R"(","MT":"0","CID":"1"})", 1));
    // Private messages wait in a queue of their own, so this one neither counts towards the public
    // limit nor pushes a public message out.
    push(envelope("56", "Cy", R"({"M":"p","MT":"1","CID":"3"})", 1, ""));
    EXPECT_EQ(limit, store()->pendingPublicCount()) << "the oldest waiting messages go first";
    // One poll() converts one message from each queue: "20" from the public one and "p" from the
    // private one, which leaves limit - 1 public messages.
    store()->poll();
    EXPECT_EQ(std::vector<std::string>{"20"}, texts(store()->getWorldMessages()));
    EXPECT_EQ(1u, store()->getPrivateMessages()->count());
    EXPECT_EQ(limit - 1, store()->pendingPublicCount());
}

TEST_F(ChatStoreTest, EntryHistoryIsInsertedOldestFirstAndFiltered) {
    CGameFriendDataManger::getInstance()->chatPeerId = 55;
    // The reply lists the newest first ("w3" before "w2") and the store turns that round. The
    // other entries test the filter: corps 99 is not the player's, the system chat does not belong
    // in the world list, and an envelope with an empty sender is dropped.
    const std::string reply = R"({"code":200,"world":[)" +
                              socialtest::SocialTest::envelope("50", "A", R"({"M":"w3","MT":"0","CID":"1"})", 1) + "," +
                              envelope("51", "B", R"({"M":"t1","MT":"0","CID":"2","teamID":"12"})", 12) + "," +
                              envelope("52", "C", R"({"M":"gone","MT":"0","CID":"2","teamID":"99"})", 99) + "," +
                              envelope("53", "D", R"({"M":"sys","MT":"2","CID":"1"})", 2) + "," +
                              envelope("", "E", R"({"M":"nobody","MT":"0","CID":"1"})", 1) + "," +
                              envelope("54", "F", R"({"M":"w2","MT":"0","CID":"1"})", 1) + R"(],"chat":[)" +
                              envelope("55", "Bo", R"({"M":"p2","MT":"1","CID":"3"})", 1, "") + "," +
                              envelope("56", "Cy", R"({"M":"p1","MT":"1","CID":"3"})", 1, "") + "]}";
    EXPECT_FALSE(store()->isHistoryLoaded());
    store()->loadEntryHistory(reply.c_str());
    EXPECT_TRUE(store()->isHistoryLoaded());
    EXPECT_EQ((std::vector<std::string>{"w2", "w3"}), texts(store()->getWorldMessages()));
    EXPECT_EQ((std::vector<std::string>{"54", "50"}), texts(store()->getWorldMessages(), "F"));
    EXPECT_EQ(std::vector<std::string>{"t1"}, texts(store()->getTeamMessages()));
    EXPECT_EQ((std::vector<std::string>{"p1", "p2"}), texts(store()->getPrivateMessages()));
    EXPECT_EQ((std::vector<std::string>{"p1", "p2"}), texts(store()->getHistory()));
    // Only "p2" comes from the open peer 55. It raises no badge, so the private badge below is 1
    // for two private messages.
    EXPECT_EQ(std::vector<std::string>{"p2"}, texts(store()->getConversationMessages()));
    EXPECT_EQ(1, NotifyManager::getInstance()->getBadgeCount("notify_chat_team"));
    EXPECT_EQ(1, NotifyManager::getInstance()->getBadgeCount("notify_chat_private"));

    store()->loadEntryHistory("not json");
    EXPECT_EQ(2u, store()->getWorldMessages()->count()) << "a broken reply adds nothing";
}

TEST_F(ChatStoreTest, PrivateHistoryPersistsPerAccountAndServerInOrder) {
    // Of m0 to m249 the newest 200 survive, which makes m50 the first entry and m249 the last
    // after the reload.
    for (int i = 0; i < 250; ++i)
        push(envelope("55", "Bo", R"({"M":"m)" + std::to_string(i) + R"(","MT":"1","CID":"3"})", 1, ""));
    store()->flushPending();
    const std::string path = store()->getHistoryPath();
    // The folder is the account id and the number in the file name is the server id, so two
    // accounts or two servers never share a history.
    EXPECT_EQ((root / "rw" / "ChatHistory" / "7" / "Message_3.txt").string(), path);
    // Going to the background is what writes the file; it must exist before the purge, or the
    // reload below would prove nothing.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_DID_ENTER_BACKGROUND");
    ASSERT_TRUE(std::filesystem::exists(path));

    CGameChatDataManager::purgeInstance();
    CCArray* reloaded = store()->getPrivateMessages();
    ASSERT_EQ(200u, reloaded->count()) << "the newest 200 are kept";
    EXPECT_EQ("m50", field(reloaded, 0, "M"));
    EXPECT_EQ("m249", field(reloaded, 199, "M"));
    EXPECT_EQ("Bo", field(reloaded, 199, "N"));

    // Another account on the same server starts empty.
    CGameChatDataManager::purgeInstance();
    // The id changes after the purge, so that the new store is the one to build its path from it,
    // under folder 8.
    CGameSceneHttpManager::getInstance()->userId = 8;
    EXPECT_EQ(0u, store()->getPrivateMessages()->count());

    // A server id that is not digits names no file.
    CGameChatDataManager::purgeInstance();
    // The server id becomes part of a file name, so anything but digits gives an empty path. The
    // chat still works in memory, and saveHistory() must cope with having nowhere to write.
    CGameSceneHttpManager::getInstance()->domainId = "../3";
    EXPECT_EQ("", store()->getHistoryPath());
    push(envelope("55", "Bo", R"({"M":"kept in memory","MT":"1","CID":"3"})", 1, ""));
    store()->flushPending();
    store()->saveHistory();
    EXPECT_EQ(1u, store()->getHistory()->count());
}

TEST_F(ChatStoreTest, ACorruptHistoryFileStartsEmpty) {
    const auto folder = root / "rw" / "ChatHistory" / "7";
    std::filesystem::create_directories(folder);
    // The plist breaks off inside its first entry. The folder is created first because a stream
    // does not create folders, and the temporary stream closes at the end of the statement, so the
    // bytes are on disk before the store looks.
    std::ofstream(folder / "Message_3.txt") << "<plist><dict><key>LocalMesage</key><array><dict>";
    EXPECT_EQ(0u, store()->getHistory()->count());
}

TEST_F(ChatStoreTest, SentPrivateMessagesGoToTheHistory) {
    CCDictionary* json = CCDictionary::create();
    ChatMessage::set(json, "M", "psst");
    CCDictionary* local = CCDictionary::create();
    ChatMessage::set(local, "M", "psst");
    // The arguments 3 and 1 match the CID and MT of a private push, 1 and 0 those of a world push.
    // The channel picks the route, and only the private send puts its local record in the history,
    // hence one entry after two sends.
    store()->sendChat(json, 3, 1, local, 55);
    store()->sendChat(json, 1, 0, local, 0);
    ASSERT_EQ(2u, socialtest::sent().size());
    EXPECT_EQ("chat.qor.send", socialtest::sent()[0].route);
    EXPECT_EQ("55", socialtest::sent()[0].to);
    EXPECT_EQ(R"({"M":"psst"})", socialtest::sent()[0].msg);
    EXPECT_EQ("chat.qor.worldchat", socialtest::sent()[1].route);
    EXPECT_EQ(1u, store()->getHistory()->count());
}

TEST_F(ChatStoreTest, NoticePushesBanMailAndBroadcast) {
    notify(R"({"type":"bannedChat"})");
    notify(R"({"type":"unBannedChat"})");
    EXPECT_EQ((std::vector<int>{1, 0}), bans->calls);

    store()->setOpenTab(3);
    // The content is JSON inside a JSON string. A push adds one item per kind: "s2" is left out
    // and the month card counts once although its num is 3.
    notify(R"({"type":"mail","content":"{\"system\":[{\"title\":\"s1\"},{\"title\":\"s2\"}],\"person\":[],\"month_card\":{\"title\":\"mc\",\"num\":\"3\"}}"})");
    EXPECT_EQ(0, NotifyManager::getInstance()->getBadgeCount("notify_chat_email")) << "the mail tab is open";
    EXPECT_EQ((std::vector<std::string>{"s1", "mc"}), texts(store()->getMailItems(), "title"));
    notify(R"({"type":"mail","content":"not json"})");
    EXPECT_EQ(2u, store()->getMailItems()->count());

    store()->setOpenTab(0);
    // Here num does count: one vip mail and three month cards join the two items already there,
    // making six. The badge still rises by one only.
    CCDictionary* reply = CGameJsonHelper::parseDictionary(
        R"({"optcode":"true","data":{"vip":[{"title":"v"}],"month_card":{"title":"mc","num":"3"}}})");
    store()->onMailCounts(reply);
    EXPECT_EQ(6u, store()->getMailItems()->count()) << "the month card counts num times in the reply";
    EXPECT_EQ(1, NotifyManager::getInstance()->getBadgeCount("notify_chat_email"));
    // A reply whose optcode is not "true" is ignored, even though its data holds a mail.
    store()->onMailCounts(CGameJsonHelper::parseDictionary(R"({"optcode":"false","data":{"vip":[{}]}})"));
    EXPECT_EQ(6u, store()->getMailItems()->count());
}

TEST_F(ChatStoreTest, ClosingThePanelKeepsTheNewestTen) {
    for (int i = 0; i < 15; ++i)
        push(envelope("55", "Bo", R"({"M":")" + std::to_string(i) + R"(","MT":"0","CID":"1"})", 1));
    store()->flushPending();
    // Put in by hand so that the conversation list has something to lose: closing empties it,
    // while the world list keeps 5 to 14.
    store()->getConversationMessages()->addObject(CCDictionary::create());
    store()->trimForClose();
    EXPECT_EQ(10u, store()->getWorldMessages()->count());
    EXPECT_EQ("5", field(store()->getWorldMessages(), 0, "M"));
    EXPECT_EQ(0u, store()->getConversationMessages()->count());
}

}  // namespace
