#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "cocos2d.h"

// Loads a battle's images into the texture cache before the fight, off the main thread, and
// calls the loading screen back when the last one has arrived.
class PreloadManager : public cocos2d::CCObject {
public:
    static PreloadManager* getInstance();
    static bool hasInstance();
    static void purge();

    struct SkillFiles {
        int skillId;
        std::vector<const char*> names;
    };
    static const std::vector<SkillFiles>& skillFileTable();

    // Collects the current battle's images (its description loaded) and loads them; the loading
    // screen's callback runs when the last has arrived, at once when there is none.
    void preloadBattle(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);

    // Appends an existing file while no loading runs; the same path may come twice.
    void addFile(const char* path);
    void startLoading(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    // A screen that goes away while its images still load is not called back (nor kept).
    static void forgetTarget(cocos2d::CCObject* target);

    int getTotal() const { return m_total; }
    int getLoaded() const { return m_loaded; }
    // 0 to 1 over the current run; 1 when nothing is loading.
    float getProgress() const;
    bool isAccepting() const { return m_accepting; }
    const std::vector<std::string>& getFileList() const { return m_files; }

    void onTextureLoaded(cocos2d::CCObject* texture);

private:
    PreloadManager() = default;
    void addBattleMap();
    void addSkillEffects();
    void finish();

    int m_total = 0;
    int m_loaded = 0;
    bool m_accepting = true;
    std::vector<std::string> m_files;
    cocos2d::CCObject* m_target = nullptr;
    cocos2d::SEL_CallFunc m_callback = nullptr;
    std::mutex m_lock;
};
