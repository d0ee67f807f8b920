// The connection package without a server: gate reply scan, log, handshake cache, records
// and queue, request bodies, tracking records, sender batches and the event cache.
#include <jansson.h>

#include <atomic>
#include <ctime>
#include <mutex>
#include <regex>

#include "VXTestSupport.h"
#include "external/vxtrack_sdk/Classes/VXDTPomeloConnection.h"
#include "external/vxtrack_sdk/Classes/VXDTServiceManager.h"

using namespace vx_test;

namespace {

// Checks the package piece by piece without a peer process: connections aim at closed local ports,
// and FakeLink takes the place of the wire in the sender and tracking tests. The fixtures build on
// VXTest, so each test has a fresh folder and default settings, and many results are read back
// from the log or the cache file there. Sender tests follow one path: an event enters the cache
// file, a batch is loaded from the head, the link answers, and the line leaves the file or returns
// to its end.
struct GateCase {
    const char* reply;
    int rc;
    const char* host;
    int port;
};

// The scan is textual: each key is searched from the start, the port's digits must follow the
// colon at once, and the host starts one character after its colon.
const GateCase kGateCases[] = {
    {R"({"code":200,"host":"10.1.2.3","clientPort":3010})", 0, "10.1.2.3", 3010},
    {R"({"code":200,"clientPort":3010,"host":"10.1.2.3"})", 0, "10.1.2.3", 3010},
    {R"({"code":200,"host":"10.1.2.3","clientPort": 3010})", 0, "10.1.2.3", 0},
    {R"({"code":200,"host": "10.1.2.3","clientPort":3010})", 0, "", 3010},
    {R"({"code":200,"clientPort":3010})", -1, "old", 3010},
    {R"({"code":200,"host":"10.1.2.3"})", -1, "old", 7},
    {R"({"clientPort":1,"host":"10.1.2.3)", -1, "", 1},
    {R"({"clientPort":3010,"host":)", -1, "", 3010},
    {"", -1, "old", 7},
    {"not json at all", -1, "old", 7},
};

TEST(VXGateReply, ParseTable) {
    for (const GateCase& c : kGateCases) {
        // The presets "old" and 7 show which outputs the call touched. A failed scan may still
        // have written one of them: a reply with only clientPort 3010 returns -1, leaves the host
        // "old" and sets the port to 3010. The return code therefore comes first for a caller.
        std::string host = "old";
        int port = 7;
        EXPECT_EQ(c.rc, VXDTPomeloConnection::ParseGateResponse(c.reply, host, port)) << c.reply;
        EXPECT_EQ(c.host, host) << c.reply;
        EXPECT_EQ(c.port, port) << c.reply;
    }
}

class VXUnits : public VXTest {};

TEST_F(VXUnits, FolderWithOrWithoutSlashGivesTheSamePaths) {
    VXDTSetFolder("/a/b");
    std::string without = VXDTGetPath("vxt.log");
    VXDTSetFolder("/a/b/");
    EXPECT_EQ(without, VXDTGetPath("vxt.log"));
    EXPECT_EQ("/a/b/vxt.log", without);
}

TEST_F(VXUnits, FailedGatesCycleThroughTheTableAfterTheWait) {
    // The two ports must differ, or the log lines of the two gates could not be told apart.
    const std::vector<int> ports = closedPorts(2);
    const int first = ports[0], second = ports[1];
    VXDTSettings::SetGateTable(VXDTSettings::kRegion1Gate, {{"127.0.0.1", first}, {"127.0.0.1", second}});
    VXDTSettings::SetGateRetryMs(150);
    // Matches the log to the letter, double space included. The line appears for a closed port
    // too, so it tells that the connect call was accepted, not that a link exists.
    auto connectLine = [](int port) {
        return "Gate (127.0.0.1:" + std::to_string(port) + ") pc_client_connect  succ";
    };
    // Taken before the connection is made, so the measured time can only be longer than the waits
    // themselves.
    auto start = std::chrono::steady_clock::now();
    {
        VXDTPomeloConnection connection(0, 1);
        connection.Connect();
        ASSERT_TRUE(waitUntil(
            [&] {
                std::string log = logText();
                // Each search starts at the previous hit, which proves the order first, second,
                // first again. A miss passes npos on, so the later searches are not run from a
                // false position.
                size_t a = log.find(connectLine(first));
                size_t b = a == std::string::npos ? a : log.find(connectLine(second), a);
                return b != std::string::npos && log.find(connectLine(first), b) != std::string::npos;
            },
            5000));
        EXPECT_FALSE(connection.IsConnected());
    }
    // two waits of 150 ms lie between the three connects
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    // the other tables are untouched by the region-1 choice
    EXPECT_EQ(std::string::npos, logText().find("14100"));
}

TEST_F(VXUnits, LoggerFormatAndThreshold) {
    std::string line = VXDTLogger::FormatLine(1, "hello", 0);
    // The printed hour depends on the local time zone even for time 0, so the shape is matched and
    // not the date. regex_match covers the whole line, its newline included.
    std::regex shape(R"(\[Message\]\[\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4}\]\[hello\]\n)");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
    EXPECT_STREQ("Error", VXDTLogger::LevelName(0));
    EXPECT_STREQ("Others", VXDTLogger::LevelName(2));
    EXPECT_STREQ("Unknow", VXDTLogger::LevelName(7));

    // With default settings level 2 is still written and level 3 is not, so a larger number means
    // a less important line.
    VXDTLogger::GetInstance().Write(2, "written at two");
    VXDTLogger::GetInstance().Write(3, "dropped at three");
    VXDTLogger::GetInstance().Write(0, "second line");
    std::vector<std::string> lines = readLines(path("vxt.log"));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(0u, lines[0].find("[Others]["));
    EXPECT_NE(std::string::npos, lines[0].find("][written at two]"));
    EXPECT_EQ(0u, lines[1].find("[Error]["));
}

TEST_F(VXUnits, HandshakeCacheReadsInChunksWithinTheBuffer) {
    std::string file = path("pomelo.pvp.dat");
    // Starts at a wrong value to show that a failed read sets the length to 0.
    size_t len = 99;
    EXPECT_EQ(-1, VXDTPomeloConnection::LocalStorage(file, PC_LOCAL_STORAGE_OP_READ, nullptr, &len));
    EXPECT_EQ(0u, len);
    EXPECT_NE(std::string::npos, logText().find("pomelo cache not found"));

    std::string content;
    // A running alphabet shows a lost or misplaced chunk, unless it is shifted by a multiple of
    // 26.
    for (int i = 0; i < 3000; ++i) content += char('a' + i % 26);
    writeFile(file, content);
    len = 0;
    // Reading takes two calls: a null buffer asks for the length, then the second call copies at
    // most that many bytes.
    ASSERT_EQ(0, VXDTPomeloConnection::LocalStorage(file, PC_LOCAL_STORAGE_OP_READ, nullptr, &len));
    EXPECT_EQ(3000u, len);
    std::string buf(3000, '\0');
    ASSERT_EQ(0, VXDTPomeloConnection::LocalStorage(file, PC_LOCAL_STORAGE_OP_READ, &buf[0], &len));
    EXPECT_EQ(3000u, len);
    EXPECT_EQ(content, buf);

    // the file grew after the length was asked: the copy stays inside the buffer
    std::string small(2000, '\0');
    small.reserve(2000);
    // The length goes in as the room in the buffer, 2000, and comes out as the bytes copied,
    // although the file holds 3000.
    len = small.size();
    ASSERT_EQ(0, VXDTPomeloConnection::LocalStorage(file, PC_LOCAL_STORAGE_OP_READ, &small[0], &len));
    EXPECT_EQ(2000u, len);
    EXPECT_EQ(content.substr(0, 2000), small);
}

TEST_F(VXUnits, HandshakeCacheWritesAreWholeAndNeverInterleaved) {
    std::string file = path("pomelo.pvp.dat");
    std::vector<std::string> versions;
    // Lengths of 5000, 5777, 6554 and 7331 bytes, each of one letter, so a cut file or a mix of
    // two writers equals none of the versions.
    for (int v = 0; v < 4; ++v) versions.push_back(std::string(5000 + v * 777, char('A' + v)));
    std::atomic<bool> torn{false};
    std::vector<std::thread> writers;
    for (int v = 0; v < 4; ++v)
        writers.emplace_back([&, v] {
            for (int i = 0; i < 30; ++i) {
                size_t len = versions[v].size();
                EXPECT_EQ(0, VXDTPomeloConnection::LocalStorage(file, PC_LOCAL_STORAGE_OP_WRITE,
                                                                &versions[v][0], &len));
                // Another thread may have written since, so any complete version will do, not just
                // this thread's own.
                std::string now = readFile(file);
                if (std::find(versions.begin(), versions.end(), now) == versions.end()) torn = true;
            }
        });
    for (auto& t : writers) t.join();
    EXPECT_FALSE(torn);
    // No temporary file may stay beside the cache once the last writer is done.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    size_t len = 3;
    char data[3] = {'x', 'y', 'z'};
    // A write does not create missing folders; it reports -1 and logs the reason.
    EXPECT_EQ(-1, VXDTPomeloConnection::LocalStorage(path("missing/dir/pomelo.dat"),
                                                     PC_LOCAL_STORAGE_OP_WRITE, data, &len));
    EXPECT_NE(std::string::npos, logText().find("pomelo cache not writable"));
}

TEST_F(VXUnits, QueueKeepsArrivalOrderAndHandsCopies) {
    VXMessageManager manager;
    EXPECT_FALSE(manager.HasMessage());
    // The null for an empty queue is what ends the popping loops in these tests.
    EXPECT_EQ(nullptr, manager.PopMessage());
    manager.OnMessage(VXGameMessageInfo(2, "{\"a\":1}", "onCHAT", ""));
    manager.OnMessage(VXGameMessageInfo(2, "{\"a\":2}", "onCHAT", ""));
    manager.OnMessage(VXGameMessageInfo(1, "PC_EV_CONNECTED", "PC_ST_CONNECTED", ""));
    std::vector<std::string> texts;
    while (VXGameMessageInfo* m = manager.PopMessage()) {
        texts.push_back(std::to_string(m->kind) + " " + m->text + " " + m->route + " [" + m->extra + "]");
        // A popped record belongs to the caller, who has to delete it.
        delete m;
    }
    EXPECT_EQ((std::vector<std::string>{"2 {\"a\":1} onCHAT []", "2 {\"a\":2} onCHAT []",
                                        "1 PC_EV_CONNECTED PC_ST_CONNECTED []"}),
              texts);
    EXPECT_FALSE(manager.HasMessage());
}

TEST_F(VXUnits, FullQueueDropsTheOldestAndReportsIt) {
    VXDTSettings::SetMessageQueueLimit(3);
    VXMessageManager manager;
    // Five records against a limit of three: 0 and 1 are dropped, and 2, 3 and 4 stay in order.
    for (int i = 0; i < 5; ++i) manager.OnMessage(VXGameMessageInfo(2, std::to_string(i), "onMOVE", ""));
    EXPECT_EQ(2u, manager.GetDroppedCount());
    std::string kept;
    while (VXGameMessageInfo* m = manager.PopMessage()) {
        kept += m->text;
        delete m;
    }
    EXPECT_EQ("234", kept);
    EXPECT_NE(std::string::npos, logText().find("message queue full, dropped record (kind 2, onMOVE)"));
}

TEST_F(VXUnits, RequestsBeforeConnectOrBeforeTheConnectorAreAnsweredAtOnce) {
    VXMessageManager manager;
    // Before the first Connect a request leaves nothing in the queue.
    manager.SendRequest("chat.qor.send", "{}");
    EXPECT_FALSE(manager.HasMessage());

    manager.Connect("127.0.0.1", closedPort());
    manager.Connect("10.9.9.9", 1);  // the first connection stays
    manager.SendRequest("chat.qor.send", "{\"to\": \"u2\"}");
    // Popped with no wait, so the answer must have been queued inside SendRequest itself. It has
    // kind 3 and carries the reason, the route and the request's own body, enough for a caller to
    // send it again.
    VXGameMessageInfo* m = manager.PopMessage();
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(3, m->kind);
    EXPECT_EQ("Connector not ready", m->text);
    EXPECT_EQ("chat.qor.send", m->route);
    EXPECT_EQ("{\"to\": \"u2\"}", m->extra);
    delete m;
    EXPECT_FALSE(manager.IsConnected());
    EXPECT_NE(std::string::npos, logText().find("Game connector connection not ready"));
}

// Plain function pointers pick the queue to look at, since chat, PvP and ranked PvP each have one;
// a single loop can then serve all the entry points.
struct BodyCase {
    std::function<void()> call;
    bool (*has)();
    VXGameMessageInfo* (*pop)();
    const char* route;
    const char* body;  // the JSON expected, compared by value
};

TEST_F(VXUnits, EntryPointBodies) {
    // With nothing listening, each request comes straight back as a kind 3 record holding its
    // body, so the bodies can be examined without a server.
    int port = closedPort();
    VXChatConnect("127.0.0.1", port);
    VXPvpConnect("127.0.0.1", port);
    VXRankPvpConnect("127.0.0.1", port);
    // The first two rows show a rule of the chat entry: without a name the team is left out even
    // when given, while with a name an empty team is still sent. The length travels as a string,
    // but the ranked score and challenge as numbers.
    const BodyCase cases[] = {
        {[] { VXChatEntry("u1", "w1", "", "t", 30); }, VXChatHasMessage, VXChatPopMessage, "chat.qor.entry",
         R"({"uid":"u1","world":"w1","name":"","length":"30"})"},
        {[] { VXChatEntry("u1", "w1", "Ann", "", 5); }, VXChatHasMessage, VXChatPopMessage, "chat.qor.entry",
         R"({"uid":"u1","world":"w1","name":"Ann","team":"","length":"5"})"},
        {[] { VXChatWorldChat("hi", "1"); }, VXChatHasMessage, VXChatPopMessage, "chat.qor.worldchat",
         R"({"msg":"hi","type":"1"})"},
        {[] { VXChatSend("u2", "yo", "2"); }, VXChatHasMessage, VXChatPopMessage, "chat.qor.send",
         R"({"to":"u2","msg":"yo","type":"2"})"},
        {[] { VXPvpEntry("u1"); }, VXPvpHasMessage, VXPvpPopMessage, "pvp.qor.entry", R"({"uid":"u1"})"},
        {[] { VXPvpPair("m3"); }, VXPvpHasMessage, VXPvpPopMessage, "pvp.qor.pair", R"({"map":"m3"})"},
        {[] { VXPvpUnpair(); }, VXPvpHasMessage, VXPvpPopMessage, "pvp.qor.unpair", "{}"},
        {[] { VXPvpSaveMove("b7", "MV"); }, VXPvpHasMessage, VXPvpPopMessage, "pvp.qor.savemove",
         R"({"board_id":"b7","move":"MV"})"},
        {[] { VXRankPvpEntry("u1"); }, VXRankPvpHasMessage, VXRankPvpPopMessage, "pvp.qor_rank.entry",
         R"({"uid":"u1"})"},
        {[] { VXRankPvpPair("m3", 1500, 0); }, VXRankPvpHasMessage, VXRankPvpPopMessage, "pvp.qor_rank.pair",
         R"({"map":"m3","score":1500,"challenge":0})"},
        {[] { VXRankPvpUnpair(); }, VXRankPvpHasMessage, VXRankPvpPopMessage, "pvp.qor_rank.unpair", "{}"},
        {[] { VXRankPvpSaveMove("b7", "MV"); }, VXRankPvpHasMessage, VXRankPvpPopMessage,
         "pvp.qor_rank.savemove", R"({"board_id":"b7","move":"MV"})"},
    };
    for (const BodyCase& c : cases) {
        c.call();
        ASSERT_TRUE(c.has()) << c.route;
        VXGameMessageInfo* m = c.pop();
        EXPECT_EQ(3, m->kind);
        EXPECT_EQ(c.route, m->route);
        json_t* got = json_loads(m->extra.c_str(), 0, nullptr);
        json_t* want = json_loads(c.body, 0, nullptr);
        // json_equal ignores member order and spacing; the test of got stops a body that does not
        // parse from being compared.
        EXPECT_TRUE(got && json_equal(got, want)) << c.route << ": " << m->extra;
        // Requests without parameters must be these two characters exactly, which the comparison
        // by value would not show.
        if (std::string(c.body) == "{}") {
            EXPECT_EQ("{}", m->extra);
        }
        json_decref(got);
        json_decref(want);
        delete m;
        // One call makes one record, and the next row using the same queue relies on finding it
        // empty.
        EXPECT_FALSE(c.has());
    }
}

TEST_F(VXUnits, TrackingRecordMembers) {
    VXDTInfo info{"app", "1.31", "pub", "chan", "", "2"};
    long long before = time(nullptr);
    VXDTEventContents empty(info, "session", {});
    json_t* root = json_loads(empty.GetJson().c_str(), 0, nullptr);
    ASSERT_TRUE(root);
    // Runs in step with values below. The time is left out because it changes from run to run, and
    // metadata is expected as a string that holds JSON text, not as a nested object.
    const char* keys[] = {"appid",   "userid",      "counterid", "metadata",
                          "version", "publisherid", "platform",  "channelid"};
    const char* values[] = {"app", "", "session", "{}", "1.31", "pub", "2", "chan"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(values[i], json_string_value(json_object_get(root, keys[i]))) << keys[i];
    // The time is a string of whole seconds; the range allows five seconds between the two clock
    // readings.
    long long stamp = atoll(json_string_value(json_object_get(root, "time")));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, before + 5);
    json_decref(root);
    EXPECT_TRUE(empty.GetRoute().empty());
    // The cache file keeps one record a line, so a line break inside a record would split it in
    // two.
    EXPECT_EQ(std::string::npos, empty.GetJson().find('\n'));

    VXDTEventContents one(info, "activate", {{"udid", "d-1"}});
    root = json_loads(one.GetJson().c_str(), 0, nullptr);
    EXPECT_STREQ("{\"udid\": \"d-1\"}", json_string_value(json_object_get(root, "metadata")));
    json_decref(root);

    // a text that is not UTF-8 cannot be a JSON string: its member is left out
    VXDTInfo bad = info;
    bad.userid = "\xff\xfe";
    root = json_loads(VXDTEventContents(bad, "session", {}).GetJson().c_str(), 0, nullptr);
    ASSERT_TRUE(root);
    EXPECT_EQ(nullptr, json_object_get(root, "userid"));
    EXPECT_NE(nullptr, json_object_get(root, "appid"));
    json_decref(root);

    // Built from a map and a route, the text is the map alone, without the tracking members, and
    // its keys come out in sorted order.
    EXPECT_EQ("{}", VXDTEventContents(std::map<std::string, std::string>{}, "r").GetJson());
    EXPECT_EQ("{\"a\": \"1\", \"b\": \"2\"}", VXDTEventContents({{"a", "1"}, {"b", "2"}}, "r").GetJson());
}

// ---- event cache ----

std::string line(long long timeValue, const std::string& tag) {
    // The time is quoted because that is how tracking records write it; the tag only tells lines
    // apart.
    return "{\"time\": \"" + std::to_string(timeValue) + "\", \"tag\": \"" + tag + "\"}";
}

class VXCache : public VXTest {
protected:
    std::string file() { return VXDTEventCache::GetInstance().GetPath(); }
    // Goes around the cache object and writes the file directly, so that blank and unreadable
    // lines can be put in as well.
    void fill(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        writeFile(file(), text);
    }
};

TEST_F(VXCache, ExpiryBoundaryAndLinesThatDoNotParse) {
    time_t now = time(nullptr);
    // The limit is 30 * 86400 = 2592000 seconds: a line of exactly that age stays, and one second
    // more makes it expired.
    EXPECT_FALSE(VXDTEventCache::IsExpired(now, line(now - 2592000, "a")));
    EXPECT_TRUE(VXDTEventCache::IsExpired(now, line(now - 2592001, "b")));
    // Without a readable time the age is unknown, and such a line is kept.
    EXPECT_FALSE(VXDTEventCache::IsExpired(now, "not json"));
    EXPECT_FALSE(VXDTEventCache::IsExpired(now, "{\"tag\": \"no time\"}"));
}

// Both lists hold short tags that make() turns into cache lines, and count is the size of the
// batch to take off the head.
struct TrimCase {
    const char* name;
    std::vector<std::string> before;  // "old" lines are 40 days old, "" is a blank line
    int count;
    std::vector<std::string> after;
};

TEST_F(VXCache, RemoveFirstTable) {
    // In the third row a and b use up the count of 2 and the blanks between them go without being
    // counted, so c is left. In the fourth, old and b use it up; passing over old would have taken
    // c, which was not sent.
    const TrimCase cases[] = {
        {"count 0 drops only expired and blank lines", {"a", "", "old", "b", "junk"}, 0, {"a", "b", "junk"}},
        {"count above the lines leaves an empty file", {"a", "b"}, 3, {}},
        {"blank lines do not count", {"a", "", "", "b", "c"}, 2, {"c"}},
        // the batch was loaded before the head's oldest line expired: the count reaches the
        // batch only, never the unsent lines behind it
        {"an expired line inside the batch", {"old", "b", "c", "d"}, 2, {"c", "d"}},
        {"expired lines behind the batch still go", {"a", "old", "c"}, 1, {"c"}},
    };
    // Read once, so that equal tags give the same text in before and after.
    time_t now = time(nullptr);
    auto make = [&](const std::string& tag) {
        if (tag.empty()) return std::string();
        if (tag == "junk") return std::string("junk");
        // Forty days lies well past the 30-day limit, so a slow run cannot change the outcome.
        if (tag == "old") return line(now - 40 * 86400, tag);
        return line(now, tag);
    };
    for (const TrimCase& c : cases) {
        std::vector<std::string> before, after;
        for (const auto& t : c.before) before.push_back(make(t));
        for (const auto& t : c.after) after.push_back(make(t));
        fill(before);
        VXDTEventCache::GetInstance().RemoveFirst(c.count);
        EXPECT_EQ(after, readLines(file())) << c.name;
        EXPECT_FALSE(std::filesystem::exists(file() + ".tmp")) << c.name;
    }
}

TEST_F(VXCache, LoadTakesTheHeadAndLeavesTheFile) {
    std::vector<std::string> lines;
    // Indexes 3, 10, 17 and 24 are blank, so the first ten records are 0 to 2, 4 to 9 and 11.
    for (int i = 0; i < 25; ++i) lines.push_back(i % 7 == 3 ? "" : "{\"n\": \"" + std::to_string(i) + "\"}");
    fill(lines);
    std::string before = readFile(file());
    std::list<VXDTEventContents*> out;
    // The 10 counts records and not lines, so the blank at index 3 does not shorten the batch.
    VXDTEventCache::GetInstance().Load(out, 10);
    ASSERT_EQ(10u, out.size());
    std::vector<std::string> nonEmpty;
    for (const auto& l : lines)
        if (!l.empty()) nonEmpty.push_back(l);
    int i = 0;
    for (VXDTEventContents* e : out) {
        EXPECT_EQ(nonEmpty[i++], e->GetJson());
        EXPECT_TRUE(e->GetRoute().empty());
        // Load fills the list with new objects and leaves them to the caller.
        delete e;
    }
    // Loading leaves the records in place; taking them off is RemoveFirst's work, so a batch that
    // gets no answer is still on disk.
    EXPECT_EQ(before, readFile(file()));

    std::filesystem::remove(file());
    // The pointers in the list were deleted by the loop above.
    out.clear();
    VXDTEventCache::GetInstance().Load(out, 10);
    EXPECT_TRUE(out.empty());
    VXDTEventCache::GetInstance().RemoveFirst(2);  // a missing file stays missing
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// ---- sender ----

// Stands in for the wire: each tracking request is answered on a thread of its own, with the
// reply the test chose, once the test lets it go.
class FakeLink : public VXDTPomeloConnection {
public:
    FakeLink() : VXDTPomeloConnection(1, 1) {}
    ~FakeLink() override {
        // Held answers must be let go before the join, which would otherwise wait for them
        // forever.
        release(1 << 20);
        for (auto& t : threads) t.join();
    }
    // Returns -1 for a refused send, without noting it in sent, and 0 for an accepted one. The
    // callback is ignored: the answer goes directly to Respond, so data has to be a
    // VXDTServicePomelo.
    int SendRequest(const std::string& json, pc_request_cb_t, void* data) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (refuse) return -1;
        sent.push_back(json);
        ++outstanding;
        maxOutstanding = std::max(maxOutstanding, outstanding);
        auto* service = static_cast<VXDTServicePomelo*>(data);
        // The thread gets its own copy, so a test may choose another reply later without changing
        // this answer.
        std::string answer = reply;
        threads.emplace_back([this, service, answer] {
            {
                std::unique_lock<std::mutex> lock(mutex);
                // Without hold the wait ends at once; with it, each answer uses up one release, so
                // release(1) lets a single answer through.
                cv.wait(lock, [this] { return hold == 0 || released > 0; });
                if (hold) --released;
                // Counted down before Respond, since the answer may bring on the next send, which
                // would then look like a second request under way. The inner block has also given
                // up the mutex by then, which that send needs to take.
                --outstanding;
            }
            VXDTServicePomelo::Respond(service, PC_RC_OK, answer.c_str());
        });
        return 0;
    }
    void release(int n) {
        std::lock_guard<std::mutex> lock(mutex);
        released += n;
        // Several answers may be waiting, and each checks the count again for itself.
        cv.notify_all();
    }
    size_t sentCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return sent.size();
    }

