#pragma once
#include <functional>
#include <vector>

#include "battle/BattleSetup.h"
#include "battle/HeroView.h"
#include "cocos2d.h"

class Hero;

// The on-screen card of one battle hero and the touch controller of that card. The hero model
// drives every change through the operations below; the card decides nothing about the battle
// and asks the battle state whatever it needs at the moment it needs it. Its node tags are
// shared with skills, bullets and bosses, which find the card's parts by them.
class HeroSprite : public cocos2d::CCNode, public cocos2d::CCTouchDelegate, public HeroView {
public:
    // Children of the sprite.
    enum SpriteTag {
        kCardTag = 0,
        kShadowTag = 2,
        kHurtTag = 4001,
        kGuardShieldTag = 4017,
        kDrainBurstTag = 4021,
        kSkillHitTag = 4026,
        kSkillBannerTag = 4027,
    };
    // Children of the card container.
    enum CardTag {
        kBarsTag = 1,
        kSelectRingTag = 3,
        kTargetRingTag = 4,
        kTargetFrontTag = 5,
        kAuraTag = 6,
        kCardBackTag = 7,
        kArmatureTag = 8,
        kCastingGlowTag = 9,
        kCastingPulseTag = 10,
        kGlowPulseTag = 11,
        kCombatPowerTag = 24,
        kEffects2Tag = 4004,
        kEffects1Tag = 4005,
        kEffects0Tag = 4006,
        kSpareTag = 4007,
        kCastingBatchTag = 4023,
        kCastingParticleTag = 4024,
        kLightTag = 4025,
    };
    // Children of the bar container.
    enum BarTag {
        kHpBackTag = 11,
        kHpBarTag = 12,
        kHpTrailFadeTag = 13,
        kHpTrailDrainTag = 14,
        kHpOverlayTag = 15,
        kMaskTag = 16,
        kPortraitTag = 17,
        kCooldownTag = 18,
        kSkillReadyTag = 19,
        kSkillBarTag = 22,
        kSkillBar2Tag = 23,
        kCrystalsTag = 25,
        kSkillNameTag = 4002,
    };
    // Children of the crystal container (the cost crystals' tags are CrystalLayout's).
    enum CrystalTag {
        kSwitchCrystalTag = 26,
        kSwitchGlowTag = 27,
    };
    enum TouchMode { kFormationTouch = 1, kBattleTouch = 2 };
    enum ActionKind { kActionIdle = 0, kActionAttack = 1, kActionHit = 2 };
    // A full HP arc: 110 degrees of the circle, under the portrait on the own side.
    static constexpr float kFullHpPercent = 30.555555f;
    static constexpr int kTouchPriority = -1800;
    static constexpr int kRestZOrder = 100, kMovingZOrder = 110;

    // Side 0 own, 1 enemy; slot row x 5 + column, negative for a hidden card at the centre.
    // reserve 1 starts the card in the reserve look at its home.
    static HeroSprite* create(int side, int slot, cocos2d::CCNode* parent, const HeroBattleInfo& info,
                              int reserve);
    // Makes heroes build their cards on the layer the battle state was given.
    static void installCreator();
    static void removeCreator();
    // The HUD's row-view offset (0 normal, -1 enemy second row shown, +1 own second row shown);
    // a source set here answers instead of the HUD (tests).
    using RowViewOffsetSource = int (*)();
    static void setRowViewOffsetSource(RowViewOffsetSource source);
    static int rowViewOffset();

    using cocos2d::CCNode::init;
    virtual bool init(int side, int slot, cocos2d::CCNode* parent, const HeroBattleInfo& info);
    void releaseView() override;

    // Engine operations.
    void update(float dt) override;
    void draw() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Pausing and placement.
    virtual void pauseVisuals();
    virtual void resumeVisuals();
    void resumeCardVisuals() override;
    virtual void playEnterMove();
    virtual void placeAtHome();
    void useBattleTouch() override;
    virtual void useFormationTouch();
    virtual void showCombatPower();
    virtual void hideCombatPower();
    void moveToSlot(int slot, float seconds) override;
    void setSkillCost(float cost) override;
    void enableTouch() override;
    virtual void disableTouch();

    // Attacks and casts.
    void playAttack(float speed) override;
    void playSiegeAttack() override;
    void showSelectRing() override;
    void hideSelectRing() override;
    void brightenSkillName() override;
    virtual void dimSkillName();
    virtual void hideSkillReady();
    void playCastStart() override;
    // A skill that only shows itself (46, 59): for a hero whose skill is of type 3 the card's glow
    // fades to full in 1 s and back to 50 in 1 s, for ever; for other skill types nothing.
    virtual void pulseGlow();
    virtual void showCastingGlow();
    virtual void hideCastingGlow();
    virtual void playSkillBannerWithHit();
    void playCastEnd() override;
    virtual void playSkillBanner();
    virtual void showAura();
    virtual void hideAura();
    virtual void enlargeAura();
    virtual void restoreAura();
    virtual void playDrop(float delay);
    virtual void playDropSound();

