#include "CGamePurgeSteps.h"

#include <map>

namespace CGamePurgeSteps {

namespace {

void (*s_defaultsBinder)() = nullptr;

std::map<std::string, Hook>& bindings() {
    static std::map<std::string, Hook> s_bindings;
    static bool s_defaults = false;
    if (!s_defaults && s_defaultsBinder) {
        s_defaults = true;
        s_defaultsBinder();
    }
    return s_bindings;
}

std::map<std::string, Hook>& installedDefaults() {
    static std::map<std::string, Hook> s_installed;
    return s_installed;
}

}  // namespace

void setDefaultsBinder(void (*binder)()) {
    s_defaultsBinder = binder;
}

// The managers that live for the whole run go only at teardown: the scene manager, the login
// logic, the HTTP and sound managers survive a return to login.
const std::vector<std::string>& teardownOrder() {
    static const std::vector<std::string> order = {
        "CGameSceneManager::purge",
        "FTUEManager::purge",
        "CGameJsonHelper::purge",
        "TranslationDirector::purge",
        "CGameChatDataManager::purgeInstance",
        "CGameSettingDataManager::purge",
        "CGamePomeloManager::purgeInstance",
        "NotifyManager::purgeInstance",
        "ShopDataManager::purgeInstance",
        "CGameLoginLogic::purge",
        "HomeData::destroyInstance",
        "StageStoryManager::purgeInstance",
        "CGameFriendDataManger::purgeInstance",
        "PreloadManager::purge",
        "CGameSceneDataManager::destroyInstance",
        "CGameSceneHttpManager::purgeInstance",
        "CGameSoundManager::purge",
        "MVSDKHelper::onGameDestroy",
    };
    return order;
}

const std::vector<std::string>& returnToLoginOrder() {
    static const std::vector<std::string> order = {
        "FTUEManager::purge",
        "CGameJsonHelper::purge",
        "TranslationDirector::purge",
        "HomeData::purge",
        "ThirdPartyManager::purge",
        "CGameChatDataManager::purgeInstance",
        "CGameSettingDataManager::purge",
        "CGamePomeloManager::purgeInstance",
        "NotifyManager::purgeInstance",
        "ShopDataManager::purgeInstance",
        "CGamePlayerInfoManager::reset",
        "CGameTrackManager::addObservers",
        "StageStoryManager::purgeInstance",
        "CGameFriendDataManger::purgeInstance",
        "PreloadManager::purge",
        "CGameSceneDataManager::destroyInstance",
    };
    return order;
}

void bind(const std::string& step, Hook hook) {
    if (hook) {
        bindings()[step] = hook;
    } else {
        bindings().erase(step);
    }
}

void bindDefault(const std::string& step, Hook hook) {
    installedDefaults()[step] = hook;
    bind(step, hook);
}

void bindInstalledDefaults() {
    for (const auto& [step, hook] : installedDefaults()) bind(step, hook);
}

void clear() {
    bindings().clear();
}

Hook hookFor(const std::string& step) {
    auto& b = bindings();
    auto it = b.find(step);
    return it == b.end() ? Hook() : it->second;
}

void run(const std::vector<std::string>& order) {
    for (const std::string& step : order) {
        if (Hook hook = hookFor(step)) hook();
    }
}

}  // namespace CGamePurgeSteps