    // Guards the list of sends, the threads and the counters, which the test and the answering
    // threads both use.
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::string> sent;
    std::vector<std::thread> threads;
    std::string reply = "{\"code\": 200, \"ok\": true}";
    bool refuse = false;
    int hold = 0;  // 1: each answer waits for release()
    int released = 0;
    int outstanding = 0;
    int maxOutstanding = 0;
};

class VXSender : public VXTest {
protected:
    void SetUp() override {
        VXTest::SetUp();
        // Tests look for "request <1>" in the log, so the numbering has to start afresh.
        VXDTService::ResetIds();
        link = new FakeLink();
        manager.reset(new VXDTServiceManager());
        // The fixture keeps a bare pointer for looking at the link and never deletes it; it must
        // not be used after the manager is reset.
        manager->SetConnection(link);
    }
    void TearDown() override {
        // The manager goes first, since the base TearDown purges the event cache and removes the
        // folder it works with.
        manager.reset();
        VXTest::TearDown();
    }
    std::string cacheFile() { return VXDTEventCache::GetInstance().GetPath(); }
    static std::string ev(int n) { return "{\"n\": \"" + std::to_string(n) + "\"}"; }
    bool idle() {
        // An idle manager is not enough: a thread delivering an answer may still be finishing, and
        // the checks read the link without its lock.
        return waitUntil([&] { return manager->IsIdle() && VXDTServicePomelo::RunningThreads() == 0; }, 5000);
    }

