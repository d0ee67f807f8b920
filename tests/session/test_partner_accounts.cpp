// Partner accounts: the binding kept per partner, the bind reply, the switch to another account,
// the reports that server events ask for through the registry, and the rate prompt.
#include <string>
#include <utility>
#include <vector>

#include "support/TalkTestSupport.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "session/ThirdPartyManager.h"
#include "ui/CGameDialogLayer.h"

USING_NS_CC;

namespace {

// Reporters are plain function pointers and can capture nothing, so they share this one list. It
// outlives a test, which is why SetUp clears it.
std::vector<std::pair<std::string, int>>& reports() {
    static std::vector<std::pair<std::string, int>> r;
    return r;
}
// The prefix tells the two reporters apart in a single list, so a test can also check the order of
// calls across both.
void recordAchievement(const char* id, int value) {
    reports().emplace_back(std::string("achievement:") + id, value);
}
void recordScore(const char* id, int value) {
    reports().emplace_back(std::string("board:") + id, value);
}

class Screen : public ThirdPartyDelegate {
public:
    // Holds the pointers as they came, null included and without retaining them, so tests count
    // the entries and never read through them.
    std::vector<CCDictionary*> binds;
    void onBindThirdPartyCompleted(CCDictionary* reply) override { binds.push_back(reply); }
};

using apptest::textDictionary;

class PartnerTest : public apptest::TextTest {
protected:
    // TearDown purges the manager, so each test gets a new one and has to be given its reporters
    // again.
    void SetUp() override {
        TextTest::SetUp();
        reports().clear();
        partners = ThirdPartyManager::getInstance();
        partners->setReporters(&recordAchievement, &recordScore);
    }
    void TearDown() override {
        ThirdPartyManager::purge();
        CGameServerEventManager::purgeInstance();
        CCUserDefault::purgeSharedUserDefault();
        TextTest::TearDown();
    }
    // Sends one event straight to the manager by target and selector. The registry is purged
    // afterwards; otherwise a second "report_achievement" would find the data of the first still
    // there.
    void dispatch(const char* name, CCObject* data) {
        CGameServerEventManager* events = CGameServerEventManager::getInstance();
        events->addEvent(name, data);
        events->dispatchEvents(name, partners, servereventhandler_selector(ThirdPartyManager::onServerEvent));
        CGameServerEventManager::purgeInstance();  // the registry keeps what it was given
    }

