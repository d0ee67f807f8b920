// The pause dialog: the time board's tap pauses the battle under its blurred picture and asks
// whether to go on or give the battle up.
#include "battle/BattleSetup.h"
#include "session/CGameBattleFlow.h"
#include "battle/DataManager.h"
#include "battle/view/BattleScene.h"
#include "gamedata/text/TranslationDirector.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "services/Services.h"

using namespace cocos2d;

namespace {
const float kLeaveFade = 0.25f;
const int kTitleFontSize = 45;
}  // namespace

void BattleScene::showPauseDialog(bool replay) {
    pauseBattle();
    showBlurredSnapshot();
    CCLogLevel(LogLevel::Info, "battle scene: paused");
    auto text = &TranslationDirector::getText;
    CGameSceneManager::getInstance()->showMessageBoxTwoButtons(
        text(replay ? "battlepause.msg.replay" : "battlepause.msg"), text("battlepause.title"),
        text("battlepause.resume"), menu_selector(BattleScene::onPauseResume), this, text("battlepause.quit"),
        menu_selector(BattleScene::onPauseQuit), this, kTitleFontSize);
}

void BattleScene::onPauseResume(CCObject*) {
    resumeBattle();
    hideBlurredSnapshot();
    CCLogLevel(LogLevel::Info, "battle scene: resumed");
}

void BattleScene::onPauseQuit(CCObject*) {
    if (!battleParams().is_replay) {
        // The next step's end test loses the battle; the result screen follows as usual.
        if (DataManager* dm = DataManager::getInstance()) dm->quitFromPause();
        onPauseResume(nullptr);
        return;
    }
    // A replay reports nothing of its own and has no result to show.
    retain();
    CGameBattleFlow::getInstance()->reportBattleResult(nullptr, nullptr, nullptr);
    clearBattle();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeAllDelegates();
    Services::hub().replaceWithHub(kLeaveFade, HubPage::None);
    release();
}
