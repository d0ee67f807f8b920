// The scene manager's web entry: a hidden view for tracker calls, or a notice popup.
#include "CGameSceneManager.h"
#include "WebViewCallBackObject.h"
#include "social/CGameWebNoticeLayer.h"

USING_NS_CC;

namespace {
const float kWebViewKeepSeconds = 5;
const int kWebNoticeDepth = 700001;  // above every overlay
const int kWebNoticePriority = -121;
}  // namespace

void WebViewCallBackObject::scheduleRelease() {
    if (m_scheduled) return;
    m_scheduled = true;
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(CGameSceneManager::releaseWebView), m_manager, 0, 0, kWebViewKeepSeconds, false);
}

void CGameSceneManager::openWebView(const char* address, bool hidden) {
    if (!address) return;
    if (!hidden) {
        CCScene* running = CCDirector::sharedDirector()->getRunningScene();
        CGameWebNoticeLayer* notice = CGameWebNoticeLayer::create(address, kWebNoticePriority);
        if (running && notice) running->addChild(notice, kWebNoticeDepth);
        return;
    }
    // One hidden view at a time: a new request takes the place of the one still kept.
    dropWebView();
    m_webView = TQWebView::create();
    m_webView->retain();
    m_webViewCallback = new WebViewCallBackObject(this);
    m_webView->setCallback(m_webViewCallback);
    // Outside the visible screen: the player sees nothing.
    m_webView->showWebView(address, -100, -10, 10, 10);
}

void CGameSceneManager::releaseWebView(float) {
    dropWebView();
}

void CGameSceneManager::dropWebView() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CGameSceneManager::releaseWebView), this);
    CC_SAFE_RELEASE_NULL(m_webView);
    delete m_webViewCallback;
    m_webViewCallback = nullptr;
}
