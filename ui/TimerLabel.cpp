/*
 * Shows a count driven by the shared timer service. Each label takes an id, registers a countdown
 * under it and counts the one-second ticks itself, so the text on a tick comes from m_lastValue
 * less m_ticks. The end can arrive through onTick or onFinish; m_running and the cleared callback
 * keep whichever comes second from calling the owner again. A restart registers under the same id
 * after a short delay.
 */
#include "ui/TimerLabel.h"

#include <climits>

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "services/Services.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {
int g_nextTimerId = TimerLabel::kFirstTimerId;
}

int TimerLabel::nextTimerId() {
    TimerService& timers = Services::timers();
    int id = g_nextTimerId;
    for (int tries = 0; tries < kTimerIdLimit - kFirstTimerId; ++tries) {
        id = g_nextTimerId;
        // After 39999 the ids go on from 20000.
        g_nextTimerId = g_nextTimerId + 1 < kTimerIdLimit ? g_nextTimerId + 1 : kFirstTimerId;
        if (!timers.hasTimer(id)) break;
    }
    return id;
}

void TimerLabel::resetTimerIds() {
    g_nextTimerId = kFirstTimerId;
}

std::string TimerLabel::formatTime(int value, int format) {
    int v = value < 1 ? 0 : value;
    char buffer[64];
    if (format == 2) {
        // The bounds are inclusive: 3600 gives 0 hours, 60 minutes and 0 seconds, while 3661 gives
        // 1, 1 and 1.
        if (v <= 86400)
            return formatLocalized("Gacha.title.7", v <= 3600 ? 0 : v / 3600,
                                   v <= 3600 ? v / 60 : v % 3600 / 60, v % 60);
        return formatLocalized("Gacha.title.6", v / 86400, v % 86400 / 3600, v % 3600 / 60);
    }
    // 65 reads "1M:5S" in format 1 and "1:05" otherwise; 3661 reads "1H:01M" and 90000 reads
    // "1D:01H".
    if (v <= 3600)
        snprintf(buffer, sizeof buffer, format == 1 ? "%dM:%dS" : "%d:%02d", v / 60, v % 60);
    else if (v <= 86400)
        snprintf(buffer, sizeof buffer, "%dH:%02dM", v / 3600, v % 3600 / 60);
    else
        snprintf(buffer, sizeof buffer, "%dD:%02dH", v / 86400, v % 86400 / 3600);
    return buffer;
}

TimerLabel* TimerLabel::create(int seconds, int fontSize, const char* fontName, int format, int strokeWidth) {
    TimerLabel* l = new TimerLabel();
    if (l->initWithSeconds(seconds, fontSize, fontName, format, strokeWidth)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool TimerLabel::initWithSeconds(int seconds, int fontSize, const char* fontName, int format,
                                 int strokeWidth) {
    if (!CCNode::init()) return false;
    std::string font = fontName && *fontName ? fontName : TranslationDirector::getText("title.font");
    m_format = format;
    m_timerId = nextTimerId();
    m_running = true;
    registerCountdown(float(seconds));
    m_text = CGameStrokeLabel::create(formatTime(seconds, format).c_str(), font.c_str(), float(fontSize),
                                      float(strokeWidth), ccWHITE, ccBLACK);
    if (!m_text) return false;
    addChild(m_text);
    m_lastValue = static_cast<long long>(seconds) - 1;
    return true;
}

TimerLabel::~TimerLabel() {
    // Also reached when create deletes a label whose text failed, since the countdown is
    // registered before the text is made.
    if (m_timerId > 0) Services::timers().removeTimer(m_timerId);
}

void TimerLabel::registerCountdown(float seconds) {
    Services::timers().addTimer(m_timerId, seconds, this, callfunc_selector(TimerLabel::onFinish),
                                1.0f, this, callfunc_selector(TimerLabel::onTick));
}

void TimerLabel::setFinishCallback(CCObject* target, SEL_CallFuncN selector) {
    if (!target || !selector) return;
    m_finishTarget = target;
    m_finishSelector = selector;
}

void TimerLabel::finish() {
    m_running = false;
    if (m_finishTarget && m_finishSelector) (m_finishTarget->*m_finishSelector)(this);
}

void TimerLabel::onTick() {
    if (!m_running) return;
    m_ticks += 1;
    m_text->setString(formatTime(shownValue(), m_format).c_str());
    // A 10-second label has m_lastValue 9, so its tenth tick ends it.
    if (double(m_ticks) > double(m_lastValue)) {
        // Cleared before the call, so that onFinish finds no callback left and one set during the
        // call survives; a later run needs it set again.
        CCObject* target = m_finishTarget;
        SEL_CallFuncN selector = m_finishSelector;
        m_finishTarget = nullptr;
        m_finishSelector = nullptr;
        m_running = false;
        if (target && selector) (target->*selector)(this);
    }
}

void TimerLabel::onFinish() {
    finish();
}

void TimerLabel::restart(int seconds) {
    m_ticks = 0;
    // Below 1 the previous length is used again.
    if (seconds >= 1) m_lastValue = seconds - 1;
    m_text->setString(formatTime(shownValue(), m_format).c_str());
    scheduleOnce(schedule_selector(TimerLabel::restartCountdown), 0.1f);
}

void TimerLabel::restartCountdown(float) {
    m_running = true;
    registerCountdown(float(m_lastValue + 1));
}

int TimerLabel::shownValue() const {
    const double left = double(m_lastValue) - double(m_ticks);
    // Clamped before the cast, because converting a double outside the int range is undefined.
    return left < 0 ? 0 : left > INT_MAX ? INT_MAX : int(left);
}

void TimerLabel::setColor(const ccColor3B& colour) {
    m_text->setColor(colour);
}
