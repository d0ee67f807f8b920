#pragma once
// The start screen's buttons once a server is chosen and the static data is current: start,
// the chosen server's name, and change server. The start button runs the whole login: the
// publisher's view, the game server's login, the commander choice of a new account, the
// post-login chain, then the first tutorial battle or the map hub.
#include "session/ThirdPartyDelegate.h"
#include "cocos-ext.h"
#include "cocos2d.h"

class CGameNormalButton;
class ChooseCommander;

class WelcomeBtnLayer : public cocos2d::CCLayerColor,
                        public cocos2d::extension::CCEditBoxDelegate,
                        public ThirdPartyDelegate {
public:
    static constexpr int kButtonPriority = -100;

    CREATE_FUNC(WelcomeBtnLayer);
    ~WelcomeBtnLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setChangeServerCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void refreshServerName();

    void onStartGame(cocos2d::CCObject* sender = nullptr);
    void onChangeServer(cocos2d::CCObject* sender = nullptr);
    void onPublisherLogin(cocos2d::CCObject* reply);
    void onLoginReply(cocos2d::CCObject* reply);
    void onRegisterReply(cocos2d::CCObject* reply);
    void onFirstBattleReply(cocos2d::CCObject* reply);
    void onCommanderChosen();
    void enterGame();

    bool onThirdPartyLoginStart() override;
    bool onThirdPartyLoginResult(int ok, const char* partner, const char* value1, const char* value2,
                                 const char* name) override;
    void onCheckThirdPartyCompleted(cocos2d::CCDictionary* reply) override;
    void onBindThirdPartyCompleted(cocos2d::CCDictionary* reply) override;
    void onMergeConfirm(cocos2d::CCObject* sender = nullptr);
    void onMergeCancel(cocos2d::CCObject* sender = nullptr);

    void editBoxReturn(cocos2d::extension::CCEditBox*) override {}

    CGameNormalButton* getServerNameButton() const { return m_serverName; }
    ChooseCommander* getCommanderChoice() const { return m_chooseCommander; }

private:
    void onCloseLoginView(cocos2d::CCObject*);
    void openPublisherLogin();
    void closeCommanderChoice();

    CGameNormalButton* m_serverName = nullptr;
    cocos2d::CCObject* m_changeTarget = nullptr;
    cocos2d::SEL_CallFunc m_changeCallback = nullptr;
    ChooseCommander* m_chooseCommander = nullptr;  // held by its parent while open
    cocos2d::CCDictionary* m_mergeReply = nullptr;
};
