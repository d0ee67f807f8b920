// The login reply: what it fills, where its failures go, the session entries it stores, and the
// push tapped before or after the login.
#include <sys/stat.h>

#include <fstream>

#include "support/LoginFixture.h"
#include "device/MVSDKHelper.h"
#include "gamedata/CGameJsonHelper.h"
#include "home/HomeData.h"
#include "home/ProInfo.h"
#include "player/CGameNotification.h"
#include "player/NotifyManager.h"
#include "session/CGameCredentialStore.h"
#include "support/TestClock.h"

USING_NS_CC;

namespace {

using apptest::LoginTest;

// Numbers and flags arrive as strings, and neighbouring values differ (coin 500, dust 12, diamond
// 30), so a value stored in the wrong place shows. One test below turns this into a new user's
// reply by searching for the exact text of the new_user entry, so its spacing must stay as it is.
const char* const kFullLogin = R"({"optcode":"true","errcode":"0","data":{
  "userId":"7","tgId":"42","token":"tok-secret","db_number":"3","new_user":"0",
  "headId":"36","nickname":"Ayla","coin":"500","dust":"12","exp":"260","energy":"8","diamond":"30",
  "show_first_pay":"1","cardNum":"60","itemNum":"80","energyCountDown":"120","dayFirstLogin":"1",
  "pvp_group":["11","12"],"add_friend_interval":"5","isTeamLeader":"false","teamId":"9",
  "corps_level_id":"2","corps_coins":"40","corps_times":"3","rank_score":"350","fest":"2","activity":"4",
  "pvp_begin_time1":"3600","pvp_end_time1":"7200","pvp_begin_time2":"0","pvp_end_time2":"0",
  "vip":{"buy_energy_times":"2"},"rmb_yuanbao":"0",
  "Config":{"ITEM_PACK":"99","chat_level":"5"},
  "equip":[["1","2"]],"commander":[{"id":"63","cid":"3"}],"gems":{"5":"2"},"profession_type":"2","profession_exp":"70"}})";

