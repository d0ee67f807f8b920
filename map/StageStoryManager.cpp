#include "map/StageStoryManager.h"

#include "battle/BattleSetup.h"

namespace {
StageStoryManager* g_instance = nullptr;
}

StageStoryManager* StageStoryManager::getInstance() {
    if (!g_instance) g_instance = new StageStoryManager();
    return g_instance;
}

void StageStoryManager::purgeInstance() {
    if (g_instance) g_instance->release();
    g_instance = nullptr;
}

void StageStoryManager::loadStory(const char* path) {
    m_path = path ? path : "";
    BattleSetup::shared().storyPath = m_path;
}
