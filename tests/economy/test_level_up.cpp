// The level-up popup: one page per level with its credited rewards, the preview of the next
// feature, the promotion tracker at level 10 and the close after the last page's OK.
#include "TaskScreensTest.h"
#include "economy/CGameLevelUpLayer.h"
#include "net/CGameHttpSettings.h"
#include "ui/CGameNormalButton.h"

// Steps the popup through its pages by calling showLevelUp and then onOk, and checks what each
// page shows, credits and reports. Rewards are credited when a page appears, not when it is
// confirmed, so balances are read before the next onOk. The fixture starts from known coins and
// energy, and turns the recorded counters and service calls into short lists that can be compared.
USING_NS_CC;

namespace {

// A callback target that counts its calls, so a test can tell one close from none or two.
class Owner : public CCObject {
public:
    void onClose() { ++closed; }
    int closed = 0;
};

class LevelUpTest : public economytest::TaskScreensTest {
protected:
    // The balances are set after the base set-up and before any page is shown, so the sums below
    // are exact: 1000 + 500 coins, 10 + 10 energy.
    void SetUp() override {
        TaskScreensTest::SetUp();
        coins = 1000;
        energy = 10;
        popup = CGameLevelUpLayer::create();
        root->addChild(popup);
    }
    // Keeps only the counters that carry a source, each as source:amount. Such a counter must also
    // have an amount, since at throws without one.
    std::vector<std::string> inflows() {
        std::vector<std::string> out;
        for (const auto& [name, m] : counters)
            if (m.count("source")) out.push_back(m.at("source") + ":" + m.at("amount"));
        return out;
    }
    CGameLevelUpLayer* popup = nullptr;
    // The addresses loaded in a hidden web view.
    std::vector<std::string> trackerCalls() const {
        // rfind with position 0 matches only at the start of the call, and 12 is the length of
        // "openWebView:", so the address alone remains.
        std::vector<std::string> urls;
        for (const std::string& call : services.calls())
            if (call.rfind("openWebView:", 0) == 0) urls.push_back(call.substr(12));
        return urls;
    }
    // Each balance ties a getter to its setter, so a test can assign and compare it like a number.
    economytest::PlayerBalance coins{&CGamePlayerInfoManager::getCoins, &CGamePlayerInfoManager::setCoins};
    economytest::PlayerBalance energy{&CGamePlayerInfoManager::getEnergy, &CGamePlayerInfoManager::setEnergy};
    economytest::PlayerBalance dust{&CGamePlayerInfoManager::getDust, &CGamePlayerInfoManager::setDust};
};

TEST_F(LevelUpTest, StepsThroughEveryLevelGainedAndTellsTheTrackerAtTen) {
    Owner owner;
    popup->setCloseCallback(&owner, callfunc_selector(Owner::onClose));
    // Three levels, 9 to 11, make three pages: two OKs move on and the third closes.
    popup->showLevelUp(9, 11);
    frames(20);
    EXPECT_EQ(9, popup->getLevel());
    ASSERT_NE(nullptr, popup->getOkButton());
    EXPECT_TRUE(popup->getOkButton()->isVisible()) << "shown once the frame has unfolded";
    EXPECT_TRUE(trackerCalls().empty());
    EXPECT_EQ(nullptr, popup->getRewardText()) << "a level without rows shows no text";
    popup->onOk();
    EXPECT_EQ(10, popup->getLevel());
    ASSERT_EQ(1u, trackerCalls().size());
    // Compared only up to and including "deviceid=", 9 characters long, because the identifier
    // after it depends on the device.
    EXPECT_EQ(CGameHttpSettings::shared().promotionTrackerUrl() + "?publishid=0&userid=0&deviceid=",
              trackerCalls()[0].substr(0, trackerCalls()[0].find("deviceid=") + 9));
    popup->onOk();
    EXPECT_EQ(11, popup->getLevel());
    EXPECT_EQ(0, owner.closed);
    EXPECT_EQ(0, services.count("levelUpClosed"));
    popup->onOk();
    EXPECT_EQ(1, owner.closed);
    EXPECT_EQ(1, services.count("levelUpClosed")) << "the next level-up may show";
    // Still one call: level 11 and the closing must not repeat the report made at level 10.
    EXPECT_EQ(1u, trackerCalls().size());
}

TEST_F(LevelUpTest, ALevelShowsThePreviewItsUnlocksAndCreditsItsCoins) {
    // Equal bounds give a single page, for level 10 itself.
    popup->showLevelUp(10, 10);
    frames(20);
    ASSERT_NE(nullptr, popup->getPreviewText());
    EXPECT_EQ(std::string("LevelUp.Level.des.title.1"), popup->getPreviewText()->getString());
    EXPECT_NE(nullptr, popup->getPreview());
    EXPECT_FALSE(popup->getLevelLabel()->isVisible()) << "the preview takes the level label's place";
    ASSERT_EQ(2u, popup->getIcons().size());
    EXPECT_NE(nullptr, dynamic_cast<CGameFunctionIconSprite*>(popup->getIcons()[0]));
    EXPECT_NE(nullptr, dynamic_cast<CGameRewardIconSprite*>(popup->getIcons()[1]));
    EXPECT_FLOAT_EQ(164, popup->getIcons()[1]->getPositionX() - popup->getIcons()[0]->getPositionX());
    EXPECT_EQ(std::string("LevelUp.Reward.des.title.2"), popup->getRewardText()->getString());
    EXPECT_EQ(1500, coins);
    EXPECT_EQ(std::vector<std::string>{"levelup_reward:500"}, inflows());
}

TEST_F(LevelUpTest, CurrencyOnlyLevelsShowTheLevelLabelAndEnergyIsNotTracked) {
    popup->showLevelUp(11, 12);
    frames(20);
    EXPECT_TRUE(popup->getLevelLabel()->isVisible());
    EXPECT_EQ(std::string("LevelUp.Reward.des.title.1"), popup->getRewardText()->getString());
    EXPECT_EQ(1u, popup->getIcons().size()) << "the row of type 2 without a feature is skipped by the query";
    // The energy is already credited with the page open and no OK given, yet it leaves no inflow
    // entry.
    EXPECT_EQ(20, energy);
    EXPECT_TRUE(inflows().empty());
    popup->onOk();
    // Level 12's dust arrives when OK brings up its page.
    EXPECT_EQ(30, dust);
    EXPECT_EQ(std::vector<std::string>{"levelup_reward:30"}, inflows());
}

TEST_F(LevelUpTest, TheTrackerAddressEscapesTheDeviceIdentifier) {
    // An unescaped & would start a new parameter and cut the identifier short; the hyphen needs no
    // escape and stays.
    EXPECT_EQ(CGameHttpSettings::shared().promotionTrackerUrl() + "?publishid=7&userid=42&deviceid=ab-1%26x%3D2",
              CGameLevelUpLayer::promotionTrackerAddress(7, 42, "ab-1&x=2"));
}

}  // namespace
