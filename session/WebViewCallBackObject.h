#pragma once
// The callback of the scene manager's hidden web view: every address may load, and once the page
// has finished or failed, the view is let go 5 s later.
#include "TQWebView.h"

class CGameSceneManager;

class WebViewCallBackObject : public TQWebView_Callback {
public:
    explicit WebViewCallBackObject(CGameSceneManager* manager) : m_manager(manager) {}
    bool shouldStartLoad(const char*) override { return true; }
    void didStartLoad() override {}
    void didFinishLoad() override { scheduleRelease(); }
    void didFailLoad(const char*) override { scheduleRelease(); }

private:
    void scheduleRelease();
    CGameSceneManager* m_manager;
    bool m_scheduled = false;
};