    FakeLink* link;
    std::unique_ptr<VXDTServiceManager> manager;
};

TEST_F(VXSender, OneEventIsSentAndLeavesTheCacheOnTrue) {
    manager->AddEvent(new VXDTEventContents(ev(1)));
    ASSERT_TRUE(idle());
    EXPECT_EQ(std::vector<std::string>{ev(1)}, link->sent);
    EXPECT_TRUE(readLines(cacheFile()).empty());
    EXPECT_NE(std::string::npos, logText().find("request <1> success - "));
}

TEST_F(VXSender, EventsBeforeTheClientIsStartedWaitInTheCacheAndGoWithTheNextOne) {
    // This manager is given no connection, so its events can go no further than the cache file.
    std::unique_ptr<VXDTServiceManager> unstarted(new VXDTServiceManager());
    unstarted->AddEvent(new VXDTEventContents(ev(1)));
    unstarted->AddEvent(new VXDTEventContents(ev(2)));
    EXPECT_EQ((std::vector<std::string>{ev(1), ev(2)}), readLines(cacheFile()));
    EXPECT_TRUE(unstarted->IsIdle()) << "no batch is held for a send that cannot happen";
    unstarted.reset();
    // The cache file is shared by both managers, so the new event takes the two older lines along,
    // ahead of itself.
    manager->AddEvent(new VXDTEventContents(ev(3)));
    ASSERT_TRUE(idle());
    EXPECT_EQ((std::vector<std::string>{ev(1), ev(2), ev(3)}), link->sent);
    EXPECT_TRUE(readLines(cacheFile()).empty());
}

