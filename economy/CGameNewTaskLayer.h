#pragma once
// The task window: a tabbed frame with 1 the sign-in calendar, 2 the daily tasks and 3 my tasks.
// It opens with the reply of one tab and asks for the others when they are first chosen. Closing
// slides the status bar back, offers the tutorial introductions the player has reached, posts
// "MSG_CLOSE_TASK_LAYER" and tells the opener.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "home/MoveDelegate.h"
#include "social/CGameGeneralNoticeFrameLayer.h"
#include "ui/TableViewDelegateBase.h"

class CGameNormalButton;
class CGameStrokeLabel;
class NewTableView;
class TaskInfo;

// One day of the sign-in calendar: its reward and its mark (signed, today, or the day number).
class CGameSignInTaskList : public cocos2d::extension::CCTableViewCell, public MoveDelegate {
public:
    static CGameSignInTaskList* create(const char* background, TaskInfo* day, int touchPriority, int signedDays,
                                       int signOpen, int index);
    void setDay(int touchPriority, TaskInfo* day, int signedDays, int signOpen, int index);
    void onCardTapped(cocos2d::CCNode*) override {}
    cocos2d::CCSprite* getBackground() const { return m_background; }

    enum Tag { kTodayTag = 10, kRewardTag = 11, kMarkTag = 12 };

private:
    cocos2d::CCSprite* m_background = nullptr;
    int m_touchPriority = 0;
};

// The layer is the first base, so the engine's selector calls reach the object unadjusted.
class CGameNewTaskLayer : public cocos2d::CCLayer,
                          public CGameGeneralNoticeFrameLayerDelegate,
                          public TableViewDelegateBase {
public:
    enum Tab { kSignInTab = 0, kDayTaskTab = 1, kTaskTab = 2 };
    static constexpr int kLoadingTag = 100;
    static constexpr float kDayWidth = 140;
    static constexpr float kDayHeight = 186;
    // The sign-in count never passes this.
    static constexpr int kMostSignedDays = 20;

    // tab is 0-based; data is the "data" of that tab's reply (a dictionary for the sign-in, an
    // array of task states for the task tabs).
    static CGameNewTaskLayer* create(int tabCount, int tab, cocos2d::CCObject* data, int touchPriority);
    ~CGameNewTaskLayer() override;

    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);

    // The frame's reports; pages are 1-based.
    void onTabShown(int) override {}
    void onTabSelected(int index) override;
    void onCloseClicked(int index) override;
    void onFrameClosed() override;

    void onSignInReply(cocos2d::CCObject* reply);
    void onDayTaskReply(cocos2d::CCObject* reply);
    void onMyTaskReply(cocos2d::CCObject* reply);

    // The sign-in calendar.
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void onSign(cocos2d::CCObject* sender);
    void onSignReply(cocos2d::CCObject* reply);

    int getTab() const { return m_tab; }
    int getTabCount() const { return m_tabCount; }
    CGameGeneralNoticeFrameLayer* getFrame() const { return m_frame; }
    cocos2d::CCNode* getPage(int index) const;
    cocos2d::CCDictionary* getTabData() const { return m_tabData; }
    bool isGachaPending() const { return m_gachaPending; }
    cocos2d::CCArray* getDays() const { return m_days; }
    int getSignedDays() const { return m_signedDays; }
    int getSignOpen() const { return m_signOpen; }
    float getCentredOffset() const { return m_centredOffset; }
    NewTableView* getDayTable() const { return m_dayTable; }
    CGameNormalButton* getSignButton() const { return m_signButton; }
    CGameStrokeLabel* getTitle() const { return m_title; }

private:
    bool initWith(int tabCount, int tab, cocos2d::CCObject* data, int touchPriority);
    void storeTabData(int tabNumber, cocos2d::CCObject* data);
    void onTabReply(cocos2d::CCObject* reply, int tabNumber);
    void buildPage(int index, cocos2d::CCNode* page);
    void buildDailyTasks(cocos2d::CCNode* page);
    void buildSignIn(cocos2d::CCNode* page);
    void loadDays();
    void showSigned();
    void onSignLanded();
    float offsetForDay(int day) const;

    int m_tabCount = 0;
    int m_tab = 0;
    int m_touchPriority = 0;
    cocos2d::CCSize m_visible;
    float m_panelHeight = 0;
    CGameGeneralNoticeFrameLayer* m_frame = nullptr;
    cocos2d::CCNode* m_content = nullptr;
    cocos2d::CCDictionary* m_tabData = nullptr;  // retained: "TASK1" .. "TASK3"
    bool m_tutorialLock = false;
    bool m_gachaPending = false;
    cocos2d::CCObject* m_closeTarget = nullptr;
    cocos2d::SEL_CallFunc m_closeCallback = nullptr;

    cocos2d::CCArray* m_days = nullptr;  // retained
    int m_signedDays = 0;
    int m_signOpen = 0;
    int m_signState = 0;
    TaskInfo* m_signingDay = nullptr;  // retained
    float m_centredOffset = 0;
    cocos2d::CCPoint m_flyFrom;
    NewTableView* m_dayTable = nullptr;
    CGameNormalButton* m_signButton = nullptr;
    CGameStrokeLabel* m_title = nullptr;
};
