/*
 * Creates the shared settings object on first use; purge releases and clears it, so the next
 * getInstance builds a fresh one.
 */
#include "app/CGameSettingDataManager.h"

namespace {
CGameSettingDataManager* s_instance = nullptr;
}

CGameSettingDataManager* CGameSettingDataManager::getInstance() {
    if (!s_instance) s_instance = new CGameSettingDataManager();
    return s_instance;
}

void CGameSettingDataManager::purge() {
    CC_SAFE_RELEASE_NULL(s_instance);
}
