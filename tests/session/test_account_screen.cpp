// The account screen: its figures from the player state, the tutorial gate on its buttons, the
// portrait list fetched once, the sound switch, the gift-code request and its rewards, and the
// partner-account prompts.
#include <filesystem>
#include <string>

#include "support/TalkTestSupport.h"
#include "cocos-ext.h"
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "economy/CGameShowRewardMsgLayer.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "session/CGameUserAccountFigures.h"
#include "session/CGameUserAccountLayer.h"
#include "player/FTUEManager.h"
#include "session/ThirdPartyManager.h"
#include "social/CGameUserHeadLayer.h"
#include "ui/CGameDialogLayer.h"
#include "ui/CGameErrDialogLayer.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameSwitchTab.h"

// Drives the account screen by calling its button and reply handlers directly, then looks at what
// they leave behind. Requests are read back from the HTTP manager as the last optcode and
// parameters, and the answers are dictionaries built by hand and passed to the matching handler.
// Dialogs and the loading sign are checked through the scene manager. The fixture seeds the texts
// and the player figures first, and a test opens the screen itself once its own preparations are
// done.
USING_NS_CC;

namespace {

using apptest::textDictionary;

// The screen pointer stays null until a test calls openScreen(), which leaves room to set the mute
// flag or copy tutorial files before the layer is created.
class AccountTest : public apptest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // The last text has two %s slots and the partner code goes into both: "tw" gives "Bind tw?
        // Your tw account is new."
        writeTexts({{"Rank.title.7", "No corps"},
                    {"Account.title.16", "Nothing cleared"},
                    {"Rank.score.zero", "Unranked"},
                    {"Account.user.maxlevel", "Top level"},
                    {"MapScene.Levels.Name12", "Misty Ford"},
                    {"Account.switchThirdPartyAccountTip", "Switch to your %s account?"},
                    {"Account.coverThirdPartyAccountTip", "Bind %s? Your %s account is new."}});
        http = CGameSceneHttpManager::getInstance();
        http->userId = 4242;
        player->setItemBagSize(60);
        player->setExp(300);  // level 3: 50 of its 200
        // Zero means no position. With rank 0 and PVP position 17, row 7 reads "Unranked" and row
        // 8 reads "17"; the first test later turns the two round.
        player->setRankPosition(0);
        player->setPvpPosition(17);
    }
    // These singletons keep bindings, tutorial steps and cards between tests, so they go before
    // the base fixture is torn down.
    void TearDown() override {
        ThirdPartyManager::purge();
        FTUEManager::purge();
        HomeData::destroyInstance();
        CCUserDefault::purgeSharedUserDefault();
        TextTest::TearDown();
    }
    // create() returns an autoreleased layer. The scene's reference keeps it alive, so the raw
    // pointer is good while the layer stays in that scene.
    CGameUserAccountLayer* openScreen() {
        CCScene* root = start();
        screen = CGameUserAccountLayer::create();
        root->addChild(screen);
        return screen;
    }
    // The list is built anew at each call, so a value set just before is seen without opening a
    // screen. The row is not checked and must be 0 to 8.
    std::string figure(int row) { return userAccountFigures()[row].value; }

    CGameSceneHttpManager* http = nullptr;
    CGameUserAccountLayer* screen = nullptr;
};

