#pragma once
// A mail opened from the chat panel: a paper popup with its title and text and, while its reward
// waits, the rewards in a row and the button that claims them (email/receiveUserEmail).
#include "cocos-ext.h"
#include "cocos2d.h"
#include "ui/TableViewDelegateBase.h"

class NewTableView;
class CGameNormalButton;

class CGameGetEmailRewardLayer : public cocos2d::CCLayer,
                                 public TableViewDelegateBase {
public:
    // Built at scale 0; the opener adds it and pops it in.
    static CGameGetEmailRewardLayer* create(cocos2d::CCDictionary* mail, int touchPriority);
    ~CGameGetEmailRewardLayer() override;
    void setReceiveCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    static void popIn(cocos2d::CCNode* node);

    void onReceive(cocos2d::CCObject* sender);
    void onReceiveResponse(cocos2d::CCObject* reply);
    void onClose(cocos2d::CCObject* sender);

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    void onCellTouched(cocos2d::extension::CCTableViewCell* cell);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    NewTableView* getRewardTable() const { return m_table; }
    CGameNormalButton* getReceiveButton() const { return m_receiveButton; }
    CGameNormalButton* getCloseButton() const { return m_closeButton; }
    cocos2d::CCSprite* getPanel() const { return m_panel; }

private:
    bool build(cocos2d::CCDictionary* mail, int touchPriority);

    int m_touchPriority = 0;
    cocos2d::CCSize m_windowSize;
    cocos2d::CCDictionary* m_mail = nullptr;  // retained
    cocos2d::CCArray* m_rewards = nullptr;    // the mail's, held through it
    bool m_receive = false;
    cocos2d::CCSprite* m_panel = nullptr;
    NewTableView* m_table = nullptr;
    CGameNormalButton* m_receiveButton = nullptr;
    CGameNormalButton* m_closeButton = nullptr;
    cocos2d::CCObject* m_receiveTarget = nullptr;
    cocos2d::SEL_CallFunc m_receiveCallback = nullptr;
};
