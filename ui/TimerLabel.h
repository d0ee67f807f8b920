#pragma once
// A remaining time that counts down once a second on the scene manager's timer service, in one
// of three text formats, calling its owner back when the time is up.
#include <string>

#include "cocos2d.h"

class CGameStrokeLabel;

class TimerLabel : public cocos2d::CCNode {
public:
    // Countdown label ids: 20000 upwards, below the map badge window's 40001 and the energy and
    // potion timers (98000, 99000, 100000); the range is reused once exhausted, skipping ids in use.
    static constexpr int kFirstTimerId = 20000;
    static constexpr int kTimerIdLimit = 40000;

    static TimerLabel* create(int seconds, int fontSize, const char* fontName, int format, int strokeWidth);
    ~TimerLabel() override;

    void setFinishCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector);
    void restart(int seconds);
    void setColor(const cocos2d::ccColor3B& colour);

    // Values below 1 read as 0.
    static std::string formatTime(int value, int format);
    static int nextTimerId();
    static void resetTimerIds();

    int getTimerId() const { return m_timerId; }
    bool isRunning() const { return m_running; }
    CGameStrokeLabel* getText() const { return m_text; }

private:
    bool initWithSeconds(int seconds, int fontSize, const char* fontName, int format, int strokeWidth);
    void registerCountdown(float seconds);
    // The seconds shown now: what is left, from 0 up to the int limit.
    int shownValue() const;
    void onTick();
    void onFinish();
    void restartCountdown(float);
    void finish();

    CGameStrokeLabel* m_text = nullptr;
    int m_timerId = 0;
    int m_format = 0;
    long long m_lastValue = 0;  // seconds - 1, which an int's lowest value would overflow
    float m_ticks = 0;
    cocos2d::CCObject* m_finishTarget = nullptr;  // not retained
    cocos2d::SEL_CallFuncN m_finishSelector = nullptr;
    bool m_running = false;
};
