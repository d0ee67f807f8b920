#pragma once
#include "battle/BattleSetup.h"
#include "cocos2d.h"

// Called with (side, whole mana, increased) when the shown mana passes a whole number.
typedef void (cocos2d::CCObject::*SEL_CommanderMana)(int side, int wholeMana, bool increased);
#define commandermana_selector(_SELECTOR) (SEL_CommanderMana)(&_SELECTOR)

// The panel of one side's commander: portrait, life crystals in bands of ten, eight mana cells
// that fill continuously, the name with an optional PvP title, and its entrance, hurt, death and
// out-of-mana effects. The own panel sits at the bottom centre, the enemy's mirrored at the top.
class CommanderSprite : public cocos2d::CCNodeRGBA {
public:
    enum Tags {
        kPortraitTag = 0,
        kPrepareTag = 1,
        kLifeCountTag = 4,
        kCrystalTag = 1000,
        kManaCellTag = 3000,
        kManaGlowTag = 3500,
        kManaTrailTag = 4000,
        kNameTag = 5000,
        kLeftLineTag = 5001,
        kRightLineTag = 5002,
        kTitleTag = 5003,
    };
    static constexpr int kManaCells = 8;
    // The panel's own tag on its parent: kPanelTag + side.
    static constexpr int kPanelTag = 10;

    static CommanderSprite* create(int side, cocos2d::CCNode* parent, const CommanderInfo& info);
    // The panel of a side on the layer it was added to, or null.
    static CommanderSprite* find(cocos2d::CCNode* parent, int side);

    void fadeIn();
    void show();
    void fadeOut();
    void hideLabels();
    void showLabels();
    void fadeInLabels();
    void fadeOutLabels();
    void playPrepare();
    void onPrepareLight();
    void playDeathSound();

    void setMana(float mana);
    void setLives(int count);
    void playHurt();
    void playDeath();
    void flashOutOfMana();
    cocos2d::CCPoint getHitPoint();

    void setManaListener(cocos2d::CCObject* target, SEL_CommanderMana selector) {
        m_manaTarget = target;
        m_manaSelector = selector;
    }
    int getSide() const { return m_side; }
    int getLifeIconCount() const { return m_lifeIconCount; }
    float getShownMana() const { return m_shownMana; }
    cocos2d::CCNodeRGBA* getContainer() const { return m_container; }

private:
    CommanderSprite() = default;
    bool init(int side, cocos2d::CCNode* parent, const CommanderInfo& info);
    void buildTree(const CommanderInfo& info);
    void buildLabels(const CommanderInfo& info);
    void colourCrystals(int count, float ratio);
    void showManaNodes(bool shown);
    void lineAction(float opacity, bool fade);
    cocos2d::CCNode* effectLayer();

    int m_side = 0;
    int m_lifeIconCount = 0;
    cocos2d::CCNodeRGBA* m_container = nullptr;
    float m_shownMana = 0;
    cocos2d::CCObject* m_manaTarget = nullptr;
    SEL_CommanderMana m_manaSelector = nullptr;
};
