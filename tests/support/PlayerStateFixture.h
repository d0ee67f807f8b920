#pragma once
// The player state over a small database of its own (levels, PvP reward levels, potions, the
// static constants), the scene manager's timer service on a clock the test moves, and a log of
// the notifications posted.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SceneTestSupport.h"
#include "player/PlayerStateTest.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/MessageObj.h"
#include "gamedata/text/TranslationDirector.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/PushHelper.h"
#include "player/PushService.h"

namespace apptest {

using playertest::NotificationLog;
using playertest::playerStateSql;
class PlayerStateTest : public playertest::PlayerStateOn<SceneTest> {};

}  // namespace apptest
