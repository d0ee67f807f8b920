// The journey's task entries, path, task list and level-up on the panel, against the game-server
// peer: skips, hand-ins and the go-to button; the path's steps and scroll; the list's taps; a
// finished task leaving the list; the last task raising the card one rarity.
#include "JourneyPanelFixture.h"
#include "home/Group.h"
#include "support/RecordingTrackClient.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

using namespace cocos2d;
using journeytest::JourneyPanelTest;

namespace {

std::string labelOf(CCNode* node) {
    auto* label = dynamic_cast<CCLabelTTF*>(node);
    return label ? label->getString() : "<none>";
}

class JourneyViewTest : public JourneyPanelTest {
protected:
    // A started hero of a rarity with finished tasks, in the machine of the opened panel.
    HomeCard* travelling(int cardId, int rarity, std::initializer_list<int> finished = {}) {
        HomeCard* hero = addCard(cardId, rarity, finished);
        hero->setJourneyStarted(true);
        journey->setCurrentHero(hero);
        open();
        return hero;
    }
    static CCNode* header(JourneyTaskSprite* e, int tag) {
        return e->getChildByTag(JourneyTaskSprite::kHeaderTag)->getChildByTag(tag);
    }
    void tapAt(float x, float y) {
        CCTouch touch;
        touch.setTouchInfo(0, x, 768 - y);
        panel->ccTouchBegan(&touch, nullptr);
    }
    // A tap on the middle of entry k's bar (left of its buttons), where it rests now.
    void tapEntry(int k, bool raised = false) {
        const float h = entry(0)->getEntryHeight();
        tapAt(1024 / 2 + 240 - 60, 500 - 70 * k + (raised ? 5 * (h - 20) : 0));
        seconds(0.5);
    }
};

TEST_F(JourneyViewTest, SkipsPayGemsAndCompleteTheTask) {
    testsupport::RecordingTrackClient tracking;
    travelling(61, 3);
    JourneyTaskSprite* first = entry(0);  // task 1: fight 3 battles, 10 gems
    JourneyTaskSprite* second = entry(1);  // task 2: no skip
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(header(second, JourneyTaskSprite::kSkipTag));
    second->expand(0);
    seconds(0.5);
    EXPECT_TRUE(second->isExpanded());
    EXPECT_TRUE(second->getChildByTag(JourneyTaskSprite::kCannotSkipTag)->isVisible());

    first->onSkipTapped(nullptr);
    confirm();
    settle();
    expectOneRequest("card/jumpstep", {{"step", "1"}, {"machineComp", "61_1_0_2_10_3_0"}});
    EXPECT_EQ(cash(), 490);
    std::vector<std::string> outflows;
    for (const auto& [counter, m] : tracking.counters)
        if (counter.rfind("outflow_", 0) == 0) outflows.push_back(m.at("source") + " " + m.at("amount"));
    EXPECT_EQ(outflows,
              (std::vector<std::string>{std::string(CGameTrackManager::getOutflowSourceName(22)) + " 10"}));
    EXPECT_EQ(first->getTask()->getProgress(), 3);
    EXPECT_FALSE(header(first, JourneyTaskSprite::kSkipTag)->isVisible());
    EXPECT_TRUE(header(first, JourneyTaskSprite::kFinishTag)->isVisible());

    // A refused skip shows the code and changes nothing.
    JourneyTaskSprite* third = entry(2);
    answer("card", "jumpstep", "{}", "false");
    third->onSkipTapped(nullptr);
    confirm();
    settle();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(cash(), 490);
    EXPECT_EQ(third->getTask()->getProgress(), 0);
}

TEST_F(JourneyViewTest, FinalTaskSkipsAllThreeGoalsAndHandsInOnlyWhatIsMissing) {
    HomeData::getInstance()->setMaterials(CGameJsonHelper::parseDictionary(R"({"31":"25","32":"3","33":"0"})"));
    // The same materials on the server, and the gems for the skip.
    peer.player(R"({"stacks":{"4":{"31":25,"32":3}},"cash":1000})");
    travelling(80, 4, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23});
    JourneyTaskSprite* last = entry(1);
    ASSERT_TRUE(last && last->getTask()->isFinal());
    auto* final = static_cast<JourneyFinalTask*>(last->getTask());
    // The first goal met already: its material, though held in full, is not taken again.
    final->setProgress(5, 0);
    last->onHandInTapped(nullptr);
    EXPECT_EQ(last->getHandInAmount(0), 0);
    EXPECT_EQ(last->getHandInAmount(1), 3);
    confirm();
    settle();
    expectOneRequest("card/sf", {{"mid", "32"}, {"type", "4"}, {"num", "3"}, {"machineComp", "80_3_0_24_5_3_0"}});
    EXPECT_EQ(final->getSecondProgress(), 3);
    EXPECT_EQ(HomeData::findItemById(HomeData::getInstance()->getItemList(4), 32)->getCount(), 0);
    // Nothing left that the player holds enough of.
    last->onHandInTapped(nullptr);
    EXPECT_EQ(messages.size(), 1u);

