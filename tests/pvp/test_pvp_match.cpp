// The real-time match on a fake PvP link: its states from connecting to matched, the dispatcher
// of the link's records, the line-ups that start the battle, and what ends a match early.
#include "PvpMatchFixture.h"

// Drives PVPManager through a fake link: events, responses, pushes and peer moves go in, and the
// tests read back its state, its flags and what the link was asked to send. An unpaired match goes
// from connecting to connected, entered, pairing and matched, and each step is taken when the
// answer to the request before it arrives. Once matched, both ends exchange line-ups, and the
// opponent's line-up starts the battle with the seed drawn by the host. Time stands still unless a
// test moves s_nowMs, and work put off by the manager runs when a test calls pump.
USING_NS_CC;
using namespace pvptest;

namespace {

// Collects the names of the two search notices in the order they are posted. The notification
// center does not retain its observers, so an instance on the stack has to deregister itself
// before it goes out of scope.
class Notices : public CCObject {
public:
    Notices() {
        for (const char* name : {"MSG_PVP_STARTPAIR", "MSG_PVP_ERRORTOPAIR"})
            CCNotificationCenter::sharedNotificationCenter()->addObserver(
                this, callfuncO_selector(Notices::seen), name, nullptr);
    }
    ~Notices() override { CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    void seen(CCObject* payload) {
        // The name is read from the payload, so a notice that carries no MessageObj leaves no
        // trace in the list.
        if (auto* m = dynamic_cast<MessageObj*>(payload)) names.push_back(m->getName());
    }
    std::vector<std::string> names;
};

// A seed of 0 would have each end seed its battle from its own clock.
TEST(PvpSeed, EveryDrawGivesASeedFrom1To99999) {
    // The rows agree with 1 + draw * 99999 / 2^31, rounded down. One seed covers about 21475.05
    // draws, so 21475 still gives 1 and 21476 gives 2. The largest draw, 2147483647, stops at
    // 99999 because the divisor is one more than that draw.
    const struct {
        int draw, seed;
    } cases[] = {{0, 1}, {21475, 1}, {21476, 2}, {1073741824, 50000}, {2147483647, 99999}};
    for (const auto& c : cases) EXPECT_EQ(PVPManager::seedOfDraw(c.draw), c.seed) << c.draw;
}

// Walks one search through every state in mode 1, then repeats the start in mode 2 to show that
// each mode listens to its own routes only.
TEST_F(PvpMatchTest, FromConnectingToMatchedInEachMode) {
    Notices notices;
    PVPManager* m = PVPManager::createInstance();
    m->setLineup("Me", 3, {1001, 1002, 1003, 1004, 1005, 1001, 1002, 1003, 1004, 1005});
    PVPManager::host = "127.0.0.1";
    PVPManager::port = 3010;
    m->connect(1);
    EXPECT_EQ(m->state, PVPManager::kConnecting);
    EXPECT_TRUE(link.sent("connect") && link.sent("reconnect"));
    EXPECT_EQ(link.requests[0].value, "127.0.0.1:3010");

    // The ranked routes are another mode's: ignored.
    response("pvp.qor_rank.entry", "{\"optcode\":\"true\"}");
    // The connected event itself sends the entry request, which carries this player's uid, 42. The
    // ranked answer given before it must not have moved the state.
    event("PC_EV_CONNECTED", "PC_ST_CONNECTED");
    EXPECT_EQ(m->state, PVPManager::kConnected);
    EXPECT_EQ(link.requests.back().what, "entry");
    EXPECT_EQ(link.requests.back().value, "42");
    response("pvp.qor.entry", "{\"optcode\":\"false\"}");  // refused: no change
    EXPECT_EQ(m->state, PVPManager::kConnected);
    // A body that cannot be parsed counts like a refusal: the state stays and the search can still
    // go on with a later answer.
    response("pvp.qor.entry", "not json");
    EXPECT_EQ(m->state, PVPManager::kConnected);
    response("pvp.qor.entry", "{\"optcode\":\"true\"}");
    EXPECT_EQ(m->state, PVPManager::kEntered);
    EXPECT_EQ(link.requests.back().what, "pair");
    EXPECT_EQ(link.requests.back().value, "map_pvp_1207_12");
    // Here the acceptance is the number 1, while the entry was accepted with the string "true";
    // both forms have to be understood.
    response("pvp.qor.pair", "{\"optcode\":1}");
    EXPECT_EQ(m->state, PVPManager::kPairing);
    EXPECT_EQ(notices.names, std::vector<std::string>{"MSG_PVP_STARTPAIR"});
    m->unpair();
    EXPECT_EQ(link.requests.back().what, "unpair");
    // The unpair above is sent but not yet answered, so a pairing that crosses it on the way still
    // makes a match. The first uid in the list is the host: 42 stands first, so this player hosts.
    push("onPAIR", "{\"uids\":[\"42\",\"77\"],\"board_id\":\"b9\"}");
    EXPECT_EQ(m->state, PVPManager::kMatched);
    EXPECT_TRUE(m->isHost);
    EXPECT_EQ(m->opponentUid, "77");
    EXPECT_EQ(m->boardId, "b9");
    // The host's line-up carries its seed; the board id goes with every move.
    PvpMessage a = lastMove();
    ASSERT_EQ(a.kind, PvpMessageKind::kSendAlly);
    EXPECT_GE(a.seed, 1);
    EXPECT_LE(a.seed, 99999);
    // The host must keep the very seed it sends, or the two ends would run different battles.
    EXPECT_EQ(m->seed, a.seed);
    EXPECT_EQ(a.commanderName, "Me");
    EXPECT_EQ(a.heroIds.size(), 10u);
    EXPECT_EQ(link.lastBoard, "b9");
    // Once matched no unpair goes out.
    const size_t sent = link.requests.size();
    m->unpair();
    EXPECT_EQ(link.requests.size(), sent);

    // Ranked: its own routes, the rank score with the pairing.
    CGamePlayerInfoManager::getInstance()->setRankScore(1500);
    // The second half needs a new manager, since the first one is matched and its line-up is
    // already out.
    m = PVPManager::createInstance();
    m->connect(2);
    event("PC_EV_CONNECTED", "PC_ST_CONNECTED");
    // The counterpart of the ranked answer ignored above: in mode 2 the unranked route has no
    // effect.
    response("pvp.qor.entry", "{\"optcode\":\"true\"}");
    EXPECT_EQ(m->state, PVPManager::kConnected);
    response("pvp.qor_rank.entry", "{\"optcode\":\"true\"}");
    EXPECT_EQ(link.requests.back().value, "map_pve_1207_12");
    EXPECT_EQ(link.requests.back().score, 1500);
    // An unpair answered ends the search in any state.
    response("pvp.qor_rank.unpair", "{\"optcode\":\"true\"}");
    EXPECT_EQ(m->state, PVPManager::kIdle);
    EXPECT_EQ(link.requests.back().what, "disconnect");
}

// The same kind of error has two outcomes. Before the pairing it posts the error notice and ends
// the search without a lost connection; after it the match ends as a lost connection and no notice
// is posted.
TEST_F(PvpMatchTest, ErrorsBeforeThePairingEndTheSearchAndAfterItTheMatch) {
    Notices notices;
    PVPManager* m = PVPManager::createInstance();
    m->connect(1);
    event("PC_EV_CONNECTED", "PC_ST_CONNECTED");
    error("pvp.qor.entry");
    EXPECT_EQ(m->state, PVPManager::kIdle);
    EXPECT_EQ(notices.names, std::vector<std::string>{"MSG_PVP_ERRORTOPAIR"});
    EXPECT_FALSE(m->lostConnection);

    m = pairedMatch();
    error("pvp.qor.savemove");
    EXPECT_EQ(m->state, PVPManager::kIdle);
    EXPECT_TRUE(m->lostConnection);
    EXPECT_TRUE(m->opponentReady);
    // The one observer has listened through both halves, so a count of 1 shows that the second
    // error added no notice.
    EXPECT_EQ(std::count(notices.names.begin(), notices.names.end(), "MSG_PVP_ERRORTOPAIR"), 1);
}

// The guest's side of the seed exchange: it sends a negative seed, takes 4711 from the host's
// line-up and builds the battle description from both line-ups.
TEST_F(PvpMatchTest, TheGuestTakesTheHostsSeedAndBothStartTheSameBattle) {
    PVPManager* m = pairedMatch(false);
    EXPECT_FALSE(m->isHost);
    EXPECT_EQ(m->opponentUid, "77");
    EXPECT_LT(lastMove().seed, 0);  // a guest sends no seed
    peer(ally(4711));
    ASSERT_EQ(started.size(), 1u);
    // The first value is the mode, 1 here and 2 in the ranked test below.
    EXPECT_EQ(started[0], std::make_pair(1, false));
    EXPECT_EQ(m->seed, 4711);
    EXPECT_EQ(m->localStep, 0);
    EXPECT_EQ(m->remoteStep, 0);
    CCDictionary* remote = dynamic_cast<CCDictionary*>(descriptions[0]->objectForKey("remote"));
    ASSERT_TRUE(remote);
    auto* cards = dynamic_cast<CCArray*>(remote->objectForKey("fight_card_list"));
    ASSERT_TRUE(cards && cards->count() == 10);
    auto* first = dynamic_cast<CCDictionary*>(cards->objectAtIndex(0));
    EXPECT_STREQ(first->valueForKey("hero_id")->getCString(), "1005");
    // An unranked line-up names heroes by id alone, so the level and skill level in the
    // description are filled in on this end and are not taken from the peer.
    EXPECT_STREQ(first->valueForKey("hero_level")->getCString(), "120");
    EXPECT_STREQ(first->valueForKey("skill_level")->getCString(), "23");
    EXPECT_EQ(remote->objectForKey("potion_id"), nullptr);
    auto* local = dynamic_cast<CCDictionary*>(descriptions[0]->objectForKey("local"));
    ASSERT_TRUE(local);
    EXPECT_STREQ(local->valueForKey("potion_id")->getCString(), "0");
    auto* own = dynamic_cast<CCArray*>(local->objectForKey("fight_card_list"));
    ASSERT_TRUE(own && own->count() == 10);  // the eleventh hero of the line-up is not used
    // A second line-up changes nothing.
    peer(ally(99));
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(m->seed, 4711);
}

TEST_F(PvpMatchTest, APairingPushWithUidsOutOfRangeMakesNoHost) {
    // "42" written as a 64-bit value that wraps to 42 in 32 bits is not this player.
    PVPManager* m = PVPManager::createInstance();
    m->connect(1);
    event("PC_EV_CONNECTED", "PC_ST_CONNECTED");
    response("pvp.qor.entry", "{\"optcode\":\"true\"}");
    // 4294967338 is 2^32 + 42. Cut to 32 bits, it would put this player first in the list and make
    // it host; the real 42 stands second, so it is the guest.
    push("onPAIR", "{\"uids\":[\"4294967338\",\"42\"],\"board_id\":\"b1\"}");
    EXPECT_EQ(m->state, PVPManager::kMatched);
    EXPECT_FALSE(m->isHost);
}

TEST_F(PvpMatchTest, TheOpponentLeavingOrTheGameEndingStopsTheMatch) {
    struct Case {
        const char* name;
        std::function<void(PvpMatchTest&)> end;
        // Whether the ending counts as the opponent's departure, which also marks the opponent
        // ready; a plain game over leaves that flag alone.
        bool left;
    };
    const Case cases[] = {
        {"onLEAVE", [](PvpMatchTest& t) { t.push("onLEAVE", "{}"); }, true},
        {"ol", [](PvpMatchTest& t) { t.peer(simple(PvpMessageKind::kOpponentLeft)); }, true},
        {"go", [](PvpMatchTest& t) { t.peer(simple(PvpMessageKind::kGameOver)); }, false},
    };
    for (const Case& c : cases) {
        PVPManager* m = pairedMatch();
        // With this end ready beforehand, a departure that marks the opponent ready completes the
        // pair and ends the preparation. Two of the three rows do so, hence the 2 after the loop.
        m->selfReady = true;
        c.end(*this);
        EXPECT_EQ(m->state, PVPManager::kIdle) << c.name;
        EXPECT_EQ(m->opponentReady, c.left) << c.name;
        EXPECT_FALSE(m->lostConnection) << c.name;
    }
    EXPECT_EQ(preparationsEnded, 2);
}

TEST_F(PvpMatchTest, StartGameOfTheOpponentEndsThePreparationOnceBothAreReady) {
    PVPManager* m = pairedMatch();
    peer(simple(PvpMessageKind::kStartGame));
    EXPECT_TRUE(m->opponentReady);
    EXPECT_EQ(preparationsEnded, 0);
    // Clears the flag so that the other order is tried too: this end is ready first, and the
    // opponent's message then completes the pair.
    m->opponentReady = false;
    m->sendStartGame();
    EXPECT_EQ(lastMove().kind, PvpMessageKind::kStartGame);
    peer(simple(PvpMessageKind::kStartGame));
    EXPECT_EQ(preparationsEnded, 1);
}

// Counts bad moves of both sorts, those the decoder refuses and those that decode well but break
// the match's rules. The third one ends the match.
TEST_F(PvpMatchTest, RepeatedMovesOutOfBoundsEndTheMatchAsALostConnection) {
    PVPManager* m = pairedMatch();
    // Unknown kinds are not the opponent's fault: a newer client may send them.
    peer("MT:hello,");
    // Side 1 is valid in the text, but a sender counts itself as side 0, so this is caught by the
    // match and not by the decoder.
    PvpMessage bad = op(5, 1, 0, 10);  // a command for one of this player's heroes
    peer(bad);
    peer("MT:adjust,o0:44,");
    // Three moves have come in and two count: the unknown kind adds nothing.
    EXPECT_EQ(m->violations, 2);
    EXPECT_EQ(m->state, PVPManager::kMatched);
    peer("MT:st,ct:-3,");
    EXPECT_EQ(m->state, PVPManager::kIdle);
    EXPECT_TRUE(m->lostConnection);
}

TEST_F(PvpMatchTest, AReplyTimeIsTakenFromTheSendOfThatVeryText) {
    PVPManager* m = pairedMatch();
    // Drops the line-up sent at the pairing, so that moves[0] is the start message.
    link.moves.clear();
    m->sendStartGame();
    s_nowMs += 40;
    m->sendStartGame();  // the same text again
    s_nowMs += 100;
    const std::string body = "{\"move\":\"" + link.moves[0] + "\"}";
    response("pvp.qor.savemove", body);
    // Replies are matched to the oldest unanswered send of the same text. With sends at 0 and 40,
    // the reply at 140 belongs to the first and gives 140; the next, at 150, belongs to the second
    // and gives 110.
    EXPECT_DOUBLE_EQ(m->rtt, 140);
    EXPECT_EQ(m->lastSendTime, 0);
    s_nowMs += 10;
    response("pvp.qor.savemove", body);
    EXPECT_DOUBLE_EQ(m->rtt, 110);
    // A reply to a text never sent (or answered twice) leaves the last time.
    response("pvp.qor.savemove", body);
    response("pvp.qor.savemove", "{\"move\":\"MT:zz,\"}");
    EXPECT_DOUBLE_EQ(m->rtt, 110);
    // The entry goes away with its last send time, so answered texts do not pile up in the map.
    EXPECT_EQ(m->sendTimes.count(link.moves[0]), 0u);
}

// The link lost mid-match, whether a move finds it down or the connection reports it, is the
// match's lost connection on this end, at once: no move waits for a link that may come back
// without the board, and no battle plays on alone.
TEST_F(PvpMatchTest, AMoveThatCannotBeSentLosesTheConnection) {
    PVPManager* m = pairedMatch();
    link.connected = false;
    const size_t sent = link.moves.size();
    // Both calls try to send and neither text reaches the link, yet readiness is still set. The
    // loss is only noted here and takes effect at the next pump, so the manager does not end the
    // match under its caller.
    m->sendStartGame();
    m->onEnterBackground();
    EXPECT_EQ(link.moves.size(), sent);
    EXPECT_TRUE(m->selfReady);
    EXPECT_FALSE(m->lostConnection) << "not inside the caller's step";
    pump();
    EXPECT_TRUE(m->lostConnection);
    EXPECT_TRUE(m->opponentReady);
    EXPECT_EQ(m->state, PVPManager::kIdle);
    EXPECT_TRUE(link.sent("disconnect"));
}

TEST_F(PvpMatchTest, ADisconnectDuringTheMatchLosesTheConnection) {
    for (const char* ev : {"PC_EV_UNEXPECTED_DISCONNECT", "PC_EV_DISCONNECT", "PC_EV_KICKED_BY_SERVER",
                           "PC_EV_CONNECT_ERROR", "PC_EV_PROTO_ERROR"}) {
        PVPManager* m = pairedMatch();
        event(ev, "PC_ST_CONNECTING");
        EXPECT_TRUE(m->lostConnection) << ev;
        EXPECT_EQ(m->state, PVPManager::kIdle) << ev;
    }
    // Before the pairing the search goes on as it did; a second connected event changes nothing.
    PVPManager* m = PVPManager::createInstance();
    m->connect(1);
    event("PC_EV_CONNECTED", "PC_ST_CONNECTED");
    event("PC_EV_UNEXPECTED_DISCONNECT", "PC_ST_CONNECTING");
    EXPECT_FALSE(m->lostConnection);
    EXPECT_EQ(m->state, PVPManager::kConnected);
    // A repeated connected event must not begin the entry again and so throw away a running match.
    m = pairedMatch();
    event("PC_EV_CONNECTED", "PC_ST_CONNECTED");
    EXPECT_EQ(m->state, PVPManager::kMatched);
    EXPECT_FALSE(m->lostConnection);
}

}  // namespace

namespace {

TEST_F(PvpMatchTest, ARankedLineUpCarriesThePlayersRealTeamAndRank) {
    // The ranked line-up is built from this description, read when the pairing arrives, so it must
    // be in place before the push. setLineup is not called here. The hero has no "fequip" and no
    // "weapon", which come out as an empty list and 0.
    services.side = [] {
        CCDictionary* side = CCDictionary::create();
        CCDictionary* commander = CCDictionary::create();
        commander->setObject(CCString::create("Me"), "commander_name");
        commander->setObject(CCString::create("42"), "commander_id");
        side->setObject(commander, "commander");
        CCArray* cards = CCArray::create();
        CCDictionary* hero = CCDictionary::create();
        hero->setObject(CCString::create("1003"), "hero_id");
        hero->setObject(CCString::create("37"), "hero_level");
        hero->setObject(CCString::create("4"), "skill_level");
        CCArray* equip = CCArray::create();
        equip->addObject(CCString::create("501"));
        hero->setObject(equip, "equip");
        cards->addObject(hero);
        side->setObject(cards, "fight_card_list");
        return side;
    };
    PVPManager* m = PVPManager::createInstance();
    m->connect(2);
    event("PC_EV_CONNECTED", "PC_ST_CONNECTED");
    response("pvp.qor_rank.entry", "{\"optcode\":\"true\"}");
    // 77 stands first, so this player is the guest and later takes the seed 12 from the rival's
    // line-up.
    push("onPAIR", "{\"uids\":[\"77\",\"42\"],\"board_id\":\"r1\"}");
    PvpMessage mine = lastMove();
    ASSERT_EQ(mine.kind, PvpMessageKind::kSendAlly);
    EXPECT_TRUE(mine.ranked);
    EXPECT_EQ(mine.rank, CGamePlayerInfoManager::getInstance()->getRankTier());
    EXPECT_EQ(mine.commanderId, "42");
    ASSERT_EQ(mine.heroes.size(), 1u);
    EXPECT_EQ(mine.heroes[0], (PvpAllyHero{1003, 37, 4, {501}, {}, 0}));

    PvpMessage theirs;
    theirs.kind = PvpMessageKind::kSendAlly;
    theirs.ranked = true;
    theirs.seed = 12;
    theirs.commanderName = "Rival";
    theirs.commanderId = "9";
    theirs.rank = 2;
    // The fields are hero id, level, skill level, equip, fequip and weapon. The two lists differ
    // in length, so a mix-up between them would show in the counts below.
    theirs.heroes = {{1004, 50, 6, {7, 8}, {9}, 3}};
    peer(theirs);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::make_pair(2, false));
    auto* remote = dynamic_cast<CCDictionary*>(descriptions[0]->objectForKey("remote"));
    ASSERT_TRUE(remote);
    auto* commander = dynamic_cast<CCDictionary*>(remote->objectForKey("commander"));
    EXPECT_STREQ(commander->valueForKey("rank")->getCString(), "2");
    auto* hero = dynamic_cast<CCDictionary*>(
        dynamic_cast<CCArray*>(remote->objectForKey("fight_card_list"))->objectAtIndex(0));
    EXPECT_STREQ(hero->valueForKey("hero_level")->getCString(), "50");
    EXPECT_STREQ(hero->valueForKey("weapon")->getCString(), "3");
    EXPECT_EQ(dynamic_cast<CCArray*>(hero->objectForKey("equip"))->count(), 2u);
    EXPECT_EQ(dynamic_cast<CCArray*>(hero->objectForKey("fequip"))->count(), 1u);
    EXPECT_EQ(m->seed, 12);
}

}  // namespace
