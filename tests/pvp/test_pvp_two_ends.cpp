// Both ends of a real-time match, each with its own battle, on a wire that holds moves back and
// with ends that run at different speeds: whatever reaches an end late, both execute the same
// commands at the same frames and end in the same state.
#include "PvpTwoEnds.h"

using namespace pvptest;

namespace {

TEST_P(PvpTwoEndsTest, BothEndsRunTheSameCommandsAtTheSameFrames) {
    const auto [host, guest] = play(GetParam());
    SCOPED_TRACE("host: " + describe(host));
    SCOPED_TRACE("guest: " + describe(guest));
    EXPECT_TRUE(host.over && guest.over);
    EXPECT_FALSE(host.lost || guest.lost);
    EXPECT_GT(host.commands.size(), 2u);
    EXPECT_EQ(host.commands, guest.commands);
    EXPECT_EQ(host.frame, guest.frame);
    EXPECT_EQ(host.hash, guest.hash);
    // Each end's finish and its answer to the other's reach the wire, whichever ends first:
    // a server that settles the match from both finishes sees both.
    for (const EndResult* end : {&host, &guest}) {
        EXPECT_EQ(end->finishes, 1);
        EXPECT_EQ(end->finishAnswers, 1);
    }
}

// {name, host {frames per tick, ticks between taps, first tap}, guest {...}, ticks on the wire}
const TwoEndCase kCases[] = {
    {"InStep", {1, 7, 3}, {1, 9, 5}, 0},
    {"HostTaps", {1, 7, 3}, {1, 0, 5}, 0},
    // Every move reaches the other end after it has left the frame the move names.
    {"LateWire", {1, 7, 3}, {1, 9, 5}, 12},
    // The host runs four frames to the guest's one and ends first: the guest's taps after the
    // host's finish can run on neither end. On time, and by a commander's fall.
    {"StarvedGuest", {4, 7, 3}, {1, 3, 5}, 2},
    {"StarvedHost", {1, 3, 3}, {4, 7, 5}, 2},
    {"StarvedGuestToAFall", {4, 7, 3}, {1, 3, 5}, 2, 90},
    // Taps every tick from both, on a slow wire.
    {"Crowded", {2, 1, 0}, {1, 1, 0}, 5},
};

INSTANTIATE_TEST_SUITE_P(Wires, PvpTwoEndsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TwoEndCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
