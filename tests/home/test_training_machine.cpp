// The training machine against the local game server: loading a card and gems, the info panel's
// preview, the start checks, the upgrade and its gains, the result panel, and the star-up dialog
// with one-key equipment.
#include <gtest/gtest.h>

#include "TrainingFixture.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/EquipCard.h"
#include "home/EquipRanking.h"
#include "home/Gem.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/ItemCardInfoLayer.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShadeLabel.h"

// Each test opens the screen with one card through the fixture, then drives the machine by list
// index and by calling its handlers directly, without real input. It then compares three sides:
// the player and card on screen, the requests the peer recorded, and the texts and nodes of the
// panels. The list changes with the machine, so the first load(0) takes the card and the next one
// takes the first gem stack. Replies set with answer() must be in place before the training or
// equip call that uses them, and the anonymous helpers turn panel nodes into plain strings that
// can be compared.
USING_NS_CC;
USING_NS_CC_EXT;

namespace hometest {
namespace {

// Expected texts come from the translation table, so a changed wording does not break the tests;
// only the key matters.
std::string t(const char* key) {
    return TranslationDirector::getText(key);
}

// The result line of the info panel: its text and its numbers.
std::string resultText(HomeItemTrainingLayer* machine, int plateTag = 1, int labelTag = 1) {
    // Walks from the panel to its lower box, then to a plate and a label by tag. A missing node at
    // any step gives "", so an expected "" also passes when there is no panel at all. Label 1 of
    // plate 1 is the caption and label 2 holds the numbers, such as "5         6".
    CCNode* panel = machine->getDetailsPanel();
    CCNode* lower = panel ? panel->getChildByTag(HomeItemTrainingLayer::kLowerBoxTag) : nullptr;
    CCNode* plate = lower ? lower->getChildByTag(plateTag) : nullptr;
    auto* label = plate ? dynamic_cast<CCLabelTTF*>(plate->getChildByTag(labelTag)) : nullptr;
    return label ? label->getString() : "";
}

// Same walk through the upper box, where plate 1 shows the coin cost and plate 2 the dust cost.
std::string costText(HomeItemTrainingLayer* machine, int plateTag) {
    CCNode* panel = machine->getDetailsPanel();
    CCNode* upper = panel ? panel->getChildByTag(HomeItemTrainingLayer::kUpperBoxTag) : nullptr;
    CCNode* plate = upper ? upper->getChildByTag(plateTag) : nullptr;
    auto* label = plate ? dynamic_cast<CCLabelTTF*>(plate->getChildByTag(1)) : nullptr;
    return label ? label->getString() : "";
}

// The labels of the result panel, top row first: each row's texts left to right.
std::vector<std::string> resultRows(CCNode* panel, std::vector<ccColor3B>* newColours = nullptr) {
    std::vector<std::pair<float, CCLabelTTF*>> labels;
    CCObject* o = nullptr;
    // Only direct children are read, so labels nested in another node do not show up in the rows.
    CCARRAY_FOREACH(panel->getChildren(), o) {
        if (auto* l = dynamic_cast<CCLabelTTF*>(o)) labels.push_back({l->getPositionY(), l});
    }
    // The y axis points up in cocos2d, so the larger y is the higher row; within one row the
    // smaller x comes first.
    std::stable_sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second->getPositionX() < b.second->getPositionX();
    });
    std::vector<std::string> rows;
    // The start value differs from the y of the first label, so that label opens a row. A label at
    // exactly -1 would reach rows.back() while the vector is still empty.
    float y = -1;
    for (auto& [rowY, label] : labels) {
        // Heights are compared exactly, so the labels of a row must share the same y. Three labels
        // at one height become one string such as "title|19|20".
        if (rowY != y) rows.emplace_back();
        else rows.back() += "|";
        y = rowY;
        rows.back() += label->getString();
        // The new values stand right of x 700. Their colours are collected in row order, so
        // colours[2] belongs to rows[2] as long as each row has one label out there.
        if (newColours && label->getPositionX() > 700) newColours->push_back(label->getColor());
    }
    return rows;
}

// CCLabelTTF derives from CCSprite, so labels have to be excluded by hand or each text would count
// as an arrow.
int spritesOn(CCNode* node) {
    int n = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(node->getChildren(), o) n += dynamic_cast<CCSprite*>(o) && !dynamic_cast<CCLabelTTF*>(o);
    return n;
}

// The match is exact; a slightly different shade of green counts as not green.
bool isGreen(const ccColor3B& c) {
    return c.r == 52 && c.g == 255 && c.b == 58;
}

}  // namespace

