// The start screens' landscape: tilt parallax per group and the weather cycle's first steps.
#include "support/SceneTestSupport.h"
#include "session/WelcomeBackgroundLayer.h"

USING_NS_CC;

class WelcomeBackgroundTest : public apptest::SceneTest {};

TEST_F(WelcomeBackgroundTest, TiltMovesTheGroupsBySmoothedAmounts) {
    CCScene* root = start();
    WelcomeBackgroundLayer* layer = WelcomeBackgroundLayer::create(false);
    ASSERT_NE(layer, nullptr);
    root->addChild(layer);
    EXPECT_EQ(layer->getHero(), nullptr);

    CCAcceleration tilt;
    tilt.x = 0.1;  // 10 x 0.1 = 1 per call, each smoothed value halving the last
    layer->didAccelerate(&tilt);
    layer->didAccelerate(&tilt);
    struct Case {
        int group;
        float factor;
    };
    for (Case c :
         {Case{WelcomeBackgroundLayer::kFar, -0.1f}, Case{WelcomeBackgroundLayer::kLake, -0.4f},
          Case{WelcomeBackgroundLayer::kMiddle, -1.0f}, Case{WelcomeBackgroundLayer::kFront, 2.0f}}) {
        // The smoothed tilt is 1 after the first call and 1 / 2 + 1 = 1.5 after the second. The
        // far group therefore stands at -0.15 from its base and the front one at +3, moving the
        // opposite way.
        CCPoint base = layer->getBasePosition(c.group);
        CCPoint now = layer->getGroup(c.group)->getPosition();
        EXPECT_NEAR(now.x - base.x, c.factor * 1.5f, 1e-4) << c.group;
        // The test tilts along x alone, so no group may leave its base height.
        EXPECT_FLOAT_EQ(now.y, base.y) << c.group;
    }
    CCPoint sky = layer->getGroup(WelcomeBackgroundLayer::kSky)->getPosition();
    EXPECT_TRUE(sky.equals(layer->getBasePosition(WelcomeBackgroundLayer::kSky))) << "the sky stays";
}

TEST_F(WelcomeBackgroundTest, WeatherGoesThroughCloudsLightningRainAndClears) {
    CCScene* root = start();
    WelcomeBackgroundLayer* layer = WelcomeBackgroundLayer::create(true);
    root->addChild(layer);
    // At most 2 + 60 + 7 + 30 s until it clears again.
    std::vector<int> seen = {layer->getWeather()};
    // 200 steps of half a second make 100 seconds, just over the 99 of the longest cycle.
    for (int i = 0; i < 2 * 100; ++i) {
        seconds(0.5);
        // Only changes are kept, so a state lasting many steps appears once.
        if (layer->getWeather() != seen.back()) seen.push_back(layer->getWeather());
    }
    // Must stop the test when it fails, since begin() + 5 below would run past the end of a
    // shorter list.
    ASSERT_GE(seen.size(), 5u);
    // The cycle may already have moved on within the 100 seconds, so only the first five states
    // are compared.
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 5),
              (std::vector<int>{WelcomeBackgroundLayer::kClear, WelcomeBackgroundLayer::kClouds,
                                WelcomeBackgroundLayer::kLightning, WelcomeBackgroundLayer::kRain,
                                WelcomeBackgroundLayer::kClear}));
}