    // Numbers and bars.
    void showHit(int value, int kind) override;
    void showSkillHit(int value) override;
    void showHeal(int value) override;
    virtual void playDragonFireHit();
    void setHpRatio(float ratio) override;
    virtual void setHpOverlayRatio(float ratio);
    void setCooldownRatio(float ratio) override;
    void setSkillBarRatio(float ratio) override;
    void setSkillBar2Ratio(float ratio) override;
    virtual void reservedHookA(int) {}
    void setLitCrystals(float mana) override;
    virtual void blinkSwitchCrystal();
    virtual void fadeSwitchCrystal();

    // Life, death and the reserve.
    virtual void playRevive();
    void playDeath() override;
    virtual void playReserveEntry();
    void shrinkToReserve() override;
    void restoreFromReserve() override;
    void pulseBars() override;
    void stopPulseBars() override;
    void showTargetMarks() override;
    void hideTargetMarks() override;
    virtual void notifyEffectLayer();
    virtual void reservedHookB(int) {}
    void playSkill26Receiver() override;
    virtual void playMoveOut(float seconds);
    void playGuardShield() override;
    void playDrainBurst() override;
    void playDrainEffect() override { playDrainBurst(); }
    void showLifeSteal() override { playDrainBurst(); }
    void showHurt() override { playHurt(); }
    void refreshStatusVisuals() override;
    void moveAsideForReplacement(float dy) override;

    // Place and geometry.
    virtual void setHomePosition(const cocos2d::CCPoint& home) { m_home = home; }
    virtual cocos2d::CCPoint getHomePosition() { return m_home; }
    virtual void resetView(bool force);
    void setRowCol(int row, int column) override;
    void moveToRowCol(int row, int column) override;
    // After 0.1 s, 0.1 s to 550 points from the centre, outside the field.
    void slideOffField() override;
    virtual int getRow() { return m_row; }
    virtual int getCol() { return m_column; }
    void setSkillInfo(const SkillLevelInfo& skill) override;
    virtual void restoreZOrder();
    virtual void playLightShake();

    // Floating numbers.
    virtual void showNormalDamage(int) {}
    virtual void showRedNumber(int value);
    virtual void showBlueNumber(int value);
    virtual void showGreenNumber(int value);
    virtual void floatLabel(cocos2d::CCNode* label, bool pop, float scale);
    virtual void showDodge();
    virtual void playHurt();
    virtual void fadeOutAndRemove(cocos2d::CCNode* node);
    virtual void removeChildNode(cocos2d::CCNode* node);
    // Waits, then removeChildNode on the node that runs it.
    cocos2d::CCFiniteTimeAction* removeAfter(float seconds);
    virtual void setFlashColor(int) {}
    virtual void flashWhite() { setFlashColor(16777215); }
    virtual void flashRed() { setFlashColor(255); }
    virtual void flashGreen() { setFlashColor(65280); }
    virtual void setCardBackImage(const char* file);
    virtual void setCardImageByHero();
    virtual cocos2d::CCProgressTimer* getHpBar() { return bar(kHpBarTag); }
    virtual cocos2d::CCProgressTimer* getHpOverlayBar() { return bar(kHpOverlayTag); }
    virtual cocos2d::CCProgressTimer* getCooldownBar() { return bar(kCooldownTag); }
    virtual cocos2d::CCProgressTimer* getSkillBar() { return bar(kSkillBarTag); }
    virtual cocos2d::CCProgressTimer* getSkillBar2() { return bar(kSkillBar2Tag); }

    // Touch handling by mode.
    virtual bool formationTouchBegan(cocos2d::CCTouch* touch);
    virtual bool battleTouchBegan(cocos2d::CCTouch* touch);
    virtual void formationTouchMoved(cocos2d::CCTouch* touch);
    virtual void battleTouchMoved(cocos2d::CCTouch*) {}
    virtual void formationTouchEnded(cocos2d::CCTouch* touch);
    virtual void battleTouchEnded(cocos2d::CCTouch* touch);
    virtual void formationTouchCancelled(cocos2d::CCTouch* touch);
    virtual void battleTouchCancelled(cocos2d::CCTouch*) {}
    virtual bool isTouchOnActiveHero(cocos2d::CCTouch* touch);
    virtual bool isTouchInCard(cocos2d::CCTouch* touch);

