#include "ui/CGameFloatNoticeLayer.h"

USING_NS_CC;

bool CGameFloatNoticeLayer::init() {
    if (!CCLayer::init()) return false;
    scheduleUpdate();
    return true;
}

void CGameFloatNoticeLayer::pushNotice(const char* text, int mode) {
    std::string t = text ? text : "";
    if (mode != -1)
        for (const Notice& n : m_queue)
            if (n.text == t) return;
    m_queue.push_back(Notice{t, -1, false, 2.0f});
}

void CGameFloatNoticeLayer::update(float dt) {
    if (m_queue.empty()) return;
    Notice& first = m_queue.front();
    if (!first.shown) {
        first.shown = true;
        return;
    }
    first.remaining -= dt;
    if (first.remaining <= 0) m_queue.pop_front();
}
