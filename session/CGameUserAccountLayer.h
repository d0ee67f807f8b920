#pragma once
// The player's account screen: portrait, nickname and the account's figures, a portrait
// chooser, the sound switch and the gift-code dialog; it also answers the partner-account
// prompts of the binding flow.
#include "ThirdPartyDelegate.h"
#include "cocos-ext.h"
#include "cocos2d.h"
#include "social/CGameUserHeadLayer.h"

class CGameNormalButton;
class CGameMsgboxLayer;
class CGameSwitchTab;

class CGameUserAccountLayer : public cocos2d::CCLayer,
                              public cocos2d::extension::CCEditBoxDelegate,
                              public ThirdPartyDelegate,
                              public CGameUserHeadOwner {
public:
    static const int kTouchPriority = -10;
    static const int kButtonPriority = -11;
    enum ButtonIndex { kSoundButton = 1, kSpeedUpButton = 2, kGiftButton = 3, kAccountButton = 5 };

    static cocos2d::CCScene* scene();
    CREATE_FUNC(CGameUserAccountLayer);
    ~CGameUserAccountLayer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // The portrait chooser's choice: the portrait follows "MSG_HEADID_CHANGE" instead.
    void onHeadSelected(int headId) override;

    void editBoxReturn(cocos2d::extension::CCEditBox*) override {}

    bool onThirdPartyLoginResult(int status, const char* partner, const char* value1, const char* value2,
                                 const char* name) override;
    void onCheckThirdPartyCompleted(cocos2d::CCDictionary* reply) override;
    void onBindThirdPartyCompleted(cocos2d::CCDictionary* reply) override;
    void onUnbindThirdPartyCompleted(cocos2d::CCDictionary* reply) override;

    // Handlers, public for the widgets that call them.
    void onClose(cocos2d::CCObject* sender);
    void onHeadButton(cocos2d::CCObject* sender);
    void onHeadListReply(cocos2d::CCObject* reply);
    void onHeadChanged(cocos2d::CCObject* payload);
    void onSoundSwitch(int position);
    void onButton(cocos2d::CCObject* sender);
    void onGiftConfirm(cocos2d::CCObject* sender);
    void onGiftClose(cocos2d::CCObject* sender);
    void onGiftReply(cocos2d::CCObject* reply);
    void onBindYes(cocos2d::CCObject* sender);
    void onBindNo(cocos2d::CCObject* sender);

    // Read-outs for tests.
    cocos2d::CCSprite* getPortrait() const { return m_portrait; }
    CGameNormalButton* getGiftButton() const { return m_giftButton; }
    CGameSwitchTab* getSoundSwitch() const { return m_soundSwitch; }
    CGameMsgboxLayer* getGiftDialog() const { return m_giftDialog; }
    cocos2d::extension::CCEditBox* getGiftEditBox() const { return m_giftEdit; }
    cocos2d::CCObject* getHeadList() const { return m_headList; }
    cocos2d::CCLabelTTF* getFigureLabel(int row) const;
    // The binding button and label that a build showing partner binding creates.
    void setBindingWidgets(CGameNormalButton* button, cocos2d::CCLabelTTF* label);

private:
    void build();
    void buildFigures();
    void openHeadChooser();
    void openGiftDialog();
    static bool tapsAllowed();
    void setCheckReply(cocos2d::CCDictionary* reply);

    cocos2d::CCSize m_winSize;
    cocos2d::CCSprite* m_portrait = nullptr;
    cocos2d::CCLabelTTF* m_nickname = nullptr;
    cocos2d::CCNode* m_figures = nullptr;
    CGameNormalButton* m_giftButton = nullptr;
    CGameSwitchTab* m_soundSwitch = nullptr;
    cocos2d::CCObject* m_headList = nullptr;   // held
    CGameMsgboxLayer* m_giftDialog = nullptr;  // not owned: a child while it shows
    cocos2d::extension::CCEditBox* m_giftEdit = nullptr;
    cocos2d::CCDictionary* m_checkReply = nullptr;  // held while a binding prompt shows
    bool m_checkFound = false;                      // the held check found a game account
    CGameNormalButton* m_bindButton = nullptr;
    cocos2d::CCLabelTTF* m_bindLabel = nullptr;
};
