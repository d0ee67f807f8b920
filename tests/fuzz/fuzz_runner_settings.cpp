// The headless client's settings file: applied, then every setting it can change put back.
#include "app/platform/AppController.h"
#include "app/platform/RunnerSettings.h"
#include "cocos2d.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "fuzz/FuzzTarget.h"
#include "net/CGameHttpSettings.h"

USING_NS_CC;

QOR_FUZZ_TARGET(runner_settings) {
    const std::string host = AppController::getReachabilityHost();
    const std::array<unsigned char, 16> key = VXDTSettings::GetHandshakeKey();
    std::vector<std::string> problems;
    RunnerSettings::apply(std::string(reinterpret_cast<const char*>(data), size), &problems);
    for (const std::string& p : problems)
        if (p.empty()) __builtin_trap();  // a problem says what it is
    CGameHttpSettings::reset();
    AppController::setReachabilityHost(host);
    VXDTSettings::SetHandshakeKey(key.data());
    CCFontCache::purgeSharedFontCache();
    setLogLevel(LogLevel::None);
}
