#pragma once
// The home base's layout layer: the home area with the operate panel at the top, the list panel
// at the bottom, the title, the bag counters and the close button, filled for a home kind.
#include "cocos2d.h"

class CGameButton;
class CGameStrokeLabel;
class HomeLayer;
class MaterialLayer;

class HomeScene : public cocos2d::CCLayer {
public:
    enum Tag { kScreenEffectTag = 1001, kProfessionBarTag = 888, kCounterLabelTag = 10 };

    static HomeScene* create(int kind);
    ~HomeScene() override;
    virtual bool init(int kind);
    void onEnter() override;

    // Fills the screen for a kind; also refreshes it after a production or a panel switch.
    void setType(int kind);
    void updateBagCounters(bool cardsFirst);
    void onClose(cocos2d::CCObject* sender);

    int getKind() const { return m_kind; }
    MaterialLayer* getListPanel() const { return m_listPanel; }
    HomeLayer* getHomeArea() const { return m_homeArea; }
    CGameStrokeLabel* getTitleLabel() const { return m_titleLabel; }
    cocos2d::CCSprite* getItemCounter() const { return m_itemCounter; }
    cocos2d::CCSprite* getCardCounter() const { return m_cardCounter; }
    CGameButton* getCloseButton() const { return m_closeButton; }

private:
    void showProfessionBar();
    void fillCounter(cocos2d::CCSprite* counter, int used, int size, GLubyte opacity);

    MaterialLayer* m_listPanel = nullptr;
    HomeLayer* m_homeArea = nullptr;
    CGameStrokeLabel* m_titleLabel = nullptr;
    int m_kind = 0;
    cocos2d::CCSprite* m_itemCounter = nullptr;
    cocos2d::CCSprite* m_cardCounter = nullptr;
    CGameButton* m_closeButton = nullptr;
};
