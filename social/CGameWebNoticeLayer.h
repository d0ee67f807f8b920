#pragma once
// A web page in a dimmed popup above every overlay, with a close button under it. Modal at its
// touch priority; closing removes the page and lets the map open a web page again.
#include <string>

#include "cocos2d.h"

class CGameNormalButton;

class CGameWebNoticeLayer : public cocos2d::CCLayerColor {
public:
    static constexpr float kSideMargin = 20;
    static constexpr float kTopMargin = 30;
    static constexpr float kButtonBand = 108;

    static CGameWebNoticeLayer* create(const char* address, int touchPriority);
    ~CGameWebNoticeLayer() override;

    // The web view's frame in device points for a device screen and the engine's visible size.
    static cocos2d::CCRect webFrame(const cocos2d::CCSize& device, const cocos2d::CCSize& visible);

    // Whether a notice shows a page: the game opens one page at a time. A layer counts from its
    // start until it closes or goes.
    static bool isShowing();

    void onClose(cocos2d::CCObject* sender = nullptr);
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }

    const std::string& getAddress() const { return m_address; }
    int getTouchPriority() override { return m_touchPriority; }
    cocos2d::CCObject* getWebView() const { return m_webView; }
    CGameNormalButton* getCloseButton() const { return m_closeButton; }

private:
    bool initWithAddress(const char* address, int touchPriority);
    void stopShowing();

    std::string m_address;
    int m_touchPriority = 0;
    cocos2d::CCObject* m_webView = nullptr;  // retained while open
    bool m_showing = false;
    CGameNormalButton* m_closeButton = nullptr;
};
