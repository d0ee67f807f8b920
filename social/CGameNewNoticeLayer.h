#pragma once
// The notice dialog: one page per notice, with the notice's image once it has been fetched. For
// now: the pages' images, and the close that tells the settings manager and the caller.
#include <map>

#include "cocos2d.h"

class CGameNewNoticeLayer : public cocos2d::CCLayer {
public:
    static CGameNewNoticeLayer* create(cocos2d::CCArray* notices, int touchPriority);
    ~CGameNewNoticeLayer() override;
    bool initWithNotices(cocos2d::CCArray* notices, int touchPriority);

    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback, int value);
    // Puts a fetched image into its page; an image that cannot be loaded shows the
    // "Notice.download.error" text instead.
    void showNoticeImage(int page, const char* path);
    void close(cocos2d::CCObject* sender = nullptr);
    // Told as a dialog closes, before its caller: the settings manager, which keeps the open
    // dialog, installs it.
    static void setClosedHook(void (*hook)());

    cocos2d::CCArray* getNotices() const { return m_notices; }
    cocos2d::CCNode* getPageImage(int page) const;

private:
    cocos2d::CCArray* m_notices = nullptr;
    std::map<int, cocos2d::CCNode*> m_images;
    cocos2d::CCObject* m_closeTarget = nullptr;
    cocos2d::SEL_CallFunc m_closeCallback = nullptr;
    int m_closeValue = 0;
    int m_touchPriority = 0;
};
