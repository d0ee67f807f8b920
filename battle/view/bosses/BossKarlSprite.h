#pragma once
#include <map>

#include "BossSprite.h"

// Karl: the summoner's armature, the three runes that light as heroes fall, the puppets over its
// parts and the ghosts' icons.
class BossKarlSprite : public BossSprite {
public:
    static constexpr int kRunesTag = 0;
    static constexpr int kArmatureTag = 10;
    static constexpr int kPuppetTag = 20;

    ~BossKarlSprite() override;
    bool init(cocos2d::CCNode* layer, Boss* boss) override;
    void pause() override;
    void resumeNodes() override;
    float playEnter() override;
    void playDeath() override;
    void onActionStart(int actionId) override;
    void onActionPoint(int actionId, int frame) override;
    void onPartEvent(int part, int event) override;
    void playLaunch(const Bullet& bullet) override;
    void playStep(const Bullet& bullet) override;
    void playEnd(const Bullet& bullet) override;

private:
    void lightRune(int k);
    void glow(float dt);
    void puppetRises(int part);
    void puppetEnds(int part);
    void placeCards();
    // A wobbly path of points between two places (a look: the platform's random).
    cocos2d::CCActionInterval* wander(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to, int points,
                                      float spread, float seconds);
    int m_runes[3] = {};
    std::map<const Bullet*, cocos2d::CCNode*> m_ghosts;
};
