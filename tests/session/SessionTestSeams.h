#pragma once
// The battle scene the session's battle flow shows in these tests: a plain scene of its own, made
// on first use and let go by purgeBattleScene(); the battle view's scene is not linked here.
#include "cocos2d.h"

namespace sessiontest {

cocos2d::CCScene* battleScene();
void purgeBattleScene();

}  // namespace sessiontest
