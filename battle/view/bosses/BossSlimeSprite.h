#pragma once
#include <string>

#include "BossSprite.h"

// The slime: one big slime (tag 0) over five small ones (tags 1 to 5) that split, merge,
// wobble and spit. Its subspecies draws the same from a folder of its own.
class BossSlimeSprite : public BossSprite {
public:
    BossSlimeSprite() : BossSlimeSprite("Boss/slime") {}
    static constexpr int kBigTag = 0;
    static constexpr int kPartNodeTag = 200;

    bool init(cocos2d::CCNode* layer, Boss* boss) override;
    void pause() override;
    void resumeNodes() override;
    float playEnter() override;
    void playDeath() override;
    void onHealed(float ratio) override;
    void showPartNode(int index) override;
    void onActionStart(int actionId) override;
    void onActionEnd(int actionId) override;
    void onActionPoint(int actionId, int smallSlime) override;
    void playLaunch(const Bullet& bullet) override;
    void playHit(const Bullet& bullet) override;

protected:
    explicit BossSlimeSprite(const char* folder) : m_folder(folder) {}

private:
    cocos2d::CCNode* small(int k) { return getChildByTag(k); }
    cocos2d::CCNode* big() { return getChildByTag(kBigTag); }
    cocos2d::CCAction* idleWobble() const;
    void startIdle(cocos2d::CCNode* node);
    void playAttackWobble(int k);
    void playSplit();
    void playMerge();
    void placeParts(bool merged);

    std::string m_folder;
};

class BossSlimeSubspecieSprite : public BossSlimeSprite {
public:
    BossSlimeSubspecieSprite() : BossSlimeSprite("Boss/slime_subspecie") {}
};
