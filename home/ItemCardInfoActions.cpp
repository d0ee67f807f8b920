// The item detail popup's actions: going to the item's origin, fighting or mopping up its
// level, and searching the auction house for it.
#include <algorithm>
#include <vector>

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/DepotScene.h"
#include "home/EquipCard.h"
#include "home/Group.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeShellHooks.h"
#include "home/ItemCardInfoLayer.h"
#include "home/Recipe.h"
#include "home/model/StaticRow.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"

USING_NS_CC;

namespace {

constexpr int kShopFeature = 302, kDepotFeature = 304;
// Tracking: the origin of an item opened, and the cash a mop-up cost.
constexpr int kOriginOpenedEvent = 28, kCashOutflow = 18, kMopUpSource = 21;
// VIP tips: energy, mop-up, ten-sweep mop-up and recharge.
constexpr int kEnergyTip = 1, kMopUpTip = 8, kMopUpTenTip = 12, kRechargeTip = 15;
constexpr int kMopUpErrorNotice = 31;
constexpr int kBossCommanderBase = 1000;

// Hides the loading overlay; a refused reply shows its error code and is not accepted.
bool acceptReply(CCObject* reply, CCObject*& data) {
    const HomeShellHooks& hooks = homeShellHooks();
    home::callHook(hooks.hideLoading);
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    data = dict ? dict->objectForKey("data") : nullptr;
    if (dict && dict->valueForKey("optcode")->m_sString == "true") return true;
    home::callHook(hooks.showErrorCode, dict ? dict->valueForKey("errcode")->intValue() : 99999);
    return false;
}

std::string fmt(const char* pattern, int value) {
    return CCString::createWithFormat(pattern, value)->m_sString;
}

}  // namespace

void ItemCardInfoLayer::trackOriginTap() {
    CGameTrackManager::getInstance()->trackEvent(kOriginOpenedEvent, CCString::createWithFormat("%d", m_itemType),
                                                 CCString::createWithFormat("%d", m_item->getStaticId()));
}

void ItemCardInfoLayer::onGoTapped(CCObject*) {
    if (!m_originUnlocked) return;
    const HomeShellHooks& hooks = homeShellHooks();
    // Leaving for the map takes this popup off the stage.
    retain();
    switch (m_originType) {
        case kDungeonLevel: fightLevel(); break;
        case kGacha: home::callHook(hooks.openMapPage, 3, -1, std::string()); break;
        case kWild:
        case kPvp:
        case kSupply: home::callHook(hooks.openMapPage, 4, m_channelId, std::string()); break;
        default: release(); return;
    }
    trackOriginTap();
    release();
}

bool ItemCardInfoLayer::bagFull(int used, int size, const char* textKey) {
    if (used < size) return false;
    const int bagMax = constantInt("Bag_Max", 0);
    askForBagRoom(textKey, used < bagMax);
    return true;
}

void ItemCardInfoLayer::askForBagRoom(const char* textKey, bool canExpand) {
    const HomeShellHooks& hooks = homeShellHooks();
    if (!hooks.showMessageBox) return;
    // A bag at its largest can only be emptied.
    if (canExpand)
        hooks.showMessageBox(
            TranslationDirector::getText(textKey), TranslationDirector::getText("home.msg.cue"),
            TranslationDirector::getText("deopt.extent"), menu_selector(ItemCardInfoLayer::onExpandBag),
            TranslationDirector::getText("depot.sell"), menu_selector(ItemCardInfoLayer::onSellFromBag), this,
            45);
    else
        hooks.showMessageBox(TranslationDirector::getText(textKey),
                             TranslationDirector::getText("home.msg.cue"),
                             TranslationDirector::getText("depot.sell"),
                             menu_selector(ItemCardInfoLayer::onSellFromBag), nullptr, nullptr, this, 45);
}

void ItemCardInfoLayer::fightLevel() {
    const HomeShellHooks& hooks = homeShellHooks();
    HomeData* home = HomeData::getInstance();
    if (bagFull(home->getCardCount(), home::hookValue(hooks.cardBagSize), "home.cardBag.max")) return;
    if (bagFull(home->getItemBagUsed(), home::hookValue(hooks.itemBagSize), "home.itemBag.max")) return;
    if (home::hookValue(hooks.energy) < m_levelEnergy) {
        home::callHook(hooks.showVipTip, kEnergyTip, 0);
        return;
    }
    home::callHook(hooks.showLoading);
    CGameSceneHttpManager::getInstance()->requestDungeonPk(m_dungeonId, m_levelId, this,
                                                           callfuncO_selector(ItemCardInfoLayer::onFightReply));
}