    last->onSkipTapped(nullptr);
    confirm();
    settle();
    EXPECT_EQ(final->getThirdProgress(), 1);
    EXPECT_TRUE(header(last, JourneyTaskSprite::kFinishTag)->isVisible());
    EXPECT_FALSE(last->getChildByTag(JourneyTaskSprite::kHandInTag)->isVisible());
}

TEST_F(JourneyViewTest, MaterialHandInsAndTheirRefusal) {
    HomeData::getInstance()->setMaterials(CGameJsonHelper::parseDictionary(R"({"31":"25"})"));
    travelling(62, 3, {1, 2, 3});
    JourneyTaskSprite* material = entry(1);  // task 5: hand in 10 of material 31
    ASSERT_EQ(material->getTask()->getTaskNumber(), 5);
    answer("card", "sf", "{}", "false");
    material->onHandInTapped(nullptr);
    confirm();
    settle();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(material->getTask()->getProgress(), 0);
    HomeCardDelegate* held = HomeData::findItemById(HomeData::getInstance()->getItemList(4), 31);
    EXPECT_EQ(held->getCount(), 25);
    peer.reset();
    peer.player(R"({"stacks":{"4":{"31":25}}})");
    material->onHandInTapped(nullptr);
    confirm();
    settle();
    EXPECT_EQ(material->getTask()->getProgress(), 10);
    EXPECT_EQ(held->getCount(), 15);
    // The preview of the material asked for, once expanded.
    material->expand(0);
    seconds(0.5);
    EXPECT_TRUE(material->getChildByTag(JourneyTaskSprite::kPreviewTag));
}

// What a widget draws, in its parent's space: the pictures below it (the widgets centre theirs on
// the widget's point, so their own bounding boxes say nothing of it).
void addDrawn(CCNode* node, const CCAffineTransform& toSpace, CCRect& drawn, bool& any) {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(node->getChildren(), o) {
        auto* child = dynamic_cast<CCNode*>(o);
        if (!child || !child->isVisible()) continue;
        const CCAffineTransform childToSpace = CCAffineTransformConcat(child->nodeToParentTransform(), toSpace);
        if (auto* picture = dynamic_cast<CCSprite*>(child)) {
            const CCSize size = picture->getContentSize();
            const CCRect r = CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), childToSpace);
            if (!any) {
                drawn = r;
                any = true;
            } else {
                const float x0 = std::min(drawn.getMinX(), r.getMinX()), y0 = std::min(drawn.getMinY(), r.getMinY());
                drawn = CCRect(x0, y0, std::max(drawn.getMaxX(), r.getMaxX()) - x0,
                               std::max(drawn.getMaxY(), r.getMaxY()) - y0);
            }
        }
        addDrawn(child, childToSpace, drawn, any);
    }
}

CCRect drawnRect(CCNode* widget) {
    CCRect drawn;
    bool any = false;
    addDrawn(widget, widget->nodeToParentTransform(), drawn, any);
    return drawn;
}

// The preview of the material asked for stands below the hand-in button, which it would hide: it
// is drawn over the entry's buttons.
TEST_F(JourneyViewTest, AnOpenMaterialGoalShowsItsHandInButtonAboveThePreview) {
    HomeData::getInstance()->setMaterials(CGameJsonHelper::parseDictionary(R"({"31":"25"})"));
    travelling(62, 3, {1, 2, 3});
    JourneyTaskSprite* material = entry(1);  // task 5: hand in 10 of material 31
    material->expand(0);
    seconds(0.5);
    CCNode* preview = material->getChildByTag(JourneyTaskSprite::kPreviewTag);
    CCNode* handIn = material->getChildByTag(JourneyTaskSprite::kHandInTag);
    ASSERT_TRUE(preview && handIn);
    EXPECT_TRUE(handIn->isVisible());
    const CCRect picture = drawnRect(preview), button = drawnRect(handIn);
    ASSERT_GT(picture.size.height, 0);
    ASSERT_GT(button.size.height, 0);
    EXPECT_LT(picture.getMaxY(), button.getMinY()) << "the preview reaches " << picture.getMaxY()
                                                   << ", the button starts at " << button.getMinY();
}

TEST_F(JourneyViewTest, ALockedLevelGoalHasADisabledButton) {
    // The player has not reached level 101.
    travelling(61, 3);
    JourneyTaskSprite* level = entry(2);  // task 3: win at level 101
    level->expand(0);
    seconds(0.5);
    auto* go = dynamic_cast<CGameNormalButton*>(level->getChildByTag(JourneyTaskSprite::kGotoTag));
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->isEnabled());
    EXPECT_STREQ(go->getStrokeLabel()->getString(), "journey.disablegoto");
    level->fold();
    seconds(0.5);
    EXPECT_FALSE(level->isExpanded());
    EXPECT_FALSE(level->getChildByTag(JourneyTaskSprite::kGotoTag));
    // Go to leaves for the hub on the level's dungeon, open at that level.
    RecordingServices hub;
    level->onGotoTapped(nullptr);
    EXPECT_EQ(hub.calls(), std::vector<std::string>{"openDungeon:1 101"});
}

