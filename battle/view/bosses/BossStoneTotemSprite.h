#pragma once
#include "BossSprite.h"

// The stone totem: five stones with the side stones' charge lights, the centre's faces, and the
// lasers' particles and beams.
class BossStoneTotemSprite : public BossSprite {
public:
    bool init(cocos2d::CCNode* layer, Boss* boss) override;
    void pause() override;
    void resumeNodes() override;
    float playEnter() override;
    void playDeath() override;
    void onActionStart(int actionId) override;
    void onActionPoint(int actionId, int frame) override;
    void onPartEvent(int part, int event) override;
    void onHeroAffected(int slot) override;

private:
    cocos2d::CCNode* light(int part);
    cocos2d::CCNode* face(int part);
    void showCharge(int part, int level);
    void facesOut();
    void sender(int part);
    void beams(int target);
    void bigLaser();
    int m_laser = 0;
};
