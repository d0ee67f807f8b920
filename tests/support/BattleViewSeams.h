#pragma once
// The session's seams (SessionSeams.h) with the battle view in them, for the test binaries that
// link the battle view without the client: a battle start shows the battle scene, its bosses get
// their sprites, and the battle view's preloads are purged with the rest.
#include "battle/view/BattleScene.h"
#include "battle/view/PreloadManager.h"
#include "battle/view/bosses/BossSprite.h"
#include "support/SessionSeams.h"

namespace testsupport {

inline void bindBattleViewPurgeSteps() {
    bindSessionPurgeSteps();
    CGamePurgeSteps::bind("PreloadManager::purge", &PreloadManager::purge);
}

inline void installBattleViewSeams() {
    struct Views final : CGameBattleFlow::BattleSceneSource {
        cocos2d::CCScene* battleScene() override { return BattleScene::getInstance(); }
    };
    static Views views;
    installSessionSeams(&views, &bindBattleViewPurgeSteps);
    BattleScene::addViewInstaller(&BossSprite::installCreator);
}

}  // namespace testsupport