void ItemCardInfoLayer::onFightReply(CCObject* reply) {
    const HomeShellHooks& hooks = homeShellHooks();
    CCObject* data = nullptr;
    if (!acceptReply(reply, data)) return;
    home::callHook(hooks.slideInfoBarOut);
    const float dropRate = hooks.levelDropRate ? hooks.levelDropRate(m_levelId) : 0;
    home::callHook(hooks.startDungeonBattle, m_dungeonId, m_levelId, dropRate);
}

void ItemCardInfoLayer::onExpandBag(CCObject*) {
    const HomeShellHooks& hooks = homeShellHooks();
    if (home::hookValue(hooks.playerLevel) < HomeData::getMachineUnlockLevel(kShopFeature)) {
        home::callHook(hooks.showFloatNotice,
                       TranslationDirector::getText("MapScene.Level.Lock.title.dungeon"), 0);
        return;
    }
    CCScene* shop = hooks.shopScene ? hooks.shopScene() : nullptr;
    if (!shop) return;
    home::callHook(hooks.clearMapInfoBarLayout);
    home::callHook(hooks.pushScene, shop, 0.25f);
    home::callHook(hooks.showOnlyStatusItems, std::vector<int>{1, 3}, 2, 0.0f, 0.0f);
}

void ItemCardInfoLayer::onSellFromBag(CCObject*) {
    const HomeShellHooks& hooks = homeShellHooks();
    if (home::hookValue(hooks.playerLevel) < HomeData::getMachineUnlockLevel(kDepotFeature)) {
        home::callHook(hooks.showFloatNotice,
                       TranslationDirector::getText("MapScene.Level.Lock.title.dungeon"), 0);
        return;
    }
    DepotScene* depot = DepotScene::create();
    if (!depot) return;
    home::callHook(hooks.clearMapInfoBarLayout);
    home::callHook(hooks.pushScene, depot, 0.25f);
    home::callHook(hooks.showOnlyStatusItems, std::vector<int>{1, 3}, 2, 0.0f, 45.0f);
}

void ItemCardInfoLayer::onAuctionTapped(CCObject*) {
    if (!m_auctionUnlocked) return;
    std::string key;
    switch (m_itemType) {
        case 2: key = fmt("gem_name_%d", m_item->getStaticId()); break;
        case 3: key = fmt("potion_name_%d", m_item->getStaticId()); break;
        case 4: key = fmt("material_name_%d", m_item->getStaticId()); break;
        case 6: key = fmt("equip_name_%d", static_cast<Recipe*>(m_item)->getTypeId()); break;
        case 24: key = fmt("equip_name_%d", static_cast<EquipCard*>(m_item)->getEquipTypeId()); break;
        case 26: key = fmt("Weapon.Name.%d", m_item->getStaticId()); break;
        case 15: key = fmt("hero_name_%d", static_cast<HomeCard*>(m_item)->getTextureId()); break;
        default: break;
    }
    const std::string keyword = key.empty() ? std::string() : localisedText(key);
    // Tracked before the map replaces the scene and this popup goes with it.
    trackOriginTap();
    home::callHook(homeShellHooks().openMapPage, 5, -1, keyword);
}

void ItemCardInfoLayer::mopUpOnce(CCObject*) {
    const HomeShellHooks& hooks = homeShellHooks();
    if (!levelCleared()) {
        home::callHook(hooks.showFloatNotice, TranslationDirector::getText("MapScene.MopUp.error"),
                       kMopUpErrorNotice);
        return;
    }
    m_mopUpTen = false;
    if (!hooks.mopUpAllowed || !hooks.mopUpAllowed(false)) {
        home::callHook(hooks.showVipTip, kMopUpTip, 0);
        return;
    }
    startMopUp(1);
}

