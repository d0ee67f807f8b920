#pragma once
// One row of a machine's job table, 340 x 90: a running job (icon, progress bar, time left and a
// speed-up button with its cash price), a finished job (full green bar, "completed" and a collect
// button), a free place, a locked place, or the button that buys the first locked place.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"

class ProgressDelegate;

class HomeTableViewCell : public cocos2d::extension::CCTableViewCell {
public:
    enum State { kUnbuilt = 0, kTimer = 1, kLocked = 2, kFree = 3, kTimerShownDone = 4 };
    enum Tag {
        kPlaceTag = 123,
        kIconTag = 292,
        kBackgroundTag = 10,
        kBarTag = 202,
        kMaskTag = 302,
        kTimeTag = 200,
        kButtonTagBase = 1000,
        kPriceTag = 2011,
        kArrowTag = 99,
    };
    static constexpr int kButtonPriority = -55;

    // The selectors are member functions of target, called with the pressed button.
    static HomeTableViewCell* create(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler speedUpSelector,
                                     cocos2d::SEL_MenuHandler finishSelector);
    ~HomeTableViewCell() override;

    // The job of a place: a timer item, or the text "Lock" or "Empty". Called by the machine's
    // data source and every frame for timer jobs.
    void setJob(int index, cocos2d::CCObject* object, const cocos2d::CCSize& cellSize);
    // The buy button of a locked place, calling the machine with the button.
    void showBuyPlace(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector, int price);
    void setMachineType(int type) { m_machineType = type; }

    int getState() const { return m_state; }
    int getJobIndex() const { return m_jobIndex; }
    cocos2d::CCObject* getObject() const { return m_object; }
    cocos2d::CCNode* getActionButton() const { return m_actionButton; }
    void onButtonPressed(cocos2d::CCObject* button);

private:
    void rebuild();
    void buildTimerJob(ProgressDelegate* job, float w, float h);
    void updateProgress();
    void showCompleted(ProgressDelegate* job);
    void clearNodes();
    void setObject(cocos2d::CCObject* object);

    int m_state = kUnbuilt;
    cocos2d::CCNode* m_actionButton = nullptr;
    cocos2d::CCSprite* m_icon = nullptr;
    cocos2d::CCSprite* m_background = nullptr;
    cocos2d::CCProgressTimer* m_progressBar = nullptr;
    cocos2d::CCSprite* m_progressMask = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the machine owns the table
    cocos2d::SEL_MenuHandler m_speedUpSelector = nullptr;
    cocos2d::SEL_MenuHandler m_finishSelector = nullptr;
    int m_jobIndex = 0;
    cocos2d::CCObject* m_object = nullptr;  // retained
    cocos2d::CCSize m_cellSize;
    int m_machineType = 0;
};
