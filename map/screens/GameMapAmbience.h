#pragma once
// The driver of the world map's ambient decorations, a child of the map's ambient layer: it
// makes the fixed decorations once and keeps the re-spawning emitters, walkers, hawk and clouds
// going on their own actions.
#include <string>

#include "cocos2d.h"

class GameMapAmbience : public cocos2d::CCNode {
public:
    static constexpr int kTag = 40;
    static constexpr int kVillageWalkerTag = 41;
    static constexpr int kHarbourWalkerTag = 42;
    // The cloud spawners and their clouds.
    static constexpr int kRainCloud = 43;
    static constexpr int kSnowCloud = 44;
    static constexpr int kVillageWalkers = 5;
    static constexpr int kHarbourWalkers = 10;

    // fest is the login reply's "fest": 1 turns the first spawner's rain into snow.
    static GameMapAmbience* create(cocos2d::CCNode* ambient, cocos2d::CCNode* tileStrip, int fest);
    void start();
    int getRainCloudsMade() const { return m_cloudsMade[0]; }
    int getSnowCloudsMade() const { return m_cloudsMade[1]; }

private:
    void startEmitter(const std::string& plist, const cocos2d::CCPoint& position, cocos2d::SEL_CallFuncN respawn);
    void respawn(cocos2d::CCNode* previous, const std::string& plist, const cocos2d::CCPoint& position,
                 float shortWait, float shortSpan, cocos2d::SEL_CallFuncN next);
    void respawnBirds(cocos2d::CCNode* previous);
    void respawnVolcano(cocos2d::CCNode* previous);
    void replaceLight(cocos2d::CCNode* previous);
    void makeWalker(bool harbour);
    void onWalkEnded(cocos2d::CCNode* walker);
    void makeHawk();
    void flyHawk(cocos2d::CCNode* hawk);
    void beatWings(cocos2d::CCNode* timer);
    void makeCloud(cocos2d::CCNode* spawner);
    void startCloudParticle(cocos2d::CCNode* cloud);
    void stopCloudParticle(cocos2d::CCNode* cloud);

    cocos2d::CCNode* m_ambient = nullptr;  // the parent
    cocos2d::CCNode* m_tiles = nullptr;    // a sibling of the parent, in the same container
    int m_fest = 0;
    int m_cloudsMade[2] = {};
};
