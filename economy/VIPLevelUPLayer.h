#pragma once
// The celebration of a VIP level rise: the message box opens with a flash, a banner fades in,
// two light rays turn behind it and the new level with its benefits shows above an OK button.
// Modal: it takes every touch under it; the status bar hides while it is up.
#include "cocos2d.h"

class CGameNormalButton;
class CGameBoxBackground;

class VIPLevelUPLayer : public cocos2d::CCLayer {
public:
    static constexpr int kButtonPriority = -800000;

    // For the player's VIP level now; null on failure.
    static VIPLevelUPLayer* create();

    void onClose(cocos2d::CCObject* sender = nullptr);
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CGameNormalButton* getOkButton() const { return m_okButton; }
    cocos2d::CCLabelTTF* getLevelText() const { return m_levelText; }
    cocos2d::CCLabelTTF* getBenefitsText() const { return m_benefitsText; }
    cocos2d::CCSprite* getRay(int index) const { return m_rays[index]; }

private:
    bool init() override;
    void opened();
    // The ray's endless turn and pulse, once it has grown.
    void startRay(cocos2d::CCNode* ray);

    CGameBoxBackground* m_frame = nullptr;
    cocos2d::CCSprite* m_rays[2] = {nullptr, nullptr};
    CGameNormalButton* m_okButton = nullptr;
    cocos2d::CCSprite* m_banner = nullptr;
    cocos2d::CCLabelTTF* m_levelText = nullptr;
    cocos2d::CCLabelTTF* m_benefitsText = nullptr;
};
