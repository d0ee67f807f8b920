// The item detail popup's actions: going to the item's origin, fighting or mopping up its
// level, and searching the auction house for it.
#include <algorithm>
#include <vector>

#include "gamedata/MessageObj.h"
#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/DepotScene.h"
#include "home/EquipCard.h"
#include "home/Group.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "home/Recipe.h"
#include "home/model/StaticRow.h"
#include "map/model/DungeonLevelInfo.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"

USING_NS_CC;

namespace {

// Keys for HomeData::getMachineUnlockLevel: the shop and the depot open only once the player's
// level reaches the value it returns.
constexpr int kShopFeature = 302, kDepotFeature = 304;
// Tracking: the origin of an item opened, and the cash a mop-up cost.
constexpr int kOriginOpenedEvent = 28, kCashOutflow = 18, kMopUpSource = 21;
// VIP tips: energy, mop-up, ten-sweep mop-up and recharge.
constexpr int kBossCommanderBase = 1000;

// Hides the loading overlay; a refused reply shows its error code and is not accepted.
bool acceptReply(CCObject* reply, CCObject*& data) {
    // Hidden before the reply is judged, so that a refused reply does not leave the overlay up.
    Services::overlays().hideLoading();
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    // Stays null when the reply is no dictionary or has no "data" entry, so a caller has to check
    // it even after an accepted reply.
    data = dict ? dict->objectForKey("data") : nullptr;
    if (ServerReply::succeeded(dict)) return true;
    Services::overlays().showErrorCode(ServerReply::errorCode(dict));
    return false;
}

std::string fmt(const char* pattern, int value) {
    return checkedFormat(pattern, "", {value});
}

}  // namespace

// Shared by the go and auction buttons; the event carries the item's type and static id as text.
void ItemCardInfoLayer::trackOriginTap() {
    CGameTrackManager::getInstance()->trackEvent(kOriginOpenedEvent, CCString::createWithFormat("%d", m_itemType),
                                                 CCString::createWithFormat("%d", m_item->getStaticId()));
}

void ItemCardInfoLayer::onGoTapped(CCObject*) {
    if (!m_originUnlocked) return;
    // Leaving for the map takes this popup off the stage.
    retain();
    // Each origin with a route ends at the tracking call and the release below. The default case
    // gives back its own reference and returns early, so a tap that leads nowhere is not tracked.
    switch (m_originType) {
        case kDungeonLevel: fightLevel(); break;
        case kGacha:
            Services::hub().openPage(HubPage::Gacha);
            break;
        case kWild:
        case kPvp:
        case kSupply:
            Services::hub().openDungeon(m_channelId, -1);
            break;
        default: release(); return;
    }
    trackOriginTap();
    release();
}

// Returns true once the player has been asked to make room, and the caller must then stop. A bag
// with 50 of 50 places used counts as full. With a Bag_Max of 200 it may still be expanded, while
// at 200 of 200 only selling is offered.
bool ItemCardInfoLayer::bagFull(int used, int size, const char* textKey) {
    if (used < size) return false;
    const int bagMax = StaticConstants::intOf("Bag_Max");
    askForBagRoom(textKey, used < bagMax);
    return true;
}

// The first button changes its meaning with canExpand: it expands the bag when there is room to
// grow, and otherwise sells. Each button's callback therefore has to be set together with its
// text.
void ItemCardInfoLayer::askForBagRoom(const char* textKey, bool canExpand) {
    MessageBox box;
    box.text = TranslationDirector::getText(textKey);
    box.title = TranslationDirector::getText("home.msg.cue");
    box.target = this;
    box.titleSize = 45;
    // A bag at its largest can only be emptied.
    if (canExpand) {
        box.button1 = TranslationDirector::getText("deopt.extent");
        box.callback1 = menu_selector(ItemCardInfoLayer::onExpandBag);
        box.button2 = TranslationDirector::getText("depot.sell");
        box.callback2 = menu_selector(ItemCardInfoLayer::onSellFromBag);
    } else {
        box.button1 = TranslationDirector::getText("depot.sell");
        box.callback1 = menu_selector(ItemCardInfoLayer::onSellFromBag);
    }
    Services::overlays().showMessageBox(box);
}

