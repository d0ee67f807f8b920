// The tabbed notice frame: showing at a tab, the animated content slide and its 30 % steps, taps
// ignored on the current tab and during a slide, the fixed content mode, the tutorial's gate on
// closing, and the closing's order of calls.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/AppTestSupport.h"
#include "cocos-ext.h"
#include "cocos2d.h"
#include "engine/EngineTestSupport.h"
#include "engine/LocalHttpServer.h"
#include "net/CGameHttpSettings.h"
#include "player/FTUEManager.h"
#include "social/CGameGeneralNoticeFrameLayer.h"
#include "support/RecordingServices.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

// The tests drive the frame by calling its handlers directly and compare the callbacks it makes
// with a log kept by a recording delegate. Since the calls don't pass through the touch
// dispatcher, a tap ignored during a slide is ignored by the frame itself and not by the touch
// block. Animations advance only through frames(), so a test can look at the state in the middle
// of one. Positions passed to the frame count from 0, while the tabs it reports count from 1.
USING_NS_CC;

namespace {

// Writes each callback with its index into one log, so a single comparison checks which calls
// came, in what order and that there were no others.
class Owner : public CGameGeneralNoticeFrameLayerDelegate {
public:
    void onTabShown(int index) override { log.push_back("shown " + std::to_string(index)); }
    void onTabSelected(int index) override { log.push_back("selected " + std::to_string(index)); }
    void onCloseClicked(int index) override { log.push_back("close " + std::to_string(index)); }
    void onFrameClosed() override { log.push_back("closed"); }
    std::vector<std::string> log;
};

class NoticeFrameTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        CCTextureCache::setPlaceholdersEnabled(true);
        scene = runScene();
        // The content moves by one visible width per tab, so the expected positions are multiples
        // of this.
        width = director->getVisibleSize().width;
    }
    void TearDown() override {
        // A finished step's report meets a closed port: its failed reply is handled here, not in
        // a later test.
        auto* client = cocos2d::extension::CCHttpClient::getInstance();
        // Each round runs a frame, in which the client hands over finished replies, and sleeps 5
        // ms to give its network thread time. The count bounds the wait to about 2.5 s of sleep if
        // a request never ends. This comes before the purge below, while the tutorial manager is
        // still there.
        for (int i = 0; i < 500 && (client->getPendingCount() || client->getFinishedCount()); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        FTUEManager::purge();
        CGameHttpSettings::reset();
        DirectorTest::TearDown();
        CCTextureCache::setPlaceholdersEnabled(false);
    }
    // Opens a frame the way its owner would. Content and delegate are in place before
    // showWithTab(), because that call already moves the content and reports the selected tab. The
    // scene holds the frame, so the returned pointer is good until the frame is removed from it; a
    // test that looks at it later must retain it.
    CGameGeneralNoticeFrameLayer* open(int tabs, int position) {
        CGameGeneralNoticeFrameLayer* frame =
            CGameGeneralNoticeFrameLayer::createWithTitleFormat(tabs, "New_Task_title.%d", -120, 683, 55, 1, 0);
        content = CCNode::create();
        frame->setContent(content, CCPointZero);
        frame->setDelegate(&owner);
        scene->addChild(frame);
        frame->showWithTab(position);
        return frame;
    }
    // Takes the position from 0, whereas the button's own index is one higher: tab(frame, 1) is
    // the button with index 2.
    CGameNormalButton* tab(CGameGeneralNoticeFrameLayer* frame, unsigned i) {
        return static_cast<CGameNormalButton*>(frame->getTabButtons()->objectAtIndex(i));
    }

    CCScene* scene = nullptr;
    // Replaced by each open(), so it is the content of the frame opened last.
    CCNode* content = nullptr;
    Owner owner;
    // Touches blocked and not unblocked again.
    int blocked() const { return services.count("blockTouches") - services.count("unblockTouches"); }
    RecordingServices services;
    float width = 0;
};