TEST_F(TrainingTest, ACardLoadsWithItsGemsInStacksAndAGemLentByItsStackGoesBack) {
    openWithCard(5);
    // The machine shows its rings and an empty hero slot before any card comes.
    EXPECT_NE(nullptr, machine->getRing(1));
    EXPECT_NE(nullptr, machine->getRing(2));
    EXPECT_NE(nullptr, machine->getHeroBorder());
    EXPECT_EQ(t("home.msg.training"), machine->getTitle());

    // Loading the card switches the list from cards to gems, so from here on the indices mean gem
    // stacks.
    ASSERT_TRUE(load(0));
    ASSERT_NE(nullptr, machine->getTrainingCard());
    EXPECT_EQ(7, machine->getLoadedCard()->getCardId());
    EXPECT_NE(nullptr, machine->getItemBorder());
    // 23 coin gems in stacks of ten, then the 3 skill gems.
    EXPECT_EQ(2, list->getItemType());
    // 23 splits into 10, 10 and 3; the last 3 is the separate stack of skill gems, at index 3.
    EXPECT_EQ((std::vector<int>{10, 10, 3, 3}), listCounts());
    EXPECT_EQ(t("CardUI.Hero.level"), resultText(machine));
    EXPECT_EQ("5         6", resultText(machine, 1, 2));
    // Without a gem the costs in these tests follow the card's level: 100 coins and 10 dust per
    // level, so level 5 costs 500 and 50.
    EXPECT_EQ("500", costText(machine, 1));
    EXPECT_EQ("50", costText(machine, 2));

    // The coin gem lowers the coin cost; its stack lends one.
    ASSERT_TRUE(load(0));
    ASSERT_NE(nullptr, machine->getGemNode());
    EXPECT_EQ(1, machine->getTrainingCard()->getAppliedItemId());
    EXPECT_EQ((std::vector<int>{9, 10, 3, 3}), listCounts());
    EXPECT_EQ("200", costText(machine, 1));

    // A skill gem dropped on the slot takes the coin gem's place, which goes back to its stack.
    ASSERT_TRUE(load(3));
    EXPECT_EQ(5, machine->getTrainingCard()->getAppliedItemId());
    EXPECT_EQ((std::vector<int>{10, 10, 3, 2}), listCounts());
    EXPECT_EQ(HomeItemTrainingLayer::kSkillTraining, machine->getTrainingKind());
    EXPECT_NE(nullptr, machine->getDetailsPanel()->getChildByTag(HomeItemTrainingLayer::kLowerBoxTag)->getChildByTag(2));

    // Leaving the screen gives the lent gem back.
    screen->retain();
    // The retain above keeps the screen alive once its parent lets go, so the list can still be
    // read after the removal.
    screen->removeFromParentAndCleanup(false);
    EXPECT_EQ((std::vector<int>{10, 10, 3, 3}), listCounts());
    screen->release();
}

TEST_F(TrainingTest, TheLastGemOfAStackLeavesTheListAndComesBackWhenTakenOut) {
    // The collection has to be set before the screen opens, since the list is filled from it.
    gems(R"({"5":"1"})");
    openWithCard(5);
    ASSERT_TRUE(load(0));
    ASSERT_EQ((std::vector<int>{1}), listCounts());
    ASSERT_TRUE(load(0));
    EXPECT_TRUE(listCounts().empty());
    // Dragged out of the slot into the empty list, the gem is a stack of one again.
    CCNode* gem = machine->getGemNode();
    // A drop is delivered in two calls for the same node and point, first with true and then with
    // false; the test needs both, then half a second for the move to finish.
    ASSERT_TRUE(machine->onCardMoveEnded(gem, ccp(500, 100), true));
    EXPECT_TRUE(machine->onCardMoveEnded(gem, ccp(500, 100), false));
    seconds(0.5);
    EXPECT_EQ((std::vector<int>{1}), listCounts());
    EXPECT_EQ(nullptr, machine->getGemNode());
    // -1 stands for no gem applied.
    EXPECT_EQ(-1, machine->getTrainingCard()->getAppliedItemId());
}

TEST_F(TrainingTest, DraggingTheCardOutBringsBackTheCardListAndTheGem) {
    openWithCard(5);
    ASSERT_TRUE(load(0));
    ASSERT_TRUE(load(0));
    CCNode* hero = machine->getHeldCard();
    ASSERT_TRUE(machine->onCardMoveEnded(hero, ccp(500, 100), true));
    // The list is already back on cards (type 15) after the first of the two calls, before the
    // card has left the slot.
    EXPECT_EQ(15, list->getItemType());
    EXPECT_TRUE(machine->onCardMoveEnded(hero, ccp(500, 100), false));
    seconds(0.5);
    EXPECT_EQ(nullptr, machine->getHeldCard());
    EXPECT_EQ(nullptr, machine->getGemNode());
    EXPECT_EQ(nullptr, machine->getDetailsPanel());
    ASSERT_EQ(1u, list->getItems()->count());
    EXPECT_EQ(7, static_cast<HomeCard*>(list->getItems()->objectAtIndex(0))->getCardId());
    // The machine's empty hero slot shows again.
    EXPECT_NE(nullptr, machine->getHeroBorder());
}