TEST_F(LoginTest, LoginReplyFillsTheGameAndStartsTheChain) {
    // 5000 seconds, given in milliseconds, lies inside the first PvP window of 3600 to 7200. The
    // clock is set before the reply because the window is judged while the reply is handled.
    testsupport::installClock([] { return 5000.0 * 1000; });
    login->requestLogin(receiver, callfuncO_selector(apptest::ReplyReceiver::onReply));
    EXPECT_EQ("10000", lastAction());
    EXPECT_EQ("mirva", lastParam("p_parter"));

    // Observing starts after the request and before the reply, so the log counts only what the
    // reply itself announces.
    observe({"MSG_COINS_CHANGE", "MSG_HEADID_CHANGE", "MSG_VIP_EXP_CHANGED"});
    http->serverName = "North 3";
    // the chat server of the chosen entry of the server list (a closed port of this machine)
    CGamePomeloManager::getInstance()->setServer("127.0.0.1", 1);
    MVSDKHelper::reset();
    // The channel id 21 written here comes back as the zoneId of the reported event. The file must
    // exist before initSDK runs, since that is the step that picks it up.
    std::ofstream(m_root / "res" / "Config.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>kAppQORChannelID</key><integer>21</integer></dict></plist>\n";
    MVSDKHelper::initSDK();
    login->onLoginResponse(parse(kFullLogin));
    // The publisher hears of the role that logged in.
    const auto& reported = MVSDKHelper::reportedEvents();
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back().name, "LoginSuccessEvent");
    EXPECT_EQ(reported.back().parameters, (std::map<std::string, std::string>{{"roleId", "7"},
                                                                              {"roleName", "Ayla"},
                                                                              {"roleLevel", "3"},
                                                                              {"zoneId", "21"},
                                                                              {"zoneName", "North 3"}}));

    EXPECT_EQ(7, http->userId);
    EXPECT_EQ(42, http->tgId);
    EXPECT_EQ(3, http->db_number);
    EXPECT_STREQ("tok-secret", http->getToken()->getCString());
    EXPECT_STREQ("Ayla", player->getNickname()->getCString());
    EXPECT_EQ(36, player->getHeadId());
    EXPECT_EQ(500, player->getCoins());
    EXPECT_EQ(12, player->getDust());
    EXPECT_EQ(260, player->getExp());
    // The reply carries no level. It follows from the experience: 260 gives level 3, the same
    // value that the publisher was told as roleLevel.
    EXPECT_EQ(3, player->getLevel());
    EXPECT_EQ(30, player->getCash());
    EXPECT_EQ(60, player->getCardBagSize());
    EXPECT_EQ(80, player->getItemBagSize());
    EXPECT_EQ(1, player->getDayFirstLogin());
    EXPECT_EQ(2u, player->getPvpGroup()->count());
    // The entry is the text "false", which is not an empty string, so it has to be read by its
    // content and not by its presence.
    EXPECT_FALSE(player->isCorpsLeader());
    EXPECT_EQ(9, player->getCorpsId());
    EXPECT_EQ(40, player->getCorpsCoins());
    EXPECT_EQ(3, player->getCorpsTickets());
    EXPECT_EQ(350, player->getRankScore());
    EXPECT_EQ(2, player->getFestival());
    EXPECT_EQ(4, currentActivity);
    // The clock stood inside the first PvP window: open now, closing at its end.
    EXPECT_EQ(1, NotifyManager::getInstance()->getMapPayload()->pvpOpen);
    EXPECT_TRUE(NotifyManager::getInstance()->hasAskedCounts());
    // Through the setters: each value announced once.
    int coins = 0, heads = 0, vip = 0;
    // Each comparison yields 0 or 1, so adding it counts how often a name occurs. A second
    // announcement for one value would show as 2.
    for (const auto& [name, value] : log->entries) {
        coins += name == "MSG_COINS_CHANGE";
        heads += name == "MSG_HEADID_CHANGE";
        vip += name == "MSG_VIP_EXP_CHANGED";
    }
    EXPECT_EQ(1, coins);
    EXPECT_EQ(1, heads);
    EXPECT_EQ(1, vip);

    // The Config's entries become constants, but the item pack size stays the client's.
    EXPECT_STREQ("5", CGameJsonHelper::getInstance()->getStaticValue("chat_level")->getCString());
    // The reply asks for 99. Were it taken over, the bag would be counted in steps that the
    // client's own data does not use.
    EXPECT_STREQ("10", CGameJsonHelper::getInstance()->getStaticValue("ITEM_PACK")->getCString());

    HomeData* home = HomeData::getInstance();
    EXPECT_EQ(1u, home->getItemList(24)->count());
    EXPECT_EQ(1u, home->getCommanders()->count());
    // The length is tested first so that a missing item reads as 0 and fails the comparison,
    // instead of being fetched from an empty list.
    EXPECT_EQ(2, home->getItemList(2)->count() ? static_cast<HomeCardDelegate*>(home->getItemList(2)->objectAtIndex(0))->getCount() : 0);
    EXPECT_EQ(0u, home->getItemList(26)->count());
    ASSERT_NE(nullptr, home->getProfession());
    EXPECT_EQ(2, home->getProfession()->getType());
    EXPECT_EQ(70, home->getProfession()->getExp());

    EXPECT_TRUE(BroadcastManager::getInstance()->isStarted());
    // Updating means that the chat is at work on its connection, not that it has one: nothing
    // listens on the port set above.
    EXPECT_TRUE(CGamePomeloManager::getInstance()->isUpdating())
        << "the chat connects once a nickname is known";
    // The chain begins (its map request, then the mail counts); the caller hears nothing until
    // it ends, and is not logged in before.
    EXPECT_EQ("90017", lastAction());
    EXPECT_TRUE(receiver->replies.empty());
    EXPECT_FALSE(login->isLoggedIn());
}