// Checks the card bag, the item bag and then the energy, and stops at the first that fails with
// its own message, so no request is sent for a fight that cannot start. The overlay shown before
// the request is taken down by acceptReply when onFightReply runs.
void ItemCardInfoLayer::fightLevel() {
    HomeData* home = HomeData::getInstance();
    if (bagFull(home->getCardCount(), CGamePlayerInfoManager::getInstance()->getCardBagSize(),
                "home.cardBag.max"))
        return;
    if (bagFull(home->getItemBagUsed(), CGamePlayerInfoManager::getInstance()->getItemBagSize(),
                "home.itemBag.max"))
        return;
    if (CGamePlayerInfoManager::getInstance()->getEnergy() < m_levelEnergy) {
        Services::overlays().showVipTip(VipTip::BuyEnergy, 0);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestDungeonPk(m_dungeonId, m_levelId, this,
                                                           callfuncO_selector(ItemCardInfoLayer::onFightReply));
}

void ItemCardInfoLayer::onFightReply(CCObject* reply) {
    CCObject* data = nullptr;
    if (!acceptReply(reply, data)) return;
    Services::statusBar().slideItems(true);
    DungeonLevelInfo* level = loadLevelInfo(m_levelId);
    // The battle still starts when the level's row is not found, with a drop rate of 0.
    const float dropRate = level ? level->dropRate : 0.0f;
    Services::battles().startDungeonBattle(m_dungeonId, m_levelId, dropRate);
}

void ItemCardInfoLayer::onExpandBag(CCObject*) {
    if (CGamePlayerInfoManager::getInstance()->getLevel() < HomeData::getMachineUnlockLevel(kShopFeature)) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("MapScene.Level.Lock.title.dungeon"),
                                             FloatNotice::Plain);
        return;
    }
    CCScene* shop = Services::shopPages().shopScene(ShopTab::Items);
    // The info bar is invalidated only once there is a scene to push, so a failed creation leaves
    // the current page as it was.
    if (!shop) return;
    Services::hub().invalidateInfoBar();
    Services::scenes().pushScene(shop, 0.25f);
    Services::statusBar().showOnlyItems({StatusItem::Coins, StatusItem::Gems}, ItemAlign::Right, 0.0f, 0.0f);
}

// Works like onExpandBag, but with the depot's own unlock level and with the status items placed
// 45 lower or higher by the last argument.
void ItemCardInfoLayer::onSellFromBag(CCObject*) {
    if (CGamePlayerInfoManager::getInstance()->getLevel() < HomeData::getMachineUnlockLevel(kDepotFeature)) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("MapScene.Level.Lock.title.dungeon"),
                                             FloatNotice::Plain);
        return;
    }
    DepotScene* depot = DepotScene::create();
    if (!depot) return;
    Services::hub().invalidateInfoBar();
    Services::scenes().pushScene(depot, 0.25f);
    Services::statusBar().showOnlyItems({StatusItem::Coins, StatusItem::Gems}, ItemAlign::Right, 0.0f, 45.0f);
}

void ItemCardInfoLayer::onAuctionTapped(CCObject*) {
    if (!m_auctionUnlocked) return;
    std::string key;
    // Picks the text key of the name to search for. A recipe is looked up by the equipment type it
    // carries, so it shares the equip_name keys with finished equipment, and a hero goes by its
    // texture id instead of its static id.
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
    // A type without a key skips the text lookup and opens the auction search with an empty
    // keyword.
    const std::string keyword = key.empty() ? std::string() : localisedText(key);
    // Tracked before the map replaces the scene and this popup goes with it.
    trackOriginTap();
    Services::hub().openAuctionSearch(keyword);
}

void ItemCardInfoLayer::mopUpOnce(CCObject*) {
    if (!levelCleared()) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("MapScene.MopUp.error"),
                                             FloatNotice::MopUpNotWon);
        return;
    }
    // Remembers the size of the run, because the message box and result callbacks carry no count:
    // onMopUpConfirmed and onMopUpContinue read this flag to choose between 1 and 10 sweeps.
    m_mopUpTen = false;
    if (!CGamePlayerInfoManager::getInstance()->getVipData().isMopUpEnabled()) {
        Services::overlays().showVipTip(VipTip::MopUp, 0);
        return;
    }
    startMopUp(1);
}

// The same gates as mopUpOnce in the same order, a won level first and then the VIP right, but
// with the separate right for ten sweeps.
void ItemCardInfoLayer::mopUpTen(CCObject*) {
    if (!levelCleared()) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("MapScene.MopUp.error"),
                                             FloatNotice::MopUpNotWon);
        return;
    }
    if (!CGamePlayerInfoManager::getInstance()->getVipData().isMopUpTenEnabled()) {
        Services::overlays().showVipTip(VipTip::MopUpTen, 0);
        return;
    }
    m_mopUpTen = true;
    startMopUp(10);
}

