// The journey panel: choosing a hero, the sacrifice mode and the start, resuming, cancelling, and
// reopening during a journey, against the game-server peer.
#include "JourneyPanelFixture.h"
#include "ui/CGameStrokeLabel.h"

using namespace cocos2d;
using journeytest::JourneyPanelTest;

namespace {

std::string labelText(CCNode* node) {
    if (auto* stroke = dynamic_cast<CGameStrokeLabel*>(node)) return stroke->getString();
    if (auto* label = dynamic_cast<CCLabelTTF*>(node)) return label->getString();
    return "<none>";
}

// The tests drive the panel through drops, taps and confirmed boxes, then compare three things:
// the journey manager's state, the nodes on the panel, and the requests the peer received. Cards
// are added before open(), and settle() comes before any check that depends on a reply or a
// movement.
class JourneyPanelFlowTest : public JourneyPanelTest {
protected:
    // Null when the sacrifice machine itself is absent, so a caller can test for the part without
    // looking up the machine first.
    CCNode* sacrificePart(int tag) const {
        CCNode* machine = machinePart(MachineJourney::kSacrificeMachineTag);
        return machine ? machine->getChildByTag(tag) : nullptr;
    }
    // A tap beside the sacrifice machine's start button.
    bool startAsked(float dx) {
        // The tap is judged by whether it adds a box, because ccTouchBegan is expected to return
        // false for hits and misses alike.
        const size_t before = boxes.size();
        CCTouch touch;
        // Touch points count y from the top, so 768 - 400 is a height of 400 in the panel. With dx
        // 0 the tap lands at x = 502.
        touch.setTouchInfo(0, 1024 / 2 - 10 + dx, 768 - 400);
        EXPECT_FALSE(panel->ccTouchBegan(&touch, nullptr));
        return boxes.size() > before;
    }
};

TEST_F(JourneyPanelFlowTest, RareCardsNeverTravelAndAStartedCardResumes) {
    addCard(60, 6);
    HomeCard* started = addCard(61, 3, {1});
    started->setJourneyStarted(true);
    open();
    EXPECT_TRUE(machinePart(MachineJourney::kEmptyHintTag));
    EXPECT_FALSE(drop(60));
    EXPECT_EQ(journey->getCurrentHero(), nullptr);

    // A card already started skips the sacrifice mode and becomes the current hero directly.
    ASSERT_TRUE(drop(61));
    settle();
    EXPECT_EQ(journey->getCurrentHero(), started);
    EXPECT_EQ(panel->getChildByTag(MachineJourney::kHeroCellTag) != nullptr, true);
    EXPECT_EQ(labelText(machinePart(MachineJourney::kProgressTextTag)), "1/12");
    EXPECT_TRUE(machinePart(MachineJourney::kProgressTextTag)->isVisible());
    // Rarity 3 walks positions 1, 3, ... 23; the first step is done.
    CCNode* path = mountainPart(MachineJourney::kPathTag);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getChildrenCount(), 12u);
    EXPECT_FALSE(path->getChildByTag(1 + MachineJourney::kStepTagBase)->isVisible());
    EXPECT_TRUE(path->getChildByTag(3 + MachineJourney::kStepTagBase)->isVisible());
    EXPECT_TRUE(mountainPart(MachineJourney::kHeroPreviewTag));
    ASSERT_TRUE(entry(0) && entry(1) && entry(2));
    // Task 1 is finished, so the list begins at task 2.
    EXPECT_EQ(entry(0)->getTask()->getTaskNumber(), 2);
    EXPECT_TRUE(panel->isTouchClaimed());
    EXPECT_EQ(blocked, 0);
    auto saves = requestsOf("card/setcardcomponents");
    ASSERT_EQ(saves.size(), 1u);
    // The card id, then a number and progress pair for each listed task: task 2 at 10, tasks 3 and
    // 4 at 0.
    EXPECT_EQ(param(saves[0], "components"), "61_2_10_3_0_4_0");
    // A journey runs: no other card goes in.
    addCard(62, 2);
    // Card 62 was added after the panel opened, so the list is given the candidates again before
    // the drop is tried.
    list->setItemList(HomeData::getInstance()->getJourneyCandidates(), 15, nullptr, nullptr, false);
    EXPECT_FALSE(drop(62));
}