TEST_F(TrainingTest, ThePreviewChoosesTheKindOfTraining) {
    // Here line is the translation key of the caption, where an empty key means no caption is
    // expected, and costsApply tells whether the training is paid for.
    struct Case {
        int level, playerLevel;
        bool skillGem;
        int kind;
        const char* line;
        std::string numbers;
        bool costsApply;
    };
    // A star spans 20 levels, and the level line shows the place within the star: level 39 is star
    // 2, place 19, and level 40 is star 2, place 20. A skill gem decides the kind before the level
    // does, so level 40 is a star-up without one and a skill training with one. At card 39 and
    // player 39 the level cannot rise, so both numbers stay 19. The costs are dropped where a
    // skill gem is used and the card's level cannot rise with it, as at 40 and 100.
    const Case cases[] = {
        {40, 50, false, HomeItemTrainingLayer::kStarUp, "CardUI.Hero.star", "2         3", true},
        {39, 39, false, HomeItemTrainingLayer::kLevelTraining, "CardUI.Hero.level", "19         19", true},
        {100, 100, false, HomeItemTrainingLayer::kLevelTraining, "CardUI.Hero.star.error.levelmax", "", true},
        {100, 100, true, HomeItemTrainingLayer::kSkillTraining, "", "", false},
        {40, 50, true, HomeItemTrainingLayer::kSkillTraining, "CardUI.Hero.level", "20         20", false},
        {12, 50, true, HomeItemTrainingLayer::kSkillTraining, "CardUI.Hero.level", "12         13", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.skillGem ? " with a skill gem" : ""));
        // The player's level is set before the screen opens, and each case opens a new screen with
        // a new card.
        playerAt(c.playerLevel);
        openWithCard(c.level);
        ASSERT_TRUE(load(0));
        if (c.skillGem) {
            // The skill gems form the last stack, whatever number of coin gem stacks comes before
            // them.
            ASSERT_TRUE(load(unsigned(list->getItems()->count() - 1)));
        }
        EXPECT_EQ(c.kind, machine->getTrainingKind());
        // An empty key is caught by its first character, so no translation is looked up for it.
        EXPECT_EQ(*c.line ? t(c.line) : "", resultText(machine));
        EXPECT_EQ(c.numbers, resultText(machine, 1, 2));
        EXPECT_EQ(c.costsApply, machine->costsApply());
        if (!c.costsApply) {
            EXPECT_EQ("0", costText(machine, 1));
        }
        // A skill gem adds the skill line with its chance over the arrow.
        CCNode* lower = machine->getDetailsPanel()->getChildByTag(HomeItemTrainingLayer::kLowerBoxTag);
        CCNode* skill = lower->getChildByTag(2);
        // The skill line has to be there with a skill gem and absent without one, so both
        // directions are tested.
        ASSERT_EQ(c.skillGem, skill != nullptr);
        if (skill) {
            EXPECT_EQ("5         6", labelText(skill, 2));
        }
    }
}

TEST_F(TrainingTest, TheStartChecksRefuseWithANoticeAndLetThePlayerTryAgain) {
    struct Case {
        int level, playerLevel, coins, dust;
        std::string notice;
        int tip;
    };
    // The notice names the level the player would need: 40 for a card going from 39 to 40. The
    // text is copied into a std::string, so it outlives the autoreleased CCString.
    const std::string playerLevel = CCString::createWithFormat(t("CardUI.Hero.star.error.playerlevel").c_str(), 40)->m_sString;
    // Each row fails exactly one check. The first two have plenty of coins and dust and fail on
    // the level; the last is one coin short of the 1200 that level 12 costs, which brings a tip
    // instead of a notice.
    const Case cases[] = {
        {39, 39, 100000, 10000, playerLevel, 0},
        {100, 100, 100000, 10000, t("CardUI.Hero.star.error.playerlevelmax"), 0},
        {12, 50, 1199, 10000, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.coins << " coins, " << c.dust << " dust");
        // The lists gather entries over the whole test, so they are emptied to show only what this
        // case adds.
        notices.clear();
        tips.clear();
        playerAt(c.playerLevel);
        player->setCoins(c.coins);
        player->setDust(c.dust);
        openWithCard(c.level);
        ASSERT_TRUE(load(0));
        machine->onStartClicked(nullptr);
        EXPECT_FALSE(machine->isBusy());
        // Comparing whole lists also catches an extra notice or one that was not expected.
        EXPECT_EQ(c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice}, notices);
        EXPECT_EQ(c.tip ? std::vector<int>{c.tip} : std::vector<int>{}, tips);
        EXPECT_NE(nullptr, machine->getHeldCard());
    }
    // A few frames give a request sent by mistake time to arrive; without them the empty check
    // could pass too early.
    frames(5);
    EXPECT_TRUE(received("card", "upgrade").empty());
}