TEST_F(NoticeFrameTest, ShowingAtATabSelectsItWithoutASlide) {
    // The x is in visible widths: position 2 is the third tab, whose content lies two widths to
    // the left.
    const struct {
        int position;
        const char* selected;
        float x;
    } cases[] = {{0, "selected 1", 0}, {2, "selected 3", -2}};
    for (const auto& c : cases) {
        owner.log.clear();
        CGameGeneralNoticeFrameLayer* frame = open(3, c.position);
        frames(10);
        // No "shown" entry follows even after ten frames, since that one reports the end of a
        // slide and there was none.
        EXPECT_EQ(std::vector<std::string>{c.selected}, owner.log);
        EXPECT_FLOAT_EQ(c.x * width, content->getPositionX());
        EXPECT_EQ(c.position + 1, frame->getCurrentTab());
        EXPECT_FLOAT_EQ(0, frame->getPanel()->getPositionX()) << "slid in";
        EXPECT_EQ(127, frame->getDimLayer()->getOpacity());
        EXPECT_EQ(0, blocked());
        EXPECT_FLOAT_EQ(tab(frame, unsigned(c.position))->getPositionX(), frame->getUnderline()->getPositionX());
        // Takes this frame out of the scene so that the next case starts with its own alone.
        frame->removeFromParent();
    }
}

TEST_F(NoticeFrameTest, TabsSitSideBySideOverlappingAndAboveThePanel) {
    CGameGeneralNoticeFrameLayer* frame = open(3, 0);
    const float w = CCSprite::create("SocialUI/s_chat_channel_n.png")->getContentSize().width;
    for (unsigned i = 0; i < 3; ++i) {
        // Neighbouring centres are w - 36 apart, which makes the tabs overlap by 36. With a width
        // of 100 they would be at 62, 126 and 190.
        EXPECT_FLOAT_EQ(w * (i + 0.5f) + 12 - 36 * i, tab(frame, i)->getPositionX()) << i;
        EXPECT_EQ(int(i) + 1, tab(frame, i)->getButtonIndex());
    }
    // A lower number is served first in cocos2d-x, so the tabs get a touch before the frame
    // beneath them does.
    EXPECT_EQ(-123, director->getTouchDispatcher()->findHandler(tab(frame, 0))->getPriority());
    EXPECT_EQ(-120, director->getTouchDispatcher()->findHandler(frame)->getPriority());
}

TEST_F(NoticeFrameTest, ATapSlidesTheContentInStepsAndIgnoresTapsMeanwhile) {
    CGameGeneralNoticeFrameLayer* frame = open(3, 0);
    frames(10);
    owner.log.clear();
    frame->onTabButton(tab(frame, 1));
    // The selection is reported at the tap itself, before any frame has run; "shown" waits for the
    // end of the slide.
    EXPECT_EQ(std::vector<std::string>{"selected 2"}, owner.log);
    EXPECT_FALSE(frame->isIdle());
    EXPECT_EQ(1, blocked());
    frames(1);
    // The first step covers 30 % of the way.
    EXPECT_NEAR(-0.3f * width, content->getPositionX(), 0.01f);
    frame->onTabButton(tab(frame, 2));  // mid-slide: ignored
    frame->onTabButton(tab(frame, 1));
    frames(40);
    // Neither of the two taps made during the slide left an entry or was kept for later, or there
    // would be a "selected 3".
    EXPECT_EQ((std::vector<std::string>{"selected 2", "shown 2"}), owner.log);
    EXPECT_FLOAT_EQ(-width, content->getPositionX());
    EXPECT_TRUE(frame->isIdle());
    EXPECT_EQ(0, blocked());
    frame->onTabButton(tab(frame, 1));  // the current tab
    EXPECT_EQ(2u, owner.log.size());
}

// With sliding off, the tab still changes and is reported as selected, but the content stays at 0
// and no "shown" follows. An owner in this mode must therefore change its content on the
// selection.
TEST_F(NoticeFrameTest, WithoutSlidingTheOwnerSwapsTheContent) {
    CGameGeneralNoticeFrameLayer* frame = open(2, 0);
    frame->setSlideContent(false);
    frames(10);
    owner.log.clear();
    frame->onTabButton(tab(frame, 1));
    frames(20);
    EXPECT_EQ(std::vector<std::string>{"selected 2"}, owner.log);
    EXPECT_FLOAT_EQ(0, content->getPositionX());
    EXPECT_EQ(2, frame->getCurrentTab());
}

