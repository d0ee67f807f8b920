#pragma once
// A director on its fixed clock, the HTTP manager on fixed settings (salt, key, endpoints, clock)
// and a device identifier; everything purged after each test.
#include <gtest/gtest.h>

#include "support/AppTestSupport.h"
#include "support/SceneTestSupport.h"
#include "cocos2d.h"
#include "engine/EngineTestSupport.h"
#include "net/HttpTestSupport.h"
#include "player/PushHelper.h"
#include "player/PushService.h"
#include "session/CGameLoginLogic.h"
#include "support/FixedHttp.h"

namespace nettest {

// The HTTP manager on fixed settings; a login's logic and the push alias and tags it set go too.
struct HttpSetup : testsupport::FixedHttp {
protected:
    void endAbove() override {
        CGameLoginLogic::purge();
        PushHelper::getInstance()->reset();
        PushService::purge();
    }
};

class HttpTest : public testsupport::HttpOn<enginetest::DirectorTest, HttpSetup> {};

// The same with the scene manager's overlays on a running root scene.
class SceneHttpTest : public testsupport::HttpOn<apptest::SceneTest, HttpSetup> {};

}  // namespace nettest