// Too little dust is for the server to refuse: the request goes out and its refusal is shown.
TEST_F(TrainingTest, TooLittleDustIsLeftToTheServerToRefuse) {
    player->setDust(119);
    openWithCard(12);
    ASSERT_TRUE(load(0));
    // Guards the setup: level 12 costs 120 dust, so 119 is one short. If the costs changed, the
    // test would stop here rather than pass for the wrong reason.
    ASSERT_GT(machine->getTrainingCard()->getDustCost(), 119);
    answer("upgrade", "{}", "false", "120005");
    ASSERT_TRUE(train());
    EXPECT_EQ(1u, received("card", "upgrade").size());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(std::vector<int>{120005}, errors);
    EXPECT_EQ(119, player->getDust());
    EXPECT_NE(nullptr, machine->getHeldCard());
}

// The screen can pay the training, the server's world cannot: its refusal shows and neither side
// changes.
TEST_F(TrainingTest, ATrainingTheServerCannotChargeChangesNeitherSide) {
    // The screen opens first and the peer's player is replaced afterwards, so the two sides
    // disagree: the screen still has coins and dust while the server holds none.
    openWithCard(12);
    peer.player(R"({"coins":0,"dust":0,"collection":{"cards":[{"id":"7","cid":"11","level":"12","skill":"5"}]}})");
    ASSERT_TRUE(load(0));
    const int coins = player->getCoins(), dust = player->getDust();
    // No reply is scripted here, so the refusal comes from the peer's own state, and this snapshot
    // is compared as a whole afterwards.
    const Json::Value before = peer.holdings();
    ASSERT_TRUE(train());
    EXPECT_EQ(std::vector<int>{120005}, errors);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(coins, player->getCoins());
    EXPECT_EQ(dust, player->getDust());
    EXPECT_EQ(12, machine->getLoadedCard()->getLevel());
    EXPECT_EQ(nullptr, machine->getResultPanel());
    EXPECT_EQ(before, peer.holdings());
}

TEST_F(TrainingTest, AFreeSkillTrainingSkipsTheCoinCheckAndLeavesCoinsAndDustButTracksTheCosts) {
    // With no coins a paid training would stop at the coin check, so a request going out proves
    // the check was skipped.
    player->setCoins(0);
    player->setDust(0);
    openWithCard(40);
    ASSERT_TRUE(load(0));
    ASSERT_TRUE(load(unsigned(list->getItems()->count() - 1)));
    ASSERT_FALSE(machine->costsApply());
    answer("upgrade", R"({"card_level":"0","skill_level":"1","rarity_up":"0"})");
    ASSERT_TRUE(train());
    EXPECT_TRUE(tips.empty());
    ASSERT_EQ(1u, received("card", "upgrade").size());
    EXPECT_EQ("5", nettest::GameServerPeer::param(received("card", "upgrade")[0], "gemId"));
    EXPECT_EQ(0, player->getCoins());
    EXPECT_EQ(0, player->getDust());
    // The full costs of level 40, 100 x 40 coins and 10 x 40 dust, are tracked although both
    // balances stay at 0.
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"outflow_coin", 4000}, {"outflow_dust", 400}}),
              outflows());
    EXPECT_EQ(6, machine->getLoadedCard()->getSkillLevel());
    EXPECT_EQ((std::vector<std::string>{"MSG_HERO_SKILL_UP6"}), notes);
}

