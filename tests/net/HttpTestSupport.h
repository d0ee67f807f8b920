#pragma once
// The HTTP manager on fixed settings (salt, key, endpoints, clock), a device identifier and a
// writable directory of its own, over the recording services, on the engine tests' director;
// everything the network layer keeps is purged after each test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d.h"
#include "engine/EngineTestSupport.h"
#include "net/CGameSceneHttpManager.h"
#include "support/AppTestSupport.h"
#include "support/FixedHttp.h"
#include "support/RecordingServices.h"
#include "support/TestClock.h"

namespace nettest {

using testsupport::kFixedTime;
inline time_t fixedClock() {
    return kFixedTime;
}

// The query of a plain request as key/value pairs in order.
inline std::vector<std::pair<std::string, std::string>> queryPairs(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string item = query.substr(start, end - start);
        if (!item.empty()) {
            size_t eq = item.find('=');
            pairs.emplace_back(item.substr(0, eq), eq == std::string::npos ? "" : item.substr(eq + 1));
        }
        start = end + 1;
    }
    return pairs;
}

inline std::vector<std::string> keysOf(cocos2d::CCDictionary* dict) {
    std::vector<std::string> keys;
    CCDICT_FOREACH(dict, e) keys.push_back(e->getStrKey());
    return keys;
}

inline std::string textOf(cocos2d::CCDictionary* dict, const char* key) {
    cocos2d::CCString* s = dict ? dynamic_cast<cocos2d::CCString*>(dict->objectForKey(key)) : nullptr;
    return s ? s->getCString() : "";
}

// The HTTP manager on fixed settings, a device identifier and a writable directory of its own;
// the tear-down takes the network layer's managers away.
using NetHttpSetup = testsupport::FixedHttp;

// The HTTP manager over the recording services: what it asks of the client (boxes, error codes,
// the scenes) is in the services' log.
class ServicesHttpTest : public testsupport::HttpOn<enginetest::DirectorTest> {
protected:
    // A running root scene, for what steps on the director's frames.
    cocos2d::CCScene* start() { return runScene(); }
    // Runs the last message box's first button, as a tap on it would.
    void runBoxButton() {
        const MessageBox& box = services.lastBox();
        if (box.target && box.callback1) (box.target->*box.callback1)(nullptr);
    }

    RecordingServices services;
};

}  // namespace nettest
