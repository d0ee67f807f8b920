// The texts of a real-time match come from the other player's client: every kind survives its
// own round trip, and a hostile text is refused or clamped rather than trusted.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "cocos2d.h"
#include "pvp/PvpMessage.h"
#include "ui/KeyValueString.h"

// Sends messages through encodePvpMessage and decodePvpMessage and compares the fields, then feeds
// the decoder texts that no encoder wrote. A text is "MT:" and the kind, followed by key:value
// pairs that each end in a comma. What the decoder refuses comes back as kInvalid, so callers have
// to look at the kind before any other field. The last test covers the number helpers, whose
// output must not depend on the locale.
USING_NS_CC;

namespace {

class PvpMessageTest : public ::testing::Test {
protected:
    // The engine's main loop normally drains the autorelease pool once a frame; no loop runs here,
    // so each test does it itself.
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

PvpMessage roundTrip(const PvpMessage& m) {
    return decodePvpMessage(encodePvpMessage(m));
}

TEST_F(PvpMessageTest, EveryKindRoundTrips) {
    // These kinds have no fields, so their whole text is the prefix, the type and one comma.
    for (PvpMessageKind kind :
         {PvpMessageKind::kStartGame, PvpMessageKind::kEnterBackground, PvpMessageKind::kEnterForeground,
          PvpMessageKind::kOpponentLeft, PvpMessageKind::kGameOver}) {
        PvpMessage m;
        m.kind = kind;
        EXPECT_EQ(std::string("MT:") + pvpMessageType(kind) + ",", encodePvpMessage(m));
        EXPECT_EQ(kind, roundTrip(m).kind);
    }

    PvpMessage step;
    step.kind = PvpMessageKind::kStep;
    step.stepCount = 42;
    EXPECT_EQ("MT:st,ct:42,", encodePvpMessage(step));
    EXPECT_EQ(42, roundTrip(step).stepCount);

    PvpMessage adjust;
    adjust.kind = PvpMessageKind::kAdjust;
    // Both ends of the range are in the list: -1 and 9 must survive, while 10 is refused further
    // down.
    adjust.cells = {5, -1, 2, 3, 4, 0, 1, -1, 8, 9};
    EXPECT_EQ(adjust.cells, roundTrip(adjust).cells);

    PvpMessage op;
    op.kind = PvpMessageKind::kOp;
    op.key = 7;
    op.side = 0;
    op.slot = 3;
    op.targetSide = -1;
    op.targetSlot = -1;
    // The width of unsigned long differs between platforms. The text holds the low 32 bits,
    // 4294967295, so both ends read the same number whatever their width.
    op.param = static_cast<unsigned long>(-1);
    // 12.5 has an exact binary form and fits the six decimals of the text, so it can be compared
    // for equality after the trip.
    op.stepClock = 12.5;
    op.frame = 360;
    const std::string opText = encodePvpMessage(op);
    EXPECT_EQ("MT:op,key:7,sp:0,sh:3,rp:-1,rh:-1,tc:4294967295,tt:12.500000,ltc:360,", opText);
    PvpMessage opBack = decodePvpMessage(opText);
    ASSERT_EQ(PvpMessageKind::kOp, opBack.kind);
    EXPECT_EQ(4294967295ul, opBack.param);  // "tc" is its own pair, not the tail of "ltc"
    EXPECT_EQ(360, opBack.frame);
    EXPECT_EQ(12.5, opBack.stepClock);
    // The receiver's command: side 1, no target.
    EXPECT_EQ(1, mirrorPvpSide(opBack.side));
    EXPECT_EQ(-1, mirrorPvpSide(opBack.targetSide));

    PvpMessage ack;
    ack.kind = PvpMessageKind::kOpBack;
    ack.key = 7;
    ack.frame = 362;
    // An unset parameter is written as -1 in an answer, unlike in the command above, where the
    // same key holds an unsigned number.
    EXPECT_EQ("MT:opb,key:7,tc:-1,tt:0.000000,ltc:362,", encodePvpMessage(ack));
    EXPECT_EQ(362, roundTrip(ack).frame);

    PvpMessage finish;
    finish.kind = PvpMessageKind::kBattleFinish;
    finish.key = -1;
    finish.frame = 900;
    finish.win = true;
    PvpMessage finishBack = roundTrip(finish);
    EXPECT_EQ(-1, finishBack.key);
    EXPECT_EQ(900, finishBack.frame);
    EXPECT_TRUE(finishBack.win);

    PvpMessage bfb;
    bfb.kind = PvpMessageKind::kBattleFinishBack;
    bfb.key = -1;
    EXPECT_EQ(-1, roundTrip(bfb).key);
}

TEST_F(PvpMessageTest, LineUpsRoundTripInBothModes) {
    PvpMessage normal;
    normal.kind = PvpMessageKind::kSendAlly;
    normal.seed = 4711;
    normal.commanderName = "Ann";
    normal.commanderId = "12";
    normal.heroIds = {101, 102, 103, 104, 105, 0, 0, 0, 0, 0};
    PvpMessage n = roundTrip(normal);
    ASSERT_EQ(PvpMessageKind::kSendAlly, n.kind);
    EXPECT_FALSE(n.ranked);
    EXPECT_EQ(4711, n.seed);
    EXPECT_EQ("Ann", n.commanderName);
    EXPECT_EQ(normal.heroIds, n.heroIds);

    PvpMessage ranked;
    ranked.kind = PvpMessageKind::kSendAlly;
    ranked.ranked = true;  // a guest: no seed
    ranked.commanderName = "Bo";
    ranked.commanderId = "3";
    ranked.rank = 4;
    // Each hero leaves a different list empty, so a list read under the wrong hero or the wrong
    // key would show in the comparison.
    ranked.heroes = {{101, 20, 3, {7, 8}, {}, 0}, {102, 21, 4, {}, {9}, 55}};
    PvpMessage r = roundTrip(ranked);
    ASSERT_EQ(PvpMessageKind::kSendAlly, r.kind);
    EXPECT_TRUE(r.ranked);
    EXPECT_EQ(-1, r.seed);
    EXPECT_EQ(4, r.rank);
    EXPECT_EQ(ranked.heroes, r.heroes);
}

TEST_F(PvpMessageTest, NamesCannotForgeLaterKeys) {
    PvpMessage m;
    m.kind = PvpMessageKind::kSendAlly;
    m.seed = 1;
    // A comma ends a pair and a colon ends a key, so this name, sent as it is, would add a pair
    // "hi0:999" ahead of the real one. Both characters are turned into semicolons, and the first
    // hero stays 101.
    m.commanderName = "x,hi0:999,a:b";
    m.heroIds.assign(10, 101);
    PvpMessage back = roundTrip(m);
    EXPECT_EQ("x;hi0;999;a;b", back.commanderName);
    EXPECT_EQ(101, back.heroIds[0]);
}

TEST_F(PvpMessageTest, HostileTextsAreRefusedOrClamped) {
    struct Case {
        const char* text;
        PvpMessageKind kind;
    };
    // The bad commands each differ from the accepted one in a single field: side above 1, slot
    // above 9, target slot below -1, negative frame. A seed of 100000 is one past the largest,
    // while a line-up without a seed is valid, as a guest sends none.
    const Case cases[] = {
        {"", PvpMessageKind::kInvalid},
        {"MT:OP,", PvpMessageKind::kInvalid},  // kinds are case-sensitive
        {"MT:op,key:1,sp:2,sh:0,rp:-1,rh:-1,tc:0,tt:0,ltc:5,", PvpMessageKind::kInvalid},
        {"MT:op,key:1,sp:0,sh:10,rp:-1,rh:-1,tc:0,tt:0,ltc:5,", PvpMessageKind::kInvalid},
        {"MT:op,key:1,sp:0,sh:1,rp:1,rh:-2,tc:0,tt:0,ltc:5,", PvpMessageKind::kInvalid},
        {"MT:op,key:1,sp:0,sh:1,rp:1,rh:2,tc:0,tt:0,ltc:-5,", PvpMessageKind::kInvalid},
        {"MT:op,key:1,sp:0,sh:1,rp:1,rh:2,tc:0,tt:0,ltc:5,", PvpMessageKind::kOp},
        {"MT:adjust,o0:10,", PvpMessageKind::kInvalid},
        {"MT:adjust,o0:3,", PvpMessageKind::kAdjust},  // missing cells read as 0
        {"MT:st,ct:-4,", PvpMessageKind::kInvalid},
        {"MT:SENDALLY,rs:100000,cn:a,ci:1,", PvpMessageKind::kInvalid},
        {"MT:SENDALLY,cn:a,ci:1,", PvpMessageKind::kSendAlly},
        {"xMT:go,", PvpMessageKind::kInvalid},
    };
    for (const Case& c : cases) EXPECT_EQ(c.kind, decodePvpMessage(c.text).kind) << c.text;

    PvpMessage adjust = decodePvpMessage("MT:adjust,o0:3,");
    EXPECT_EQ((std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}), adjust.cells);

