#pragma once
// The commander choice of a new account: seven commanders to pick from, a nickname to type or
// roll, and a confirmation that checks the name and hands both to the start layer.
#include "cocos-ext.h"
#include "cocos2d.h"

class CGameCommanderList;
class CGameStrokeLabel;
class CGameNormalButton;

// The nickname rule, kept apart from the layer so it runs without screens. Returns null when the
// name may be sent, else the key of the message that tells why not. isTextAllowed is the chat
// data's sensitive-word check; null skips it.
const char* checkNickname(const char* nickname, bool (*isTextAllowed)(const char*) = nullptr);

class ChooseCommander : public cocos2d::CCLayer, public cocos2d::extension::CCEditBoxDelegate {
public:
    static constexpr int kCommanderCount = 7;
    static const int kCommanderIds[kCommanderCount];
    static const float kCropCentres[kCommanderCount];

    static ChooseCommander* create(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    bool initWithCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    ~ChooseCommander() override;

    // Negative while no commander is selected.
    int getSelectedHeadId() const;
    // The nickname taken at the last confirmation.
    const char* getNickname() const { return m_nickname.c_str(); }
    void onRandomName(cocos2d::CCObject* = nullptr);
    void onConfirm(cocos2d::CCObject* = nullptr);
    // The name rule on the typed name; a failure shows its message and keeps the layer open.
    bool checkNickname();

    CGameCommanderList* getCommanderList() const { return m_list; }
    cocos2d::extension::CCEditBox* getEditBox() const { return m_editBox; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }

    void editBoxReturn(cocos2d::extension::CCEditBox*) override {}

private:
    void playIntro(float dt);

    cocos2d::CCObject* m_target = nullptr;  // the start layer, which owns this layer
    cocos2d::SEL_CallFunc m_callback = nullptr;
    cocos2d::extension::CCEditBox* m_editBox = nullptr;
    std::string m_nickname;
    cocos2d::CCDictionary* m_names = nullptr;  // "Name.txt", loaded on the first roll
    CGameCommanderList* m_list = nullptr;
    CGameStrokeLabel* m_title = nullptr;
    CGameNormalButton* m_confirm = nullptr;
};