TEST_F(VXSender, BatchesOfTenInCacheOrderOneAtATime) {
    std::string text;
    for (int i = 0; i < 24; ++i) text += ev(i) + "\n";
    writeFile(cacheFile(), text);
    // The 25th record starts the sending: batches of 10, 10 and 5 follow one another without a
    // further call.
    manager->AddEvent(new VXDTEventContents(ev(24)));
    ASSERT_TRUE(idle());
    std::vector<std::string> want;
    for (int i = 0; i < 25; ++i) want.push_back(ev(i));
    EXPECT_EQ(want, link->sent);
    // The highest number of unanswered requests was one, so the next record waited for the
    // previous answer.
    EXPECT_EQ(1, link->maxOutstanding);
    EXPECT_TRUE(readLines(cacheFile()).empty());
}

TEST_F(VXSender, EventsAddedWhileBusyWaitInTheCacheAndNothingIsLost) {
    // Holding the answer to the first event keeps the sender busy while the others are added.
    link->hold = 1;
    manager->AddEvent(new VXDTEventContents(ev(0)));
    ASSERT_TRUE(waitUntil([&] { return link->sentCount() == 1; }, 2000));
    for (int i = 1; i <= 3; ++i) manager->AddEvent(new VXDTEventContents(ev(i)));
    EXPECT_EQ(1u, link->sentCount());  // a new event never goes around the running one
    link->release(1 << 20);
    ASSERT_TRUE(idle());
    std::vector<std::string> sent = link->sent;
    // Only completeness is checked; records added during a running send may be put back in another
    // order.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ((std::vector<std::string>{ev(0), ev(1), ev(2), ev(3)}), sent);
    EXPECT_TRUE(readLines(cacheFile()).empty());
}