// Rows are compared by position, and the title numbers do not follow it: title 9 stands in row 6,
// ahead of titles 7 and 8.
TEST_F(AccountTest, FiguresComeFromThePlayerState) {
    auto rows = userAccountFigures();
    ASSERT_EQ(9u, rows.size());
    const char* const titles[] = {"Account.dec.title.1", "Account.dec.title.2", "Account.dec.title.3",
                                  "Account.dec.title.4", "Account.dec.title.5", "Account.dec.title.6",
                                  "Account.dec.title.9", "Account.dec.title.7", "Account.dec.title.8"};
    // 300 experience lies 50 above the start of level 3, which is therefore 250, and the level
    // needs 200, hence "50/200" in row 4.
    const char* const values[] = {"4242",     "60", "3", "0", "50/200", "No corps", "Nothing cleared",
                                  "Unranked", "17"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(titles[i], rows[i].titleKey) << i;
        EXPECT_EQ(values[i], rows[i].value) << i;
        // The flag goes with the "Unranked" text and not with words in general: rows 5 and 6 hold
        // words too and are not flagged.
        EXPECT_EQ(i == 7, rows[i].plainText) << i;
    }
    player->setCorpsName(CCString::create("Night Watch"));
    player->setMaxClearedLevelId(12);
    player->setRankPosition(5);
    player->setPvpPosition(0);
    // The last level has no next threshold to count towards, so the row changes from a fraction to
    // a text.
    player->setExp(800);  // the last level
    EXPECT_EQ("Top level", figure(4));
    EXPECT_EQ("Night Watch", figure(5));
    EXPECT_EQ("Misty Ford", figure(6));
    EXPECT_EQ("5", figure(7));
    EXPECT_EQ("Unranked", figure(8));
    // Position 0 has now put "Unranked" in row 8, and the flag comes with it.
    EXPECT_TRUE(userAccountFigures()[8].plainText);
}

// Touch handlers with lower priority values are asked first in cocos2d, so -10 puts the screen
// ahead of layers at the default 0.
TEST_F(AccountTest, TheScreenShowsTheFiguresAndIsModal) {
    openScreen();
    EXPECT_EQ(-10, priorityOf(screen));
    EXPECT_STREQ("50/200", screen->getFigureLabel(4)->getString());
    EXPECT_STREQ("17", screen->getFigureLabel(8)->getString());
    EXPECT_EQ(CGameUserAccountLayer::kGiftButton, screen->getGiftButton()->getButtonIndex());
}

// Follows one gift code all the way: the dialog, an empty code, the request, the reply, the reward
// popup and the cards in the collection.
TEST_F(AccountTest, TheGiftCodeIsSentWithTheChannelAndItsRewardsAreGained) {
    openScreen();
    screen->onButton(screen->getGiftButton());
    ASSERT_NE(nullptr, screen->getGiftDialog());
    // The counter shows whether anything was sent. An empty code must not raise the loading sign
    // either, since no reply would follow to take it down.
    int before = CGameSceneHttpManager::getRequestCounter();
    screen->onGiftConfirm(nullptr);  // no code: nothing
    EXPECT_EQ(before, CGameSceneHttpManager::getRequestCounter());
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));

    screen->getGiftEditBox()->setText("SPRING-24");
    screen->onGiftConfirm(nullptr);
    // The sign stays up from the request until onGiftReply() takes it down, which is checked
    // further below.
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kLoading));
    EXPECT_EQ(10013, http->getLastOptcode());
    EXPECT_STREQ("SPRING-24", http->getLastParams()->valueForKey("cdkey")->getCString());
    EXPECT_EQ(std::to_string(MVSDKHelper::getPublisherId()),
              http->getLastParams()->valueForKey("channel")->getCString());

    // Both rewards have type 15, the same number that getItemList(15) uses below. The second
    // leaves out level and skill to reach the default values.
    CCArray* rewards = CCArray::create();
    rewards->addObject(textDictionary(
        {{"id", "501"}, {"type", "15"}, {"card_id", "104"}, {"num", "1"}, {"level", "3"}, {"skill", "2"}}));
    rewards->addObject(textDictionary({{"id", "502"}, {"type", "15"}, {"card_id", "105"}, {"num", "1"}}));
    CCDictionary* reply = textDictionary({{"optcode", "true"}});
    reply->setObject(rewards, "data");
    screen->onGiftReply(reply);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
    EXPECT_EQ(nullptr, screen->getGiftDialog());
    CGameShowRewardMsgLayer* list = nullptr;
    CCObject* child = nullptr;
    // The popup has no getter on the screen, so it is looked for by type among the children.
    CCARRAY_FOREACH(screen->getChildren(), child) {
        if (auto* l = dynamic_cast<CGameShowRewardMsgLayer*>(child)) list = l;
    }
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(100, list->getZOrder());
    // The popup's -101 is below the screen's -10, so it gets touches before the screen underneath.
    EXPECT_EQ(-101, list->getTouchPriority());
    // The box takes the full width of 1024 and a height of 768 - 260 = 508.
    EXPECT_TRUE(list->getBoxSize().equals(CCSizeMake(1024, 768 - 260)));
    CCArray* cards = HomeData::getInstance()->getItemList(15);
    ASSERT_EQ(2u, cards->count());
    auto* card = static_cast<HomeCard*>(cards->objectAtIndex(0));
    // The names shift between reply and card: the reply's id becomes the card id, while its
    // card_id becomes the hero id.
    EXPECT_EQ(501, card->getCardId());
    EXPECT_EQ(104, card->getHeroId());
    EXPECT_EQ(3, card->getLevel());
    EXPECT_EQ(2, card->getSkillLevel());
    auto* plain = static_cast<HomeCard*>(cards->objectAtIndex(1));
    EXPECT_EQ(1, plain->getLevel());  // missing levels count as 1
    EXPECT_EQ(1, plain->getSkillLevel());
}

