// Every action row against the server's action list, and the request functions' own rules.
#include <fstream>
#include <sstream>

#include "net/CGameHttpActionTable.h"
#include "net/HttpTestSupport.h"

USING_NS_CC;
using namespace nettest;

namespace {

// One line of the action list, its columns in file order. The keys form a single word, since the
// reader splits at white space.
struct ExpectedRow {
    int optcode;
    std::string module, action, endpoint, function, keys;
};

std::vector<ExpectedRow> expectedRows() {
    // A file that cannot be opened yields no rows, which the size check in the table test then
    // reports.
    std::ifstream in(std::string(QOR_TEST_FIXTURES) + "/net/actions.txt");
    std::vector<ExpectedRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ExpectedRow r;
        fields >> r.optcode >> r.module >> r.action >> r.endpoint >> r.function >> r.keys;
        // Reading by white space cannot see an empty column, so a dash holds its place and later
        // columns do not shift.
        if (r.function == "-") r.function.clear();
        if (r.keys == "-") r.keys.clear();
        rows.push_back(r);
    }
    return rows;
}

class Receiver : public CCObject {
public:
    // Replies are ignored: the tests look at what was sent and only need a valid target.
    void onReply(CCObject*) {}
};

}  // namespace

TEST(ActionTable, EveryRowMatchesTheServersActionList) {
    std::vector<ExpectedRow> expected = expectedRows();
    const auto& rows = CGameHttpActionTable::rows();
    ASSERT_EQ(expected.size(), 189u);
    // The sizes must agree before the loop, which uses one index for both lists; row order is
    // therefore checked too.
    ASSERT_EQ(rows.size(), expected.size());
    std::set<int> codes;
    int functions = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CGameHttpAction& row = rows[i];
        const ExpectedRow& e = expected[i];
        SCOPED_TRACE(e.optcode);
        EXPECT_EQ(row.optcode, e.optcode);
        EXPECT_EQ(row.module, e.module);
        EXPECT_EQ(row.action, e.action);
        EXPECT_EQ(row.endpoint == CGameHttpAction::kSocial ? "social" : "game", e.endpoint);
        EXPECT_EQ(row.function, e.function);
        EXPECT_EQ(row.keys, e.keys);
        codes.insert(row.optcode);
        // A row without a request function must hold an empty name, not null, as its first
        // character is read here.
        if (*row.function) ++functions;
    }
    // One fewer than the 189 rows, so one code stands on two rows.
    EXPECT_EQ(codes.size(), 188u);
    EXPECT_EQ(functions, 142) << "141 functions, one of them on two codes";
    // These two actions differ only in the case of a letter, so names must be kept exactly as
    // written.
    EXPECT_EQ(std::string(CGameHttpActionTable::find(600025)->action), "feedback");
    EXPECT_EQ(std::string(CGameHttpActionTable::find(600004)->action), "Feedback");
    EXPECT_EQ(CGameHttpActionTable::find(1), nullptr);
}

class RequestFunctionTest : public ServicesHttpTest {
protected:
    void SetUp() override {
        ServicesHttpTest::SetUp();
        receiver = new Receiver();
    }
    void TearDown() override {
        // The client goes before the receiver, so it cannot deliver a reply to a receiver that has
        // been released.
        CCHttpClientStop();
        receiver->release();
        // The manager keeps a pointer to the match source, a local of its test that is gone by
        // now; clearing it keeps later requests from reading it.
        CGameSceneHttpManager::setPvpMatchTerms(nullptr);
        ServicesHttpTest::TearDown();
    }
    static void CCHttpClientStop() { cocos2d::extension::CCHttpClient::destroyInstance(); }
    SEL_CallFuncO sel() { return callfuncO_selector(Receiver::onReply); }
    // The action's own parameters of the last request, without the common ones.
    std::vector<std::pair<std::string, std::string>> own() {
        std::vector<std::pair<std::string, std::string>> out;
        // Works by insertion order: the action's parameters come first and appid is the first
        // common one, so the walk ends there. Each value before it must be a CCString for the cast
        // to hold.
        CCDICT_FOREACH(http->getLastParams(), e) {
            std::string k = e->getStrKey();
            if (k == "appid") break;
            out.emplace_back(k, static_cast<CCString*>(e->getObject())->getCString());
        }
        return out;
    }
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    Receiver* receiver = nullptr;
};