TEST_F(VXSender, BusyWithAWaitingBatchRequeuesItsOldestAtTheEnd) {
    writeFile(cacheFile(), ev(0) + "\n" + ev(1) + "\n" + ev(2) + "\n");
    link->hold = 1;
    // Three lines in the file and this event make a batch of four: one is on the link and three
    // wait in memory when event 4 arrives.
    manager->AddEvent(new VXDTEventContents(ev(3)));
    ASSERT_TRUE(waitUntil([&] { return link->sentCount() == 1; }, 2000));
    manager->AddEvent(new VXDTEventContents(ev(4)));
    EXPECT_NE(std::string::npos, logText().find("another service is running, queue the event"));
    link->release(1 << 20);
    ASSERT_TRUE(idle());
    // A record put back may go out more than once, so the test asks that each was sent at least
    // once.
    std::set<std::string> sent(link->sent.begin(), link->sent.end());
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(sent.count(ev(i))) << i;
    EXPECT_TRUE(readLines(cacheFile()).empty());
}

TEST_F(VXSender, AReplyWithoutTrueOrARefusedSendPutsTheEventBack) {
    // The word true is missing, so the answer counts as a failure although it arrived.
    link->reply = "{\"code\": 500}";
    manager->AddEvent(new VXDTEventContents(ev(1)));
    ASSERT_TRUE(idle());
    EXPECT_EQ(std::vector<std::string>{ev(1)}, readLines(cacheFile()));

    // a refused send of a batch's first event: it goes back to the end, the rest of the batch
    // waits at the head until the next event starts the sending again
    link->refuse = true;
    // The file now holds 1 and 2. The refused 1 is written again at the end and the head stays,
    // which gives 1, 2, 1.
    manager->AddEvent(new VXDTEventContents(ev(2)));
    // Only the sending is awaited here, because the rest of the batch has not gone out.
    ASSERT_TRUE(
        waitUntil([&] { return !manager->IsSending() && VXDTServicePomelo::RunningThreads() == 0; }, 5000));
    EXPECT_EQ((std::vector<std::string>{ev(1), ev(2), ev(1)}), readLines(cacheFile()));

    link->refuse = false;
    // A bare true is enough; the reply need not be an object.
    link->reply = "true";
    manager->AddEvent(new VXDTEventContents(ev(3)));
    ASSERT_TRUE(idle());
    // Event 1 goes out twice, as its copy in the file is a record of its own. A receiver has to
    // expect such repeats after a failed send.
    EXPECT_EQ((std::vector<std::string>{ev(1), ev(2), ev(1), ev(3)}), link->sent);
    EXPECT_TRUE(readLines(cacheFile()).empty());
}

