// A new account's login against the local game server over real HTTP: the login without a role,
// the registration with the chosen commander and nickname, the four requests of the chain in
// their order, and then a second login of the same account, which needs no registration.
#include <chrono>
#include <thread>

#include "external/vxtrack_sdk/Classes/VXGameEntry.h"
#include "home/HomeData.h"
#include "home/ProInfo.h"
#include "map/model/MapDungeonRegistry.h"
#include "net/CGamePomeloManager.h"
#include "net/GameServerPeer.h"
#include "net/NetTestSupport.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"

USING_NS_CC;
using namespace nettest;

namespace {

// Each reply is retained on arrival and released with the object, so a test can read it frames
// after the sender has dropped its own reference. The vector keeps arrival order: replies[0] is
// the first answer, and the index counts over the whole test, not per request.
class Requester : public CCObject {
public:
    std::vector<CCDictionary*> replies;
    ~Requester() override {
        for (CCDictionary* d : replies) d->release();
    }
    void onReply(CCObject* reply) {
        // The cast is unchecked, so this receiver may only be handed to calls that answer with a
        // dictionary.
        auto* d = static_cast<CCDictionary*>(reply);
        d->retain();
        replies.push_back(d);
    }
};

class LoginAgainstPeerTest : public SceneHttpTest {
protected:
    void SetUp() override {
        SceneHttpTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        // The addresses come from the running peer, so this follows the check above and precedes
        // the first request.
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        requester = new Requester();
        start();
    }
    // The managers are process-wide and would carry one test's account into the next, so they are
    // dropped here, before the base class takes down what it set up.
    void TearDown() override {
        requester->release();
        CGamePomeloManager::purgeInstance();
        NotifyManager::purgeInstance();
        VXGamePurgeManagers();
        HomeData::destroyInstance();
        MapDungeonRegistry::purge();
        CGamePlayerInfoManager::purge();
        SceneHttpTest::TearDown();
    }
    // Replies arrive only while frames run, so the wait pumps them one by one and sleeps between
    // them to give the server process time. The count is a running total: after one answered login
    // and one answered registration the next wait asks for 3. The steady clock keeps the
    // ten-second limit independent of changes to the system time.
    void waitFor(size_t count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (requester->replies.size() < count && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Equality rather than a minimum, so a request that has answered twice by now fails as
        // well.
        ASSERT_EQ(count, requester->replies.size());
    }
    // Flattens the peer's record to "module/action" strings in order of arrival, so one comparison
    // checks both which requests were sent and their sequence.
    std::vector<std::string> actionsSeen() {
        std::vector<std::string> actions;
        for (const Json::Value& r : peer.requests())
            actions.push_back(r["module"].asString() + "/" + r["action"].asString());
        return actions;
    }
    // The selector is cast to the generic callback type and loses its class, so it must be paired
    // with a Requester as the target.
    SEL_CallFuncO sel() { return callfuncO_selector(Requester::onReply); }
    // What the peer's login, user/cards and group/get replies hold.
    static void expectCollectionFilled() {
        HomeData* home = HomeData::getInstance();
        ASSERT_EQ(2u, home->getItemList(15)->count());
        // Cards are found by their own id, 5001, which is separate from the hero id 1001 they
        // carry.
        HomeCard* card = home->findCard(5001);
        ASSERT_NE(nullptr, card);
        EXPECT_EQ(1001, card->getHeroId());
        EXPECT_EQ(12, card->getLevel());
        EXPECT_EQ(std::vector<int>{101}, card->getEquipmentIds());
        EXPECT_EQ(1, card->getWeaponId());
        EXPECT_EQ(2u, card->getComponents()->count());
        EXPECT_EQ(1u, home->getCommanders()->count());
        EXPECT_EQ(1u, home->getItemList(2)->count());
        EXPECT_EQ(5, HomeData::findItemById(home->getItemList(4), 1)->getCount());
        EXPECT_EQ(1u, home->getItemList(24)->count());
        EXPECT_EQ(1u, home->getItemList(26)->count());
        ASSERT_NE(nullptr, home->getProfession());
        EXPECT_EQ(120, home->getProfession()->getExp());
        ASSERT_EQ(1u, home->getGroups()->count());
        auto* group = static_cast<Group*>(home->getGroups()->objectAtIndex(0));
        // The group has ten entries while the collection holds two cards, so its size says nothing
        // about how many cards are owned. The first two entries are compared below.
        ASSERT_EQ(10u, group->getCards()->count());
        // Compares addresses: the group must point at the very card object of the collection, not
        // at a copy that would miss later changes.
        EXPECT_EQ(card, group->getCards()->objectAtIndex(0));
        EXPECT_EQ(5002, static_cast<HomeCard*>(group->getCards()->objectAtIndex(1))->getCardId());
        ASSERT_NE(nullptr, group->getCommander());
        EXPECT_EQ(3, group->getCommander()->getCommanderId());
    }

    // Constructed with the fixture, so it exists before SetUp asks for its URLs and is destroyed
    // after TearDown.
    GameServerPeer peer{"abcdefghijkl123"};
    Requester* requester = nullptr;
};

TEST_F(LoginAgainstPeerTest, ANewAccountRegistersAndAReturningOneLogsStraightIn) {
    CGameLoginLogic* login = CGameLoginLogic::getInstance();
    // Fixes what the publisher's login view will answer. The view is then opened and joined, and
    // two frames are run before the token is read; its three parts come back joined as "g|o|s".
    MVSDKHelper::setLoginResult("g", "o", "s");
    login->showPublisherLogin(nullptr, nullptr);
    MVSDKHelper::joinLoginView();
    frames(2);
    ASSERT_EQ("g|o|s", login->getPublisherToken());

    login->requestLogin(requester, sel());
    waitFor(1);
    EXPECT_EQ("150001", textOf(requester->replies[0], "errcode"))
        << "no role yet: the commander choice opens";

    // No second publisher login is needed: the token obtained above is sent again, as the check of
    // p_token below shows.
    login->requestRegister(42, "Ayla", requester, sel());
    waitFor(2);
    EXPECT_EQ("true", textOf(requester->replies[1], "optcode"));
    EXPECT_EQ("1", textOf(requester->replies[1], "IsNewUser"));
    EXPECT_TRUE(login->isLoggedIn());
    EXPECT_STREQ("Ayla", CGamePlayerInfoManager::getInstance()->getNickname()->getCString());
    EXPECT_EQ(42, CGamePlayerInfoManager::getInstance()->getHeadId());
    expectCollectionFilled();

    // A copy taken before the peer's record is reset further down. Index 1 is the registration and
    // index 8 the chain's last request.
    Json::Value seen = peer.requests();
    // Without static data the broadcasts are asked for at any level; the mail counts always. The
    // login reply opens the badge store's session, which asks for the badge counts once.
    ASSERT_EQ(9u, seen.size());
    // The first entry is the login that was refused. The chain's own steps are map/index,
    // user/cards, group/get and card/getcardcomponents; the requests between them run beside the
    // chain.
    EXPECT_EQ((std::vector<std::string>{"user/login", "user/register", "notice/notice", "map/index", "broadcast/get",
                                        "email/getUserEmail", "user/cards", "group/get", "card/getcardcomponents"}),
              actionsSeen());
    EXPECT_EQ("g|o|s", GameServerPeer::param(seen[1], "p_token"));
    EXPECT_EQ("42", GameServerPeer::param(seen[1], "headId"));
    EXPECT_EQ("Ayla", GameServerPeer::param(seen[1], "nickname"));
    // The chain's requests carry the session the login handed out.
    EXPECT_EQ(GameServerPeer::param(seen[8], "token"), http->getToken()->getCString());
    // The comparison above would also hold if both tokens were empty.
    EXPECT_NE("", GameServerPeer::param(seen[8], "token"));

    // The same account again, as a returning player.
    peer.reset();
    // The peer's reset clears its list of requests but keeps the account, as the answer below
    // shows. The requester keeps its two earlier replies, so the next wait is for 3.
    login->setLoggedIn(false);
    login->requestLogin(requester, sel());
    waitFor(3);
    EXPECT_EQ("0", textOf(requester->replies[2], "IsNewUser"));
    EXPECT_EQ((std::vector<std::string>{"user/login", "map/index", "broadcast/get", "email/getUserEmail",
                                        "user/cards", "group/get", "card/getcardcomponents"}),
              actionsSeen());
}

// Two publisher identities that differ in their middle part ask for the same nickname. The first
// registration succeeds and leaves one reply with the requester, which is the count that must
// still stand at the end.
TEST_F(LoginAgainstPeerTest, ATakenNicknameIsRefusedAndTheChoiceStaysOpen) {
    CGameLoginLogic* login = CGameLoginLogic::getInstance();
    MVSDKHelper::setLoginResult("g", "first", "s");
    login->showPublisherLogin(nullptr, nullptr);
    MVSDKHelper::joinLoginView();
    frames(2);
    login->requestRegister(36, "Brin", requester, sel());
    waitFor(1);

    MVSDKHelper::setLoginResult("g", "second", "s");
    login->showPublisherLogin(nullptr, nullptr);
    MVSDKHelper::joinLoginView();
    frames(2);
    // The start layer listens on the login callback while the choice is open.
    Requester* choice = new Requester();
    // While a login callback is set, a failure goes there instead of to the requester named in the
    // request. For this reason waitFor, which counts the requester's replies, can't be used, and
    // the loop below watches the other receiver.
    login->setLoginCallback(choice, sel());
    login->requestRegister(36, "Brin", requester, sel());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (choice->replies.empty() && std::chrono::steady_clock::now() < until) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(1u, choice->replies.size());
    EXPECT_EQ("150002", textOf(choice->replies[0], "errcode"));
    EXPECT_EQ(1u, requester->replies.size()) << "the requester hears nothing of a refused registration";
    choice->release();
}

}  // namespace
