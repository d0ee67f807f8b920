// The recipe machines of the three professions: which recipe may lie in the machine, its info
// panel, the checks before a production, the production against the game server with what it pays
// and gains, the machines' own looks, and the profession choice list.
#include <gtest/gtest.h>

#include "EquipmentFixture.h"
#include "home/CGameItemCard.h"
#include "home/EquipCard.h"
#include "home/HomeLayer.h"
#include "home/MachineRecipe.h"
#include "home/MaterialLayer.h"
#include "home/ProInfo.h"
#include "home/ProfessionalListLayer.h"
#include "home/Recipe.h"
#include "support/TestClock.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Runs one recipe machine from drop to reply. The fixture fills the bag and the purse, openMachine
// sets the profession and opens the home screen on its machine, and dropRecipe carries a list
// recipe into it. A test then scripts a reply or lets the peer price the craft, presses start,
// waits, and compares coins, materials, experience and the machine's own state. The helpers that
// read the list work only after openMachine has run. The profession choice list has a plain
// fixture of its own and is driven through its table and the message box it enables.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

class RecipeMachineTest : public hometest::EquipmentPeerTest {
protected:
    void SetUp() override {
        EquipmentPeerTest::SetUp();
        HomeData* home = HomeData::getInstance();
        // Enough for exactly one craft of recipe 201, which takes 2 of material 31 and 1 of 32:
        // afterwards 3 and 0 are left.
        home->setMaterials(CGameJsonHelper::parseDictionary(R"({"31":"5","32":"1"})"));
        home->loadRecipes();
        player->setCoins(1000);
    }
    // The rune line's machine (profession 6 of the fixture).
    MachineRecipe* openMachine(int profession = 6) {
        // The profession must be set before the screen opens, because it decides which machine
        // class is built. The 150 experience make level 2 and stay below the 500 that unlock
        // recipe 202.
        HomeData::getInstance()->setProfession(profession, 150);
        screen = open(3);
        list = screen->getListPanel();
        // The cast gives null when the operate layer is not a recipe machine, so callers assert
        // the result before using it.
        auto* machine = dynamic_cast<MachineRecipe*>(screen->getHomeArea()->getOperateLayer());
        seconds(0.5);
        return machine;
    }
    // Reads the list's items anew on each call, so the index still fits after a rebuild. It is -1
    // for a recipe the list does not hold, and callers that cast it to unsigned must therefore ask
    // for a listed id.
    int indexOf(int recipeId) {
        CCArray* items = list->getItems();
        for (unsigned i = 0; i < items->count(); ++i)
            if (static_cast<Recipe*>(items->objectAtIndex(i))->getRecipeId() == recipeId) return int(i);
        return -1;
    }
    // Drags the list's recipe onto the machine; true when the machine took it.
    bool dropRecipe(MachineRecipe* machine, int recipeId) {
        const int index = indexOf(recipeId);
        // The -1 of a missing recipe is caught before the cast to unsigned, which would turn it
        // into a huge row number. A row without a cell also ends the drop as refused.
        CCTableViewCell* cell = index >= 0 ? list->getTable()->cellAtIndex(unsigned(index)) : nullptr;
        if (!cell) return false;
        CCNode* node = list->createDragNode(cell);
        screen->addChild(node, 10001);
        const bool taken = list->dropped(list->getTable(), node, ccp(300, 500));
        // A refused node is still a child of the screen. Without this removal it would lie there
        // during the next drop of the same test.
        if (!taken) node->removeFromParentAndCleanup(true);
        seconds(0.5);
        // Being taken is not enough: the machine must hold this very node. A machine that still
        // holds an earlier recipe gives false here.
        return taken && machine->getHeldCard() == node;
    }
    int materialCount(int id) {
        // An item that has left the list counts as 0, so a material that was used up reads the
        // same whether its entry is gone or stands at zero.
        HomeCardDelegate* item = HomeData::findItemById(HomeData::getInstance()->getItemList(4), id);
        return item ? item->getCount() : 0;
    }
    // Both pointers are null until openMachine runs and are set again by each further call, so the
    // helpers work on the screen opened last.
    HomeScene* screen = nullptr;
    MaterialLayer* list = nullptr;
};

