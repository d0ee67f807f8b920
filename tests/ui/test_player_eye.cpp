// The player's-eye check: each rule on a small scene made to break it, and the same scene sound.
#include <algorithm>
#include <vector>

#include "cocos-ext.h"
#include "engine/EngineTestSupport.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameBaseScrollView.h"
#include "ui/CGameClipView.h"
#include "ui/CGameShadeLabel.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/eye/PlayerEye.h"

USING_NS_CC;

namespace {

class PlayerEyeTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        CCTextureCache::setPlaceholdersEnabled(true);
        scene = runScene();
    }
    void TearDown() override {
        TranslationDirector::purge();
        CCTextureCache::setPlaceholdersEnabled(false);
        DirectorTest::TearDown();
    }
    CCLabelTTF* label(const char* text, CCNode* parent, float x, float y) {
        CCLabelTTF* l = CCLabelTTF::create(text, "font", 20);
        l->setPosition(ccp(x, y));
        parent->addChild(l);
        return l;
    }
    // An opaque picture of the size, centred on the point.
    CCSprite* picture(CCNode* parent, float x, float y, float w, float h) {
        CCSprite* s = CCSprite::create("eye/missing_picture.png");
        s->setScaleX(w / s->getContentSize().width);
        s->setScaleY(h / s->getContentSize().height);
        s->setPosition(ccp(x, y));
        parent->addChild(s);
        return s;
    }
    std::vector<std::string> rules(const eye::Frame* frame = nullptr) {
        std::vector<std::string> out;
        for (const eye::Finding& f : eyes.check(scene, frame, CCSize(1024, 768))) out.push_back(f.rule);
        return out;
    }
    static size_t count(const std::vector<std::string>& found, const char* rule) {
        return size_t(std::count(found.begin(), found.end(), rule));
    }

    CCScene* scene = nullptr;
    eye::PlayerEye eyes;
};

TEST_F(PlayerEyeTest, AKeyOfTheTextFilesOrOneWithoutTextIsAFinding) {
    eyes.addKeysFromText("# texts\nerror.180002 = Already your friend\nGame.start = Start\n");
    label("Already your friend", scene, 200, 600);
    EXPECT_TRUE(rules().empty());
    CCLabelTTF* shown = label("error.180002", scene, 200, 500);
    // One the lookup found no text for is a key too, though no file holds it.
    label(TranslationDirector::getText("eye.no.such.text"), scene, 200, 400);
    auto found = eyes.check(scene, nullptr, CCSize(1024, 768));
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ("key", found[0].rule);
    EXPECT_EQ("CCScene", found[0].screen);
    EXPECT_EQ("error.180002", found[0].text);
    EXPECT_EQ("eye.no.such.text", found[1].text);
    EXPECT_EQ("player's eye: key CCScene CCLabelTTF \"error.180002\"", eye::PlayerEye::format(found[0]));
    // A key off the screen whole is seen by nobody.
    shown->setPosition(ccp(-500, 500));
    EXPECT_EQ(1u, count(rules(), "key"));
}

TEST_F(PlayerEyeTest, TheKeysComeFromTheTextFilesOfEveryLanguage) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string root = files->getResourceRoot();
    files->setResourceRoot(std::string(QOR_SOURCE_DIR) + "/data/resources/");
    eyes.addKeysFromFiles();
    files->setResourceRoot(root);
    label("Game.start", scene, 200, 600);
    EXPECT_EQ(1u, count(rules(), "key"));
}

TEST_F(PlayerEyeTest, ALabelUnderAPictureDrawnAfterItIsCovered) {
    CCNode* bar = CCNode::create();
    label("Casino", scene, 300, 700);
    scene->addChild(bar);
    picture(bar, 300, 700, 400, 60);
    auto found = eyes.check(scene, nullptr, CCSize(1024, 768));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("covered", found[0].rule);
    EXPECT_NE(std::string::npos, found[0].detail.find("CCSprite")) << found[0].detail;
    // Drawn before the text, the same picture is its ground.
    bar->setZOrder(-1);
    EXPECT_TRUE(rules().empty());
    // A picture over a corner only does not hide it.
    bar->setZOrder(1);
    bar->setPosition(ccp(0, 52));
    EXPECT_TRUE(rules().empty());
    // A frame drawn round the text hides nothing with its clear middle; its rim does.
    bar->setPosition(CCPointZero);
    bar->removeAllChildren();
    CCSprite* rim = CCSprite::create("eye/room_frame.png");
    rim->setScale(8);  // 512 points round the text, a rim of 16
    rim->setPosition(ccp(300, 700));
    bar->addChild(rim);
    EXPECT_TRUE(rules().empty());
    rim->setPosition(ccp(300, 700 - 10 + 256));  // its lower rim across the text
    EXPECT_EQ((std::vector<std::string>{"covered"}), rules());
}

