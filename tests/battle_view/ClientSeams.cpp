// The client installs its seams at start-up; these tests of its parts do the same before any test.
#include "app/ClientServices.h"
#include "battle/view/BattleScene.h"
#include "player/CGamePlayerInfoManager.h"
#include "support/TalkTestSupport.h"

namespace {
const bool s_installed = (installClientSeams(),
                          apptest::battleSceneCheck() = [](cocos2d::CCScene* s) { return dynamic_cast<BattleScene*>(s); },
                          true);
}  // namespace