TEST_F(RecipeMachineTest, TheProfessionPicksItsMachineAndItsRecipeLine) {
    struct Case {
        int profession;
        // A dynamic_cast needs its class at compile time, so each case brings its own check. A
        // lambda without captures converts to this plain function pointer.
        bool (*isClass)(CCNode*);
        int recipeType;
    };
    // Profession 0 gets the potion machine and recipe type 2, just as profession 7 does.
    const Case cases[] = {
        {5, [](CCNode* n) { return dynamic_cast<MachineRecipeGem*>(n) != nullptr; }, 1},
        {6, [](CCNode* n) { return dynamic_cast<MachineRecipeRune*>(n) != nullptr; }, 3},
        {7, [](CCNode* n) { return dynamic_cast<MachineRecipePotion*>(n) != nullptr; }, 2},
        {0, [](CCNode* n) { return dynamic_cast<MachineRecipePotion*>(n) != nullptr; }, 2},
    };
    for (const Case& c : cases) {
        MachineRecipe* machine = openMachine(c.profession);
        ASSERT_NE(nullptr, machine) << c.profession;
        EXPECT_TRUE(c.isClass(machine)) << c.profession;
        EXPECT_EQ("MapScene.MenuItem.Produce5", machine->getTitle());
        EXPECT_EQ(c.recipeType, MachineRecipe::recipeTypeOf(machine->getMachineType()));
        // For profession 0 only the class, the title and the recipe type are checked, not the
        // contents of the list.
        if (c.profession == 0) continue;
        machine->refreshList();
        CCObject* o = nullptr;
        CCARRAY_FOREACH(list->getItems(), o) EXPECT_EQ(c.recipeType, static_cast<Recipe*>(o)->getRecipeType());
    }
}

TEST_F(RecipeMachineTest, UnlockedRecipesLieInTheMachineOneAtATimeAndStayInTheList) {
    MachineRecipe* machine = openMachine();
    ASSERT_NE(nullptr, machine);
    ASSERT_EQ(4u, list->getItems()->count());
    // A locked recipe offers no take-in button.
    CCTableViewCell* locked = list->getTable()->cellAtIndex(unsigned(indexOf(202)));
    ASSERT_NE(nullptr, locked);
    // With 150 experience recipe 202 is locked, so its cell may not be dragged, while the unlocked
    // 201 on the next line may.
    EXPECT_FALSE(machine->canDragItem(locked, indexOf(202)));
    EXPECT_TRUE(machine->canDragItem(list->getTable()->cellAtIndex(unsigned(indexOf(201))), indexOf(201)));

    EXPECT_TRUE(dropRecipe(machine, 201));
    // Still four: what lies in the machine is the node made by createDragNode, and the recipe
    // keeps its row. Equipment behaves differently and leaves the list when it is used.
    EXPECT_EQ(4u, list->getItems()->count());
    ASSERT_NE(nullptr, machine->getDetailsPanel());
    // A second recipe flies back and the first stays.
    CCNode* held = machine->getHeldCard();
    EXPECT_FALSE(dropRecipe(machine, 203));
    EXPECT_EQ(held, machine->getHeldCard());
}

TEST_F(RecipeMachineTest, WhileTheDragStepRunsOnlyTheFirstRecipeIsTaken) {
    MachineRecipe* machine = openMachine();
    ASSERT_TRUE(runTutorialStep("kFTUE_Intro_Recipe_Rune_Drag"));
    // Row 1 is tried before row 0. In the other order the machine would already be occupied, and
    // the refusal would prove nothing about the tutorial step.
    const int second = static_cast<Recipe*>(list->getItems()->objectAtIndex(1))->getRecipeId();
    const int first = static_cast<Recipe*>(list->getItems()->objectAtIndex(0))->getRecipeId();
    EXPECT_FALSE(dropRecipe(machine, second));
    EXPECT_TRUE(dropRecipe(machine, first));
}