TEST_F(PlayerEyeTest, LabelsBehindAFullScreenShadeAreBehindAModal) {
    label("Casino", scene, 300, 700);
    scene->addChild(CCLayerColor::create(ccc4(0, 0, 0, 160)));  // the window's shade
    CCNode* window = CCNode::create();
    scene->addChild(window);
    label("OK", window, 512, 384);
    EXPECT_TRUE(rules().empty());
    // A touch shelter that draws nothing is no shade: the label under a later picture is covered.
    scene->removeAllChildren();
    label("Casino", scene, 300, 700);
    scene->addChild(CCLayerColor::create(ccc4(0, 0, 0, 0)));
    picture(scene, 300, 700, 200, 60);
    EXPECT_EQ(1u, count(rules(), "covered"));
    // Nor is the stand-in of a frame round the whole screen: what lies within it is still seen.
    scene->removeAllChildren();
    label("Casino", scene, 300, 700);
    CCTextureCache::addPlaceholderSizes("eye/screen_frame.png 1024x768 frame\n");
    CCSprite* frame = CCSprite::create("eye/screen_frame.png");
    ASSERT_NE(frame, nullptr);
    frame->setPosition(ccp(512, 384));
    scene->addChild(frame);
    picture(scene, 300, 700, 200, 60);
    EXPECT_EQ(1u, count(rules(), "covered"));
}

TEST_F(PlayerEyeTest, LabelsOfDifferentWidgetsMustNotOverlap) {
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    scene->addChild(a);
    scene->addChild(b);
    label("Details", a, 500, 400);
    CCLabelTTF* title = label("Defeat the slime", b, 520, 405);
    EXPECT_EQ(1u, count(rules(), "overlap"));
    // A shadow: the same text a little apart.
    title->setString("Details");
    EXPECT_TRUE(rules().empty());
    title->setString("Defeat the slime");
    title->setPosition(ccp(520, 300));
    EXPECT_TRUE(rules().empty());
}

// An outlined text set in a fixed box (a card's skill description) takes only its lines: what lies
// in the box's empty rest is not under the text.
TEST_F(PlayerEyeTest, AnOutlinedTextInAFixedBoxTakesOnlyItsLines) {
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    scene->addChild(a);
    scene->addChild(b);
    CGameStrokeLabel* text = CGameStrokeLabel::createWithDimensions(
        "Heals", "font", 20, CCSize(300, 200), kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, 1, ccWHITE, ccBLACK);
    text->setPosition(ccp(500, 400));
    a->addChild(text);
    CCLabelTTF* level = label("Lv 3", b, 600, 330);
    EXPECT_TRUE(rules().empty());
    level->setPosition(ccp(380, 490));
    EXPECT_EQ(1u, count(rules(), "overlap"));
}

TEST_F(PlayerEyeTest, AnAcceptedPairIsNoFinding) {
    CCNode* box = CCNode::create();
    box->setTag(7);
    scene->addChild(box);
    label("VIP 3", scene, 500, 400);
    label("Benefits", box, 500, 410);
    ASSERT_EQ(1u, count(rules(), "overlap"));
    std::string error;
    ASSERT_TRUE(eyes.loadAccepted("# accepted\nCCScene | CCLabelTTF \"VIP 3\" | CCNode#7 | the level sits on the box\n",
                                  &error))
        << error;
    EXPECT_TRUE(rules().empty());
    eye::PlayerEye other;
    for (const char* bad : {"CCScene | CCLabelTTF | reason\n", "CCScene | CCNode#x | * | reason\n",
                            "CCScene | CCLabelTTF \"open | * | reason\n", "CCScene | A | B |\n"}) {
        EXPECT_FALSE(other.loadAccepted(bad, &error)) << bad;
        EXPECT_NE(std::string::npos, error.find("line 1")) << error;
    }
}