void ItemCardInfoLayer::mopUpTen(CCObject*) {
    const HomeShellHooks& hooks = homeShellHooks();
    if (!levelCleared()) {
        home::callHook(hooks.showFloatNotice, TranslationDirector::getText("MapScene.MopUp.error"),
                       kMopUpErrorNotice);
        return;
    }
    if (!hooks.mopUpAllowed || !hooks.mopUpAllowed(true)) {
        home::callHook(hooks.showVipTip, kMopUpTenTip, 0);
        return;
    }
    m_mopUpTen = true;
    startMopUp(10);
}

void ItemCardInfoLayer::startMopUp(int sweeps) {
    const HomeShellHooks& hooks = homeShellHooks();
    const int free = std::max(0, home::hookValue(hooks.freeMopUps));
    if (free < sweeps) {
        // One diamond for every sweep beyond the free ones, asked for first.
        m_mopUpCost = sweeps - free;
        if (hooks.showMessageBox)
            hooks.showMessageBox(formatLocalized("dungeon.levels.mopup.diamond", m_mopUpCost).c_str(),
                                 TranslationDirector::getText("home.msg.cue"),
                                 TranslationDirector::getText("home.msg.ok"),
                                 menu_selector(ItemCardInfoLayer::onMopUpConfirmed),
                                 TranslationDirector::getText("home.msg.cancel"), nullptr, this, 35);
        return;
    }
    sendMopUp(sweeps);
}

void ItemCardInfoLayer::onMopUpConfirmed(CCObject*) {
    const HomeShellHooks& hooks = homeShellHooks();
    if (m_mopUpCost <= 0) return;
    if (home::hookValue(hooks.cash) < m_mopUpCost) {
        home::callHook(hooks.showVipTip, kRechargeTip, 0);
        return;
    }
    sendMopUp(m_mopUpTen ? 10 : 1);
}

void ItemCardInfoLayer::sendMopUp(int sweeps) {
    const HomeShellHooks& hooks = homeShellHooks();
    if (home::hookValue(hooks.energy) < sweeps * m_levelEnergy) {
        home::callHook(hooks.showVipTip, kEnergyTip, 0);
        return;
    }
    home::callHook(hooks.showLoading);
    CGameSceneHttpManager::getInstance()->requestDungeonPkRush(m_dungeonId, m_levelId, sweeps,
                                                               m_levelCommander > kBossCommanderBase, this,
                                                               callfuncO_selector(ItemCardInfoLayer::onMopUpReply));
}

void ItemCardInfoLayer::onMopUpReply(CCObject* reply) {
    const HomeShellHooks& hooks = homeShellHooks();
    CCObject* data = nullptr;
    if (!acceptReply(reply, data)) return;
    auto* sweeps = dynamic_cast<CCArray*>(data);
    const int s = sweeps ? int(sweeps->count()) : 0;
    home::callHook(hooks.setEnergy, home::hookValue(hooks.energy) - s * m_levelEnergy);
    if (hooks.mopUpResult) {
        if (CCNode* box = hooks.mopUpResult(sweeps ? sweeps : CCArray::create(), m_touchPriority - 100, this,
                                            callfuncO_selector(ItemCardInfoLayer::onMopUpContinue)))
            addChild(box, 1000);
    }
    const int free = std::max(0, home::hookValue(hooks.freeMopUps));
    const int paid = s - free;
    if (paid < 1) {
        home::callHook(hooks.setFreeMopUps, free - s);
    } else {
        home::callHook(hooks.setFreeMopUps, 0);
        home::callHook(hooks.setCash, home::hookValue(hooks.cash) - paid);
        CGameTrackManager::getInstance()->trackOutflow(kCashOutflow, kMopUpSource, paid);
    }
    auto* groups = HomeData::getInstance()->getGroups();
    auto* first = groups && groups->count() ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
    if (!first || !hooks.postBattleBatch) return;
    const int commander = m_levelCommander > kBossCommanderBase ? m_levelCommander : -1;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(first->getCards(), o) {
        if (auto* card = dynamic_cast<HomeCard*>(o))
            if (card->getCardId() > 0) hooks.postBattleBatch(card->getCardId(), commander, m_dungeonId, m_levelId, s);
    }
}

void ItemCardInfoLayer::onMopUpContinue(CCObject*) {
    if (m_mopUpTen) mopUpTen();
    else mopUpOnce();
}