TEST_F(RecipeMachineTest, TheInfoPanelShowsLevelsCoinsAndOneRowPerNeededMaterial) {
    MachineRecipe* machine = openMachine();
    ASSERT_TRUE(dropRecipe(machine, 201));
    CCNode* panel = machine->getDetailsPanel();
    ASSERT_NE(nullptr, panel);
    // Two rows: 2 of material 31 (5 held) and 1 of 32 (1 held); the third slot needs nothing.
    CCNode* row1 = panel->getChildByTag(MachineBase::kInfoMaterialRowTag + 1);
    CCNode* row2 = panel->getChildByTag(MachineBase::kInfoMaterialRowTag + 2);
    ASSERT_NE(nullptr, row1);
    ASSERT_NE(nullptr, row2);
    EXPECT_EQ(nullptr, panel->getChildByTag(MachineBase::kInfoMaterialRowTag + 3));
    // Gives null for an unknown tag or a node that is no CCLabelTTF. The results are dereferenced
    // at once, so the tag must belong to the parent passed in.
    auto label = [](CCNode* parent, int tag) { return dynamic_cast<CCLabelTTF*>(parent->getChildByTag(tag)); };
    // The held and the needed count are two labels, "5" and "/2", so the held one can have its own
    // colour. Only its green channel is compared here.
    EXPECT_STREQ("5", label(row1, MachineBase::kInfoHeldTag)->getString());
    EXPECT_STREQ("/2", label(row1, MachineBase::kInfoNeededTag)->getString());
    EXPECT_EQ(255, label(row1, MachineBase::kInfoHeldTag)->getColor().g);
    // Each row's card shows the icon alone: the row draws the name and the counts itself.
    for (CCNode* row : {row1, row2}) {
        CGameItemCard* card = nullptr;
        CCObject* each = nullptr;
        CCARRAY_FOREACH(row->getChildren(), each) {
            if (auto* c = dynamic_cast<CGameItemCard*>(each)) card = c;
        }
        ASSERT_NE(nullptr, card);
        ASSERT_NE(nullptr, card->getBackground());
        EXPECT_FALSE(card->getBackground()->isVisible());
        auto* name = dynamic_cast<CGameStrokeLabel*>(card->getNameLabel());
        // The name label itself stays in the card. What has to be hidden is the text label inside
        // it.
        ASSERT_NE(nullptr, name);
        EXPECT_FALSE(name->getTextLabel()->isVisible());
        // A card may come without a count label, which is as good as a hidden one.
        if (card->getCountLabel()) {
            EXPECT_FALSE(card->getCountLabel()->isVisible());
        }
        EXPECT_TRUE(card->getIcon()->isVisible());
    }

    // The head: the profession level 2 (150 experience) against the required 1, and the coins.
    CCNode* head = nullptr;
    CCObject* child = nullptr;
    // The head is recognised by the coin label among its children, as the test has no tag for the
    // head itself.
    CCARRAY_FOREACH(panel->getChildren(), child) {
        if (static_cast<CCNode*>(child)->getChildByTag(MachineBase::kInfoCoinTag)) head = static_cast<CCNode*>(child);
    }
    ASSERT_NE(nullptr, head);
    EXPECT_STREQ("2", label(head, MachineBase::kInfoLevelTag)->getString());
    EXPECT_STREQ("/1", label(head, MachineBase::kInfoRequiredTag)->getString());
    EXPECT_STREQ("300", label(head, MachineBase::kInfoCoinTag)->getString());
    const float oneDigitX = label(head, MachineBase::kInfoRequiredTag)->getPositionX();
    // The required level is placed from the middle of the head, so the check holds for any width:
    // a head 400 wide would give 280.
    EXPECT_FLOAT_EQ(head->getContentSize().width / 2 + 80, oneDigitX);
}