TEST_F(NoticeFrameTest, ClosingAsksTheTutorialThenSlidesOutAndRemovesItself) {
    CGameGeneralNoticeFrameLayer* frame = open(2, 1);
    frames(10);
    frame->showSideLines(400);
    owner.log.clear();
    // Two tutorial steps of their own; a finished one is reported to a port nobody answers.
    TempDir res;
    std::filesystem::create_directories(res.path() + "Editor");
    std::ofstream(res.path() + "Editor/ftue.ftue.json")
        << R"([{"ftue_id": "ftue_root", "parent_id": "", "ui_type": "9", "children": [)"
           R"({"ftue_id": "kFTUE_Tip_Other", "parent_id": "ftue_root", "level": "0", "ui_type": "9"},)"
           R"({"ftue_id": "kFTUE_Tip_Task_2", "parent_id": "ftue_root", "level": "0", "ui_type": "9"}]}])";
    // The root is switched before the manager is purged, so the instance made next reads the two
    // steps above.
    CCFileUtils::sharedFileUtils()->setResourceRoot(res.path());
    const std::string nobody = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/";
    CGameHttpSettings::shared().setEndpoints(0, nobody + "api_open.php", nobody + "social.php");
    FTUEManager::purge();
    FTUEManager* ftue = FTUEManager::getInstance();
    ASSERT_TRUE(ftue->startStep("kFTUE_Tip_Other", nullptr, nullptr, CCPointZero));
    // Refused outright: no callback is made and the frame keeps its parent, even after 20 frames.
    frame->onClose(nullptr);
    frames(20);
    EXPECT_TRUE(owner.log.empty()) << "another tutorial step runs";
    EXPECT_EQ(scene, frame->getParent());

    // The first step has to end before the closing's own step can start and let the frame go.
    ftue->finishStep("kFTUE_Tip_Other", false);
    ASSERT_TRUE(ftue->startStep("kFTUE_Tip_Task_2", nullptr, nullptr, CCPointZero));
    // The frame takes itself out of the scene at the end of the slide, which would free it. This
    // reference keeps it readable for the checks and is given back on the last line.
    frame->retain();
    frame->onClose(nullptr);
    // The owner hears of the click at once, with the tab counted from 1, and the tutorial step
    // finishes in the same call. "closed" comes only after the slide-out, once the frame is on its
    // way out of the scene.
    EXPECT_EQ(std::vector<std::string>{"close 2"}, owner.log);
    EXPECT_FALSE(ftue->isRunning()) << "the close step finished";
    EXPECT_EQ("kFTUE_Tip_Task_2", ftue->getCompletedStep("kFTUE_Tip_Task_2"));
    frames(3);
    EXPECT_EQ(1u, owner.log.size()) << "the slide-out takes 0.2 s";
    frames(10);
    EXPECT_EQ((std::vector<std::string>{"close 2", "closed"}), owner.log);
    EXPECT_EQ(nullptr, frame->getParent());
    EXPECT_EQ(0, blocked());
    frame->release();
}

TEST_F(NoticeFrameTest, TitlesFromAnArrayAndTheActionButton) {
    CCArray* titles = CCArray::create();
    CCDictionary* first = CCDictionary::create();
    first->setObject(CCString::create("News"), "title");
    titles->addObject(first);
    // An entry without a title still gets its tab, so the count below is 2.
    titles->addObject(CCDictionary::create());
    CGameGeneralNoticeFrameLayer* frame = CGameGeneralNoticeFrameLayer::createWithTitles(titles, -118, -1, -1, 2, 1);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(2u, frame->getTabButtons()->count());
    EXPECT_STREQ("News", tab(frame, 0)->getStrokeLabel()->getString());
    ASSERT_NE(nullptr, frame->getActionButton());
    EXPECT_FLOAT_EQ(width / 2 + 220, frame->getActionButton()->getPositionX());
    EXPECT_FLOAT_EQ(60, frame->getCloseButton()->getPositionY());

    struct Target : CCObject {
        int pressed = 0;
        // The button is passed on as the sender, so the target can read from it the index given to
        // setActionButton(), here 7.
        void onAction(CCObject* sender) { pressed = static_cast<CGameNormalButton*>(sender)->getButtonIndex(); }
    } target;
    frame->onActionButton(frame->getActionButton());  // no callback yet: nothing
    frame->setActionButton(2, "Claim", 7);
    frame->setActionCallback(&target, menu_selector(Target::onAction));
    frame->onActionButton(frame->getActionButton());
    EXPECT_EQ(7, target.pressed);
    // Back to a single button: the action button is hidden and the close button moves to the
    // middle.
    frame->setActionButton(1, nullptr, 0);
    EXPECT_FALSE(frame->getActionButton()->isVisible());
    EXPECT_FLOAT_EQ(width / 2, frame->getCloseButton()->getPositionX());
}

}  // namespace
