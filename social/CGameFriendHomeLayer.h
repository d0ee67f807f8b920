#pragma once
// The friend scene: one full-screen layer with two pages chosen by tabs, the friend page and
// the requests page (made on the first visit of its tab, from friend/msgList).
#include "cocos2d.h"

class CGameApplyFriendLayer;
class CGameFriendLayer;
class CGameNormalButton;

class CGameFriendHomeLayer : public cocos2d::CCLayer {
public:
    static constexpr int kButtonPriority = -91;
    enum { kFriendPage = 1, kRequestsPage = 2 };

    static CGameFriendHomeLayer* create(int page);
    ~CGameFriendHomeLayer() override;

    void selectPage(int page);
    // Shown: the page (2 the requests page, otherwise the friend page) and the layer come back;
    // hidden: both pages go and the layer moves out of the way, under an info page.
    void setPagesShown(bool shown, int page);

    void onEnter() override;
    void onTutorialTipShown(cocos2d::CCObject* = nullptr);
    void onTab(cocos2d::CCObject* sender);
    void onMsgListReply(cocos2d::CCObject* reply);
    void onClose(cocos2d::CCObject* sender);

    int getShownPage() const { return m_shownPage; }
    CGameFriendLayer* getFriendPage() const { return m_friendPage; }
    CGameApplyFriendLayer* getRequestsPage() const { return m_requestsPage; }
    CGameNormalButton* getTab(int page) const { return page == kRequestsPage ? m_tabs[1] : m_tabs[0]; }
    cocos2d::CCSprite* getMarker() const { return m_marker; }

private:
    bool initWithPage(int page);
    void styleTab(CGameNormalButton* tab, bool selected);

    CGameFriendLayer* m_friendPage = nullptr;     // children of this layer
    CGameApplyFriendLayer* m_requestsPage = nullptr;
    CGameNormalButton* m_tabs[2] = {nullptr, nullptr};
    cocos2d::CCSprite* m_marker = nullptr;
    int m_shownPage = 0;
};

// The scene friend data's opener pushes: the home layer on the friend page.
cocos2d::CCScene* createFriendScene();