TEST_F(RecipeMachineTest, WithoutCoinsOrMaterialsNothingIsSentOrPaid) {
    MachineRecipe* machine = openMachine();
    ASSERT_TRUE(dropRecipe(machine, 201));
    // One coin below the price of 300, so the coin check alone stops the start and reports through
    // tips rather than notices.
    player->setCoins(299);
    machine->onStartClicked(nullptr);
    EXPECT_EQ(std::vector<int>{3}, tips);
    EXPECT_FALSE(machine->isBusy());

    // Coins enough, one piece of material 32 missing: only the materials notice.
    player->setCoins(1000);
    HomeData::getInstance()->setMaterials(CGameJsonHelper::parseDictionary(R"({"31":"5"})"));
    machine->onStartClicked(nullptr);
    // Exactly one notice after two presses: the first press, short of coins, added none.
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ(33, notices[0].second);
    EXPECT_EQ(1000, player->getCoins());
    EXPECT_EQ(5, materialCount(31));
    EXPECT_NE(nullptr, machine->getHeldCard());
    // Read at the end, this covers both presses: neither of them reached the server.
    EXPECT_TRUE(actionsSeen().empty());
}

TEST_F(RecipeMachineTest, ACraftPaysAndAddsTheProductAndTheRepliedExperience) {
    MachineRecipeRune* machine = dynamic_cast<MachineRecipeRune*>(openMachine());
    ASSERT_NE(nullptr, machine);
    ASSERT_TRUE(dropRecipe(machine, 201));
    // The reply has to be in place before start is pressed. Its rid becomes the product's card id,
    // its id the static id, and its get_exp is added to the 150 already held, which makes 350.
    answer("recipe", "production", R"({"rid":"9001","id":"813","get_exp":"200"})");
    const unsigned equipmentBefore = HomeData::getInstance()->getItemList(24)->count();
    machine->onStartClicked(nullptr);
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(std::vector<std::string>{"recipe/production"}, actionsSeen());
    EXPECT_EQ("201", lastParamSeen("recipe_id"));

    // The price of 300 is taken from the 1000 coins, and the materials fall from 5 to 3 and from 1
    // to 0.
    EXPECT_EQ(700, player->getCoins());
    EXPECT_EQ(3, materialCount(31));
    EXPECT_EQ(0, materialCount(32));
    CCArray* equipment = HomeData::getInstance()->getItemList(24);
    ASSERT_EQ(equipmentBefore + 1, equipment->count());
    // A new product is appended to the equipment, so it is looked for at the end of the list.
    auto* product = dynamic_cast<EquipCard*>(equipment->lastObject());
    ASSERT_NE(nullptr, product);
    EXPECT_EQ(9001, product->getCardId());
    EXPECT_EQ(813, product->getStaticId());
    // The reply's experience, not the recipe's own 60.
    EXPECT_EQ(350, HomeData::getInstance()->getProfessionExp());
    // The machine is empty again and the completion box shows the product once it has opened.
    EXPECT_EQ(nullptr, machine->getHeldCard());
    EXPECT_FALSE(machine->isBusy());
    EXPECT_EQ(nullptr, machine->getDetailsPanel());
    ASSERT_NE(nullptr, machine->getResultBox());
    ASSERT_NE(nullptr, machine->getResultCard());
    seconds(1);
    EXPECT_TRUE(machine->getResultCard()->isVisible());
    // A node with running actions is being animated: after a craft circle 4 of the rune machine
    // moves and circle 1 stands still.
    EXPECT_GT(machine->getCircle(4)->numberOfRunningActions(), 0u);
    EXPECT_EQ(0u, machine->getCircle(1)->numberOfRunningActions());
    machine->onResultClosed(nullptr);
    EXPECT_EQ(nullptr, machine->getResultBox());
    EXPECT_EQ(nullptr, machine->getResultCard());
    // The list was rebuilt from the new experience: 202 (unlock 500) is still locked.
    auto* locked = static_cast<Recipe*>(list->getItems()->objectAtIndex(unsigned(indexOf(202))));
    // The new total of 350 is still below the 500 that recipe 202 asks for.
    EXPECT_TRUE(locked->isLocked());
    EXPECT_NE(nullptr, screen->getChildByTag(HomeScene::kProfessionBarTag));
}

