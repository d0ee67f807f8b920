#pragma once
// The notices' web pages and pictures.
#include <string>

#include "cocos2d_base.h"

class CGameEventTaskLayer;

class NoticeService {
public:
    virtual ~NoticeService() = default;
    // A web page over the scene: in view, or hidden (a tracking address).
    virtual void openWebView(const char* url, bool hidden) = 0;
    // The web page of a notice in a frame (null when none opens), and the device screen it
    // is laid out on.
    virtual cocos2d::CCObject* openWebPage(const char* address, const cocos2d::CCRect& frame) = 0;
    virtual cocos2d::CCSize deviceScreenSize() = 0;
    // Notice pictures: one queued for download to a path for a page, the addresses queued, and
    // the pictures of news about to show fetched ahead.
    virtual void queueImageDownload(cocos2d::CCString* url, const std::string& path, int page) = 0;
    virtual cocos2d::CCArray* queuedImageUrls() = 0;
    virtual void preloadNoticeImages(cocos2d::CCArray* news) = 0;
    // The event window that waits for its pictures (null: none waits).
    virtual void setEventImageListener(CGameEventTaskLayer* window) = 0;
};
