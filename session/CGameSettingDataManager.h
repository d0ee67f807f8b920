#pragma once
// Small pieces of state several screens share (the screen size, the notice-open flag), the queue of notice
// and event images fetched one after the other, and the requests that open the map hub's dialogs.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "session/download/AssetsManager.h"

class CGameNewNoticeLayer;
class CGameEventTaskLayer;

class CGameSettingDataManager : public cocos2d::CCObject, public AssetsManagerDelegateProtocol {
public:
    // The event screen's image goes under this queue index; notice pages use their page numbers.
    static constexpr int kEventImageIndex = 100;

    static CGameSettingDataManager* getInstance();
    static bool hasInstance();
    static void purge();
    ~CGameSettingDataManager() override;

    float screenWidth = 0;
    float screenHeight = 0;

    void setNoticeLayer(CGameNewNoticeLayer* layer) { m_noticeLayer = layer; }
    void setEventTaskLayer(CGameEventTaskLayer* layer) { m_eventLayer = layer; }
    CGameNewNoticeLayer* getNoticeLayer() const { return m_noticeLayer; }
    CGameEventTaskLayer* getEventTaskLayer() const { return m_eventLayer; }
    bool isNoticeOpen() const { return m_noticeOpen; }
    void setNoticeOpen(bool open) { m_noticeOpen = open; }

    // Queues the images of the active news followed by upcoming that are missing or changed.
    void checkNoticeImages(cocos2d::CCArray* upcoming);
    // Appends an image to the queue; starts the image job when none runs.
    void queueImageDownload(cocos2d::CCString* url, const std::string& localPath, int index);
    cocos2d::CCArray* getDownloadUrls() const { return m_urls; }
    const std::vector<std::string>& getDownloadPaths() const { return m_paths; }
    AssetsManager* getImageJob() const { return m_imageJob; }
    // Where the image of an address is kept: a name made of the address's last part, reduced to
    // safe characters, inside the images folder of the writable directory.
    static std::string imagePathForUrl(const std::string& url);
    static std::string imagesDirectory();

    void onDownloadSuccess() override;
    void onDownloadError(int code) override;
    void onDownloadProgress(int) override {}

    // Requests that open the hub's dialogs.
    void requestUserInfo();
    void requestNews();
    void requestMyCards();
    void requestDayTask();
    void requestMyTask();
    void requestSignIn();
    void requestGiftTaskList();
    void requestFirstPayTask();
    void onUserInfoReply(cocos2d::CCObject* reply);
    void onNewsReply(cocos2d::CCObject* reply);
    void onMyCardsReply(cocos2d::CCObject* reply);
    void onDayTaskReply(cocos2d::CCObject* reply);
    void onMyTaskReply(cocos2d::CCObject* reply);
    void onSignInReply(cocos2d::CCObject* reply);
    void onGiftTaskListReply(cocos2d::CCObject* reply);
    void onFirstPayTaskReply(cocos2d::CCObject* reply);
    // The notice dialog has closed: it no longer holds the hub's tutorial back.
    void onNoticeClosed(cocos2d::CCObject* notice);

private:
    CGameSettingDataManager();
    void openTaskLayer(cocos2d::CCObject* reply, int tab);
    void openEventLayer(int tabs, cocos2d::CCDictionary* data, int mode);
    void startImage(size_t entry);
    void finishImage(bool delivered);
    void clearQueue();
    // An event window going away ("MSG_EVENT_TASK_LAYER_GONE") is forgotten if it waits here.
    void onEventTaskLayerGone(cocos2d::CCObject* layer);

    CGameNewNoticeLayer* m_noticeLayer = nullptr;  // not retained: it clears itself
    CGameEventTaskLayer* m_eventLayer = nullptr;   // not retained: forgotten as it goes
    bool m_noticeOpen = false;
    AssetsManager* m_imageJob = nullptr;
    cocos2d::CCArray* m_urls = nullptr;
    std::vector<std::string> m_paths;
    std::vector<int> m_indexes;
    size_t m_current = 0;  // the queue entry the image job fetches
};
