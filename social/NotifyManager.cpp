#include "social/NotifyManager.h"

namespace {
NotifyManager* s_instance = nullptr;
}

NotifyManager* NotifyManager::getInstance() {
    if (!s_instance) s_instance = new NotifyManager();
    return s_instance;
}

void NotifyManager::purgeInstance() {
    if (!s_instance) return;
    s_instance->release();
    s_instance = nullptr;
}

int NotifyManager::getBadgeCount(const char* key) const {
    auto it = m_counts.find(key ? key : "");
    return it == m_counts.end() ? 0 : it->second;
}

void NotifyManager::setBadgeCount(const char* key, int count) {
    if (key) m_counts[key] = count;
}
