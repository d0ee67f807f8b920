/*
 * Checks how a hero's status types become changes to the visuals on its card, with no scene
 * involved. A fake card answers the plan's questions about what is present and what still emits,
 * then applies the changes it gets back. Each refresh therefore starts from the result of the one
 * before, and repeating the same types must yield no change. The last test checks the table's own
 * keys.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "battle/view/StatusVisualTable.h"

namespace {
using Change = StatusVisualTable::Change;

// The visuals on one card: (container, tag) present, and which dragon fires still emit.
struct FakeCard {
    std::set<std::pair<int, int>> present, emitting;

    // The changes are applied only after plan() has returned, so its two queries see the card as
    // it was before this refresh.
    std::vector<Change> refresh(const std::vector<int>& types, int side = 0, int slot = 2) {
        auto changes = StatusVisualTable::plan(
            types, side, slot,
            [&](int c, int t) {
                return present.count({c, t}) > 0;
            },
            [&](int c, int t) {
                return emitting.count({c, t}) > 0;
            });
        for (const Change& ch : changes) {
            std::pair<int, int> key{ch.container, ch.tag};
            switch (ch.op) {
                case StatusVisualTable::kAdd:
                    present.insert(key), emitting.insert(key);
                    break;
                case StatusVisualTable::kRemove:
                    present.erase(key);
                    break;
                // Restarting and stopping touch only the emitting set: the particle itself stays
                // on the card.
                case StatusVisualTable::kRestart:
                    emitting.insert(key);
                    break;
                case StatusVisualTable::kStopEmitting:
                    emitting.erase(key);
                    break;
            }
        }
        return changes;
    }
};
}  // namespace

TEST(StatusVisuals, RefreshIsIdempotentAndSharedVisualsShowOnce) {
    FakeCard card;
    auto first = card.refresh({3, 4, 9, 12, 0, 41});
    // 3 and 4 share the attack-up visual, 9 and 12 the accuracy particle.
    EXPECT_EQ(first.size(), 4u);
    EXPECT_TRUE(card.present.count({1, 4030}));
    EXPECT_TRUE(card.present.count({1, 4045}));
    EXPECT_TRUE(card.present.count({1, 4028}));  // type 0 is a status like any other
    EXPECT_TRUE(card.refresh({3, 4, 9, 12, 0, 41}).empty());
    EXPECT_TRUE(card.refresh({41, 0, 12, 4}).empty());  // one of each pair left keeps the visual
    // Four visuals were up and type 41 keeps its own, so three removals are left.
    auto after = card.refresh({41});
    EXPECT_EQ(after.size(), 3u);
    for (const Change& c : after) EXPECT_EQ(c.op, StatusVisualTable::kRemove);
    EXPECT_EQ(card.present, (std::set<std::pair<int, int>>{{1, 4037}}));
    EXPECT_TRUE(card.refresh({41}).empty());
}

TEST(StatusVisuals, TypesWithoutVisualChangeNothingAndAMissingHeroClearsAll) {
    FakeCard card;
    EXPECT_TRUE(card.refresh({20, 22, 25, 26, 27, 34, 48, 55, 58, 99}).empty());
    for (int t : {20, 22, 25, 26, 27, 34, 48, 55, 58})
        EXPECT_EQ(StatusVisualTable::rowForType(t), nullptr) << t;
    card.refresh({16, 29, 36, 50});
    EXPECT_EQ(card.present.size(), 4u);
    // An empty list stands for a missing hero.
    card.refresh({});
    EXPECT_TRUE(card.present.empty());
}

TEST(StatusVisuals, SlimeMarksAreTaggedByCellInTheNodeLayer) {
    FakeCard card;
    auto add = card.refresh({53, 54}, 1, 3);
    ASSERT_EQ(add.size(), 2u);
    EXPECT_EQ(add[0].container, StatusVisualTable::kNodeLayer);
    // The tag is built from the slot, 10 for side 1 and a base for each mark: slot 3 gives 1013
    // and 1113. The cell has to be in the tag because these marks sit in the node layer and not on
    // a card.
    EXPECT_EQ(add[0].tag, 3 + 10 + 1000);
    EXPECT_EQ(add[1].tag, 3 + 10 + 1100);
    EXPECT_TRUE(card.refresh({53, 54}, 1, 3).empty());
}

TEST(StatusVisuals, DragonFireStopsAndRestartsTheSameParticle) {
    FakeCard card;
    card.refresh({56});
    EXPECT_TRUE(card.present.count({1, 2000}));
    auto stop = card.refresh({});
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].op, StatusVisualTable::kStopEmitting);
    EXPECT_TRUE(card.present.count({1, 2000}));  // kept, not removed
    // The particle is still present, so only the emitting query tells the plan that it has been
    // stopped already.
    EXPECT_TRUE(card.refresh({}).empty());
    auto again = card.refresh({56});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].op, StatusVisualTable::kRestart);
    EXPECT_TRUE(card.refresh({56}).empty());
}

TEST(StatusVisuals, EveryTagIsUniqueWithinItsContainer) {
    // The plan looks visuals up by container and tag together, so a tag may recur in another
    // container. Within one, two rows would be taken for the same visual.
    std::set<std::pair<int, int>> seen;
    for (const auto& r : StatusVisualTable::rows())
        EXPECT_TRUE(seen.insert({r.container, r.tag}).second) << r.container << "/" << r.tag;
}