TEST_F(JourneyPanelFlowTest, SacrificesOfTheSameHeroStartAJourney) {
    HomeCard* start = addCard(70, 2);
    addCard(71, 2);
    addCard(72, 2);
    // The spare card: rarity 2 asks for two sacrifices, so this one tests the limit and must
    // survive the start.
    addCard(73, 2);
    addCard(74, 3);  // another rarity is no sacrifice
    open();
    ASSERT_TRUE(drop(70));
    EXPECT_EQ(journey->getStartCard(), start);
    EXPECT_EQ(journey->getRequiredCardCount(), 2);
    EXPECT_TRUE(panel->getChildByTag(MachineJourney::kStartPreviewTag));
    EXPECT_FALSE(listHolds(74));
    EXPECT_EQ(labelText(sacrificePart(MachineJourney::kSacrificeCountTag)), "0/2");
    // With 0 of 2 sacrifices even a tap in the middle of the button must not open the box.
    EXPECT_FALSE(startAsked(0));
    ASSERT_TRUE(drop(71));
    ASSERT_TRUE(drop(72));
    EXPECT_EQ(labelText(sacrificePart(MachineJourney::kSacrificeCountTag)), "2/2");
    EXPECT_TRUE(sacrificePart(MachineJourney::kStartReadyTag)->isVisible());
    EXPECT_FALSE(sacrificePart(MachineJourney::kStartDisabledTag)->isVisible());
    EXPECT_FALSE(drop(73)) << "a third card is one too many";
    // The count is full for both taps, so only the position decides: x = 553 misses and x = 551
    // hits.
    EXPECT_FALSE(startAsked(51));
    EXPECT_TRUE(startAsked(49));

    // A refused start keeps the cards and the sacrifice mode.
    answer("card", "starthero", "{}", "false");
    confirm();
    settle();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(journey->getCurrentHero(), nullptr);
    // No path may be laid out until the server has accepted the start.
    EXPECT_EQ(panel->getPathStride(), 0);
    EXPECT_EQ(journey->getStartCard(), start);
    EXPECT_NE(HomeData::getInstance()->findCard(71), nullptr);

    peer.dropOverride("card", "starthero");
    // No new tap comes before this confirmation, so it succeeds only if the refusal left the start
    // card and both sacrifices in place.
    confirm();
    settle();
    // The second start, after the refused one.
    const auto starts = requestsOf("card/starthero");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(param(starts[1], "cardId"), "70");
    EXPECT_EQ(param(starts[1], "cards"), "71,72");
    // The new journey's first three tasks travel with the start request, in the same pair format:
    // task 2 already stands at 10, the others at 0.
    EXPECT_EQ(param(starts[1], "machineComp"), "70_1_0_2_10_3_0");
    EXPECT_EQ(param(starts[1], "cardComp"), "s");
    EXPECT_EQ(HomeData::getInstance()->findCard(71), nullptr);
    EXPECT_EQ(HomeData::getInstance()->findCard(72), nullptr);
    EXPECT_NE(HomeData::getInstance()->findCard(73), nullptr);
    EXPECT_TRUE(start->isJourneyStarted());
    EXPECT_EQ(journey->getCurrentHero(), start);
    EXPECT_EQ(journey->getStartCard(), nullptr);
    EXPECT_FALSE(panel->getChildByTag(MachineJourney::kStartPreviewTag));
    EXPECT_TRUE(entry(0) && entry(1) && entry(2));
    EXPECT_TRUE(listHolds(73));
    EXPECT_FALSE(listHolds(70));
}

TEST_F(JourneyPanelFlowTest, TakingTheStartCardOutGivesTheSacrificesBack) {
    addCard(70, 2);
    addCard(71, 2);
    open();
    ASSERT_TRUE(drop(70));
    ASSERT_TRUE(drop(71));
    CCNode* cell = panel->getChildByTag(MachineJourney::kHeroCellTag);
    ASSERT_NE(cell, nullptr);
    // Before the start, taking the card out needs no confirmation, unlike cancelling a running
    // journey.
    EXPECT_TRUE(panel->onCardMoveEnded(cell, ccp(300, 100), false));
    settle();
    EXPECT_EQ(journey->getStartCard(), nullptr);
    EXPECT_EQ(journey->getSacrificeCards()->count(), 0u);
    // The holder node stays on the panel; only its children go.
    EXPECT_EQ(panel->getChildByTag(MachineJourney::kSacrificeHolderTag)->getChildrenCount(), 0u);
    EXPECT_TRUE(listHolds(70));
    EXPECT_TRUE(listHolds(71));
    EXPECT_FALSE(panel->isTouchClaimed());
}

TEST_F(JourneyPanelFlowTest, CancellingKeepsTheFinishedTasksAndReopeningResumes) {
    HomeCard* hero = addCard(61, 3, {1});
    hero->setJourneyStarted(true);
    // Set before open(), this makes the panel open onto a running journey without any drop.
    journey->setCurrentHero(hero);
    open();
    // Reopened during a journey: the hero lies in the machine at once and the progress is saved.
    EXPECT_TRUE(panel->getChildByTag(MachineJourney::kHeroCellTag));
    EXPECT_EQ(requestsOf("card/setcardcomponents").size(), 1u);
    EXPECT_TRUE(entry(0));

    CCNode* cell = panel->getChildByTag(MachineJourney::kHeroCellTag);
    EXPECT_TRUE(panel->onCardMoveEnded(cell, ccp(300, 100), false));
    // The move alone cancels nothing: it asks first, and the journey ends after confirm().
    ASSERT_EQ(boxes.size(), 1u);
    confirm();
    settle();
    EXPECT_EQ(journey->getCurrentHero(), nullptr);
    // The started mark and step 1 stay on the card, which is what lets it resume later without new
    // sacrifices.
    EXPECT_TRUE(hero->isJourneyStarted());
    EXPECT_TRUE(hero->hasComponent(1));
    EXPECT_TRUE(listHolds(61));
    EXPECT_EQ(HomeData::getInstance()->getJourneyMachine()->getItems()->count(), 0u);
    auto saves = requestsOf("card/setcardcomponents");
    ASSERT_EQ(saves.size(), 2u);
    // The first save came from reopening; this second one clears the saved progress of the open
    // tasks, while the finished step remains on the hero.
    EXPECT_EQ(param(saves[1], "components"), "");
    EXPECT_FALSE(mountainPart(MachineJourney::kPathTag));
    EXPECT_FALSE(machinePart(MachineJourney::kProgressTextTag)->isVisible());
    EXPECT_FALSE(entry(0));
    EXPECT_EQ(blocked, 0);
}

}  // namespace