TEST_F(TrainingTest, ALevelTrainingPaysUsesTheGemAndShowsTheGainsInTheResultPanel) {
    // Level 39 is the last one before the end of star 2, so this training raises the level without
    // changing the star.
    openWithCard(40 - 1);
    ASSERT_TRUE(load(0));
    ASSERT_TRUE(load(0));
    // Read after the gem is in, so it is the reduced price, and before the training, which uses
    // the gem up.
    const int coinCost = machine->getTrainingCard()->getCoinCost();
    answer("upgrade", R"({"card_level":"1","skill_level":"0"})");
    ASSERT_TRUE(train());
    const Json::Value request = received("card", "upgrade").at(0);
    EXPECT_EQ("7", nettest::GameServerPeer::param(request, "cardId"));
    EXPECT_EQ("2", nettest::GameServerPeer::param(request, "type"));
    EXPECT_EQ("1", nettest::GameServerPeer::param(request, "gemId"));
    EXPECT_EQ(100000 - coinCost, player->getCoins());
    // The coin gem leaves the dust cost alone: 10 x 39 = 390.
    EXPECT_EQ(10000 - 390, player->getDust());
    // One coin gem of the 23 is gone from the collection.
    EXPECT_EQ(22, HomeData::findItemById(HomeData::getInstance()->getItemList(2), 1)->getCount());
    EXPECT_EQ(nullptr, machine->getGemNode());

    ASSERT_NE(nullptr, machine->getResultPanel());
    // The card has left its slot for the result panel, yet getLoadedCard() still gives it.
    EXPECT_EQ(nullptr, machine->getHeldCard());
    HomeCard* card = machine->getLoadedCard();
    EXPECT_EQ(40, card->getLevel());
    EXPECT_EQ((std::vector<std::string>{"MSG_HERO_LEVEL_UP40"}), notes);
    std::vector<ccColor3B> colours;
    const std::vector<std::string> rows = resultRows(machine->getResultPanel(), &colours);
    // One row per value, each with a title, the old value and the new one.
    ASSERT_EQ(6u, rows.size());
    EXPECT_EQ(t("home.Training.title.8") + "|2|2", rows[0]);
    EXPECT_EQ(t("home.Training.title.7") + "|5|5", rows[1]);
    EXPECT_EQ(t("home.Training.title.1") + "|19|20", rows[2]);
    ASSERT_GE(colours.size(), 3u);
    // Only a value that grew is green: star 2 to 2 and skill 5 to 5 stay plain, while the level
    // goes from place 19 to 20.
    EXPECT_FALSE(isGreen(colours[0]));
    EXPECT_FALSE(isGreen(colours[1]));
    EXPECT_TRUE(isGreen(colours[2]));
    // Six arrows between the values, and no tutorial arrow for a player long past the unlock.
    EXPECT_EQ(6, spritesOn(machine->getResultPanel()));
    // The panel shows once the box has opened, with the card beside it.
    seconds(1);
    EXPECT_TRUE(machine->getResultPanel()->isVisible());
    ASSERT_NE(nullptr, machine->getResultCardNode());
    EXPECT_TRUE(machine->getResultCardNode()->isVisible());
    EXPECT_NE(nullptr, machine->getOpenMessageBox());
}

