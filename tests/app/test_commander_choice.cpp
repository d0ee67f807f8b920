// The commander choice: nothing goes without a selected commander, a refused name shows its
// message and keeps the layer, the dice rolls from the name table, and a good choice reaches the
// start layer, which sends the registration with it.
#include <fstream>

#include "support/LoginFixture.h"
#include "app/ChooseCommander.h"
#include "home/CGameCommanderList.h"
#include "support/ButtonParts.h"

USING_NS_CC;

namespace {

class StartLayerStandIn : public CCObject {
public:
    void onChosen() { ++chosen; }
    int chosen = 0;
};

class CommanderChoiceTest : public apptest::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        start();
        owner = new StartLayerStandIn();
        layer = ChooseCommander::create(owner, callfunc_selector(StartLayerStandIn::onChosen));
        ASSERT_NE(nullptr, layer);
        CCDirector::sharedDirector()->getRunningScene()->addChild(layer, 1000);
    }
    void TearDown() override {
        layer->removeFromParent();
        owner->release();
        LoginTest::TearDown();
    }
    void writeResource(const char* name, const std::string& text) {
        std::ofstream(m_root / "res" / name) << text;
    }
    StartLayerStandIn* owner = nullptr;
    ChooseCommander* layer = nullptr;
};

TEST_F(CommanderChoiceTest, ConfirmNeedsACommanderAndANameThatPasses) {
    layer->getEditBox()->setText("Ayla");
    layer->onConfirm();
    EXPECT_EQ(0, owner->chosen) << "no commander selected before the opening animation";
    EXPECT_LT(layer->getSelectedHeadId(), 0);

    // The opening starts 0.2 s in and its selection counts when its 0.3 s have run.
    seconds(0.6);
    EXPECT_EQ(42, layer->getSelectedHeadId()) << "the opening selects the middle commander";
    EXPECT_EQ(std::vector<std::string>{}, buttontest::partsOffTheirButtons(layer)) << "the OK caption on its button";

    layer->getEditBox()->setText("12345");
    layer->onConfirm();
    EXPECT_EQ(0, owner->chosen);
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
    EXPECT_NE(nullptr, layer->getParent()) << "the layer stays open";
    manager->resetMessageBoxFlag();

    // A sensitive word refuses an otherwise good name.
    writeResource("sensitiveText.txt", "bad");
    CGameChatDataManager::purgeInstance();
    layer->getEditBox()->setText("abadname");
    layer->onConfirm();
    EXPECT_EQ(0, owner->chosen);
    manager->resetMessageBoxFlag();

    layer->getEditBox()->setText("Ayla7");
    layer->onConfirm();
    EXPECT_EQ(1, owner->chosen);
    EXPECT_STREQ("Ayla7", layer->getNickname());

    // What the start layer then sends.
    login->requestRegister(layer->getSelectedHeadId(), layer->getNickname(), receiver,
                           callfuncO_selector(apptest::ReplyReceiver::onReply));
    EXPECT_EQ("10001", lastAction());
    EXPECT_EQ("42", lastParam("headId"));
    EXPECT_EQ("Ayla7", lastParam("nickname"));
}

TEST_F(CommanderChoiceTest, ATapSelectsAnotherCommander) {
    seconds(0.5);
    CGameCommanderList* list = layer->getCommanderList();
    list->selectIndex(0, 0);
    EXPECT_EQ(63, layer->getSelectedHeadId());
    list->selectIndex(7, 0);
    EXPECT_EQ(63, layer->getSelectedHeadId()) << "an index past the offer changes nothing";
}

// Taps on the screen: the list takes those on its portraits although the layer around it claims
// every touch at the same priority; a tap beside the list changes nothing.
TEST_F(CommanderChoiceTest, TapsOnTheSidePortraitsChooseThem) {
    seconds(0.6);
    ASSERT_EQ(42, layer->getSelectedHeadId());
    tap(282, 420);  // left of the middle portrait
    seconds(1);
    EXPECT_EQ(44, layer->getSelectedHeadId());
    tap(742, 420);  // right of the middle portrait (the layout moved with the choice)
    seconds(1);
    EXPECT_EQ(54, layer->getSelectedHeadId());
    tap(512, 700);  // above the list: the layer claims it
    seconds(1);
    EXPECT_EQ(54, layer->getSelectedHeadId());
}

TEST_F(CommanderChoiceTest, TheDiceRollsFromTheNameTable) {
    layer->onRandomName();
    EXPECT_STREQ("", layer->getEditBox()->getText()) << "no name table: nothing";

    writeResource("Name.txt", R"({"xing":["Li"],"ming":["Wei"]})");
    layer->onRandomName();
    EXPECT_STREQ("LiWei", layer->getEditBox()->getText());
}

TEST_F(CommanderChoiceTest, ATableWithoutGivenNamesRollsNothing) {
    writeResource("Name.txt", R"({"xing":["Li"]})");
    layer->onRandomName();
    EXPECT_STREQ("", layer->getEditBox()->getText());
}

}  // namespace
