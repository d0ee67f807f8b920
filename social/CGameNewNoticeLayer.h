#pragma once
// The notice pages: one tab per server notice, each page the notice's picture, kept in the images
// folder and shown only while its MD5 digest is the notice's "fileMD5"; a missing or changed
// picture is fetched again while the page shows a loading circle.
#include "cocos2d.h"
#include "social/CGameGeneralNoticeFrameLayer.h"

class CGameNewNoticeLayer : public cocos2d::CCLayer, public CGameGeneralNoticeFrameLayerDelegate {
public:
    static constexpr float kTabHeight = 55;
    static constexpr int kMostPages = 5;
    // Posted with the layer as it closes, before its close callback runs.
    static constexpr const char* kClosedNotification = "MSG_NOTICE_CLOSED";

    static CGameNewNoticeLayer* create(cocos2d::CCArray* notices, int touchPriority);
    ~CGameNewNoticeLayer() override;

    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback, int value = 0);
    // The download queued for a page has finished into path.
    void showNoticeImage(int page, const char* path);
    // Closes at once, without the frame's slide.
    void close(cocos2d::CCObject* sender = nullptr);

    void onTabShown(int) override {}
    void onTabSelected(int index) override;
    void onCloseClicked(int index) override;
    void onFrameClosed() override;

    cocos2d::CCArray* getNotices() const { return m_notices; }
    CGameGeneralNoticeFrameLayer* getFrame() const { return m_frame; }
    // What page k shows: the loading circle, the picture or the error placeholder.
    cocos2d::CCNode* getPageImage(int page) const;
    cocos2d::CCPoint pageCentre(int page) const;

private:
    bool initWithNotices(cocos2d::CCArray* notices, int touchPriority);
    cocos2d::CCDictionary* noticeOf(int page) const;
    void putOnPage(int page, cocos2d::CCNode* node);
    void showPicture(int page, const std::string& path);
    void showError(int page);

    cocos2d::CCArray* m_notices = nullptr;  // retained
    int m_touchPriority = 0;
    cocos2d::CCSize m_visible;
    float m_panelHeight = 0;
    CGameGeneralNoticeFrameLayer* m_frame = nullptr;
    cocos2d::CCNode* m_content = nullptr;
    cocos2d::CCObject* m_closeTarget = nullptr;
    cocos2d::SEL_CallFunc m_closeCallback = nullptr;
    bool m_closed = false;
};
