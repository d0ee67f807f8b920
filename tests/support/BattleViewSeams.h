#pragma once
// What the client wires into the session from the battle view, for the test binaries that link the
// battle view without the client: a battle start shows the battle scene, its bosses get their
// sprites, the battle flow hears the battles end, the toolkit asks the tutorial manager, and the
// purge steps of the managers up to the battle view's preloads are bound. The services are the
// tests' recording fakes; no welcome screen is made (a return to it shows none).
#include "battle/view/BattleScene.h"
#include "battle/view/PreloadManager.h"
#include "battle/view/bosses/BossSprite.h"
#include "gamedata/CGamePurgeSteps.h"
#include "player/FTUEManager.h"
#include "session/CGameBattleFlow.h"
#include "support/SessionPurgeSteps.h"
#include "ui/TutorialGate.h"

namespace testsupport {

inline void bindBattleViewPurgeSteps() {
    bindSessionPurgeSteps();
    CGamePurgeSteps::bind("PreloadManager::purge", &PreloadManager::purge);
}

inline void installBattleViewSeams() {
    struct Views final : CGameBattleFlow::BattleSceneSource {
        cocos2d::CCScene* battleScene() override { return BattleScene::getInstance(); }
    };
    struct Steps final : CGamePurgeSteps::Binder {
        void bindSteps() override { bindBattleViewPurgeSteps(); }
    };
    struct Tutorial final : TutorialGate {
        bool isActionAllowed() override { return FTUEManager::isActionAllowed(0); }
        void finishStep(const char* id) override { FTUEManager::getInstance()->finishStep(id, false); }
    };
    static Views views;
    static Steps steps;
    static Tutorial tutorial;
    CGameBattleFlow::setBattleSceneSource(&views);
    CGameBattleFlow::getInstance()->observeBattleEnds();
    CGamePurgeSteps::installBinder(&steps);
    BattleScene::addViewInstaller(&BossSprite::installCreator);
    TutorialGate::install(&tutorial);
}

}  // namespace testsupport