TEST_F(PlayerEyeTest, ALabelPastTheScreensEdgeIsAFindingUnlessAListClipsIt) {
    CCLabelTTF* news = label("News and more news", scene, 1020, 30);
    auto found = eyes.check(scene, nullptr, CCSize(1024, 768));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("edge", found[0].rule);
    news->setPosition(ccp(900, 30));
    EXPECT_TRUE(rules().empty());
    // A list's row scrolled half out of its view is cut by the view, not the screen.
    CGameClipView* list = CGameClipView::create();
    list->setContentSize(CCSize(300, 200));
    list->setPosition(ccp(900, 300));
    scene->addChild(list);
    label("Score 123456", list, 120, 100);
    EXPECT_TRUE(rules().empty());
    // So is a board of a scrolling pager that does not clip, slid half past the screen's edge.
    CCLayer* boards = CCLayer::create();
    boards->setContentSize(CCSize(2048, 768));
    auto* pager = new CGameBaseScrollView(-1);
    ASSERT_TRUE(pager->initWithViewSize(CCSize(1024, 768), boards, CGameBaseScrollView::kHorizontal));
    pager->autorelease();
    pager->setClippingEnabled(false);
    scene->addChild(pager);
    label("8642 points", boards, 1020, 500);
    EXPECT_TRUE(rules().empty());
}

TEST_F(PlayerEyeTest, ACaptionStaysOnItsButtonAndATextInItsFrame) {
    CCMenuItem* button = CCMenuItem::create();
    button->setContentSize(CCSize(120, 50));
    button->setPosition(ccp(300, 300));
    scene->addChild(button);
    CCLabelTTF* caption = label("Sell", button, 60, 25);
    EXPECT_TRUE(rules().empty());
    caption->setPosition(ccp(60, 200));
    auto found = eyes.check(scene, nullptr, CCSize(1024, 768));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("outside", found[0].rule);
    EXPECT_NE(std::string::npos, found[0].detail.find("off its button")) << found[0].detail;
    caption->setPosition(ccp(60, 25));
    caption->setString("Sell everything in the depot");
    EXPECT_EQ(1u, count(rules(), "outside"));
}

TEST_F(PlayerEyeTest, ALabelsColourNeedsThreeToOneWithTheDrawnGround) {
    EXPECT_NEAR(21.0, eye::PlayerEye::contrast(eye::PlayerEye::luminance(255, 255, 255),
                                               eye::PlayerEye::luminance(0, 0, 0)), 1e-9);
    // A dark ground, as the frame was drawn.
    std::vector<unsigned char> pixels(1024 * 768 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 40, pixels[i + 1] = 20, pixels[i + 2] = 20, pixels[i + 3] = 255;
    eye::Frame frame;
    frame.pixels = pixels.data(), frame.width = 1024, frame.height = 768;
    frame.viewport = CCRect(0, 0, 1024, 768);
    CCLabelTTF* vip = label("VIP 1", scene, 500, 400);
    vip->setColor(ccc3(120, 0, 0));  // dark red
    auto found = eyes.check(scene, &frame, CCSize(1024, 768));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("contrast", found[0].rule);
    EXPECT_NE(std::string::npos, found[0].detail.find("#780000")) << found[0].detail;
    vip->setColor(ccc3(255, 220, 120));
    EXPECT_TRUE(rules(&frame).empty());
    // The ground is read where the label is: a light patch under a dark text, elsewhere dark.
    vip->setColor(ccc3(30, 30, 30));
    EXPECT_EQ(1u, count(rules(&frame), "contrast"));
    for (int y = 300; y < 468; ++y)
        for (int x = 400; x < 600; ++x) {
            unsigned char* p = &pixels[(size_t(y) * 1024 + x) * 4];
            p[0] = p[1] = p[2] = 240;
        }
    EXPECT_TRUE(rules(&frame).empty());
}

// An outlined text is read in its own label's colour, against its outline where the outline
// stands apart from it; without one, against the ground like any other.
TEST_F(PlayerEyeTest, AnOutlinedTextIsReadInItsColourAgainstItsOutline) {
    std::vector<unsigned char> pixels(1024 * 768 * 4, 255);  // a white ground
    eye::Frame frame;
    frame.pixels = pixels.data(), frame.width = 1024, frame.height = 768;
    frame.viewport = CCRect(0, 0, 1024, 768);
    const struct {
        ccColor3B text, rim;
        float width;
        size_t findings;
    } cases[] = {
        {{255, 255, 255}, {0, 0, 0}, 2, 0},        // white in black: reads on white
        {{255, 255, 255}, {235, 235, 235}, 2, 1},  // an outline as light as the text
        {{255, 255, 255}, {0, 0, 0}, 0, 1},        // no outline drawn
        {{20, 20, 20}, {20, 20, 20}, 0, 0},        // dark text on the white ground
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.findings);
        CGameStrokeLabel* text = CGameStrokeLabel::create("0:00", "font", 20, c.width, c.text, c.rim);
        ASSERT_NE(nullptr, text);
        text->setPosition(ccp(500, 400));
        scene->addChild(text);
        auto found = eyes.check(scene, &frame, CCSize(1024, 768));
        EXPECT_EQ(c.findings, found.size());
        if (!found.empty()) {
            char ink[8];
            std::snprintf(ink, sizeof ink, "#%02x%02x%02x", c.text.r, c.text.g, c.text.b);
            EXPECT_NE(std::string::npos, found[0].detail.find(ink)) << found[0].detail;
        }
        text->removeFromParent();
    }
    // Hidden or faded out, an outlined text is not seen, though its holder stays visible.
    CGameStrokeLabel* hidden = CGameStrokeLabel::create("0:00", "font", 20, 0, ccWHITE, ccBLACK);
    hidden->setPosition(ccp(500, 400));
    scene->addChild(hidden);
    EXPECT_EQ(1u, eyes.check(scene, &frame, CCSize(1024, 768)).size());
    hidden->setVisible(false);
    EXPECT_TRUE(eyes.check(scene, &frame, CCSize(1024, 768)).empty());
    hidden->setVisible(true);
    hidden->setOpacity(0);
    EXPECT_TRUE(eyes.check(scene, &frame, CCSize(1024, 768)).empty());
    hidden->removeFromParent();
    // A shaded text, too, is read in its front label's colour.
    CGameShadeLabel* tab = CGameShadeLabel::create("Story", "font", 30, ccp(1, 1), ccc3(250, 250, 250), ccBLACK);
    tab->setPosition(ccp(500, 400));
    scene->addChild(tab);
    auto found = eyes.check(scene, &frame, CCSize(1024, 768));
    ASSERT_EQ(1u, found.size());
    EXPECT_NE(std::string::npos, found[0].detail.find("#fafafa")) << found[0].detail;
    tab->getFrontLabel()->setColor(ccc3(20, 20, 20));
    EXPECT_TRUE(eyes.check(scene, &frame, CCSize(1024, 768)).empty());
}

