// Two hero cards drawn for real, offscreen, from plain fixture art (cards/make_card_art.py), against a
// committed reference picture (QOR_UPDATE_RENDER_REFERENCE=1 rewrites it).
#include "battle/BattleSetup.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroDeathShader.h"
#include "battle/view/HeroSprite.h"
#include "engine/ReferenceImage.h"
#include "engine/ResourcesTestSupport.h"

using namespace cocos2d;

namespace {

// The frame compared with the committed picture has this size, so another size needs a new
// reference.
constexpr int kWidth = 512, kHeight = 384;

// Needs a real OpenGL ES 2 context and skips its tests where there is none. TearDown runs after a
// skip as well, so it has to cope with a null renderer.
class HeroCardRenderTest : public restest::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) +
                                                        "/battle_view/cards/art/");
        renderer = qor_test::startOffscreenRenderer(kWidth, kHeight);
        director = CCDirector::sharedDirector();
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
    }
    void TearDown() override {
        // The scene, the setup and the renderer are shared objects; purging them here keeps one
        // test's state out of the next.
        BattleScene::purgeInstance();
        BattleSetup::purge();
        CCGLRenderer::purgeSharedRenderer();
        ResourcesTest::TearDown();
    }
    CCDirector* director = nullptr;
    CCGLRenderer* renderer = nullptr;
};

HeroBattleInfo record() {
    HeroBattleInfo info;
    info.heroId = 101;
    info.textureId = 7;
    info.camp = 1;
    info.type = 1;
    info.rarity = 3;
    info.hp = 1000;
    info.speed = 3;
    info.skill.skillId = 11;
    info.skill.type = 1;
    info.skill.cost = 2.5f;
    return info;
}

TEST_F(HeroCardRenderTest, CardsOfBothSidesMatchTheReference) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(30, 40, 60, 255)));
    CCLayer* field = CCLayer::create();
    scene->addChild(field);
    const CCPoint places[] = {ccp(140, 200), ccp(372, 184)};
    for (int side = 0; side < 2; ++side) {
        HeroSprite* card = HeroSprite::create(side, 2, field, record(), 0);
        ASSERT_TRUE(card);
        card->setHomePosition(places[side]);
        card->placeAtHome();
        card->setHpRatio(0.6f);
        // A cost of 2.5 lays out three crystals, which light at 1, 2 and 2.5 mana, so the picture
        // shows two lit and one dark.
        card->setLitCrystals(2);
        card->setCooldownRatio(0.5f);
    }
    director->runWithScene(scene);
    // Dropping the HP to 0.6 starts two fading trails; a picture taken at once would catch them
    // half faded.
    for (int i = 0; i < 30; ++i) director->mainLoop();  // the HP trails have faded
    qor_test::expectFrameMatchesReference(
        std::string(QOR_TEST_FIXTURES) + "/battle_view/cards/hero_cards.png", "hero_cards.png", 8);
}

// The grey of a fallen hero, compiled and linked by the real driver.
TEST_F(HeroCardRenderTest, TheDeathShaderLinksOnTheDriver) {
    CCGLProgram* grey = HeroDeathShader::getProgram();
    ASSERT_NE(grey, nullptr);
    // The compile and link logs go into the failure message, since a shader error depends on the
    // driver at hand.
    EXPECT_TRUE(grey->isLinked()) << grey->vertexShaderLog() << " | " << grey->fragmentShaderLog() << " | "
                                  << grey->programLog();
    // A negative location would mean the linked program has no such matrix, and a card drawn with
    // it could not follow its node.
    EXPECT_GE(grey->getUniformLocation(kCCUniformMVPMatrix), 0);
}

}  // namespace