    // Status and effect visuals.
    cocos2d::CCNode* getEffectContainer(int index);
    cocos2d::CCNode* hasEffect(int container, int tag);
    cocos2d::CCNode* addEffectIcon(cocos2d::CCNode* node, int container, int tag);
    void removeEffect(int container, int tag);

    // Formation view.
    cocos2d::CCPoint clampDragPosition(const cocos2d::CCPoint& p);
    void cellAtPosition(const cocos2d::CCPoint& p, int* row, int* column);
    void layoutFormationCard(int row, int column) override;
    void setSkillInfoAndCost(const SkillLevelInfo& skill) override;
    void setViewPair(int first, int second) { m_viewPair[0] = first, m_viewPair[1] = second; }
    void setSlot(int slot) override { m_slot = slot; }

    int getSide() const { return m_side; }
    int getSlot() const { return m_slot; }
    int getHeroId() const { return m_heroId; }
    int getTouchMode() const { return m_touchMode; }
    int getActionKind() const { return m_actionKind; }
    bool isTouchRegistered() const { return m_touchRegistered; }
    bool isDragging() const { return m_dragging; }
    bool isHurtTintActive() const { return m_hurtTintActive; }
    int getHurtTintFramesLeft() const { return m_hurtTintLeft; }
    const cocos2d::CCPoint& getCardCentre() const { return m_cardCentre; }
    const cocos2d::CCPoint& getShadowOffset() const { return m_shadowOffset; }
    float getSkillCostValue() const { return m_skillCost; }
    int getSkillKind() const { return m_skillKind; }

    cocos2d::CCNode* cardNode() { return getChildByTag(kCardTag); }
    cocos2d::CCNode* cardChild(int tag);
    cocos2d::CCNode* barsNode() { return cardChild(kBarsTag); }
    cocos2d::CCNode* barChild(int tag);

protected:
    HeroSprite() = default;
    ~HeroSprite() override;

    // The hero this card answers for (null outside a battle or for an empty cell).
    Hero* hero();
    bool heroLooksAlive();
    cocos2d::CCProgressTimer* bar(int tag);

    void buildCardFace(const HeroBattleInfo& info);
    void buildBars(const HeroBattleInfo& info);
    void buildCrystals();
    void buildCostCrystals(float cost);
    void removeCrystals(float basis);
    void liftCard();
    void lowerCard(float seconds);
    void restoreOwnAuras();
    void openHeroInfo();
    void returnToIdle(cocos2d::CCNode* armature);
    // The shadow, the card back and the attack armature fade together.
    void fadeFace(GLubyte opacity);
    void moveCardContainer(float scale, const cocos2d::CCPoint& by, float seconds);
    void restoreCardContainer();
    void setPortraitGrey(bool grey);
    std::vector<int> statusTypes();
    // The card container, the bar container, the attack armature and the casting glow.
    std::vector<cocos2d::CCNode*> pausableParts();
    cocos2d::CCNode* statusNode(int container, int tag);
    void applyStatusChange(int op, int special, int container, int tag);
    cocos2d::CCNode* buildComposite(int tag);
    void playEndBurst(int tag);
    void addCrossLink();
    void removeCrossLink();
    Hero* linkTarget();
    void addLinkLine();
    void removeLinkLine();
    cocos2d::CCPoint slimePoint();
    void playSlimeParticle(const char* folder, cocos2d::CCNode* layer);
    void addSlimeMark(int tag);
    void removeSlimeMark(int tag);
    void updateDragonFire(int op, int container, int tag);
    // Each child of the card's own effect containers (0-2).
    void forEachEffect(const std::function<void(cocos2d::CCNode*)>& fn);

    int m_side = 0;
    int m_slot = 0;
    int m_row = 0;
    int m_column = 0;
    int m_effectLayerValue = 0;
    int m_heroId = 0;
    cocos2d::CCPoint m_home;
    int m_actionKind = kActionIdle;
    cocos2d::CCPoint m_shadowOffset;
    cocos2d::CCPoint m_cardCentre;
    int m_touchMode = kFormationTouch;
    bool m_touchRegistered = false;
    int m_viewPair[2] = {0, 0};
    bool m_dragging = false;
    bool m_infoPressCancelled = false;
    cocos2d::CCPoint m_touchStart;
    bool m_battleTouchInside = false;
    float m_battleTouchStartY = 0, m_battleTouchStartX = 0;
    bool m_hurtTintActive = false;
    int m_hurtTintLength = 12;
    int m_hurtTintLeft = 12;
    int m_skillKind = 0;
    float m_skillCost = 0;
    float m_crystalBasis = 0;
    int m_skillId = 0;
    int m_textureId = 0;
};
