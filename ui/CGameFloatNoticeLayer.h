#pragma once
// Short notices that slide in from the top edge one after another; each stays in the queue for
// 2 s from when it is shown.
#include <deque>
#include <string>

#include "cocos2d.h"

class CGameFloatNoticeLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGameFloatNoticeLayer);
    bool init() override;
    void update(float dt) override;

    // Mode -1 always appends; any other mode only when no equal text is queued.
    void pushNotice(const char* text, int mode);
    size_t queuedCount() const { return m_queue.size(); }
    // The text and mode of the notice queued last; empty and 0 for none.
    std::string lastText() const { return m_queue.empty() ? std::string() : m_queue.back().text; }
    int lastMode() const { return m_queue.empty() ? 0 : m_queue.back().mode; }
    // Every notice node on screen carries this tag.
    static const int kTagNotice = 1;

private:
    void showNotice(const std::string& text);
    struct Notice {
        std::string text;
        int mode = -1;
        bool shown = false;
        float remaining = 2.0f;
    };
    std::deque<Notice> m_queue;
};