TEST_F(RecipeMachineTest, ExperiencePastTheTopStopsOneBelowIt) {
    MachineRecipe* machine = openMachine();
    ASSERT_TRUE(dropRecipe(machine, 203));
    answer("recipe", "production", R"({"rid":"9002","id":"811","get_exp":"5000"})");
    machine->onStartClicked(nullptr);
    ASSERT_TRUE(waitForReply());
    // 150 and 5000 would make 5150. The sum is cut to 599, one below a top of 600.
    EXPECT_EQ(599, HomeData::getInstance()->getProfessionExp());
}

TEST_F(RecipeMachineTest, ARefusedOrEmptyCraftKeepsTheRecipeAndPaysNothing) {
    MachineRecipe* machine = openMachine();
    ASSERT_TRUE(dropRecipe(machine, 201));
    struct Case {
        const char* data;
        const char* optcode;
        int error;
    };
    // The first reply is a refusal with its own code. The other two are marked as successful but
    // lack the product or its rid, and both end in error 99999. The same recipe stays in the
    // machine for all three rounds, so each round also shows that the one before left it usable.
    const Case cases[] = {{"{}", "false", 20017}, {"[]", "true", 99999}, {R"({"id":"811"})", "true", 99999}};
    for (const Case& c : cases) {
        // The errors are compared as a whole list, so those of the round before must go first.
        errors.clear();
        answer("recipe", "production", c.data, c.optcode, std::to_string(c.error));
        machine->onStartClicked(nullptr);
        ASSERT_TRUE(waitForReply());
        EXPECT_EQ(std::vector<int>{c.error}, errors) << c.data;
        EXPECT_EQ(1000, player->getCoins());
        EXPECT_EQ(5, materialCount(31));
        EXPECT_NE(nullptr, machine->getHeldCard());
        EXPECT_FALSE(machine->isBusy());
    }
}

// The screen holds the recipe's coins and materials; the server, pricing by the same static data,
// holds too few coins or too few materials: its refusal shows and neither side changes.
TEST_F(RecipeMachineTest, ACraftTheServerCannotChargeChangesNeitherSide) {
    peer.staticTables(databaseSql());
    // The first server player has all materials but no coins. The second has the coins but only
    // one of material 31, where 2 are needed, and none of 32.
    const struct {
        const char* server;
        int errcode;
    } cases[] = {{R"({"coins":0,"collection":{"items":{"4":{"31":5,"32":1}}}})", 130010},
                 {R"({"coins":1000,"collection":{"items":{"4":{"31":1}}}})", 130014}};
    MachineRecipe* machine = openMachine();
    ASSERT_TRUE(dropRecipe(machine, 201));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errcode);
        peer.player(c.server);
        errors.clear();
        // Taken after the peer got this round's player and before the press, so that a difference
        // could only come from the craft.
        const Json::Value before = peer.holdings();
        const unsigned equipment = HomeData::getInstance()->getItemList(24)->count();
        machine->onStartClicked(nullptr);
        ASSERT_TRUE(waitForReply());
        EXPECT_EQ(std::vector<int>{c.errcode}, errors);
        EXPECT_EQ(1000, player->getCoins());
        EXPECT_EQ(5, materialCount(31));
        EXPECT_EQ(equipment, HomeData::getInstance()->getItemList(24)->count());
        EXPECT_NE(nullptr, machine->getHeldCard());
        EXPECT_EQ(before, peer.holdings());
    }
}