TEST_F(JourneyViewTest, ARarityOneHeroShowsItsLastStepInView) {
    travelling(63, 1, {1, 2});
    CCNode* path = mountainPart(MachineJourney::kPathTag);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getChildrenCount(), 3u);
    EXPECT_FALSE(path->getChildByTag(15 + MachineJourney::kStepTagBase)->isVisible());
    EXPECT_FALSE(path->getChildByTag(19 + MachineJourney::kStepTagBase)->isVisible());
    EXPECT_TRUE(path->getChildByTag(23 + MachineJourney::kStepTagBase)->isVisible());
    EXPECT_EQ(panel->getChildByTag(MachineJourney::kMountainGroupTag)->getPosition(),
              panel->mountainPlaceForStep(23));
    EXPECT_EQ(labelOf(machinePart(MachineJourney::kProgressTextTag)), "2/3");
}

TEST_F(JourneyViewTest, TapsOnTheListExpandOneEntryAtATime) {
    travelling(61, 3);
    // The right 100 points of a bar hold its buttons.
    tapAt(1024 / 2 + 240 + entry(0)->getEntryWidth() / 2 - 50, 500);
    seconds(0.5);
    EXPECT_FALSE(entry(0)->isExpanded());
    tapEntry(1);
    EXPECT_TRUE(entry(1)->isExpanded());
    EXPECT_FALSE(entry(0)->isExpanded());
    const float raise = 5 * (entry(0)->getEntryHeight() - 20);
    EXPECT_EQ(entry(0)->getPosition(), ccpAdd(panel->entryRestingPlace(0), ccp(0, raise)));
    // Entry 0, raised over the open entry 1: 1 folds, 0 opens, 2 rests.
    tapEntry(0, true);
    EXPECT_TRUE(entry(0)->isExpanded());
    EXPECT_FALSE(entry(1)->isExpanded());
    EXPECT_EQ(entry(2)->getPosition(), panel->entryRestingPlace(2));
    // The open entry folds again.
    tapEntry(0, true);
    EXPECT_FALSE(entry(0)->isExpanded());
    EXPECT_EQ(entry(0)->getPosition(), panel->entryRestingPlace(0));
    EXPECT_EQ(blocked, 0);
}

TEST_F(JourneyViewTest, AFinishedTaskLeavesAndTheLastOneRaisesTheCard) {
    HomeCard* hero = travelling(64, 2);  // a chain of 1, 2, 3
    auto* group = new Group(CCArray::create(hero, nullptr));
    HomeData::getInstance()->getGroups()->addObject(group);
    group->release();
    for (int k = 0; k < 3; ++k) entry(k)->getTask()->setProgress(99, 0);
    // The middle one: no number follows, so two entries close up.
    entry(1)->onFinishTapped(nullptr);
    settle();
    ASSERT_TRUE(entry(0) && entry(1));
    EXPECT_FALSE(entry(2));
    EXPECT_EQ(entry(0)->getTask()->getTaskNumber(), 1);
    EXPECT_EQ(entry(1)->getTask()->getTaskNumber(), 3);
    EXPECT_EQ(entry(1)->getPosition(), panel->entryRestingPlace(1));
    EXPECT_EQ(labelOf(machinePart(MachineJourney::kProgressTextTag)), "1/6");
    EXPECT_TRUE(requestsOf("card/uplevel").empty());

    entry(0)->onFinishTapped(nullptr);
    settle();
    entry(0)->onFinishTapped(nullptr);
    settle();
    // The mountain has scrolled after the last task: the level-up is asked for and shown. The
    // request leaves during the scroll; its reply comes before the ceremony is looked at.
    ASSERT_TRUE(waitUntil([&] { return !requestsOf("card/uplevel").empty(); }));
    drainRequests();
    expectOneRequest("card/uplevel", {{"cardId", "64"}, {"machineComp", ""}, {"cardComp", ""}});
    seconds(4);
    EXPECT_TRUE(panel->isNewCardWaiting());
    EXPECT_TRUE(panel->getChildByTag(MachineJourney::kNewCardTag));
    EXPECT_TRUE(panel->getChildByTag(MachineJourney::kFlareSlowTag));
    EXPECT_EQ(journey->getCurrentHero(), nullptr);
    HomeCard* raised = HomeData::getInstance()->findCard(64);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->getRarity(), 3);
    EXPECT_EQ(static_cast<Group*>(HomeData::getInstance()->getGroups()->lastObject())->getCards()->objectAtIndex(0),
              raised);
    EXPECT_EQ(blocked, 0);

    tapAt(600, 600);
    seconds(2);
    EXPECT_FALSE(panel->isNewCardWaiting());
    EXPECT_FALSE(panel->getChildByTag(MachineJourney::kNewCardTag));
    EXPECT_FALSE(mountainPart(MachineJourney::kPathTag));
    EXPECT_TRUE(listHolds(64));
    EXPECT_FALSE(panel->isTouchClaimed());
    EXPECT_EQ(blocked, 0);
}

}  // namespace