// The same reply is handled once per environment, and the results add up in one store. Two keys
// are at stake: the TGID goes to the user defaults, and the token to the separate credential store
// under a key of its own.
TEST_F(LoginTest, SessionEntriesGoToThePrivateStoreByEnvironment) {
    struct Case {
        int environment;
        const char* tgIdKey;
        const char* tokenKey;
    } cases[] = {{0, "info.TGID", "info.Token"},
                 {2, "staging.TGID", "staging.Token"},
                 {4, "online.TGID", "online.Token"},
                 {5, nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        // Set before the reply, because the keys are chosen while the reply is being handled.
        http->setEnvironment(c.environment);
        login->onLoginResponse(parse(kFullLogin));
        CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
        // Environment 5 has no keys, and the lookups below can't be asked with a null one, so the
        // case ends after checking that.
        if (!c.tgIdKey) {
            EXPECT_EQ(nullptr, CGameLoginLogic::tokenKeyFor(c.environment));
            continue;
        }
        EXPECT_EQ(42, defaults->getIntegerForKey(c.tgIdKey));
        // An absent key reads as the empty string, so this proves that nothing was stored under
        // it.
        EXPECT_EQ("", defaults->getStringForKey(c.tokenKey)) << "the token never goes to the user defaults";
        EXPECT_EQ("tok-secret", CGameCredentialStore::getValue(c.tokenKey));
    }
    // Environment 5 wrote nothing: the store still holds what the others wrote, nothing more.
    EXPECT_EQ("", CGameCredentialStore::getValue("5.Token"));
    // The keyword is needed because a function has the same name as the type.
    struct stat info {};
    const std::string path =
        CCFileUtils::sharedFileUtils()->getWritablePath() + CGameCredentialStore::fileName();
    // Fatal, so that the mode is not compared when the file could not be examined.
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    // The mask removes the file type bits and keeps the permissions. 0600 lets the owner read and
    // write, and gives group and others nothing.
    EXPECT_EQ(0600u, info.st_mode & 0777u);
}

TEST_F(LoginTest, AReplyWithoutDataOrConfigReadsAsEmpty) {
    // Set to a value other than the usual 10, so that the check after the reply can tell "left
    // alone" from "reset to a default".
    CGameJsonHelper::getInstance()->setStaticValue(CCString::create("7"), "ITEM_PACK");
    login->onLoginResponse(parse(R"({"optcode":"true","errcode":"0"})"));
    EXPECT_STREQ("7", CGameJsonHelper::getInstance()->getStaticValue("ITEM_PACK")->getCString());
    EXPECT_EQ(0, http->userId);
    // Without an entry the group stays null, whereas the nickname below is an empty string object.
    // Code that reads the two after a login needs different checks.
    EXPECT_EQ(nullptr, player->getPvpGroup());
    EXPECT_STREQ("", player->getNickname()->getCString());
    EXPECT_EQ("90017", lastAction()) << "the chain and the mail counts start all the same";

    // Not a dictionary at all: an empty failure, shown as a message box.
    start();
    // The object is a string, so the handler has to test its type before looking for entries. With
    // no error code and no login callback, only the message box is left to show it.
    login->onLoginResponse(CCString::create("garbage"));
    EXPECT_NE(nullptr, login->getErrorBox());
}

// A set login callback takes any failure first. Without one, 99998, 99999 and 150001 go to the
// requester and other codes open the message box. Code 150001 appears twice to show this: alone it
// reaches the requester, with a callback it does not.
TEST_F(LoginTest, FailuresGoToTheLoginCallbackTheRequesterOrAMessageBox) {
    start();
    struct Case {
        const char* errcode;
        bool loginCallback;
        const char* expected;  // "login", "requester" or "box"
    } cases[] = {
        {"99998", false, "requester"}, {"99999", false, "requester"}, {"150001", false, "requester"},
        {"150002", false, "box"},      {"150001", true, "login"},     {"500", true, "login"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.errcode) + (c.loginCallback ? " with login callback" : ""));
        // Fresh receivers for each case keep the expected counts at 0 or 1.
        auto* requester = new apptest::ReplyReceiver();
        auto* loginReceiver = new apptest::ReplyReceiver();
        login->requestLogin(requester, callfuncO_selector(apptest::ReplyReceiver::onReply));
        if (c.loginCallback)
            login->setLoginCallback(loginReceiver, callfuncO_selector(apptest::ReplyReceiver::onReply));
        // Loading is put up so that the box case can show that it is taken down: a box under a
        // loading overlay could not be answered.
        manager->showLoading();
        const std::string reply =
            std::string(R"({"optcode":"false","errcode":")") + c.errcode + R"(","message":"No such role"})";
        login->onLoginResponse(parse(reply));

        const std::string expected = c.expected;
        EXPECT_EQ(expected == "requester" ? 1u : 0u, requester->replies.size());
        EXPECT_EQ(expected == "login" ? 1u : 0u, loginReceiver->replies.size());
        EXPECT_EQ(expected == "box", login->getErrorBox() != nullptr);
        if (expected == "box") {
            EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
            // Closed before the next case, which expects that no box is open.
            login->closeErrorBox();
            EXPECT_EQ(nullptr, login->getErrorBox());
        }
        // The login callback is used once; a second failure goes the ordinary way.
        if (c.loginCallback) {
            // The first failure used up the callback but left the requester registered, so this
            // one reaches the requester and brings its count to 1.
            login->onLoginResponse(parse(R"({"optcode":"false","errcode":"99998"})"));
            EXPECT_EQ(1u, loginReceiver->replies.size());
            EXPECT_EQ(1u, requester->replies.size());
        }
        requester->release();
        loginReceiver->release();
    }
}

// Two moments are compared. The receiver notes the nickname the player has when it is called, and
// the player is read again once the handler has returned. The first must be unset and the second
// "Ayla".
TEST_F(LoginTest, ANewUserReplyReachesTheLoginCallbackBeforeAnythingIsFilled) {
    login->requestRegister(36, "Ayla", receiver, callfuncO_selector(apptest::ReplyReceiver::onReply));
    EXPECT_EQ("10001", lastAction());
    EXPECT_EQ("36", lastParam("headId"));
    EXPECT_EQ("Ayla", lastParam("nickname"));
    auto* closer = new apptest::ReplyReceiver();
    login->setLoginCallback(closer, callfuncO_selector(apptest::ReplyReceiver::onReply));
    std::string reply = kFullLogin;
    // The 14 characters replaced are the whole entry, quotes included. The replacement has the
    // same length, so the rest of the reply does not move.
    reply.replace(reply.find(R"("new_user":"0")"), 14, R"("new_user":"1")");
    login->onLoginResponse(parse(reply));
    ASSERT_EQ(1u, closer->replies.size());
    EXPECT_EQ("(none)", closer->nicknameSeen[0]);
    EXPECT_EQ("true", closer->field(0, "optcode"));
    EXPECT_EQ(1, login->getNewUser());
    EXPECT_STREQ("Ayla", player->getNickname()->getCString());
    closer->release();
}

TEST_F(LoginTest, APushTappedBeforeTheLoginWaitsForTheChainsEnd) {
    CCDictionary* payload = CCDictionary::create();
    payload->setObject(CCString::create("3"), "msgType");
    // The tap travels as the object of the notification. The login logic is not logged in yet, so
    // it keeps the dictionary and sends nothing.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_USER_CLICK_PUSH", payload);
    EXPECT_EQ(payload, login->getPendingPush());
    EXPECT_NE("10021", lastAction());

    // The last step of the chain is fed in directly. Empty data still counts as success, and
    // reaching the logged-in state is what sends the waiting tap.
    login->onCardComponentsResponse(parse(R"({"optcode":"true","errcode":"0","data":{}})"));
    EXPECT_EQ("10021", lastAction());
    EXPECT_EQ("3", lastParam("msgType"));
    // Cleared once sent, so that a later login does not send the same tap again.
    EXPECT_EQ(nullptr, login->getPendingPush());

    // Logged in now: the next tap is sent at once.
    http->requestMapIndex(1, login, callfuncO_selector(CGameLoginLogic::onMapIndexResponse));
    // Replaces the earlier "3" in the same dictionary, which shows that the value is read when the
    // tap is posted.
    payload->setObject(CCString::create("5"), "msgType");
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_USER_CLICK_PUSH", payload);
    EXPECT_EQ("10021", lastAction());
    EXPECT_EQ("5", lastParam("msgType"));
}

TEST_F(LoginTest, TwoStartsBeforeThePublisherAnswersOpenOneLoginView) {
    start();
    MVSDKHelper::setLoginResult("g", "o", "s");
    auto* second = new apptest::ReplyReceiver();
    // The first start marks the login as pending, and the mark stays until the publisher's answer
    // has been handled. The second start meets it and returns without storing its receiver, so the
    // answer below goes to the first one.
    login->showPublisherLogin(receiver, callfuncO_selector(apptest::ReplyReceiver::onReply));
    login->showPublisherLogin(second, callfuncO_selector(apptest::ReplyReceiver::onReply));
    MVSDKHelper::joinLoginView();
    frames(2);
    ASSERT_EQ(1u, receiver->replies.size());
    EXPECT_EQ("0", receiver->errcode(0));
    EXPECT_TRUE(second->replies.empty()) << "the second start is dropped, not queued";
    // Cleared by the answer. If it stayed set, later starts would be dropped too and the player
    // could not log in again.
    EXPECT_FALSE(login->isPublisherLoginPending());
    EXPECT_EQ("g|o|s", login->getPublisherToken());
    second->release();
    // The helper's prepared answer is static and would otherwise reach the next test.
    MVSDKHelper::reset();
}

TEST_F(LoginTest, EveryObserverIsBackAfterAReturnToLogin) {
    // The return to login replaces the notification centre with every observer on it.
    CCNotificationCenter::purgeNotificationCenter();
    // The logic object survives the purge but its registrations do not, so the reset has to add
    // them to the new centre. Without that the tap posted below would reach nobody and no push
    // would be pending.
    login->resetState();
    CCDictionary* payload = CCDictionary::create();
    payload->setObject(CCString::create("3"), "msgType");
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_USER_CLICK_PUSH", payload);
    EXPECT_EQ(payload, login->getPendingPush());

    // The view closed by the player posts its notification at once; the logic hears it and
    // lets the next start open the view again.
    MVSDKHelper::initSDK();
    // Makes the view end as closed by the player instead of with an account. No frame is run
    // before the check below, so the pending mark must already be gone when the start returns.
    MVSDKHelper::setLoginOutcome(MVSDKHelper::kLoginClosed);
    login->showPublisherLogin(receiver, callfuncO_selector(apptest::ReplyReceiver::onReply));
    EXPECT_FALSE(login->isPublisherLoginPending());
    // The view is still joined, so that it has finished before the helper is reset.
    MVSDKHelper::joinLoginView();
    MVSDKHelper::reset();
}

}  // namespace