// Both endings close the dialog. A failure also raises the error dialog with the errcode of the
// reply, here 10031.
TEST_F(AccountTest, AFailedOrEmptyGiftReplyClosesTheDialog) {
    openScreen();
    screen->onButton(screen->getGiftButton());
    screen->onGiftReply(textDictionary({{"optcode", "false"}, {"errcode", "10031"}}));
    EXPECT_EQ(nullptr, screen->getGiftDialog());
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kErrorDialog));
    EXPECT_EQ(10031, manager->getErrorDialog()->getCode());
    // Clears the first round's error so that the second round starts without a dialog showing.
    manager->resetErrorDialogFlag();
    screen->onButton(screen->getGiftButton());
    // A success without a "data" member is a gift with no rewards: the dialog closes and the
    // collection stays empty.
    screen->onGiftReply(textDictionary({{"optcode", "true"}}));
    EXPECT_EQ(nullptr, screen->getGiftDialog());
    EXPECT_EQ(0u, HomeData::getInstance()->getItemList(15)->count());
}

// The first press sends the request and the reply's list is kept. The second press opens a chooser
// from the kept list, so the request counter rises by one and no more.
TEST_F(AccountTest, ThePortraitListIsFetchedOnce) {
    CCScene* root = nullptr;
    openScreen();
    root = director->getRunningScene();
    int before = CGameSceneHttpManager::getRequestCounter();
    screen->onHeadButton(nullptr);
    EXPECT_EQ(90018, http->getLastOptcode());
    EXPECT_EQ(before + 1, CGameSceneHttpManager::getRequestCounter());
    CCDictionary* reply = textDictionary({{"optcode", "true"}});
    // An empty list still counts as fetched; what matters afterwards is that a list is there, not
    // its length.
    reply->setObject(CCArray::create(), "data");
    screen->onHeadListReply(reply);
    EXPECT_NE(nullptr, screen->getHeadList());
    screen->onHeadButton(nullptr);
    EXPECT_EQ(before + 1, CGameSceneHttpManager::getRequestCounter());
    int choosers = 0;
    CCObject* child = nullptr;
    // Choosers are children of the running scene and not of the account screen. Neither is closed
    // here, so two presses leave two, and both must point to the very list the screen holds.
    CCARRAY_FOREACH(root->getChildren(), child) {
        if (auto* c = dynamic_cast<CGameUserHeadLayer*>(child)) {
            ++choosers;
            EXPECT_EQ(screen, c->getOwner());
            EXPECT_EQ(screen->getHeadList(), c->getHeadList());
        }
    }
    EXPECT_EQ(2, choosers);
}

TEST_F(AccountTest, DuringATutorialStepTheButtonsDoNothing) {
    namespace fs = std::filesystem;
    // The step's files have to be under the test's resource folder before startStep() is called.
    fs::copy(fs::path(QOR_TEST_FIXTURES) / "app" / "ftue", m_root / "res", fs::copy_options::recursive);
    openScreen();
    // The assertion matters: with no step running, the checks below would say nothing about the
    // gate.
    ASSERT_TRUE(FTUEManager::getInstance()->startStep("kFTUE_A1", nullptr, nullptr, CCPointZero));
    // Each of the three handlers would leave its own trace: closing starts a transition or changes
    // the scene stack, the portrait button sends a request and the gift button opens a dialog.
    int before = CGameSceneHttpManager::getRequestCounter();
    size_t scenes = manager->getSceneStack().size();
    screen->onClose(nullptr);
    screen->onHeadButton(nullptr);
    screen->onButton(screen->getGiftButton());
    EXPECT_EQ(before, CGameSceneHttpManager::getRequestCounter());
    EXPECT_EQ(nullptr, screen->getGiftDialog());
    EXPECT_FALSE(manager->isTransitionRunning());
    EXPECT_EQ(scenes, manager->getSceneStack().size());
}

