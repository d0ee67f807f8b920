#pragma once
// The start screen's buttons once a server is chosen and the static data is current: start,
// the chosen server's name, and change server. The start button runs the whole login.
#include "cocos-ext.h"
#include "cocos2d.h"

class CGameNormalButton;

class WelcomeBtnLayer : public cocos2d::CCLayerColor, public cocos2d::extension::CCEditBoxDelegate {
public:
    static constexpr int kButtonPriority = -100;

    CREATE_FUNC(WelcomeBtnLayer);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setChangeServerCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void refreshServerName();

    void onStartGame(cocos2d::CCObject* sender = nullptr);
    void onChangeServer(cocos2d::CCObject* sender = nullptr);
    void onPublisherLogin(cocos2d::CCObject* reply);
    void enterGame();

    void editBoxEditingDidBegin(cocos2d::extension::CCEditBox*) override {}
    void editBoxEditingDidEnd(cocos2d::extension::CCEditBox*) override {}
    void editBoxTextChanged(cocos2d::extension::CCEditBox*, const std::string&) override {}
    void editBoxReturn(cocos2d::extension::CCEditBox*) override {}

    CGameNormalButton* getServerNameButton() const { return m_serverName; }

private:
    void onCloseLoginView(cocos2d::CCObject*);

    CGameNormalButton* m_serverName = nullptr;
    cocos2d::CCObject* m_changeTarget = nullptr;
    cocos2d::SEL_CallFunc m_changeCallback = nullptr;
};
