/*
 * Logs what would have been opened or downloaded and touches neither network nor screen.
 */
#pragma once
// The notices' web pages and pictures recorded; no page opens, the screen is 960 x 640.
#include <string>

#include "services/NoticeService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Notices : public NoticeService, public Recorder {
public:
    using Recorder::Recorder;
    void openWebView(const char* url, bool) override { note("openWebView", url); }
    // The null result means that the caller has no page object to keep or close.
    cocos2d::CCObject* openWebPage(const char* address, const cocos2d::CCRect&) override {
        note("openWebPage", address);
        return nullptr;
    }
    cocos2d::CCSize deviceScreenSize() override { return cocos2d::CCSize(960, 640); }
    // Only the target path is logged, not the address it would be fetched from.
    void queueImageDownload(cocos2d::CCString*, const std::string& path, int) override {
        note("queueImageDownload", path);
    }
    // Stays null even after queueImageDownload(), as nothing is really queued.
    cocos2d::CCArray* queuedImageUrls() override { return nullptr; }
    void preloadNoticeImages(cocos2d::CCArray*) override { note("preloadNoticeImages"); }
    void setEventImageListener(CGameEventTaskLayer*) override { note("setEventImageListener"); }
};

}  // namespace recording
