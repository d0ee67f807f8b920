/*
 * Connects the battle view to the session below it through a scene source, a boss sprite installer
 * and a purge step.
 */
#include "battle/view/BattleViewSeams.h"

#include "battle/view/BattleScene.h"
#include "battle/view/PreloadManager.h"
#include "battle/view/bosses/BossSprite.h"
#include "gamedata/CGamePurgeSteps.h"
#include "session/SessionSeams.h"

namespace {

class BattleViews final : public CGameBattleFlow::BattleSceneSource {
public:
    cocos2d::CCScene* battleScene() override { return BattleScene::getInstance(); }
};

}  // namespace

void installBattleViewSeams() {
    // Static because the session is handed a pointer to it, which must outlive this call.
    static BattleViews views;
    installSessionSeams(&views);
    BattleScene::addViewInstaller(&BossSprite::installCreator);
}

void bindBattleViewPurgeSteps() {
    CGamePurgeSteps::bind("PreloadManager::purge", &PreloadManager::purge);
}