TEST_F(AccountTest, TheSoundSwitchFollowsTheMuteFlag) {
    // The flag is set before the screen opens because the test checks the position the switch
    // starts in. Index 1 is muted and index 0 is sound on.
    CGameSoundManager::getInstance()->setMuted(true);
    openScreen();
    EXPECT_EQ(1, screen->getSoundSwitch()->getSelectedIndex());
    screen->onSoundSwitch(0);
    EXPECT_FALSE(CGameSoundManager::getInstance()->isMuted());
    screen->onSoundSwitch(1);
    EXPECT_TRUE(CGameSoundManager::getInstance()->isMuted());
}

// A check that succeeds means the partner account already has a game account. Confirming stores
// the binding, empties the token and asks for a return to the login.
TEST_F(AccountTest, APartnerAccountWithAGameAccountIsSwitchedTo) {
    openScreen();
    // A token is set first so that the empty one at the end shows it was cleared and not just
    // never set.
    http->setToken(CCString::create("t"));
    screen->onCheckThirdPartyCompleted(
        textDictionary({{"optcode", "true"}, {"p_uid", "u1"}, {"p_parter", "fb"}}));
    CGameDialogLayer* box = manager->getMessageBox();
    EXPECT_EQ("Account.switchThirdPartyAccount", box->getTitle());
    EXPECT_EQ("Switch to your fb account?", box->getText());
    // Button 0 is the confirming one, run here in place of a tap.
    box->runButton(0);
    EXPECT_EQ("u1", ThirdPartyManager::getBindUid("fb"));
    // The reply had no p_name, so the stored name is empty.
    EXPECT_EQ("", ThirdPartyManager::getBindName("fb"));
    EXPECT_STREQ("", http->getToken()->getCString());
    EXPECT_TRUE(http->isReturnToLoginPending());
}

// Errcode 150001 is the one failure here that leads to a prompt. Confirming it sends request 80004
// with the uid and name taken from the check's reply.
TEST_F(AccountTest, APartnerAccountWithoutOneIsBoundToThisAccount) {
    openScreen();
    screen->onCheckThirdPartyCompleted(textDictionary({{"optcode", "false"},
                                                       {"errcode", "150001"},
                                                       {"p_uid", "u2"},
                                                       {"p_parter", "tw"},
                                                       {"p_name", "Kael"}}));
    CGameDialogLayer* box = manager->getMessageBox();
    EXPECT_EQ("Bind tw? Your tw account is new.", box->getText());
    box->runButton(0);
    EXPECT_EQ(80004, http->getLastOptcode());
    EXPECT_STREQ("u2", http->getLastParams()->valueForKey("p_uid")->getCString());
    EXPECT_STREQ("Kael", http->getLastParams()->valueForKey("p_name")->getCString());
    // Any other answer shows nothing.
    manager->resetMessageBoxFlag();
    screen->onCheckThirdPartyCompleted(textDictionary({{"optcode", "false"}, {"errcode", "3"}}));
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kMessageBox));
    // A login result stores the partner's name and returns true, but for "iosgamecenter" it
    // returns false and stores nothing.
    EXPECT_TRUE(screen->onThirdPartyLoginResult(1, "fb", "", "", "Mira"));
    EXPECT_EQ("Mira", ThirdPartyManager::getBindName("fb"));
    EXPECT_FALSE(screen->onThirdPartyLoginResult(1, "iosgamecenter", "", "", "Ignored"));
    EXPECT_EQ("", ThirdPartyManager::getBindName("iosgamecenter"));
}

}  // namespace
