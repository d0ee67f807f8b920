// The hero list cell: its looks for cards and group-slot placeholders, and the drag-and-drop
// protocol it follows with its move delegate.
#include <string>
#include <vector>

#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/CardSceneTest.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/MoveDelegate.h"

// Sends made-up touches to a HeroTableViewCell and checks which calls its move delegate gets, in
// which order, and where the cell ends up in the node tree. Once a touch has gone far enough the
// cell asks to start, reports the start and asks for a drag layer; the answer to the drop then
// decides whether it stays or flies back. The flight takes time, so the tests step the clock
// before they look at the resting place. The looks are tested without touches, by calling setItem
// and finding the children by tag.
USING_NS_CC;

namespace {

// Logs every call in order; takes drops when told to, and offers a drag layer when it has one.
struct RecordingDelegate : MoveDelegate {
    std::vector<std::string> log;
    bool takeDrop = false;
    bool allowMove = true;
    CCNode* dragLayer = nullptr;
    bool shouldStartMove(CCNode*, const CCPoint&) override {
        log.push_back("shouldStart");
        return allowMove;
    }
    void moved(CCNode*, const CCPoint&) override { log.push_back("moved"); }
    bool onCardMoveEnded(CCNode*, const CCPoint&, bool isStart) override {
        // One callback serves both ends of a drag, so the flag is logged as two different words.
        // The start is answered with false even when takeDrop is set; drops alone can be taken.
        log.push_back(isStart ? "start" : "drop");
        return !isStart && takeDrop;
    }
    void moveReturned() override { log.push_back("returned"); }
    void onCardTapped(CCNode*) override { log.push_back("tap"); }
    CCNode* getDragLayer(int* z) override {
        log.push_back("layer");
        *z = 50;
        // A null layer leaves the cell in its own parent for the whole drag.
        return dragLayer;
    }
};

// Keeps every default but the tap.
struct TapOnlyListener : MoveDelegate {
    int taps = 0;
    void onCardTapped(CCNode*) override { ++taps; }
};

class HeroCellTest : public hometest::CardSceneTest {
protected:
    // The list's origin is at (100, 20) and the cell is 150 by 250, so the touch point (175, 145)
    // used below is the cell's centre: 100 + 75 and 20 + 125. The z order of 4 is not the default,
    // which lets a test see that it is restored. The delegates passed in live on the test's stack
    // and must outlast the touches.
    HeroTableViewCell* cellOnStage(MoveDelegate* delegate) {
        auto* card = new HomeCard(7, 11, 5, 1, 0, 0);
        card->autorelease();
        HeroTableViewCell* cell = HeroTableViewCell::create(card, 3, CCSizeMake(150, 250), true, true);
        list = CCNode::create();
        list->setPosition(ccp(100, 20));
        root->addChild(list);
        list->addChild(cell, 4);
        cell->moveDelegate = delegate;
        cell->setTouchEnabled(true);
        return cell;
    }
    // The path needs at least one point. The release repeats the last point, so a path of two
    // points sends one move and then the end at the same place.
    void drag(const std::vector<CCPoint>& path) {
        touch(kCCTouchPhaseBegan, path.front());
        for (size_t i = 1; i < path.size(); ++i) touch(kCCTouchPhaseMoved, path[i]);
        touch(kCCTouchPhaseEnded, path.back());
    }
    CCNode* list = nullptr;
};

TEST_F(HeroCellTest, LooksForCardsAndGroupSlotPlaceholders) {
    auto item = [](int cardId, int heroId) {
        auto* card = new HomeCard(cardId, heroId, 1, 1, 0, 0);
        card->autorelease();
        return card;
    };
    // A card id of 0 does not make a placeholder by itself: the first case has hero id 11 and
    // draws a real card. With both ids 0 the kind picks the look: 0 gives the placeholder, 1 the
    // slot card and 2 an ordinary card.
    const struct {
        const char* name;
        int cardId, heroId, kind;
        bool locked, placeholderLook, realCard, slotCard;
    } cases[] = {
        {"a static id draws a real card", 0, 11, 0, false, false, true, false},
        {"a held card", 7, 11, 1, false, false, true, false},
        {"first-row placeholder", 0, 0, 0, false, true, false, false},
        {"open second-row slot", 0, 0, 1, false, false, false, true},
        {"locked second-row slot", 0, 0, 1, true, true, false, true},
        {"other kinds draw the placeholder as a card", 0, 0, 2, false, false, true, false},
    };
    for (const auto& c : cases) {
        HeroTableViewCell* cell = HeroTableViewCell::create(nullptr, 0, CCSizeMake(150, 250), true, false);
        HomeCard* card = item(c.cardId, c.heroId);
        cell->setItem(card, CCSizeMake(200, 250), 5, true, c.kind, c.locked, 3);
        EXPECT_EQ(c.placeholderLook, cell->isPlaceholderLook()) << c.name;
        // Some node sits under kCardTag in each case, so the type of the node, and not its mere
        // presence, tells a real card from the other looks.
        EXPECT_EQ(c.realCard, dynamic_cast<CGameItemCard*>(cell->getChildByTag(HeroTableViewCell::kCardTag)) != nullptr)
            << c.name;
        auto* slotCard = dynamic_cast<CGameItemCard*>(cell->getChildByTag(HeroTableViewCell::kPlaceholderCardTag));
        EXPECT_EQ(c.slotCard, slotCard != nullptr) << c.name;
        if (slotCard) {
            EXPECT_FALSE(slotCard->isTouchEnabled()) << c.name;
        }
        EXPECT_EQ(card, cell->getUserData()) << c.name;
        EXPECT_EQ(5u, cell->getIdx());
        // setItem was given a width of 200, yet the content size is still the 150 by 250 given to
        // create.
        EXPECT_TRUE(cell->getContentSize().equals(CCSizeMake(150, 250)));
        CCNode* look = cell->getChildByTag(HeroTableViewCell::kCardTag);
        ASSERT_NE(nullptr, look) << c.name;
        EXPECT_FLOAT_EQ(c.locked ? 140 : 125, look->getPositionX()) << c.name;
    }
    HeroTableViewCell* locked = HeroTableViewCell::create(nullptr, 0, CCSizeMake(150, 250), true, false);
    locked->setItem(item(0, 0), CCSizeMake(150, 250), 0, true, 1, true, 3);
    CCArray* labels = locked->getChildByTag(HeroTableViewCell::kCardTag)->getChildren();
    ASSERT_EQ(2u, labels->count());
    EXPECT_EQ("【Old Mill】", cardui::labelText(static_cast<CCNode*>(labels->objectAtIndex(0))));
    EXPECT_EQ("Unlocks after", cardui::labelText(static_cast<CCNode*>(labels->objectAtIndex(1))));
    // A null card must clear a cell that already had a look, or a reused cell would go on showing
    // its old entry.
    locked->setItem(nullptr, CCSizeMake(150, 250), 0, true, 0, false, 0);
    EXPECT_EQ(nullptr, locked->getChildByTag(HeroTableViewCell::kCardTag));
    EXPECT_EQ(nullptr, locked->getCard());
}

TEST_F(HeroCellTest, ACellWithoutAMoveDelegateClaimsNoTouch) {
    HeroTableViewCell* cell = cellOnStage(nullptr);
    auto* touchAt = new CCTouch();
    // setTouchInfo takes y from the top of the screen, so 768 - 145 puts the touch at the cell's
    // centre. The refusal then comes from the missing delegate and not from a miss.
    touchAt->setTouchInfo(1, 175, 768 - 145);
    EXPECT_FALSE(cell->ccTouchBegan(touchAt, nullptr));
    touchAt->release();
}

TEST_F(HeroCellTest, ADragAsksToStartMovesOnTheDragLayerAndFliesBackWhenNotTaken) {
    RecordingDelegate delegate;
    CCNode* dragLayer = CCNode::create();
    root->addChild(dragLayer);
    delegate.dragLayer = dragLayer;
    HeroTableViewCell* cell = cellOnStage(&delegate);
    // Kept in world coordinates because the cell changes parents during the drag, and its local
    // position means something else under each of them.
    const CCPoint home = cell->convertToWorldSpace(CCPointZero);

    touch(kCCTouchPhaseBegan, ccp(175, 145));
    // The finger is 5 points off on both axes, about 7.1 in a straight line.
    touch(kCCTouchPhaseMoved, ccp(180, 150));  // within ten points: still a tap candidate
    EXPECT_TRUE(delegate.log.empty());
    // Now 25 and 15 points from the first touch, about 29, so the drag starts.
    touch(kCCTouchPhaseMoved, ccp(200, 160));
    EXPECT_EQ((std::vector<std::string>{"shouldStart", "start", "layer"}), delegate.log);
    EXPECT_EQ(dragLayer, cell->getParent());
    EXPECT_EQ(50, cell->getZOrder());
    EXPECT_TRUE(cell->convertToWorldSpace(CCPointZero).equals(home)) << "the cell keeps its place on the layer";
    touch(kCCTouchPhaseMoved, ccp(260, 200));
    // The offset counts from the point where the drag started, (200, 160), and not from the first
    // touch: 260 - 200 = 60 and 200 - 160 = 40.
    EXPECT_TRUE(cell->convertToWorldSpace(CCPointZero).equals(home + ccp(60, 40))) << "it follows the finger";
    touch(kCCTouchPhaseEnded, ccp(260, 200));
    EXPECT_EQ("moved", delegate.log[3]);
    EXPECT_EQ("drop", delegate.log.back());
    // The drop was refused, so the cell still counts as moving until it has flown home.
    EXPECT_TRUE(cell->isMoving());

    seconds(0.5);
    // "drop" was the last entry right after the release, so the second "layer" and "returned"
    // arrive while the clock is stepped.
    EXPECT_EQ((std::vector<std::string>{"shouldStart", "start", "layer", "moved", "drop", "layer", "returned"}),
              delegate.log);
    EXPECT_FALSE(cell->isMoving());
    EXPECT_EQ(list, cell->getParent());
    EXPECT_EQ(4, cell->getZOrder());
    EXPECT_TRUE(cell->convertToWorldSpace(CCPointZero).equals(home));
    // Back home the cell still answers touches.
    tapAt(ccp(175, 145));
    EXPECT_EQ("tap", delegate.log.back());
}

TEST_F(HeroCellTest, ATakenDropStaysWhereTheDelegatePutIt) {
    RecordingDelegate delegate;
    delegate.takeDrop = true;
    HeroTableViewCell* cell = cellOnStage(&delegate);
    // The first move only starts the drag; the second is the one logged as "moved", and the
    // release at the same point becomes the drop.
    drag({ccp(175, 145), ccp(200, 160), ccp(230, 160)});
    seconds(0.5);
    // No second "layer" and no "returned" after half a second: a taken drop has no flight back.
    EXPECT_EQ((std::vector<std::string>{"shouldStart", "start", "layer", "moved", "drop"}), delegate.log);
    EXPECT_FALSE(cell->isMoving());
    EXPECT_EQ(list, cell->getParent()) << "without a drag layer the cell moved where it was";
}

TEST_F(HeroCellTest, ShortMovesRefusedMovesAndTapOnlyCellsEndAsTaps) {
    RecordingDelegate delegate;
    HeroTableViewCell* cell = cellOnStage(&delegate);
    // The last point is 8 and 6 points away, a distance of exactly 10, and that still counts as a
    // tap.
    drag({ccp(175, 145), ccp(181, 150), ccp(183, 151)});
    EXPECT_EQ((std::vector<std::string>{"tap"}), delegate.log);

    delegate.log.clear();
    delegate.allowMove = false;
    // The refused cell is still under the finger at (200, 160), so the release counts as a tap.
    drag({ccp(175, 145), ccp(200, 160)});
    EXPECT_EQ((std::vector<std::string>{"shouldStart", "tap"}), delegate.log);

    delegate.log.clear();
    delegate.allowMove = true;
    cell->tapOnly = true;
    drag({ccp(175, 145), ccp(220, 170), ccp(175, 145)});
    EXPECT_EQ((std::vector<std::string>{"tap"}), delegate.log) << "tap-only cells ignore moves";
    delegate.log.clear();
    drag({ccp(175, 145), ccp(600, 600)});
    EXPECT_TRUE(delegate.log.empty()) << "a tap-only cell released off itself";
}

TEST_F(HeroCellTest, DefaultsLetMovesStartButEveryDropFliesBack) {
    TapOnlyListener listener;
    HeroTableViewCell* cell = cellOnStage(&listener);
    const CCPoint home = cell->convertToWorldSpace(CCPointZero);
    drag({ccp(175, 145), ccp(200, 170), ccp(300, 300)});
    // The default answer to a drop counts as not taken, so the cell is on its way back here.
    EXPECT_TRUE(cell->isMoving());
    seconds(0.5);
    EXPECT_FALSE(cell->isMoving());
    EXPECT_TRUE(cell->convertToWorldSpace(CCPointZero).equals(home));
    EXPECT_EQ(0, listener.taps);
}

TEST_F(HeroCellTest, ACancelledTouchPutsTheCellBack) {
    RecordingDelegate delegate;
    HeroTableViewCell* cell = cellOnStage(&delegate);
    const CCPoint home = cell->convertToWorldSpace(CCPointZero);
    touch(kCCTouchPhaseBegan, ccp(175, 145));
    touch(kCCTouchPhaseMoved, ccp(230, 190));
    touch(kCCTouchPhaseCancelled, ccp(230, 190));
    // No time is stepped after the cancel, so the drag has to end at once and not through a
    // flight.
    EXPECT_FALSE(cell->isMoving());
    EXPECT_TRUE(cell->convertToWorldSpace(CCPointZero).equals(home));
}

TEST_F(HeroCellTest, CardStateOpacityAndContentReachTheCard) {
    RecordingDelegate delegate;
    HeroTableViewCell* cell = cellOnStage(&delegate);
    cell->setCardOpacity(70);
    EXPECT_EQ(70, cell->getCard()->getOpacity());
    // Cascading passes the opacity on to the card's children; without it they would stay fully
    // opaque.
    EXPECT_TRUE(cell->getCard()->isCascadeOpacityEnabled());
    cell->setCardState(2);
    EXPECT_EQ(2, cell->getCard()->getDragState());
    cell->setCardContentVisible(false);
    EXPECT_FALSE(cell->getCard()->isContentVisible());
    HeroTableViewCell* empty = HeroTableViewCell::create(nullptr, 0, CCSizeMake(150, 250), true, true);
    empty->setCardState(2);  // nothing to act on
    empty->setCardOpacity(70);
}

}  // namespace