TEST_F(VXSender, EmptyEventsAreDroppedAndServicesCountFromOne) {
    EXPECT_EQ(nullptr, VXDTService::Create(1, link));
    // An empty event neither reaches the link nor takes a number, so event 1 is still request <1>.
    manager->AddEvent(new VXDTEventContents(std::string()));
    manager->AddEvent(new VXDTEventContents(ev(1)));
    manager->AddEvent(new VXDTEventContents(ev(2)));
    ASSERT_TRUE(idle());
    EXPECT_EQ((std::vector<std::string>{ev(1), ev(2)}), link->sent);
    std::string log = logText();
    EXPECT_LT(log.find("request <1> success"), log.find("request <2> success"));
}

// ---- tracking client ----

class VXTracking : public VXTest {
protected:
    void SetUp() override {
        VXTest::SetUp();
        // The real connection is pointed at a closed port, and FakeLink is in place before a test
        // calls VXDTStart.
        VXDTSettings::SetGateTable(VXDTSettings::kTestGate, {{"127.0.0.1", closedPort()}});
        VXDTSettings::SetHeartbeatMs(40);
        link = new FakeLink();
        VXDTGetEventsManager()->GetServiceManager()->SetConnection(link);
    }
    std::vector<std::string> counters() {
        // The heartbeat thread may be sending while the test reads the list.
        std::lock_guard<std::mutex> lock(link->mutex);
        std::vector<std::string> out;
        for (const std::string& s : link->sent) {
            json_t* root = json_loads(s.c_str(), 0, nullptr);
            // Joins the two members, so "heartbeat/p7" shows the kind of record and the user it
            // was made for in one comparison.
            out.push_back(std::string(json_string_value(json_object_get(root, "counterid"))) + "/" +
                          json_string_value(json_object_get(root, "userid")));
            json_decref(root);
        }
        return out;
    }
    // nothing queued, loaded or on its way to the link
    bool sendsDone() {
        return VXDTGetEventsManager()->GetServiceManager()->IsIdle() &&
               VXDTServicePomelo::RunningThreads() == 0;
    }
    FakeLink* link;
};

