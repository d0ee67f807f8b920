#pragma once
#include "battle/bosses/BossView.h"
#include "cocos2d.h"

class Boss;

// The view of a boss in a battle that has one: a node on the battle field layer that each boss
// sprite fills with its own animated pieces, and the boss HP bar of twenty blocks at the top of
// the screen, which this base builds and keeps. No touch is claimed.
class BossSprite : public cocos2d::CCNode, public cocos2d::CCTouchDelegate, public BossView {
public:
    static constexpr int kBlockCount = 20;
    static constexpr int kBackgroundTag = 0;
    static constexpr int kPercentTag = 1;
    static constexpr int kDamageTag = 2;
    static constexpr int kBlockTag = 100;
    static constexpr int kFillTag = 200;
    static constexpr int kFieldZOrder = 220;
    static constexpr int kHpBarZOrder = 300;

    // The scene installs the maker of boss sprites at the start of a battle.
    static void installCreator();
    static void removeCreator();

    ~BossSprite() override;
    void releaseView() override;

    using cocos2d::CCNode::init;
    // Each boss sprite builds its pieces, then calls initWithBoss.
    virtual bool init(cocos2d::CCNode* layer, Boss* boss) = 0;
    bool initWithBoss(cocos2d::CCNode* layer, Boss* boss);

    void setHpPercent(float ratio) override;
    void hideHpBar() override;
    void showHpBar() override;
    void hideHpBarNow() override;
    void showHpBarNow() override;
    void setDamageText(int total) override;
    void resume() override { resumeNodes(); }

    cocos2d::CCNode* getHpBar() const { return m_hpBar; }
    bool isHpBarShown() const { return m_hpBarShown; }
    Boss* getBoss() const { return m_boss; }
    // The damage label's text for a total: the localised text with its number put in.
    static std::string damageText(int total);

protected:
    BossSprite() = default;
    // The death is over: the boss (while there is one) counts it as shown.
    void finishDeath();
    cocos2d::CCCallFunc* finishDeathAction();
    // The card node of a part, or null.
    cocos2d::CCNode* partNode(int part) const;
    // The battle's effect layer, or this sprite's field layer outside a scene.
    cocos2d::CCNode* effectLayer() const;
    static cocos2d::CCSize winSize();
    static void playSound(int number);
    // Where the boss's art is missing and neither its frame data nor the sizes listing tells its
    // size, its stand-ins take the room the battle gives the boss: a part's piece the cell of
    // the row its part stands in (kCellWidth, the step between parts), the body the cells it
    // spans. The pattern matches the pictures' paths ('*' and '?' as in file names).
    static constexpr float kCellWidth = 192;
    static void sizeMissingArt(const char* pattern, float cellsWide, float cellsHigh);

    Boss* m_boss = nullptr;
    cocos2d::CCNode* m_layer = nullptr;
    cocos2d::CCNode* m_hpBar = nullptr;
    bool m_hpBarShown = false;

private:
    cocos2d::CCPoint hpBarPosition(bool shown) const;
    void moveHpBar(bool shown, bool animated);
};
