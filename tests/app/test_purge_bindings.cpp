// The client's purge binder: an operation for every step of both orders, and the real managers
// gone after each purge.
#include "support/StaticDataFixture.h"
#include "app/CGamePurgeBindings.h"
#include "battle/view/PreloadManager.h"

USING_NS_CC;

namespace {

TEST_F(StaticDataTest, TheClientBindsEveryStepOfBothOrders) {
    CGamePurgeSteps::bindDefaults();
    // Walks both orders by name, so a step added to either one without a hook fails here and
    // prints its name.
    for (const auto* order : {&CGamePurgeSteps::teardownOrder(), &CGamePurgeSteps::returnToLoginOrder()})
        for (const std::string& step : *order) EXPECT_TRUE(CGamePurgeSteps::hookFor(step)) << step;
}

TEST_F(StaticDataTest, PurgesWithTheRealManagers) {
    // The managers are created first, since a purge with nothing alive would prove nothing. The
    // checks use hasInstance because getInstance would create the manager again.
    CGameJsonHelper::getInstance();
    TranslationDirector::getInstance();
    PreloadManager::getInstance();
    CGamePurgeSteps::bindDefaults();
    CGameSceneDataManager::getInstance()->purge();
    EXPECT_FALSE(CGameJsonHelper::hasInstance());
    EXPECT_FALSE(TranslationDirector::hasInstance());
    EXPECT_FALSE(PreloadManager::hasInstance());
    EXPECT_FALSE(CGameSceneDataManager::hasInstance());

    CGameJsonHelper::getInstance();
    TranslationDirector::getInstance();
    PreloadManager::getInstance();
    // The second round goes through the notification instead of a direct purge, with no new
    // bindDefaults call in the test. Posting calls the observers before it returns, so the checks
    // can follow at once.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("OnGameClose");
    EXPECT_FALSE(CGameJsonHelper::hasInstance());
    EXPECT_FALSE(TranslationDirector::hasInstance());
    EXPECT_FALSE(PreloadManager::hasInstance());
    EXPECT_FALSE(CGameSceneDataManager::hasInstance());
}

}  // namespace
