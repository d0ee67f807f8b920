// The status bar's taps on its currency boxes: the fast-buy offers, the dust dungeon and the
// recharge list.
#include "CGamePlayerInfoLayer.h"
#include "economy/ShopScene.h"
#include "economy/VIPNavigate.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/GameMapHub.h"
#include "map/model/MapDungeonRegistry.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/PortraitProgress.h"

// Turns taps on four currency boxes into offers or scene changes. setUpTaps gives the boxes one
// shared callback, onBoxTapped works out which item was hit, and onItemTapped picks the action, so
// a direct call to it takes the same path as a tap.
USING_NS_CC;

namespace {

// The dust dungeon, where a player short of dust is sent.
constexpr int kDustDungeon = 18;

}  // namespace

void CGamePlayerInfoLayer::setUpTaps() {
    for (int index : {kCoins, kDust, kGems, kEnergy}) {
        if (PortraitProgress* box = getValueBox(index))
            box->setTapCallback(this, menu_selector(CGamePlayerInfoLayer::onBoxTapped));
    }
}

void CGamePlayerInfoLayer::onBoxTapped(CCObject* box) {
    // The sender is matched by pointer against the item nodes, so a box must itself be the node of
    // its item.
    for (int index : {kCoins, kDust, kGems, kEnergy}) {
        if (m_items[index].node == box) onItemTapped(index);
    }
}

void CGamePlayerInfoLayer::onItemTapped(int index) {
    if (FTUEManager::getInstance()->isRunning()) return;
    switch (index) {
        case kCoins:
            VIPNavigate::getInstance()->showTip(VipTip::BuyCoins, 1);
            break;
        case kEnergy:
            VIPNavigate::getInstance()->showTip(VipTip::BuyEnergy, 1);
            break;
        case kDust:
            openDustDungeon();
            break;
        case kGems:
            openRecharge();
            break;
        default:
            break;
    }
}

void CGamePlayerInfoLayer::openDustDungeon() {
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    MapDungeonArea* area = MapDungeonRegistry::getInstance()->findDungeon(kDustDungeon);
    // An unknown dungeon and a locked one get the same notice.
    if (!area || !area->isUnlocked()) {
        scenes->showFloatNotice(TranslationDirector::getText("User.Level.warning"), FloatNotice::PlayerLevelTooLow);
        return;
    }
    GameMapHub* hub = GameMapHub::live();
    if (hub && CCDirector::sharedDirector()->getRunningScene() == hub->hubScene()) {
        hub->focusAndOpenDungeon(kDustDungeon);
        return;
    }
    // Off the hub (the home scene over it): the hub opens the dungeon when it is back on stage.
    const std::vector<CCScene*>& stack = scenes->getSceneStack();
    // With no live hub, the root of the scene stack is tried; if that is no hub either, the tap
    // does nothing.
    if (!hub) hub = stack.empty() ? nullptr : dynamic_cast<GameMapHub*>(stack.front());
    if (!hub) return;
    HubState& state = Services::hub().state();
    // The request is stored before the pop, so it is already waiting when the hub comes back.
    state.pending = {HubPage::Dungeon, kDustDungeon, 0};
    state.infoBarItemsShown = false;
    scenes->popToRootScene(0.5f);
}

void CGamePlayerInfoLayer::openRecharge() {
    // Keeps a second shop from being pushed over the one on stage.
    if (dynamic_cast<ShopScene*>(CCDirector::sharedDirector()->getRunningScene())) return;
    ShopScene* shop = ShopScene::create();
    if (!shop) return;
    shop->showTab(2, 0);
    const int shown[] = {kCoins, kGems};
    // Done only once the shop exists, so a failed create leaves the bar as it was.
    showOnlyItems(shown, 2, 2, 0, 0);
    CGameSceneManager::getInstance()->pushScene(shop, 0.25f);
}