    // About a megabyte of line-up, read once for all its lookups.
    std::string huge = "MT:SENDALLY,cn:a,ci:1,cr:1,hc:2000000000,h0i:5,h0ec:99999999,";
    for (int j = 0; j < 100000; ++j) huge += "h0e" + std::to_string(j) + ":1,";
    const unsigned long long before = KeyValueIndex::charactersRead();
    PvpMessage ally = decodePvpMessage(huge);
    // The counter grows by exactly the length of the text, which proves a single pass; a search
    // from the start for every key would read it many times over.
    EXPECT_EQ(huge.size(), KeyValueIndex::charactersRead() - before);
    ASSERT_EQ(PvpMessageKind::kSendAlly, ally.kind);
    // Only hero 0 has any keys, yet the list is filled up to the limit: the clamped count decides
    // its length.
    EXPECT_EQ(size_t(PvpMessage::kMostHeroes), ally.heroes.size());
    EXPECT_EQ(size_t(PvpMessage::kMostEquip), ally.heroes[0].equip.size());

    // Numbers beyond an int read as 0, as missing ones do; the rest as the engine reads them.
    PvpMessage line = decodePvpMessage(
        "MT:SENDALLY,cn:a,ci:1,cr:99999999999,hc:1,h0i:-99999999999,h0l:1e99,h0s:inf,h0ec:1,h0e0:4294967297,h0w:7,");
    ASSERT_EQ(PvpMessageKind::kSendAlly, line.kind);
    EXPECT_EQ(0, line.rank);
    ASSERT_EQ(1u, line.heroes.size());
    EXPECT_EQ(0, line.heroes[0].heroId);
    EXPECT_EQ(1, line.heroes[0].level);
    EXPECT_EQ(0, line.heroes[0].skillLevel);
    EXPECT_EQ((std::vector<int>{0}), line.heroes[0].equip);
    EXPECT_EQ(7, line.heroes[0].weapon);
}

TEST_F(PvpMessageTest, RealsIgnoreTheProcessLocale) {
    // setlocale returns a pointer into storage that the next call may overwrite, so the name is
    // copied before the locale is changed.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // A German locale would print "1,250000", and that comma would end the pair in the middle of
    // the number.
    EXPECT_EQ("1.250000", keyValueReal(1.25));
    EXPECT_EQ(-2.5, keyValueRealValue(" -2.500000"));
    // Text that is no number, like empty text, reads as 0 and not as an error.
    EXPECT_EQ(0.0, keyValueRealValue("--1"));
    EXPECT_EQ(0.0, keyValueRealValue(""));
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are EXPECTs, which do not leave the function when they fail.
    std::setlocale(LC_NUMERIC, before.c_str());
    if (!german) GTEST_LOG_(INFO) << "no comma-decimal locale here; checked in the C locale";
}

}  // namespace
