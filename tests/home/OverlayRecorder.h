#pragma once
// The overlays of the home screens recorded by the services fake, while the client's scene
// stack, status bar, timers, hub, pages and battles stay installed: the screens run as in the
// game and only the tips, notices, errors, reload boxes and the loading overlay are captured
// (message boxes too when asked for; else they open as in the game). The tutorial's guide and
// the web views are recorded and passed on to the client's. Besides the fake's own record, they
// are kept in an OverlayLog the fixture owns.
#include <string>
#include <utility>
#include <vector>

#include "services/Services.h"
#include "support/RecordingServices.h"

namespace hometest {

struct OverlayLog {
    std::vector<int> tips, errors;
    std::vector<std::pair<std::string, int>> notices;
    std::vector<std::string> noticeTexts, boxes;
    int loading = 0;
    int reloadBoxes = 0;
};

namespace detail {
// Taken before the fake installs itself: the services it leaves in place.
struct InstalledServices {
    Services::Set client = Services::installed();
};
}  // namespace detail

class OverlayRecorder : private detail::InstalledServices, public RecordingServices {
public:
    OverlayRecorder(OverlayLog& log, bool captureBoxes) : m_log(log), m_captureBoxes(captureBoxes) {
        Services::Set set = client;
        set.overlays = this;
        set.guide = this;
        set.notices = this;
        Services::install(set);
    }

    void showVipTip(VipTip tip, int value) override {
        RecordingServices::showVipTip(tip, value);
        m_log.tips.push_back(int(tip));
    }
    void showFloatNotice(const char* text, FloatNotice kind) override {
        RecordingServices::showFloatNotice(text, kind);
        m_log.notices.emplace_back(text, int(kind));
        m_log.noticeTexts.emplace_back(text);
    }
    void showErrorCode(int errcode) override {
        RecordingServices::showErrorCode(errcode);
        m_log.errors.push_back(errcode);
    }
    void showMessageBox(const MessageBox& box) override {
        RecordingServices::showMessageBox(box);
        m_log.boxes.push_back(box.text);
        if (!m_captureBoxes && client.overlays) client.overlays->showMessageBox(box);
    }
    void showReloadGameBox() override {
        RecordingServices::showReloadGameBox();
        ++m_log.reloadBoxes;
    }
    void showLoading() override {
        RecordingServices::showLoading();
        ++m_log.loading;
    }
    void hideLoading() override {
        RecordingServices::hideLoading();
        --m_log.loading;
    }

    // The rest goes on to the client's overlays.
    void blockTouches() override {
        RecordingServices::blockTouches();
        if (client.overlays) client.overlays->blockTouches();
    }
    void unblockTouches() override {
        RecordingServices::unblockTouches();
        if (client.overlays) client.overlays->unblockTouches();
    }
    void showTextMessage(const char* text) override {
        RecordingServices::showTextMessage(text);
        if (client.overlays) client.overlays->showTextMessage(text);
    }
    void showLevelUp(int first, int last) override {
        RecordingServices::showLevelUp(first, last);
        if (client.overlays) client.overlays->showLevelUp(first, last);
    }
    void showTalk(const char* key, cocos2d::CCObject* endTarget, cocos2d::SEL_CallFunc end) override {
        RecordingServices::showTalk(key, endTarget, end);
        if (client.guide) client.guide->showTalk(key, endTarget, end);
    }
    bool showTutorialGuide(FTUEData* step, const cocos2d::CCPoint& point) override {
        RecordingServices::showTutorialGuide(step, point);
        return client.guide && client.guide->showTutorialGuide(step, point);
    }
    void hideTutorialGuide() override {
        RecordingServices::hideTutorialGuide();
        if (client.guide) client.guide->hideTutorialGuide();
    }
    void openWebView(const char* url, bool hidden) override {
        RecordingServices::openWebView(url, hidden);
        if (client.notices) client.notices->openWebView(url, hidden);
    }
    // The notices' other parts are the client's, unrecorded.
    cocos2d::CCObject* openWebPage(const char* address, const cocos2d::CCRect& frame) override {
        return client.notices ? client.notices->openWebPage(address, frame) : nullptr;
    }
    cocos2d::CCSize deviceScreenSize() override {
        return client.notices ? client.notices->deviceScreenSize() : cocos2d::CCSize();
    }
    void queueImageDownload(cocos2d::CCString* url, const std::string& path, int page) override {
        if (client.notices) client.notices->queueImageDownload(url, path, page);
    }
    cocos2d::CCArray* queuedImageUrls() override {
        return client.notices ? client.notices->queuedImageUrls() : nullptr;
    }
    void preloadNoticeImages(cocos2d::CCArray* news) override {
        if (client.notices) client.notices->preloadNoticeImages(news);
    }
    void setEventImageListener(CGameEventTaskLayer* window) override {
        if (client.notices) client.notices->setEventImageListener(window);
    }

private:
    OverlayLog& m_log;
    bool m_captureBoxes;
};

}  // namespace hometest
