/*
 * Sets up the hub scene and tracks which one is on stage. Creating it already marks the session as
 * in game and subscribes to the evaluate event, before it is entered. The on-stage pointer follows
 * onEnter and onExit, so getInstance gives null while another scene covers the hub.
 */
#include "map/MapScene.h"

#include "app/CGameLoginLogic.h"
#include "app/CGamePlayerInfoManager.h"
#include "app/text/TranslationDirector.h"
#include "net/CGameServerEventManager.h"

USING_NS_CC;

namespace {
// Not retained: the director owns the scene, so the pointer has to be cleared when the hub leaves.
MapScene* s_onStage = nullptr;
}

MapScene* MapScene::scene() {
    return MapScene::create();
}

MapScene* MapScene::getInstance() {
    return s_onStage;
}

void MapScene::clearInstance() {
    s_onStage = nullptr;
}

MapScene::~MapScene() {
    // Only the hub that is on stage clears the pointer; destroying another instance must not hide
    // the current one.
    if (s_onStage == this) s_onStage = nullptr;
}

bool MapScene::init() {
    if (!CCScene::init()) return false;
    CGameLoginLogic::getInstance()->setInGame(true);
    CGameServerEventManager::getInstance()->dispatchEvents(
        "evaluate_game", this, servereventhandler_selector(MapScene::onEvaluateGame));
    // Until the world map and the hub's menus are here, the hub shows who arrived.
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    CCString* name = player->getNickname();
    CCString* line =
        CCString::createWithFormat("%s  Lv %d", name ? name->getCString() : "", player->getLevel());
    if (CCLabelTTF* label =
            CCLabelTTF::create(line->getCString(), TranslationDirector::getText("title.font"), 40)) {
        label->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(label);
    }
    return true;
}

void MapScene::onEnter() {
    CCScene::onEnter();
    s_onStage = this;
}

void MapScene::onExit() {
    // In a scene transition a new hub can enter before the old one exits; without this comparison
    // the old one would wipe the new one's entry.
    if (s_onStage == this) s_onStage = nullptr;
    CCScene::onExit();
}

void MapScene::checkTutorialTriggers() {}

bool MapScene::onEvaluateGame(CGameServerEvent*) {
    CCLog("Get a event to Evaluate this Game !!!");
    return false;
}