TEST_F(TrainingTest, RarityUpOutranksTheDeltasOfTheReply) {
    struct Case {
        const char* data;
        int level, skill, rarity;
    };
    // With rarity_up set, the level gain in the same reply is ignored: the card stays at 12 and
    // only its rarity goes from 2 to 3. Without it both gains are added, 12 + 2 and 5 + 1. A reply
    // without gains, or one whose data is not a dictionary, changes nothing but still opens the
    // result panel.
    const Case cases[] = {
        {R"({"card_level":"2","skill_level":"0","rarity_up":"1"})", 12, 5, 3},
        {R"({"card_level":"2","skill_level":"1","rarity_up":"0"})", 14, 6, 2},
        {R"({"card_level":"0","skill_level":"0"})", 12, 5, 2},
        {R"("not a dictionary")", 12, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        peer.reset();
        openWithCard(12);
        ASSERT_TRUE(load(0));
        answer("upgrade", c.data);
        ASSERT_TRUE(train());
        HomeCard* card = machine->getLoadedCard();
        ASSERT_NE(nullptr, card);
        EXPECT_EQ(c.level, card->getLevel());
        EXPECT_EQ(c.skill, card->getSkillLevel());
        EXPECT_EQ(c.rarity, card->getRarity());
        EXPECT_NE(nullptr, machine->getResultPanel());
    }
}

TEST_F(TrainingTest, ATouchBesideTheLoadedCardTurnsTheHomeAreaBehindIt) {
    openWithCard(12);
    ASSERT_TRUE(load(0));
    auto* cell = dynamic_cast<HeroTableViewCell*>(machine->getHeldCard());
    ASSERT_NE(nullptr, cell);
    // The delegate is held through another type, so it is cast back before the pointers are
    // compared.
    ASSERT_EQ(machine, dynamic_cast<HomeItemTrainingLayer*>(cell->moveDelegate))
        << "the card lies on the panel";
    // A point of the home area well clear of the card, on the side with more room.
    const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    // The two opposite corners of the cell in world coordinates give the free room to its left and
    // right.
    const cocos2d::CCPoint corner = cell->convertToWorldSpace(cocos2d::CCPointZero);
    const cocos2d::CCPoint far =
        cell->convertToWorldSpace(ccp(cell->getContentSize().width, cell->getContentSize().height));
    // Takes the middle of the wider gap. On a screen 960 wide with the card from 100 to 300, the
    // right gap of 660 wins and x becomes (300 + 960) / 2 = 630.
    const float x = corner.x > win.width - far.x ? corner.x / 2 : (far.x + win.width) / 2;
    const float y = win.height - 100;
    auto* finger = new cocos2d::CCTouch();
    // Touches carry y measured from the top of the screen, so the world y is flipped before it is
    // passed in.
    finger->setTouchInfo(3, x, win.height - y);
    ASSERT_TRUE(cell->ccTouchBegan(finger, nullptr)) << "the cell takes the touch for the home area";
    HomeLayer* area = screen->getHomeArea();
    // A touch alone must not start a turn; that takes the movement below, which runs towards the
    // middle so that it stays on the screen.
    EXPECT_FALSE(area->isDragging());
    // The swipe goes on to the home area, which starts turning its panels.
    finger->setTouchInfo(3, x > win.width / 2 ? x - 200 : x + 200, win.height - y);
    cell->ccTouchMoved(finger, nullptr);
    EXPECT_TRUE(area->isDragging());
    cell->ccTouchEnded(finger, nullptr);
    // Balances the new above, as the touch was not autoreleased.
    finger->release();
    seconds(1);
}

TEST_F(TrainingTest, RefusedTrainingsShowTheirBoxAndKeepTheCardInTheMachine) {
    struct Case {
        const char* errcode;
        int reloadBoxes;
        std::vector<int> errors;
        bool tutorialStep;
    };
    // The first two codes open the reload box and add nothing to the error list; the others are
    // shown as errors. The tutorial step survives only for 120005 and 140004.
    const Case cases[] = {
        {"110001", 1, {}, false},
        {"120017", 1, {}, false},
        {"120005", 0, {120005}, true},
        {"140004", 0, {140004}, true},
        {"130001", 0, {130001}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errcode);
        // The counter, the errors and the tutorial are set again for each case, since the case
        // before may have changed them.
        reloadBoxes = 0;
        errors.clear();
        tutorialOf({"kFTUE_Intro_Produce_Move_Drag"});
        openWithCard(12);
        ASSERT_TRUE(load(0));
        answer("upgrade", "{}", "false", c.errcode);
        ASSERT_TRUE(train());
        EXPECT_EQ(c.reloadBoxes, reloadBoxes);
        EXPECT_EQ(c.errors, errors);
        EXPECT_EQ(c.tutorialStep, FTUEManager::getInstance()->isCurrentStep("kFTUE_Intro_Produce_Move_Drag"));
        EXPECT_NE(nullptr, machine->getHeldCard());
        EXPECT_EQ(12, machine->getLoadedCard()->getLevel());
        EXPECT_EQ(nullptr, machine->getResultPanel());
    }
}

// The screen shows six pieces worn (the one-key equip answered by hand), the server's card wears
// none: the star-up is refused with 120006, the pieces stay worn and unbound, and neither side's
// coins, dust or card change.
TEST_F(TrainingTest, AStarUpTheServerRefusesKeepsThePiecesAndTheLevel) {
    // Each entry starts with the piece's own id and its type id: piece 52 is of type 2201.
    equipment(R"([[51,3101,0],[52,2201,0],[53,3301,0],[54,3401,0],[55,3501,0],[56,3601,0]])");
    openWithCard(40);
    peer.player(R"({"coins":1000000,"dust":1000000,"collection":{"cards":[{"id":"7","cid":"11","level":"40","skill":"5"}]}})");
    ASSERT_TRUE(load(0));
    machine->onStartClicked(nullptr);
    CGameMsgboxLayer* dialog = machine->getStarUpDialog();
    ASSERT_NE(nullptr, dialog);
    // A scripted success puts the pieces on the card on screen only; the server's card stays bare,
    // which is what makes the star-up fail later.
    answer("AutoReplaceEquip", "{}", "true", "0", "runes");
    machine->onOneKeyEquip(nullptr);
    // The green button becomes enabled once the six pieces are worn, so it also tells that the
    // reply has been handled.
    ASSERT_TRUE(waitUntil([&] { return dialog->getGreenButton()->isEnabled(); }));
    // Taken after the equipping and just before the confirm, so a difference can only come from
    // the star-up itself.
    const int coins = player->getCoins(), dust = player->getDust();
    const Json::Value before = peer.holdings();
    errors.clear();
    machine->onStarUpConfirm(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !machine->isBusy(); }));
    EXPECT_EQ(std::vector<int>{120006}, errors);
    HomeCard* card = machine->getLoadedCard();
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(40, card->getLevel());
    EXPECT_EQ(6u, card->getEquipment()->count());
    // A card that has bound nothing may have no dictionary at all, so null and empty both pass.
    EXPECT_TRUE(!card->getBoundEquipment() || card->getBoundEquipment()->count() == 0);
    EXPECT_EQ(coins, player->getCoins());
    EXPECT_EQ(dust, player->getDust());
    EXPECT_EQ(before, peer.holdings());
}

