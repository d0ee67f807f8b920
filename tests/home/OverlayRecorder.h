#pragma once
// The overlays of the home screens recorded over the services installed before (the fixture's
// recording fakes), which keep the scene stack, status bar, timers, hub, pages and battles: the
// tips, notices, errors, reload boxes and the loading overlay are captured (message boxes too
// when asked for; else they go on to the installed overlays). The tutorial's guide and the web
// views are recorded and passed on to the installed ones. Besides the fake's own record, they are
// kept in an OverlayLog the fixture owns.
#include <string>
#include <utility>
#include <vector>

#include "services/Services.h"
#include "support/recording/Guide.h"
#include "support/recording/Notices.h"
#include "support/recording/Overlays.h"

namespace hometest {

struct OverlayLog {
    std::vector<int> tips, errors;
    std::vector<std::pair<std::string, int>> notices;
    std::vector<std::string> noticeTexts, boxes;
    int loading = 0;
    int reloadBoxes = 0;
};

// The overlays recorded into the log; message boxes go on to the installed overlays when not
// captured, and the rest of the overlays always do.
class RecordedOverlays : public recording::Overlays {
public:
    RecordedOverlays(recording::CallLog& calls, OverlayLog& log, bool captureBoxes, const Services::Set& client)
        : Overlays(calls), m_log(log), m_captureBoxes(captureBoxes), m_client(client) {}

    void showVipTip(VipTip tip, int value) override {
        Overlays::showVipTip(tip, value);
        m_log.tips.push_back(int(tip));
    }
    void showFloatNotice(const char* text, FloatNotice kind) override {
        Overlays::showFloatNotice(text, kind);
        m_log.notices.emplace_back(text, int(kind));
        m_log.noticeTexts.emplace_back(text);
    }
    void showErrorCode(int errcode) override {
        Overlays::showErrorCode(errcode);
        m_log.errors.push_back(errcode);
    }
    void showMessageBox(const MessageBox& box) override {
        Overlays::showMessageBox(box);
        m_log.boxes.push_back(box.text);
        if (!m_captureBoxes && m_client.overlays) m_client.overlays->showMessageBox(box);
    }
    void showReloadGameBox() override {
        Overlays::showReloadGameBox();
        ++m_log.reloadBoxes;
    }
    void showLoading() override {
        Overlays::showLoading();
        ++m_log.loading;
    }
    void hideLoading() override {
        Overlays::hideLoading();
        --m_log.loading;
    }
    void blockTouches() override {
        Overlays::blockTouches();
        if (m_client.overlays) m_client.overlays->blockTouches();
    }
    void unblockTouches() override {
        Overlays::unblockTouches();
        if (m_client.overlays) m_client.overlays->unblockTouches();
    }
    void showTextMessage(const char* text) override {
        Overlays::showTextMessage(text);
        if (m_client.overlays) m_client.overlays->showTextMessage(text);
    }
    void showLevelUp(int first, int last) override {
        Overlays::showLevelUp(first, last);
        if (m_client.overlays) m_client.overlays->showLevelUp(first, last);
    }

private:
    OverlayLog& m_log;
    bool m_captureBoxes;
    const Services::Set& m_client;
};

// The tutorial's talks and guide recorded and passed on to the installed guide.
class RecordedGuide : public recording::Guide {
public:
    RecordedGuide(recording::CallLog& calls, const Services::Set& client) : Guide(calls), m_client(client) {}
    void showTalk(const char* key, cocos2d::CCObject* endTarget, cocos2d::SEL_CallFunc end) override {
        Guide::showTalk(key, endTarget, end);
        if (m_client.guide) m_client.guide->showTalk(key, endTarget, end);
    }
    bool showTutorialGuide(FTUEData* step, const cocos2d::CCPoint& point) override {
        Guide::showTutorialGuide(step, point);
        return m_client.guide && m_client.guide->showTutorialGuide(step, point);
    }
    void hideTutorialGuide() override {
        Guide::hideTutorialGuide();
        if (m_client.guide) m_client.guide->hideTutorialGuide();
    }

private:
    const Services::Set& m_client;
};

// The web views recorded and passed on; the notices' other parts are the installed ones, unrecorded.
class RecordedNotices : public recording::Notices {
public:
    RecordedNotices(recording::CallLog& calls, const Services::Set& client) : Notices(calls), m_client(client) {}
    void openWebView(const char* url, bool hidden) override {
        Notices::openWebView(url, hidden);
        if (m_client.notices) m_client.notices->openWebView(url, hidden);
    }
    cocos2d::CCObject* openWebPage(const char* address, const cocos2d::CCRect& frame) override {
        return m_client.notices ? m_client.notices->openWebPage(address, frame) : nullptr;
    }
    cocos2d::CCSize deviceScreenSize() override {
        return m_client.notices ? m_client.notices->deviceScreenSize() : cocos2d::CCSize();
    }
    void queueImageDownload(cocos2d::CCString* url, const std::string& path, int page) override {
        if (m_client.notices) m_client.notices->queueImageDownload(url, path, page);
    }
    cocos2d::CCArray* queuedImageUrls() override {
        return m_client.notices ? m_client.notices->queuedImageUrls() : nullptr;
    }
    void preloadNoticeImages(cocos2d::CCArray* news) override {
        if (m_client.notices) m_client.notices->preloadNoticeImages(news);
    }
    void setEventImageListener(CGameEventTaskLayer* window) override {
        if (m_client.notices) m_client.notices->setEventImageListener(window);
    }

private:
    const Services::Set& m_client;
};

// The three recorders in place of the installed overlays, guide and notices for the life of the
// object.
class OverlayRecorder : public recording::CallLog {
public:
    OverlayRecorder(OverlayLog& log, bool captureBoxes)
        : m_client(Services::installed()),
          m_overlays(*this, log, captureBoxes, m_client),
          m_guide(*this, m_client),
          m_notices(*this, m_client) {
        Services::Set set = m_client;
        set.overlays = &m_overlays;
        set.guide = &m_guide;
        set.notices = &m_notices;
        Services::install(set);
    }
    ~OverlayRecorder() { Services::install(m_client); }
    OverlayRecorder(const OverlayRecorder&) = delete;
    OverlayRecorder& operator=(const OverlayRecorder&) = delete;

private:
    Services::Set m_client;
    RecordedOverlays m_overlays;
    RecordedGuide m_guide;
    RecordedNotices m_notices;
};

}  // namespace hometest
