/*
 * Lets code that holds a HeroSprite drive a boss part through the same calls as a hero card.
 * Overrides with empty bodies swallow what a part cannot show, while those for hits, heals, target
 * marks and statuses lead to small visuals of its own. The inherited battle touch code reaches
 * this class through isTouchOnActiveHero and isTouchInCard, which swap the card's shape for a
 * circle. Views are made through create, as the constructor is private.
 */
#pragma once
#include "battle/view/HeroSprite.h"

// The view of one boss hit part: an invisible card that marks the part as a target, shows its
// damage and heal numbers, its hurt flash and five status visuals, and takes the player's taps
// on the part. The boss draws itself; the part view builds none of the card's face, bars,
// crystals or labels, so the card operations that would touch them do nothing here.
class HeroVirtualSprite : public HeroSprite {
public:
    // Child tags of the part. The corners use kCornerTag + 0 to 3, that is 5 to 8, so a further
    // tag has to start at 9.
    enum Tags {
        kStunTag = 0,
        kBurnTag = 1,
        kPoisonTag = 2,
        kStatus42Tag = 3,
        kWeaknessTag = 4,
        kCornerTag = 5
    };
    // Used both when the view is attached and when restoreZOrder puts it back.
    static constexpr int kPartZOrder = 230;
    // A tap within 128 points of the card centre hits the part.
    static constexpr float kHitRadiusSquared = 16384;

    // A parent passed here receives the view as a child during init, so the caller must not add it
    // a second time. Null is returned when init fails.
    static HeroVirtualSprite* create(int side, int slot, cocos2d::CCNode* parent, const HeroBattleInfo& info);
    bool init(int side, int slot, cocos2d::CCNode* parent, const HeroBattleInfo& info) override;

    void update(float) override {}
    void setPosition(const cocos2d::CCPoint& position) override;
    // Goes past HeroSprite's drawing to the plain node, which paints nothing itself; the children
    // are still drawn by the normal visit.
    void draw() override { CCNode::draw(); }
    void pauseVisuals() override {}
    void resumeVisuals() override {}
    void resumeCardVisuals() override {}
    // Until this is called, ccTouchMoved and ccTouchEnded may ignore their events, since both
    // check for this mode.
    void useBattleTouch() override { m_touchMode = kBattleTouch; }
    void showCombatPower() override {}
    void hideCombatPower() override {}
    // A part keeps the place given by init or setPosition, whatever slot it is sent to.
    void moveToSlot(int, float) override {}
    void setSkillCost(float) override {}
    void playAttack(float speed) override;
    void playSiegeAttack() override {}
    void showSelectRing() override {}
    void hideSelectRing() override {}
    void brightenSkillName() override {}
    void dimSkillName() override {}
    void hideSkillReady() override {}
    void playCastStart() override {}
    void playSkillBannerWithHit() override {}
    void playCastEnd() override {}
    void showAura() override {}
    void hideAura() override {}
    void showHit(int value, int kind) override;
    // A skill hit floats a number without the hurt flash, unlike kinds 0 and 2 of showHit.
    void showSkillHit(int value) override { showBlueNumber(value); }
    void showHeal(int value) override { showGreenNumber(value); }
    void setHpRatio(float) override {}
    void setHpOverlayRatio(float) override {}
    void setCooldownRatio(float) override {}
    void setSkillBarRatio(float) override {}
    void setSkillBar2Ratio(float) override {}
    void reservedHookA(int) override {}
    void setLitCrystals(float) override {}
    void blinkSwitchCrystal() override {}
    void fadeSwitchCrystal() override {}
    void playRevive() override {}
    void playDeath() override {}
    void shrinkToReserve() override {}
    void restoreFromReserve() override {}
    void pulseBars() override {}
    void stopPulseBars() override {}
    void showTargetMarks() override { setCornersVisible(true); }
    void hideTargetMarks() override { setCornersVisible(false); }
    void notifyEffectLayer() override {}
    void reservedHookB(int) override {}
    void playSkill26Receiver() override {}
    void refreshStatusVisuals() override;
    // The argument is dropped and false is passed on in all cases.
    void resetView(bool) override { HeroSprite::resetView(false); }
    void restoreZOrder() override;
    void playLightShake() override {}
    void showNormalDamage(int value) override;
    void showRedNumber(int value) override;
    void showBlueNumber(int value) override;
    void showGreenNumber(int value) override;
    void playHurt() override;
    void setFlashColor(int) override {}
    void setCardBackImage(const char*) override {}
    void setCardImageByHero() override {}
    // This and the four getters below return null, so code that works on any HeroSprite must test
    // the bar before using it.
    cocos2d::CCProgressTimer* getHpBar() override { return nullptr; }
    cocos2d::CCProgressTimer* getHpOverlayBar() override { return nullptr; }
    cocos2d::CCProgressTimer* getCooldownBar() override { return nullptr; }
    cocos2d::CCProgressTimer* getSkillBar() override { return nullptr; }
    cocos2d::CCProgressTimer* getSkillBar2() override { return nullptr; }
    void setSkillInfo(const SkillLevelInfo&) override {}
    void setSkillInfoAndCost(const SkillLevelInfo&) override {}

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // The hero's state is not asked here: a touch inside the circle is enough.
    bool isTouchOnActiveHero(cocos2d::CCTouch* touch) override { return isTouchInCard(touch); }
    bool isTouchInCard(cocos2d::CCTouch* touch) override;

private:
    HeroVirtualSprite() = default;
    void setCornersVisible(bool visible);
    void floatNumber(const char* text, const char* charMap, bool pop, float scale);
    cocos2d::CCNode* createStatusVisual(int type);

    // The part's own copy of the struct, filled by create before init runs.
    HeroBattleInfo m_info;
};