TEST_F(RequestFunctionTest, ValuesLandUnderTheirKeysInRowOrder) {
    // The numbers all differ so that a swap shows: 7 is passed before 8, yet 8 goes out first,
    // under blue_kill.
    http->requestMonsterPkAfter(1, 2, true, 3, 4, 5, 6, 7, 8, 9, 10, "rec", receiver, sel());
    EXPECT_EQ(http->getLastOptcode(), 12002);
    EXPECT_EQ(own(), (Pairs{{"is_win", "true"},
                            {"dungeon_id", "1"},
                            {"guanka_id", "2"},
                            {"blue_kill", "8"},
                            {"puple_kill", "9"},
                            {"orange_kill", "10"},
                            {"average_level", "5"},
                            {"average_skill_level", "6"},
                            {"Rank", "3"},
                            {"ItemNum", "4"},
                            {"kill_count", "7"},
                            {"battleRecord", "rec"}}));
    http->requestUserHeadSetUserHead(11, 2, receiver, sel());
    EXPECT_EQ(own(), (Pairs{{"type", "2"}, {"headId", "11"}}));
    // The type of 2 is not an argument: the function adds it itself.
    http->requestCardUpgrade(receiver, sel(), 5, 6, 700);
    EXPECT_EQ(own(), (Pairs{{"cardId", "5"}, {"type", "2"}, {"fight_score", "700"}, {"gemId", "6"}}));
    http->requestCorpsSearchByName(receiver, sel(), "Wolves");
    EXPECT_EQ(http->getLastOptcode(), 600024);
    EXPECT_EQ(own(), (Pairs{{"TeamName", "Wolves"}}));
    http->requestCorpsSearchById(receiver, sel(), "77");
    EXPECT_EQ(http->getLastOptcode(), 600024);
    EXPECT_EQ(own(), (Pairs{{"TeamID", "77"}}));
    http->requestVipBuyVipGift(-3, receiver, sel());
    EXPECT_EQ(own(), (Pairs{{"giftId", "-3"}}));
}

TEST_F(RequestFunctionTest, ConditionalAndFixedKeys) {
    // The sixth argument decides: 0 leaves the ftue key out, so the record is last, and 1 adds the
    // key at the end.
    http->requestDungeonPkAfter(1, 2, false, 3, 4, 0, 9, "r", receiver, sel());
    EXPECT_EQ(own().back().first, "battleRecord");
    http->requestDungeonPkAfter(1, 2, false, 3, 4, 1, 9, "r", receiver, sel());
    EXPECT_EQ(own().back(), (std::pair<std::string, std::string>{"ftue", "1"}));
    // A null search text drops its key, leaving three pairs; a given text is added as the last.
    http->requestAuctionSearch(1, 2, 3, nullptr, receiver, sel());
    EXPECT_EQ(own().size(), 3u);
    http->requestAuctionSearch(1, 2, 3, "sword", receiver, sel());
    EXPECT_EQ(own().back().second, "sword");
    // The argument of 0 is left out altogether: no pair carries it.
    http->requestGroupSet(receiver, sel(), 1, 0, "1,2", 50);
    EXPECT_EQ(own(), (Pairs{{"level", "1"}, {"cards", "1,2"}, {"fight_score", "50"}}));
    http->requestBattleGroupSet(receiver, sel(), 1, "1,2", 50);
    EXPECT_EQ(own().back(), (std::pair<std::string, std::string>{"commander", "1"}));
    // The -1 is sent as an empty value; its key is not dropped.
    http->requestRunesAutoReplaceEquip(receiver, sel(), 4, "1,2", -1);
    EXPECT_EQ(own().back(), (std::pair<std::string, std::string>{"new_wId", ""}));
    http->requestCorpsDungeonSinglePkAfter(1, 2, true, 3, 4, 5, "record", receiver, sel());
    EXPECT_EQ(own().back().first, "score") << "no battle record for a single corps battle";
    http->requestCheckServer("", receiver, sel());
    EXPECT_EQ(own(), (Pairs{{"md5", ""}}));
    // The ids are set first to show that registering clears tgId and leaves its key out of the
    // whole parameter set, the common part included.
    http->tgId = 5;
    http->userId = 6;
    http->requestUserRegister("mirva", "tok", 3, "Nick", receiver, sel());
    EXPECT_EQ(http->tgId, 0);
    EXPECT_EQ(http->getLastParams()->objectForKey("tgId"), nullptr);
    EXPECT_EQ(own().back(), (std::pair<std::string, std::string>{"TelecomOper", "null"}));
}

