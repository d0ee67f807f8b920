#pragma once
#include "cocos2d.h"

class BattleScene;

// What follows a won battle's last story step: the closing talk of the level, and in two places
// of the story a special event before the result screen (a hero's transformation, the ending
// credits); and the end of the very first battle, which leaves for the start screen.
class BattleAfterBattle : public cocos2d::CCObject {
public:
    static BattleAfterBattle* create(BattleScene* scene);
    ~BattleAfterBattle() override;

    void runPostBattleTalk(int dungeonId, int levelPosition);
    void onTalkFinished(cocos2d::CCObject* step);
    void playHeroTransformation();
    void playEndingCredits();
    void showResultLayer();
    // Ends the first battle: the battle is cleared and the start screen shown.
    static void finishTutorialBattle(BattleScene* scene);
    // The tutorial text layer's end of the first battle.
    void onTutorialTextDone() { finishTutorialBattle(m_scene); }

    cocos2d::CCNode* getTransformationCard() const { return m_card; }

    // Steps of the events, in order.
    void onTransformationTalkDone(cocos2d::CCObject* step);
    void onTransformationSwap();
    void onTransformed();
    void onLastTalkDone(cocos2d::CCObject* step);
    void onCreditsRoll();
    void onCreditsRolled();

private:
    BattleAfterBattle() = default;
    void setCard(cocos2d::CCNode* card);
    void setGlow(cocos2d::CCNode* glow);

    BattleScene* m_scene = nullptr;  // not retained: the scene owns these events
    cocos2d::CCNode* m_card = nullptr;
    cocos2d::CCNode* m_glow = nullptr;
    cocos2d::CCLayerColor* m_white = nullptr;
    cocos2d::CCNode* m_credits = nullptr;
    cocos2d::CCLabelTTF* m_creditLabel = nullptr;
};
