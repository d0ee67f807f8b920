// The auction search filter's reels: codes and kinds in and out, and a drag on either half.
#include <gtest/gtest.h>

#include "economy/AuctionSearchFilter.h"
#include "ui/ScrollingObjectView.h"
#include "support/RootSceneTest.h"
#include "ui/UiTestSupport.h"

USING_NS_CC;

namespace {

class AuctionSearchFilterTest : public uitest::UiTestOn<roottest::SceneTest> {
protected:
    void SetUp() override {
        uitest::UiTestOn<roottest::SceneTest>::SetUp();
        filter = AuctionSearchFilter::create(-121);
        filter->setPosition(ccp(512, 400));
        root->addChild(filter);
    }
    AuctionSearchFilter* filter = nullptr;
};

TEST_F(AuctionSearchFilterTest, CodesAndKindsSelectTheirEntries) {
    EXPECT_EQ(filter->getItemTypeIndex(), 5);
    EXPECT_EQ(filter->getItemType(), 0);  // never chosen: beyond the reel, all types
    EXPECT_EQ(filter->getSortKind(), 4);
    struct {
        int code, index, sent;
    } types[] = {{15, 0, 15}, {24, 1, 24}, {2, 2, 2}, {4, 3, 4}, {0, 4, 0}, {16, 0, 15}};
    for (auto& t : types) {
        filter->setItemType(t.code);
        EXPECT_EQ(filter->getItemTypeIndex(), t.index) << t.code;
        EXPECT_EQ(filter->getItemType(), t.sent) << t.code;
    }
    struct {
        int kind, index;
    } kinds[] = {{1, 0}, {6, 5}, {7, 6}, {0, 0}, {8, 0}};
    for (auto& k : kinds) {
        filter->setSortKind(k.kind);
        EXPECT_EQ(filter->getSortIndex(), k.index) << k.kind;
    }
}

TEST_F(AuctionSearchFilterTest, ADragMovesTheReelUnderTheFingerOnly) {
    filter->setItemType(15);
    filter->setSortKind(1);
    // Left half: the item-type reel moves one entry (60 points) and snaps there.
    touch(kCCTouchPhaseBegan, 400, 400);
    touch(kCCTouchPhaseMoved, 400, 460);
    touch(kCCTouchPhaseEnded, 400, 460);
    EXPECT_NE(filter->getItemTypeIndex(), 0);
    EXPECT_EQ(filter->getSortIndex(), 0);
    int type = filter->getItemTypeIndex();
    // Right half: the sort reel.
    touch(kCCTouchPhaseBegan, 650, 400);
    touch(kCCTouchPhaseMoved, 650, 340);
    touch(kCCTouchPhaseEnded, 650, 340);
    EXPECT_NE(filter->getSortIndex(), 0);
    EXPECT_EQ(filter->getItemTypeIndex(), type);
}

}  // namespace
