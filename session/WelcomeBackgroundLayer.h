#pragma once
// The animated landscape of the start screens: moving groups with tilt parallax, a logo that
// turns with the tilt, a weather cycle of clouds, lightning and rain, and a volcano.
#include "cocos2d.h"

class WelcomeBackgroundLayer : public cocos2d::CCLayer {
public:
    enum Weather { kClear = 0, kClouds = 1, kLightning = 2, kRain = 3 };
    enum GroupTag { kSky = 0, kFar = 1, kLake = 2, kMiddle = 3, kFront = 4, kLogo = 5 };
    enum ChildTag {
        kGlowTag = 6,
        kCloud1Tag = 7,
        kCloud2Tag = 8,
        kRainTag = 9,
        kLightningTag = 10,
        kVolcanoTag = 13
    };
    static constexpr int kLightnings = 3;

    static WelcomeBackgroundLayer* create();
    static WelcomeBackgroundLayer* create(bool withHero);
    bool initWithHero(bool withHero);

    void didAccelerate(cocos2d::CCAcceleration* acceleration) override;

    int getWeather() const { return m_weather; }
    bool isErupting() const { return m_erupting; }
    cocos2d::CCNode* getHero() const { return m_hero; }
    cocos2d::CCNode* getGroup(int tag) { return getChildByTag(tag); }
    const cocos2d::CCPoint& getBasePosition(int tag) const { return m_base[tag]; }

private:
    // C library random numbers in [0, 1): visuals never draw from the battle's generator.
    static float random01();
    static float randomIn(float low, float high) { return low + (high - low) * random01(); }

    cocos2d::CCNode* addGroup(int tag, int z, const cocos2d::CCPoint& position);
    void buildFar(cocos2d::CCNode* far);
    void buildLake(cocos2d::CCNode* lake);
    void buildFront(cocos2d::CCNode* front, bool withHero);
    void chooseHero(cocos2d::CCNode* front);
    void showPlayerName();

    void weatherStart(float dt = 0);
    void enterClouds(float dt = 0);
    void enterLightning(float dt = 0);
    void enterRain(float dt = 0);
    void enterClear(float dt = 0);
    void cloudFlicker(cocos2d::CCNode* cloud);
    void strikeLoop(cocos2d::CCNode* lightning);
    void strikeDecide(cocos2d::CCNode* lightning);
    void volcanoStep(float dt = 0);

    cocos2d::CCPoint m_base[6];
    float m_tilt[4] = {0, 0, 0, 0};
    int m_weather = kClear;
    bool m_erupting = false;
    cocos2d::CCNode* m_hero = nullptr;
};