TEST_F(RequestFunctionTest, CompositeTexts) {
    CCDictionary* machine = CCDictionary::create();
    CCDictionary* task = CCDictionary::create();
    task->setObject(CCString::create("5"), "07");
    task->setObject(CCString::create("1"), "12");
    machine->setObject(task, "task");
    // Tasks alone are not enough: without a current step the text is empty, though the key is
    // still sent.
    http->requestCardSetCardComponents(receiver, sel(), machine);
    EXPECT_EQ(own(), (Pairs{{"components", ""}})) << "no current step";
    machine->setObject(CCString::create("3"), "current");
    http->requestCardSetCardComponents(receiver, sel(), machine);
    // The current step comes first, then each task's key and value: 3, then 07 with 5, then 12
    // with 1. The key 07 loses its leading zero.
    EXPECT_EQ(own(), (Pairs{{"components", "3_7_5_12_1"}}));

    CCDictionary* card = CCDictionary::create();
    card->setObject(CCString::create("false"), "started");
    http->requestCardSetFinishComponents(receiver, sel(), 9, card);
    EXPECT_EQ(own().back().second, "");
    card->setObject(CCString::create("true"), "started");
    http->requestCardSetFinishComponents(receiver, sel(), 9, card);
    EXPECT_EQ(own().back().second, "s");
    CCArray* steps = CCArray::create(CCString::create("1"), CCString::create("4"), nullptr);
    card->setObject(steps, "steps");
    // An empty card list drops the cards key, while the two steps passed as cards below are joined
    // as 1,4 right after cardId.
    http->requestCardStartHero(receiver, sel(), 9, CCArray::create(), machine, card);
    EXPECT_EQ(own(), (Pairs{{"cardId", "9"}, {"machineComp", "3_7_5_12_1"}, {"cardComp", "s_1_4"}}));
    http->requestCardStartHero(receiver, sel(), 9, steps, nullptr, nullptr);
    EXPECT_EQ(own()[1], (std::pair<std::string, std::string>{"cards", "1,4"}));
    // Null arguments still send both keys, with empty values.
    http->requestFriendFriendList(receiver, sel(), nullptr, nullptr);
    EXPECT_EQ(own(), (Pairs{{"third_party_fids", ""}, {"p_parter", ""}}));
    http->requestFriendFriendList(receiver, sel(), steps, "mirva");
    EXPECT_EQ(own(), (Pairs{{"third_party_fids", "1,4"}, {"p_parter", "mirva"}}));
}

// The running match's terms, as the real-time match hands them.
struct RunningMatch : CGameSceneHttpManager::PvpMatchTermsSource {
    bool runningTerms(CGameSceneHttpManager::PvpMatchTerms& out) const override {
        out = terms;
        return true;
    }
    CGameSceneHttpManager::PvpMatchTerms terms;
};

TEST_F(RequestFunctionTest, RealTimeResultGoesByMatchMode) {
    RunningMatch running;
    // A reference, so the later change from mode 2 to mode 1 reaches the source the manager reads,
    // and the same call moves from code 12304 to 12302.
    CGameSceneHttpManager::PvpMatchTerms& match = running.terms;
    match.mode = 2;
    match.opponentUserId = "88";
    match.boardId = "b1";
    match.doubleLose = true;
    CGameSceneHttpManager::setPvpMatchTerms(&running);
    http->requestPvpOrRankPkAfter(3, true, 1, "rec", receiver, sel());
    EXPECT_EQ(http->getLastOptcode(), 12304);
    EXPECT_EQ(own(), (Pairs{{"is_win", "true"},
                            {"mubiao_id", "88"},
                            {"double_lose", "true"},
                            {"battle_id", "b1"},
                            {"dungeon_id", "3"},
                            {"Rank", "1"},
                            {"battleRecord", "rec"}}));
    match.mode = 1;
    http->requestPvpOrRankPkAfter(3, true, 1, "rec", receiver, sel());
    EXPECT_EQ(http->getLastOptcode(), 12302);
}

TEST_F(RequestFunctionTest, NoTargetOrSelectorSendsNothing) {
    http->requestMapIndex(1, nullptr, sel());
    http->requestMapIndex(1, receiver, nullptr);
    http->requestIndexSellAll(CCString::create("[]"), nullptr, sel());
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), 0);
    EXPECT_EQ(http->getLastParams(), nullptr);
    // The same function with both target and selector does count, so the zero above comes from the
    // null arguments and not from a counter that never moves.
    http->requestMapIndex(1, receiver, sel());
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), 1);
}
