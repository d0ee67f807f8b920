// The broadcast banner: texts slide through one at a time, the next entering as the last leaves,
// hidden while idle; a gacha text's hero name opens the card.
#include "SocialTestSupport.h"
#include "home/ItemCardInfoLayer.h"
#include "social/CGameBroadcastFrame.h"
#include "social/ChatMessage.h"
#include "support/RecordingServices.h"

USING_NS_CC;

namespace {

using socialtest::SocialTest;

// The player is at level 20 and the minimum is set to 1, so broadcasts are taken in.
class BroadcastBannerTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        CCTextureCache::setPlaceholdersEnabled(true);
        CGameJsonHelper::getInstance()->setStaticValue(CCString::create("1"), "minimum_boardcast_level");
    }
    void TearDown() override {
        // The switch belongs to the texture cache's class and not to the test, so it is put back
        // for the tests that follow.
        CCTextureCache::setPlaceholdersEnabled(false);
        SocialTest::TearDown();
    }
    // The content is itself a JSON text inside the notice. The text is pasted in unescaped, so it
    // must hold no quotes or backslashes.
    static void queue(const char* text) {
        CCDictionary* n = CCDictionary::create();
        ChatMessage::set(n, "content", std::string(R"({"slow":[{"msg":")") + text + R"("}]})");
        BroadcastManager::getInstance()->onNotifyBroadcast(n);
    }
    // Thirty frames make a second, and the half rounds to the nearest frame: 5.4 seconds are 162
    // frames, 0.2 are 6. Plain truncation could lose a frame to float error.
    void seconds(float s) { frames(int(s * 30 + 0.5f)); }
    // The card a banner opens reaches the status bar through the services: recorded here.
    RecordingServices services;
};

// The checks close in on each change: the second text comes in between 5.4 and 5.6 seconds, the
// first is gone by 6.1, the third still shows at 16.3 and the banner is idle at 16.8. A change to
// the hold or slide times has to move these numbers too.
TEST_F(BroadcastBannerTest, TextsHoldFiveSecondsAndTheNextEntersAsOneLeaves) {
    CGameBroadcastFrame* banner = CGameBroadcastFrame::create(1);
    director->getRunningScene()->addChild(banner);
    banner->setVisible(true);
    EXPECT_FALSE(banner->isVisible()) << "an idle banner stays hidden";
    for (const char* text : {"one", "two", "three"}) queue(text);
    banner->showNextIfIdle();
    EXPECT_TRUE(banner->isVisible());
    // Three are queued but one is on the banner; the others wait in the manager for their turn.
    EXPECT_EQ(1u, banner->getTexts()->count());
    seconds(5.4f);
    EXPECT_EQ(1u, banner->getTexts()->count()) << "still holding";
    seconds(0.2f);
    EXPECT_EQ(2u, banner->getTexts()->count()) << "the second enters while the first leaves";
    seconds(0.5f);
    EXPECT_EQ(1u, banner->getTexts()->count());
    seconds(10.2f);
    EXPECT_EQ(0u, BroadcastManager::getInstance()->pendingCount());
    EXPECT_TRUE(banner->isBusy());
    seconds(0.5f);
    EXPECT_FALSE(banner->isBusy());
    EXPECT_FALSE(banner->isVisible());
    seconds(1);
    EXPECT_EQ(0u, banner->getTexts()->count());

    // Running dry must not end the banner's work: a later text starts it again.
    queue("four");
    banner->showNextIfIdle();
    EXPECT_TRUE(banner->isBusy());
}

TEST_F(BroadcastBannerTest, AGachaTextsHeroNameOpensTheCard) {
    CGameBroadcastFrame* banner = CGameBroadcastFrame::create(2);
    director->getRunningScene()->addChild(banner);
    EXPECT_FALSE(banner->isVisible());
    const std::string share =
        R"({"M":"","MT":"2","CID":"1","CARDID":"1001","CARDLEVEL":"10","CARDSKILLLEVEL":"2","CARDPARITY":"5","CARDTEXTUREID":"3"})";
    BroadcastManager::getInstance()->onChatBroadcast(CGameJsonHelper::parseDictionary(envelope("55", "Bo", share, 3)));
    EXPECT_TRUE(banner->isBusy()) << "the notification starts an idle banner";
    // The banner has taken the share out of the gacha queue, not just looked at it.
    EXPECT_EQ(0u, BroadcastManager::getInstance()->gachaCount());
    auto* label = dynamic_cast<CGameRichTextLabel*>(banner->getTexts()->objectAtIndex(0));
    ASSERT_NE(nullptr, label);
    CCDictionary* card = dynamic_cast<CCDictionary*>(label->getUserObject());
    ASSERT_NE(nullptr, card);
    // Keeps the card alive past its label, so that its count can still be read after the label has
    // gone.
    card->retain();
    banner->onRichTextLabelTouched(label);
    bool opened = false;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(director->getRunningScene()->getChildren(), child) opened |= dynamic_cast<ItemCardInfoLayer*>(child) != nullptr;
    EXPECT_TRUE(opened);
    // Longer than one text stays on the banner, so the label has left and the retain above is the
    // one reference remaining.
    seconds(7);
    EXPECT_EQ(1u, card->retainCount()) << "the label let the card go";
    card->release();
}

// Creating the banner must not start it; with nothing queued it is still idle after three frames.
TEST_F(BroadcastBannerTest, ABannerMadeWithAnEmptyQueueWaitsForANotification) {
    CGameBroadcastFrame* banner = CGameBroadcastFrame::create(2);
    director->getRunningScene()->addChild(banner);
    frames(3);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(banner->isBusy());
}

}  // namespace