TEST_F(TrainingTest, AStarUpCrossingIntoTheNextStarShowsItInGreen) {
    equipment(R"([[51,3101,0],[52,2201,0],[53,3301,0],[54,3401,0],[55,3501,0],[56,3601,0]])");
    openWithCard(40);
    ASSERT_TRUE(load(0));
    ASSERT_EQ(HomeItemTrainingLayer::kStarUp, machine->getTrainingKind());
    // Fewer than six pieces: the star-up dialog opens instead of a request.
    machine->onStartClicked(nullptr);
    EXPECT_FALSE(machine->isBusy());
    CGameMsgboxLayer* dialog = machine->getStarUpDialog();
    ASSERT_NE(nullptr, dialog);
    // Confirming stays locked until the six pieces are worn, while the one-key button is open
    // because there are pieces to put on.
    EXPECT_FALSE(dialog->getGreenButton()->isEnabled());
    EXPECT_EQ(6u, machine->getOneKeyList()->count());
    EXPECT_TRUE(machine->getOneKeyButton()->isEnabled());

    answer("AutoReplaceEquip", "{}", "true", "0", "runes");
    machine->onOneKeyEquip(nullptr);
    ASSERT_TRUE(waitUntil([&] { return dialog->getGreenButton()->isEnabled(); }));
    const Json::Value request = received("runes", "AutoReplaceEquip").at(0);
    EXPECT_EQ("7", nettest::GameServerPeer::param(request, "ucId"));
    // The pieces go out in a single request as comma-separated ids.
    EXPECT_EQ("51,52,53,54,55,56", nettest::GameServerPeer::param(request, "new_ueIds"));
    EXPECT_EQ("0", nettest::GameServerPeer::param(request, "new_wId"));
    HomeCard* card = machine->getLoadedCard();
    EXPECT_EQ(6u, card->getEquipment()->count());
    // Worn pieces leave the player's own list of equipment (24), so they are not offered a second
    // time.
    EXPECT_EQ(0u, HomeData::getInstance()->getItemList(24)->count());
    EXPECT_EQ(0u, machine->getOneKeyList()->count());
    EXPECT_FALSE(machine->getOneKeyButton()->isEnabled());
    // Every place now shows its worn piece.
    for (int part = 1; part <= 6; ++part) EXPECT_NE(nullptr, machine->getEquipmentBar()->getChildByTag(part));

    answer("upgrade", R"({"card_level":"1","skill_level":"0"})");
    machine->onStarUpConfirm(nullptr);
    // The confirm handler only starts the request; the machine stays busy until the reply has been
    // handled.
    ASSERT_TRUE(waitUntil([&] { return !machine->isBusy(); }));
    ASSERT_EQ(1u, received("card", "upgrade").size());
    // The six pieces are bound to the card for good.
    EXPECT_EQ(0u, card->getEquipment()->count());
    ASSERT_EQ(6u, card->getBoundEquipment()->count());
    // The bound pieces are keyed by piece id as a string, with the type id as value.
    EXPECT_EQ("2201", std::string(card->getBoundEquipment()->valueForKey("52")->getCString()));
    EXPECT_EQ(41, card->getLevel());

    std::vector<ccColor3B> colours;
    const std::vector<std::string> rows = resultRows(machine->getResultPanel(), &colours);
    ASSERT_GE(rows.size(), 3u);
    // Level 40 to 41 crosses a star: star 2 becomes 3, and the place within the star falls from 20
    // to 1. That smaller number still counts as a gain and is green.
    EXPECT_EQ(t("home.Training.title.8") + "|2|3", rows[0]);
    EXPECT_EQ(t("home.Training.title.1") + "|20|1", rows[2]);
    EXPECT_TRUE(isGreen(colours[0]));
    EXPECT_TRUE(isGreen(colours[2]));
    auto* box = machine->getOpenMessageBox();
    ASSERT_NE(nullptr, box);
    CGameShadeLabel* title = nullptr;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(box->getChildren(), o) {
        // The title has no tag to look for, so it is found by its place: the first child of a
        // sprite in the box that has children.
        if (auto* banner = dynamic_cast<CCSprite*>(o); banner && banner->getChildrenCount() > 0)
            title = dynamic_cast<CGameShadeLabel*>(banner->getChildren()->objectAtIndex(0));
    }
    ASSERT_NE(nullptr, title);
    // Crossing into a new star has its own title.
    EXPECT_EQ(t("complete_training_star"), title->getString());
}

