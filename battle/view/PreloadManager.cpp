#include "battle/view/PreloadManager.h"

using namespace cocos2d;

namespace {
PreloadManager* s_instance = nullptr;
}

PreloadManager* PreloadManager::getInstance() {
    if (!s_instance) s_instance = new PreloadManager();
    return s_instance;
}

void PreloadManager::purge() {
    // A run still loading keeps the manager alive until its last texture arrives.
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

void PreloadManager::addFile(const char* path) {
    if (!m_accepting || !path || !*path) return;
    if (!CCFileUtils::sharedFileUtils()->isFileExist(path)) return;
    CCLog("PRELOAD FILE: %s", path);
    m_files.push_back(path);
}

void PreloadManager::startLoading(CCObject* target, SEL_CallFunc callback) {
    std::vector<std::string> files;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_accepting = false;
        m_total = static_cast<int>(m_files.size());
        m_loaded = 0;
        if (target && callback) m_target = target, m_callback = callback;
        // Cached textures call back inside the loop and the last one clears the list, so the
        // loop walks a copy.
        files = m_files;
    }
    if (files.empty()) {
        finish();
        return;
    }
    retain();  // until the last callback
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    for (const std::string& f : files)
        cache->addImageAsync(f.c_str(), this, callfuncO_selector(PreloadManager::onTextureLoaded));
}

float PreloadManager::getProgress() const {
    if (m_total <= 0) return 1.0f;
    return static_cast<float>(m_loaded) / static_cast<float>(m_total);
}

void PreloadManager::onTextureLoaded(CCObject*) {
    bool done;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        ++m_loaded;
        done = m_loaded >= m_total;
        if (done) m_files.clear();
    }
    if (!done) return;
    finish();
    release();
}

void PreloadManager::finish() {
    CCObject* target;
    SEL_CallFunc callback;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_accepting = true;
        target = m_target;
        callback = m_callback;
        m_total = m_loaded = 0;
        m_target = nullptr;
        m_callback = nullptr;
    }
    // Called outside the lock and after the reset, so the completion may start the next run.
    if (target && callback) (target->*callback)();
}