void ItemCardInfoLayer::startMopUp(int sweeps) {
    // A negative count is treated as none left, so it cannot raise the price above one diamond per
    // sweep.
    const int free = std::max(0, CGamePlayerInfoManager::getInstance()->getVipData().getFreeMopUpsLeft());
    if (free < sweeps) {
        // One diamond for every sweep beyond the free ones, asked for first.
        m_mopUpCost = sweeps - free;
        MessageBox box;
        box.text = formatLocalized("dungeon.levels.mopup.diamond", m_mopUpCost);
        box.title = TranslationDirector::getText("home.msg.cue");
        box.button1 = TranslationDirector::getText("home.msg.ok");
        box.callback1 = menu_selector(ItemCardInfoLayer::onMopUpConfirmed);
        box.button2 = TranslationDirector::getText("home.msg.cancel");
        box.target = this;
        box.titleSize = 35;
        Services::overlays().showMessageBox(box);
        return;
    }
    sendMopUp(sweeps);
}

// Runs only from the box opened by startMopUp, which has set both the cost and the flag for the
// number of sweeps. Cash is checked here and not before asking, so a player who is short sees the
// price first and then the tip.
void ItemCardInfoLayer::onMopUpConfirmed(CCObject*) {
    if (m_mopUpCost <= 0) return;
    if (CGamePlayerInfoManager::getInstance()->getCash() < m_mopUpCost) {
        Services::overlays().showVipTip(VipTip::Gems, 0);
        return;
    }
    sendMopUp(m_mopUpTen ? 10 : 1);
}

void ItemCardInfoLayer::sendMopUp(int sweeps) {
    // The energy must cover the whole run: ten sweeps of a level that costs 6 need 60. Both the
    // free and the paid path come through here.
    if (CGamePlayerInfoManager::getInstance()->getEnergy() < sweeps * m_levelEnergy) {
        Services::overlays().showVipTip(VipTip::BuyEnergy, 0);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestDungeonPkRush(m_dungeonId, m_levelId, sweeps,
                                                               m_levelCommander > kBossCommanderBase, this,
                                                               callfuncO_selector(ItemCardInfoLayer::onMopUpReply));
}

void ItemCardInfoLayer::onMopUpReply(CCObject* reply) {
    CCObject* data = nullptr;
    if (!acceptReply(reply, data)) return;
    auto* sweeps = dynamic_cast<CCArray*>(data);
    // What is charged follows the number of sweeps in the reply, not the number asked for. Data
    // that is not an array counts as 0, which leaves energy, free sweeps and cash unchanged.
    const int s = sweeps ? int(sweeps->count()) : 0;
    CGamePlayerInfoManager::getInstance()->setEnergy(CGamePlayerInfoManager::getInstance()->getEnergy() -
                                                     s * m_levelEnergy);
    // The result box takes touches ahead of this popup, since a lower priority value is served
    // first in cocos2d-x. It reports back through onMopUpContinue.
    if (CCNode* box = Services::rewards().mopUpResult(sweeps ? sweeps : CCArray::create(), m_touchPriority - 100, this,
                                                      callfuncO_selector(ItemCardInfoLayer::onMopUpContinue)))
        addChild(box, 1000);
    const int free = std::max(0, CGamePlayerInfoManager::getInstance()->getVipData().getFreeMopUpsLeft());
    // Free sweeps are used up before cash. With 3 free and 10 done, 7 are paid and the free count
    // drops to 0; with 3 free and 2 done, paid is -1 and 1 free sweep remains.
    const int paid = s - free;
    if (paid < 1) {
        CGamePlayerInfoManager::getInstance()->getVipData().setFreeMopUpsLeft(free - s);
    } else {
        CGamePlayerInfoManager::getInstance()->getVipData().setFreeMopUpsLeft(0);
        CGamePlayerInfoManager::getInstance()->setCash(CGamePlayerInfoManager::getInstance()->getCash() -
                                                       paid);
        CGameTrackManager::getInstance()->trackOutflow(kCashOutflow, kMopUpSource, paid);
    }
    auto* groups = HomeData::getInstance()->getGroups();
    auto* first = groups && groups->count() ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
    // Energy, free sweeps and cash are already settled here, so a missing first group only skips
    // the notifications.
    if (!first) return;
    // Listeners get the commander only when its id is above 1000; for other levels they get -1.
    const int commander = m_levelCommander > kBossCommanderBase ? m_levelCommander : -1;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(first->getCards(), o) {
        if (auto* card = dynamic_cast<HomeCard*>(o))
            if (card->getCardId() > 0)
                CCNotificationCenter::sharedNotificationCenter()->postNotification(
                    "MSG_HERO_BATTLE_BATCH", JourneyMsgObj::createBattleBatch(card->getCardId(), commander,
                                                                              m_dungeonId, m_levelId, s));
    }
}

// Goes back through the button handlers instead of sending directly, so the VIP right, the price
// and the energy are checked again with the counts that onMopUpReply has just lowered.
void ItemCardInfoLayer::onMopUpContinue(CCObject*) {
    if (m_mopUpTen) mopUpTen();
    else mopUpOnce();
}