TEST_F(RecipeMachineTest, AJobFinishedEarlyCostsCashAndGivesTheRecipesExperience) {
    // Static, so that the lambda without captures can read it. The value does not move, so the
    // clock stands still while the test waits for its reply.
    static long now = 5000;
    testsupport::installClock([] { return now * 1000.0; });
    MachineRecipe* machine = openMachine();
    auto* job = new Recipe(77, 201);
    job->autorelease();
    job->setRemainingTime(600);  // 600 s at 60 s a cash: 10
    // One cash below the price of 10: a tip appears and no request goes out.
    player->setCash(9);
    machine->finishJob(nullptr, job);
    EXPECT_EQ(std::vector<int>{15}, tips);
    EXPECT_TRUE(actionsSeen().empty());

    player->setCash(100);
    // This reply carries no get_exp, so the recipe's own 60 are added to 150, which makes 210. Its
    // cost of 10 brings the cash from 100 to 90.
    answer("recipe", "finishproduction", R"({"rid":"9005","id":"811","cost":"10"})");
    machine->finishJob(nullptr, job);
    ASSERT_TRUE(waitForReply());
    // The job is named by its own id 77, not by the recipe id 201.
    EXPECT_EQ("77", lastParamSeen("id"));
    EXPECT_EQ(90, player->getCash());
    EXPECT_EQ(210, HomeData::getInstance()->getProfessionExp());
    EXPECT_EQ(9005, static_cast<HomeCardDelegate*>(HomeData::getInstance()->getItemList(24)->lastObject())->getCardId());
    EXPECT_NE(nullptr, machine->getResultBox());
    testsupport::uninstallClock();
}

// The profession choice over the map's box.
class ProfessionListTest : public hometest::HomeSceneTest {};

TEST_F(ProfessionListTest, TheFirstTapEnablesTheBoxAndRowsStandForGemRuneAndPotion) {
    CGameMsgboxLayer* box = CGameMsgboxLayer::create("", "home.recipe.select", "home.msg.ok", nullptr, nullptr,
                                                     nullptr, nullptr, nullptr);
    CGameNormalButton* ok = box->getRedButton();
    // The button is switched off here so that a later enabled state can only come from the list,
    // which reaches it through setMsgbox.
    ok->setEnabled(false);
    ProfessionalListLayer* list = ProfessionalListLayer::create();
    ASSERT_NE(nullptr, list);
    list->setMsgbox(box);
    root->addChild(box, 999);
    root->addChild(list, 1000);
    ASSERT_EQ(3u, list->getRows()->count());
    EXPECT_EQ("home.title.recipe.rune", static_cast<ProfessionalItem*>(list->getRows()->objectAtIndex(1))->title);
    // 0 means that no row is chosen yet. Rows 0, 1 and 2 then give the types 5, 6 and 7.
    EXPECT_EQ(0, list->getSelectedType());
    EXPECT_FALSE(ok->isEnabled());

    // Counts the ticks over all three rows, so one left behind on a row chosen earlier would show
    // as 2. Rows without a cell are passed over.
    auto ticks = [&] {
        int n = 0;
        for (unsigned i = 0; i < 3; ++i)
            if (CCTableViewCell* cell = list->getTable()->cellAtIndex(i))
                n += cell->getChildByTag(ProfessionalListLayer::kTickTag) != nullptr;
        return n;
    };
    EXPECT_EQ(0, ticks());
    list->tableCellTouched(list->getTable(), list->getTable()->cellAtIndex(1));
    EXPECT_EQ(6, list->getSelectedType());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_NE(nullptr, list->getTable()->cellAtIndex(1)->getChildByTag(ProfessionalListLayer::kTickTag));
    list->selectRow(2);
    EXPECT_EQ(7, list->getSelectedType());
    EXPECT_TRUE(ok->isEnabled());
    // Reused cells keep no old tick.
    EXPECT_EQ(1, ticks());
    EXPECT_NE(nullptr, list->getTable()->cellAtIndex(2)->getChildByTag(ProfessionalListLayer::kTickTag));
    list->selectRow(0);
    EXPECT_EQ(5, list->getSelectedType());
}

}  // namespace