    // Borrowed from the singleton and left dangling once the manager is purged; after that it
    // serves as an address to compare only.
    ThirdPartyManager* partners = nullptr;
};

TEST_F(PartnerTest, ASuccessfulBindStoresTheAccountUnderItsPartner) {
    Screen screen;
    partners->setDelegate(&screen);
    partners->onBindResponse(
        textDictionary({{"optcode", "true"}, {"p_uid", "u77"}, {"p_parter", "fb"}, {"p_name", "Kael"}}));
    EXPECT_EQ("u77", CCUserDefault::sharedUserDefault()->getStringForKey("bind.fb"));
    EXPECT_EQ("Kael", CCUserDefault::sharedUserDefault()->getStringForKey("bind.name.fb"));
    // The name is optional, unlike the uid and the partner: without p_name the uid is still stored
    // and the screen still told.
    partners->onBindResponse(textDictionary({{"optcode", "true"}, {"p_uid", "u78"}, {"p_parter", "tw"}}));
    EXPECT_EQ("u78", ThirdPartyManager::getBindUid("tw"));
    EXPECT_EQ("", ThirdPartyManager::getBindName("tw"));
    EXPECT_EQ(2u, screen.binds.size());
}

// Four replies that must not be stored: a refused one, one without a uid, one without a partner,
// and null. The screen hears of all four, so it can stop waiting whatever came back.
TEST_F(PartnerTest, AFailedOrIncompleteBindStoresNothingButTellsTheScreen) {
    Screen screen;
    partners->setDelegate(&screen);
    partners->onBindResponse(
        textDictionary({{"optcode", "false"}, {"errcode", "1"}, {"p_uid", "u1"}, {"p_parter", "fb"}}));
    partners->onBindResponse(textDictionary({{"optcode", "true"}, {"p_parter", "fb"}, {"p_name", "x"}}));
    partners->onBindResponse(textDictionary({{"optcode", "true"}, {"p_uid", "u1"}}));
    partners->onBindResponse(nullptr);
    EXPECT_EQ("", ThirdPartyManager::getBindUid("fb"));
    EXPECT_EQ("", ThirdPartyManager::getBindName("fb"));
    EXPECT_EQ(4u, screen.binds.size());
    // With the delegate gone a reply must go nowhere, so the count stays at 4.
    partners->removeDelegate();
    partners->onBindResponse(textDictionary({{"optcode", "true"}}));
    EXPECT_EQ(4u, screen.binds.size());
}

// The arguments are uid, name, partner. Three different values show up a swap when they are read
// back from the last request's parameters.
TEST_F(PartnerTest, TheBindRequestCarriesTheAccount) {
    partners->requestBind("u9", "Mira", "fb");
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    EXPECT_EQ(80004, http->getLastOptcode());
    EXPECT_STREQ("u9", http->getLastParams()->valueForKey("p_uid")->getCString());
    EXPECT_STREQ("fb", http->getLastParams()->valueForKey("p_parter")->getCString());
    EXPECT_STREQ("Mira", http->getLastParams()->valueForKey("p_name")->getCString());
}

// The token and both ids are set first, so the checks see them being reset and not merely unset.
// The new account is also stored as the binding of its partner.
TEST_F(PartnerTest, SwitchingLeavesTheHttpManagerLoggedOut) {
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    http->setToken(CCString::create("secret-token"));
    http->tgId = 11;
    http->userId = 12;
    partners->switchAccount("u5", "Other", "gp");
    // The token must still be a string object after the switch, as it is read through its pointer.
    EXPECT_STREQ("", http->getToken()->getCString());
    EXPECT_EQ(0, http->tgId);
    EXPECT_EQ(0, http->userId);
    EXPECT_EQ("u5", ThirdPartyManager::getBindUid("gp"));
    EXPECT_EQ("Other", ThirdPartyManager::getBindName("gp"));
    // This flag is stored as the text "true", not as a bool.
    EXPECT_EQ("true", CCUserDefault::sharedUserDefault()->getStringForKey("bind.auto_switch_account"));
}

TEST_F(PartnerTest, TheManagerListensToTheRegistryUntilPurged) {
    EXPECT_TRUE(CGameServerEventManager::getInstance()->hasListener(partners));
    // The purge must also take the manager out of the registry, which would otherwise hold a
    // pointer to a deleted listener.
    ThirdPartyManager::purge();
    EXPECT_FALSE(ThirdPartyManager::hasInstance());
    EXPECT_FALSE(CGameServerEventManager::getInstance()->hasListener(partners));
}

// Eight events give four reports. Of the four achievement events only the first reports, and of
// the two board events only the one for "arena"; a name the manager does not know reports nothing.
TEST_F(PartnerTest, ServerEventsReportWhatTheirDataNames) {
    dispatch("report_achievement", textDictionary({{"identifier", "first_win"}, {"percent", "50"}}));
    dispatch("report_achievement", textDictionary({{"identifier", "first_win"}, {"percent", ""}}));
    dispatch("report_achievement", textDictionary({{"percent", "10"}}));
    dispatch("report_achievement", nullptr);
    dispatch("leader_board", textDictionary({{"id", "arena"}, {"score", "1200"}}));
    dispatch("leader_board", textDictionary({{"id", ""}, {"score", "5"}}));
    // Pending achievements map an id to its percent as text. "b" goes in before "a", so the
    // expected list shows that "every_request" reports them in insertion order, not by name.
    partners->getPendingAchievements()->setObject(CCString::create("30"), "b");
    partners->getPendingAchievements()->setObject(CCString::create("70"), "a");
    dispatch("every_request", nullptr);
    dispatch("unknown", textDictionary({{"identifier", "x"}, {"percent", "1"}}));
    const std::vector<std::pair<std::string, int>> expected = {
        {"achievement:first_win", 50}, {"board:arena", 1200}, {"achievement:b", 30}, {"achievement:a", 70}};
    EXPECT_EQ(expected, reports());
    EXPECT_TRUE(partners->onServerEvent(nullptr));
}

TEST_F(PartnerTest, OnlyNoThanksOnTheRatePromptIsRemembered) {
    start();
    // Button 1 comes last because its answer is stored and stays: in the order 0, 1, 2 the flag
    // would still be true when button 2 is checked.
    for (int button : {0, 2, 1}) {
        partners->showRatePrompt();
        CGameDialogLayer* box = manager->getMessageBox();
        EXPECT_EQ("Rate Ashmere", box->getTitle());
        EXPECT_EQ(45, box->getFontSize());
        // Comparing two bools checks both ways: button 1 has this text, and buttons 0 and 2 do
        // not.
        EXPECT_EQ(button == 1, box->getButtonText(button) == "No thanks");
        box->runButton(button);
        EXPECT_EQ(button == 1,
                  CCUserDefault::sharedUserDefault()->getBoolForKey("never_evaluate_game", false))
            << button;
    }
}

}  // namespace
