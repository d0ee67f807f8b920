#pragma once
// The level-up popup: one page per level gained, each with the level, the currency rewards of the
// level (credited as the page comes up), the features it unlocks or a preview of the next one.
// Its OK button steps to the next level and, at the last one, closes and tells its listener.
#include <string>
#include <vector>

#include "cocos2d.h"

class CGameBoxBackground;
class CGameNormalButton;

// One currency reward of a level, with its amount; creating it credits the player.
class CGameRewardIconSprite : public cocos2d::CCNode {
public:
    // kind 1 coins, 2 dust, 4 gems, 5 energy; other kinds show and credit nothing.
    static CGameRewardIconSprite* create(int kind, int amount);
};

// One feature a level unlocks: its icon and its name.
class CGameFunctionIconSprite : public cocos2d::CCNode {
public:
    static CGameFunctionIconSprite* create(int feature);
    // The icon of a feature, or null for a feature without one.
    static const char* iconOf(int feature);
};

class CGameLevelUpLayer : public cocos2d::CCLayer {
public:
    static constexpr int kOkPriority = -800000;
    static constexpr int kSoundEffect = 31;
    static constexpr int kTrackedLevel = 10;

    CREATE_FUNC(CGameLevelUpLayer);
    ~CGameLevelUpLayer() override;

    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void showLevelUp(int level, int lastLevel);
    void onOk(cocos2d::CCObject* sender = nullptr);
    // The promotion tracker's address for a player (publisher, user and device).
    static std::string promotionTrackerAddress(int publisherId, int userId, const char* deviceId);

    // The popup holds every touch while it shows; only its OK button acts.
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }

    int getLevel() const { return m_level; }
    int getLastLevel() const { return m_lastLevel; }
    CGameNormalButton* getOkButton() const { return m_okButton; }
    cocos2d::CCSprite* getTitleStrip() const { return m_titleStrip; }
    cocos2d::CCSprite* getRewardStrip() const { return m_rewardStrip; }
    cocos2d::CCLabelTTF* getRewardText() const { return m_rewardText; }
    cocos2d::CCLabelTTF* getLevelLabel() const { return m_levelLabel; }
    // The icon nodes of the current page's reward strip, in order.
    const std::vector<cocos2d::CCNode*>& getIcons() const { return m_icons; }
    // The preview of the next feature on the title strip, when the page has one.
    cocos2d::CCNode* getPreview() const { return m_preview; }
    cocos2d::CCLabelTTF* getPreviewText() const { return m_previewText; }

private:
    struct Row {
        int type;
        int id;
        int count;
    };
    void buildPage();
    void popIn();
    void unfold();  // the banner and the rays, as the frame unfolds
    void onTopArrived();
    void trackPromotion();
    std::vector<Row> rowsOf(int level) const;

    cocos2d::CCObject* m_closeTarget = nullptr;  // retained while set
    cocos2d::SEL_CallFunc m_closeCallback = nullptr;
    int m_level = 0;
    int m_lastLevel = 0;
    cocos2d::CCSize m_visible;
    float m_boxHeight = 0;
    bool m_showLevelLabel = false;
    CGameBoxBackground* m_frame = nullptr;
    cocos2d::CCSprite* m_rays[2] = {nullptr, nullptr};
    CGameNormalButton* m_okButton = nullptr;
    cocos2d::CCSprite* m_banner = nullptr;
    cocos2d::CCSprite* m_titleStrip = nullptr;
    cocos2d::CCLabelTTF* m_levelLabel = nullptr;
    cocos2d::CCSprite* m_rewardStrip = nullptr;
    cocos2d::CCLabelTTF* m_rewardText = nullptr;
    cocos2d::CCNode* m_preview = nullptr;
    cocos2d::CCLabelTTF* m_previewText = nullptr;
    std::vector<cocos2d::CCNode*> m_icons;
};