TEST_F(VXTracking, PlatformHeartbeatsAndPauses) {
    VXDTStart("app", "pub", "chan", dir, 7, 1, 1);
    // The 7 passed to VXDTStart comes out as "0", while the other test shows that 1 is kept.
    EXPECT_EQ("0", VXDTGetEventsManager()->GetInfo().platform);
    EXPECT_EQ("1.31", VXDTGetEventsManager()->GetInfo().version);
    VXDTSession();
    ASSERT_TRUE(waitUntil([&] { return !counters().empty() && sendsDone(); }, 10000));
    // no user id yet: no heartbeat over several periods, and the record carries an empty user id
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(std::vector<std::string>{"session/"}, counters());

    // This complaint goes to standard output and not to the log file, so the output is captured
    // around the call.
    testing::internal::CaptureStdout();
    VXDTSendCounter("", {{"a", "b"}});
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStdout().find("SendCounter: counter ID cannot be empty"));

    VXDTLogin("p7");
    // Three records are the session, the login's heartbeat and at least one more, which shows that
    // the beat repeats.
    ASSERT_TRUE(waitUntil([&] { return counters().size() >= 3; }, 10000));
    EXPECT_EQ("heartbeat/p7", counters()[1]);

    // paused: what was handed over before the pause goes out, then nothing over several periods
    EXPECT_EQ(0, VXDTDisconnect());
    ASSERT_TRUE(waitUntil([&] { return sendsDone(); }, 10000));
    // Counted only after the sends are done, or a record already on its way would look like one
    // made during the pause. The 200 ms that follow span five periods of 40 ms.
    size_t paused = counters().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(paused, counters().size());
    EXPECT_EQ(1, VXDTReconnect());
    // The heartbeat resumes with the user id it had; no second login is needed.
    ASSERT_TRUE(waitUntil([&] { return counters().size() > paused; }, 10000));

    // the purge wakes the heartbeat thread and ends it with the client: with a period of an hour,
    // a thread left to sleep it out would hold the test until its time-out
    VXDTSettings::SetHeartbeatMs(3600 * 1000);
    VXDTPurgeEventsManager();
}

TEST_F(VXTracking, StartTypesAndNewPlayer) {
    // With a minute's period no repeated heartbeat can come in, so the count of exactly three
    // holds.
    VXDTSettings::SetHeartbeatMs(60000);
    VXDTStart("app", "pub", "chan", dir, 1, 1, 1);
    EXPECT_EQ("1", VXDTGetEventsManager()->GetInfo().platform);
    VXDTNewPlayer("n1");
    VXDTActivate("dev");
    ASSERT_TRUE(waitUntil([&] { return counters().size() == 3; }, 3000));
    std::vector<std::string> got = counters();
    // The order of arrival is not at issue. The new player call gives both a heartbeat and a
    // newplayer record, and its user id carries over to the activation.
    std::sort(got.begin(), got.end());
    EXPECT_EQ((std::vector<std::string>{"activate/n1", "heartbeat/n1", "newplayer/n1"}), got);
}

}  // namespace
