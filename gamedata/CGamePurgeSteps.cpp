/*
 * Maps step names to operations and walks an ordered list of names, calling the hook found for
 * each. Every access to the map goes through bindings(), which runs the installed binder on first
 * use; a run before installBinder finds only hooks bound by hand.
 */
#include "CGamePurgeSteps.h"

#include <map>

#include "platform/CCCommon.h"

namespace CGamePurgeSteps {

namespace {

Binder* s_binder = nullptr;
bool s_bound = false;

std::map<std::string, Hook>& bindings() {
    static std::map<std::string, Hook> s_bindings;
    if (!s_bound && s_binder) {
        // Set before the call: a bindSteps that uses bind() re-enters this function and would
        // otherwise start the binder again without end.
        s_bound = true;
        s_binder->bindSteps();
    }
    return s_bindings;
}

}  // namespace

void installBinder(Binder* binder) {
    s_binder = binder;
    // The next access runs the new binder over the hooks already bound; nothing is removed here,
    // even for null.
    s_bound = false;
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
        // bindings() has run the binder before this assignment, so a double bound as the very
        // first use still replaces the default.
        bindings()[step] = hook;
    } else {
        bindings().erase(step);
    }
}

void clear() {
    // Once the binder has run, s_bound stays true, so later lookups do not bring the defaults
    // back.
    bindings().clear();
}

Hook hookFor(const std::string& step) {
    auto& b = bindings();
    auto it = b.find(step);
    return it == b.end() ? Hook() : it->second;
}

void bindDefaults() {
    clear();
    if (s_binder) s_binder->bindSteps();
}

bool run(const std::vector<std::string>& order) {
    bool whole = true;
    for (const std::string& step : order) {
        // The hook is a copy, so a step may rebind or clear steps while it runs.
        if (Hook hook = hookFor(step)) {
            hook();
        } else {
            cocos2d::CCLogLevel(cocos2d::LogLevel::Error, "purge: the step %s has no operation", step.c_str());
            // With the second of three steps unbound, the first and third still run and the result
            // is false.
            whole = false;
        }
    }
    return whole;
}

}  // namespace CGamePurgeSteps
