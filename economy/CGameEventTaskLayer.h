#pragma once
// The events window, a tabbed frame in one of two modes. Event mode: one tab per server event,
// each with its subtitle and description, its gift goals in a claimable list and a green button
// that jumps to where the goals are reached. First-pay mode: the promotional picture, whose tap
// opens the recharge list, and the first-pay gifts.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "social/CGameGeneralNoticeFrameLayer.h"

class CGameNormalButton;
class CGameNewTaskListLayer;

class CGameEventTaskLayer : public cocos2d::CCLayer, public CGameGeneralNoticeFrameLayerDelegate {
public:
    enum Mode { kEvents = 1, kFirstPay = 2 };
    static constexpr int kBadgeTag = 160;
    static constexpr int kLoadingTag = 100;
    static constexpr int kImageIndex = 100;
    static constexpr int kMostEventPages = 5;

    // mode 1 the event list, 2 the first-purchase offer.
    static CGameEventTaskLayer* create(int tabCount, int tab, cocos2d::CCDictionary* data, int mode,
                                       int touchPriority);
    // Posted with the layer as it goes, so that whoever keeps it (the settings waiting to hand it
    // its picture) forgets it.
    static constexpr const char* kGoneNotification = "MSG_EVENT_TASK_LAYER_GONE";
    ~CGameEventTaskLayer() override;

    // The promotional picture has been fetched to path.
    void onImageDownloaded(int index, const char* path);

    void onTabShown(int) override {}
    void onTabSelected(int index) override;
    void onCloseClicked(int index) override;
    void onFrameClosed() override;
    void onAction(cocos2d::CCObject* button);
    void onImageTapped(cocos2d::CCObject* button);
    void onGroupDone(cocos2d::CCObject* list);
    void onFirstPayRewards(cocos2d::CCObject* rewards);

    int getMode() const { return m_mode; }
    int getTabCount() const { return m_tabCount; }
    int getPageOffset() const { return m_pageOffset; }
    CGameGeneralNoticeFrameLayer* getFrame() const { return m_frame; }
    cocos2d::CCNode* getPage(int page) const;
    // The event names in tab order.
    const std::vector<std::string>& getEventNames() const { return m_names; }
    cocos2d::CCArray* getGoals(int event) const;
    int getFinishedCount(int event) const { return m_finished.at(size_t(event)); }
    CGameNormalButton* getImageButton() const { return m_imageButton; }
    // The local file of the promotional picture.
    std::string imagePath() const;

private:
    bool initWith(int tabCount, int tab, cocos2d::CCDictionary* data, int mode, int touchPriority);
    void buildEventPage(int index);
    void buildGiftPage(int tab);
    void buildImagePage(int tab);
    void setButtonsFor(int jumpPage);
    void showImage(cocos2d::CCTexture2D* texture);
    cocos2d::CCNode* makePage(int tab, int tag);
    std::string imageDigest() const;

    int m_tabCount = 0;
    int m_touchPriority = 0;
    int m_mode = kEvents;
    int m_pageOffset = 0;
    cocos2d::CCSize m_visible;
    CGameGeneralNoticeFrameLayer* m_frame = nullptr;
    cocos2d::CCNode* m_content = nullptr;
    cocos2d::CCDictionary* m_data = nullptr;    // retained
    cocos2d::CCDictionary* m_events = nullptr;  // retained: the "task" dictionary
    std::vector<std::string> m_names;
    cocos2d::CCArray* m_groups = nullptr;  // retained: one array of goals per event
    std::vector<int> m_finished;
    CGameNormalButton* m_imageButton = nullptr;
};