TEST_F(TrainingTest, TheStarUpDialogSuggestsTheBestFittingPieceOfEachPart) {
    // At level 40 pieces from level limit 20 to 40 fit: 35 beats 25, and 45 is too high.
    equipment(R"([[61,2101,0],[62,2201,0],[63,2301,0]])");
    openWithCard(40);
    ASSERT_TRUE(load(0));
    // The dialog is opened directly, without going through the start button.
    machine->openStarUpDialog();
    ASSERT_EQ(1u, machine->getOneKeyList()->count());
    EXPECT_EQ(62, static_cast<EquipCard*>(machine->getOneKeyList()->objectAtIndex(0))->getCardId());
    // Parts without a fitting piece show their picture and a blinking add button.
    CCNode* bar = machine->getEquipmentBar();
    EXPECT_FALSE(bar->isVisible());
    seconds(1);
    EXPECT_TRUE(bar->isVisible());
    // An add button's tag is its part plus a base; part 2 has a fitting piece and therefore no
    // button.
    EXPECT_NE(nullptr, bar->getChildByTag(1 + HomeItemTrainingLayer::kEquipAddTagBase));
    EXPECT_EQ(nullptr, bar->getChildByTag(2 + HomeItemTrainingLayer::kEquipAddTagBase));

    // The add button of part 3 previews the basic piece of the card's band, from level 21.
    auto* add = dynamic_cast<CGameNormalButton*>(bar->getChildByTag(3 + HomeItemTrainingLayer::kEquipAddTagBase));
    ASSERT_NE(nullptr, add);
    machine->onEquipAddTapped(add);
    ItemCardInfoLayer* preview = nullptr;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(CCDirector::sharedDirector()->getRunningScene()->getChildren(), o) {
        // The preview is attached to the running scene rather than to the dialog, so the search
        // runs over the scene's children.
        if (auto* p = dynamic_cast<ItemCardInfoLayer*>(o)) preview = p;
    }
    ASSERT_NE(nullptr, preview);
    auto* piece = dynamic_cast<EquipCard*>(preview->getItem());
    ASSERT_NE(nullptr, piece);
    EXPECT_EQ(41, piece->getEquipTypeId());

    // A refused one-key changes nothing.
    answer("AutoReplaceEquip", "{}", "false", "90001", "runes");
    machine->onOneKeyEquip(nullptr);
    // Nothing on screen changes after a refusal, so the test waits for the request to arrive and
    // then runs some frames for the reply to be handled.
    ASSERT_TRUE(waitUntil([&] { return !received("runes", "AutoReplaceEquip").empty(); }));
    frames(10);
    // The card may have no equipment at all, so that is tested before asking for part 2.
    EXPECT_EQ(nullptr, machine->getLoadedCard()->getEquipment() ? machine->getLoadedCard()->getEquipByPart(2) : nullptr);
    EXPECT_EQ(1u, machine->getOneKeyList()->count());
    EXPECT_TRUE(errors.empty());
}

TEST_F(TrainingTest, APlayerNewToTheMachineIsPointedAtContinue) {
    // Up to two levels above the unlock level (1) the machine counts as new.
    setLevel(3);
    // The player is at 3, the unlock level plus two, which is the last level that still counts as
    // new.
    openWithCard(1);
    ASSERT_TRUE(machine->isNewMachine());
    ASSERT_TRUE(load(0));
    answer("upgrade", R"({"card_level":"1","skill_level":"0"})");
    ASSERT_TRUE(train());
    ASSERT_NE(nullptr, machine->getResultPanel());
    // The six arrows between the values plus the tutorial arrow.
    EXPECT_EQ(7, spritesOn(machine->getResultPanel()));
}

TEST_F(TrainingTest, CloseReturnsTheCardToTheListAndContinueLoadsItAgain) {
    openWithCard(12);
    ASSERT_TRUE(load(0));
    answer("upgrade", R"({"card_level":"1","skill_level":"0"})");
    ASSERT_TRUE(train());
    seconds(1);
    EXPECT_EQ(15, list->getItemType());
    // The list is back on cards but empty, because the only card is still held by the result
    // panel.
    EXPECT_EQ(0u, list->getItems()->count());
    machine->onResultContinue(nullptr);
    seconds(0.5);
    EXPECT_EQ(nullptr, machine->getResultPanel());
    ASSERT_NE(nullptr, machine->getHeldCard());
    EXPECT_EQ(13, machine->getLoadedCard()->getLevel());
    // Continue puts the card back into the slot as loading it from the list does, so the list
    // shows gems again.
    EXPECT_EQ(2, list->getItemType());
    EXPECT_NE(nullptr, machine->getDetailsPanel());

    ASSERT_TRUE(train());
    seconds(1);
    machine->onResultClose(nullptr);
    seconds(0.5);
    EXPECT_EQ(nullptr, machine->getResultPanel());
    // Close, unlike continue, leaves the machine empty and hands the same card back to the list.
    EXPECT_EQ(nullptr, machine->getTrainingCard());
    ASSERT_EQ(1u, list->getItems()->count());
    EXPECT_EQ(7, static_cast<HomeCard*>(list->getItems()->objectAtIndex(0))->getCardId());
}

}  // namespace hometest