// A label's ground is judged where the game draws it: a pale plate of its own fails a white
// text, a stand-in for the plate's missing picture leaves the ground to the art it stands for.
TEST_F(PlayerEyeTest, ALabelOnAStandInForMissingArtHasNoGroundToJudge) {
    std::vector<unsigned char> pixels(1024 * 768 * 4, 230);  // pale wherever the label lies
    eye::Frame frame;
    frame.pixels = pixels.data(), frame.width = 1024, frame.height = 768;
    frame.viewport = CCRect(0, 0, 1024, 768);
    label("1000", scene, 500, 400);
    CCLayerColor* plate = CCLayerColor::create(ccc4(230, 230, 230, 255), 200, 60);
    plate->setPosition(ccp(400, 370));
    scene->addChild(plate, -1);
    EXPECT_EQ((std::vector<std::string>{"contrast"}), rules(&frame));
    plate->removeFromParent();
    CCSprite* standIn = picture(scene, 500, 400, 200, 60);
    scene->reorderChild(standIn, -1);
    EXPECT_TRUE(rules(&frame).empty());
    // A stand-in holding only a corner of the label is not its ground.
    standIn->setPosition(ccp(640, 440));
    EXPECT_EQ((std::vector<std::string>{"contrast"}), rules(&frame));
    // A box of nine slices of a missing picture is one ground, though no slice holds half the
    // label (a thin middle row, as the status bar's value boxes have).
    auto* box = extension::CCScale9Sprite::create("eye/missing_box.png", CCRect(0, 0, 168, 44),
                                                  CCRect(20, 20, 128, 4));
    ASSERT_NE(box, nullptr);
    box->setPreferredSize(CCSize(200, 44));
    box->setPosition(ccp(500, 400));
    scene->addChild(box, -1);
    EXPECT_TRUE(rules(&frame).empty());
    box->removeFromParent();
    // The stand-in of a frame round the label, clear inside, is not its ground: what lies under it is.
    CCSprite* rim = CCSprite::create("eye/missing_border.png");
    ASSERT_NE(rim, nullptr);
    rim->setScale(6);
    rim->setPosition(ccp(500, 400));
    scene->addChild(rim, -1);
    EXPECT_EQ((std::vector<std::string>{"contrast"}), rules(&frame));
}

}  // namespace
