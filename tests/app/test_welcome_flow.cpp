// The welcome scene's stages and the start layer's routing of the login's answers.
#include "support/StartupTestSupport.h"
#include "app/ChooseCommander.h"
#include "app/WelcomeBtnLayer.h"
#include "app/WelcomeScene.h"
#include "app/login/CheckUpdateLayer.h"
#include "app/login/ServerListLayer.h"
#include "map/screens/MapScene.h"

// Checks which layer the welcome scene shows at each stage and what the start layer does with each
// login answer. The server list and the remembered server must be set before the scene opens,
// because it then chooses between the update check and the list. Later stages are reached by
// calling the handlers directly, so no test waits for a server's reply.
USING_NS_CC;
using apptest::StartupTest;

class WelcomeFlowTest : public StartupTest {
protected:
    // The welcome layer is the first child of the scene that scene() builds. A frame has to run
    // before the test looks at it, so that the replacement takes effect.
    WelcomeScene* openWelcome() {
        CCScene* scene = WelcomeScene::scene();
        WelcomeScene* welcome = dynamic_cast<WelcomeScene*>(scene->getChildren()->objectAtIndex(0));
        manager->replaceScene(scene, -1);
        frames(1);
        return welcome;
    }
};

TEST_F(WelcomeFlowTest, RememberedServerSkipsTheListAndChangeServerReturnsToIt) {
    start();
    remember("2");
    // The remembered "2" is on this page, so the scene goes on with it. Row 0, picked later from
    // the list, is server "1".
    CGameLoginLogic::getInstance()->setServerList(page({server("1", 4), server("2", 1)}, 1, 1));
    WelcomeScene* welcome = openWelcome();
    EXPECT_EQ(welcome->getServerListLayer(), nullptr) << "no list shown";
    ASSERT_NE(welcome->getUpdateLayer(), nullptr) << "the update check comes first";
    EXPECT_EQ(CGameSceneHttpManager::getInstance()->serverName, "Server 2");

    welcome->onUpdateFinished();
    WelcomeBtnLayer* startLayer = welcome->getStartLayer();
    ASSERT_NE(startLayer, nullptr);
    EXPECT_EQ(startLayer->getPositionX(), 0);

    welcome->onChangeServer();
    // The start layer is hidden by moving it far off the screen, not by removing it, which is why
    // the same pointer is expected back at 0 later.
    EXPECT_EQ(startLayer->getPositionX(), 100000);
    ServerListLayer* list = welcome->getServerListLayer();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), welcome);

    // Choosing another server checks again, then shows the same start layer with its name.
    list->onServerSelected(list->getRows()->objectAtIndex(0));
    ASSERT_NE(welcome->getUpdateLayer(), nullptr);
    welcome->onUpdateFinished();
    EXPECT_EQ(welcome->getStartLayer(), startLayer);
    EXPECT_EQ(startLayer->getPositionX(), 0);
    EXPECT_EQ(CGameSceneHttpManager::getInstance()->serverName, "Server 1");
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("NEAR_SELECT_SERVER"), "1");
}

TEST_F(WelcomeFlowTest, NoCurrentServerShowsTheList) {
    start();
    CGameLoginLogic::getInstance()->setServerList(page({server("1", 1)}, 1, 1));
    WelcomeScene* welcome = openWelcome();
    ASSERT_NE(welcome->getServerListLayer(), nullptr);
    EXPECT_EQ(welcome->getServerListLayer()->getParent(), welcome);
    EXPECT_EQ(welcome->getUpdateLayer(), nullptr);
}

TEST_F(WelcomeFlowTest, LoginAnswersAreRouted) {
    CCScene* root = start();
    WelcomeBtnLayer* layer = WelcomeBtnLayer::create();
    // The layer needs a parent, because the commander choice is added to that parent as its
    // sibling.
    root->addChild(layer);

    // The publisher's cancel is silent; other failures show their code.
    manager->showLoading();
    // The loading display was raised by hand just before, so its absence afterwards shows that the
    // handler took it down.
    layer->onPublisherLogin(reply("false", nullptr, "99997"));
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kErrorDialog));
    manager->showLoading();
    layer->onLoginReply(reply("false", nullptr, "99998"));
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kErrorDialog));
    // Without this reset, the later check that the commander choice raises no error dialog would
    // still see this one.
    manager->resetErrorDialogFlag();

    // No role yet: the commander choice opens beside the layer, once.
    layer->onLoginReply(reply("false", nullptr, "150001"));
    ChooseCommander* choice = layer->getCommanderChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getParent(), root);
    layer->onLoginReply(reply("false", nullptr, "150001"));
    EXPECT_EQ(layer->getCommanderChoice(), choice);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kErrorDialog));

    // A failed registration keeps the choice open; a successful one closes it.
    layer->onRegisterReply(reply("false", nullptr, "110014"));
    EXPECT_EQ(choice->getParent(), root);
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kErrorDialog));
    layer->onRegisterReply(reply("true", CCDictionary::create()));
    EXPECT_EQ(layer->getCommanderChoice(), nullptr);

    // A new player's login: the date push tag, then the map hub (no tutorial step to run).
    CCDictionary* done = reply("true", nullptr);
    done->setObject(CCString::create("1"), "IsNewUser");
    manager->showLoading();
    layer->onLoginReply(done);
    std::string tag = CCUserDefault::sharedUserDefault()->getStringForKey("PushTag");
    // Ten characters with an underscore at index 4, as in 2024_01_31.
    EXPECT_EQ(tag.size(), 10u) << tag;
    EXPECT_EQ(tag[4], '_');
    // The scene change needs frames to come through, so a second is run before the director is
    // asked for its scene.
    seconds(1);
    EXPECT_NE(dynamic_cast<MapScene*>(director->getRunningScene()), nullptr);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
}
