// The push glue: the tags kept per user, the retry of a timed-out call and the local
// notifications by key.
#include "net/HttpTestSupport.h"
#include "player/PushHelper.h"
#include "player/PushService.h"

// Checks how PushHelper passes tags, aliases and local notifications on to PushService, whose
// getters show what arrived. Tags are also saved in CCUserDefault as JSON, one list per user id.
USING_NS_CC;
using namespace nettest;

namespace {

class PushGlueTest : public ServicesHttpTest {
protected:
    // Both objects are singletons, so tags, aliases and queued results would otherwise carry over
    // into the next test.
    void TearDown() override {
        PushHelper::getInstance()->reset();
        PushService::purge();
        ServicesHttpTest::TearDown();
    }
};

TEST_F(PushGlueTest, PushTagsPerUser) {
    PushHelper* push = PushHelper::getInstance();
    PushService* service = PushService::getInstance();
    // A user without saved tags gets an empty list written at once, and the tags are sent once.
    push->loadUserTags(7);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("userTags"), "{\"7\":[]}");
    EXPECT_EQ(service->tagCalls(), 1);
    push->loadUserTags(7);
    EXPECT_EQ(service->tagCalls(), 1) << "same user, not sent again";
    http->userId = 7;
    push->addTag("pvp_enable");
    push->addTag("pvp_enable");
    // The saved copy loses the space, while the list in memory and the service keep it. Repeated
    // tags stay twice in the list but once in the service's set, and removeTag drops both copies.
    push->addTag("reg 0301");
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("userTags"),
              "{\"7\":[\"pvp_enable\",\"pvp_enable\",\"reg0301\"]}");
    EXPECT_EQ(service->tags(), (std::set<std::string>{"pvp_enable", "reg 0301"}));
    push->removeTag("pvp_enable");
    EXPECT_EQ(push->getTags(), std::vector<std::string>{"reg 0301"});
    push->loadUserTags(8);
    EXPECT_TRUE(push->getTags().empty());
    push->loadUserTags(7);
    EXPECT_EQ(push->getTags(), std::vector<std::string>{"reg0301"});
}

TEST_F(PushGlueTest, PushRetriesATimedOutCallAndLocalNotificationsByKey) {
    PushService* service = PushService::getInstance();
    // The queued code makes the first alias call fail, so the alias stays empty until the retry.
    service->queueResultCode(6002);
    PushHelper::getInstance()->setAlias("7");
    EXPECT_EQ(service->alias(), "");
    runScene();
    // Runs 152 frames, in which exactly one retry must happen.
    for (int i = 0; i < 5 * 30 + 2; ++i) director->mainLoop();
    EXPECT_EQ(service->aliasCalls(), 2);
    EXPECT_EQ(service->alias(), "7");

    PushHelper* push = PushHelper::getInstance();
    push->scheduleLocalNotification("full", "energy", 0);
    EXPECT_TRUE(service->localNotifications().empty());
    push->scheduleLocalNotification("full", "energy", 60);
    // The key is the second argument: the same key replaces the earlier notification, and a delay
    // of 0 schedules none.
    push->scheduleLocalNotification("full again", "energy", 90);
    ASSERT_EQ(service->localNotifications().size(), 1u);
    EXPECT_EQ(service->localNotifications().at("energy").text, "full again");
    push->cancelLocalNotification("energy");
    EXPECT_TRUE(service->localNotifications().empty());
}

}  // namespace
