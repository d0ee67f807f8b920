/*
 * Handles what surrounds a dungeon panel's requests: unpacking the reply, refusing a fight while a
 * bag is full, and reporting battles per card. The bag check gathers its counts from the home data
 * and the player, lets checkBags judge them, and shows a box whose buttons call back into the
 * panel. The two page openers share one level gate before they move the hub. No state is held
 * here; everything is read from the singletons at the moment of the call.
 */
#include "DungeonPanelChecks.h"

#include <limits>

#include "gamedata/StaticConstants.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "gamedata/MessageObj.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeCard.h"
#include "home/Group.h"
#include "home/HomeData.h"
#include "MapScene.h"

using namespace cocos2d;

namespace {
CGamePlayerInfoManager* player() { return CGamePlayerInfoManager::getInstance(); }
CGameSceneManager* scenes() {
    return CGameSceneManager::getInstance();
}
// Without the value no ceiling applies; only the player's bag sizes do.
int bagMax() {
    // A zero or negative value counts as absent too.
    int ceiling = StaticConstants::intOf("Bag_Max");
    return ceiling > 0 ? ceiling : std::numeric_limits<int>::max();
}

// Opens a hub page once the player reaches a feature's level, else the lock notice.
void openBagPage(int machine, HubPage page) {
    if (player()->getLevel() < HomeData::getMachineUnlockLevel(machine)) {
        scenes()->showFloatNotice(TranslationDirector::getText("MapScene.Level.Lock.title.dungeon"),
                                  FloatNotice::Always);
        return;
    }
    // Without a map scene the jump is silently dropped.
    if (MapScene* hub = MapScene::getInstance()) hub->jumpToPage(page, 0, 0);
}
}  // namespace

CCDictionary* dungeonReplySucceeded(CCObject* reply) {
    // The overlay goes first, whatever the outcome, so a failed reply can't leave it up. On null
    // the error has already been shown, and the caller only has to stop.
    scenes()->hideLoading();
    if (ServerReply::succeeded(reply)) return ServerReply::dictionary(reply);
    scenes()->showErrorCode(ServerReply::errorCode(reply, ServerReply::kNotAReply));
    return nullptr;
}

BagCounts currentBagCounts() {
    HomeData* home = HomeData::getInstance();
    // The values are matched to the fields by position: cards held, card bag size, items held,
    // item bag size, ceiling.
    return BagCounts{home->getCardCount(), player()->getCardBagSize(), home->getItemBagUsed(),
                     player()->getItemBagSize(), bagMax()};
}

bool refuseFullBags(bool strictSize, CCObject* target, SEL_MenuHandler extend, SEL_MenuHandler sell) {
    BagCheck check = checkBags(currentBagCounts(), strictSize);
    // False means the caller may go on; true means a box is already up and the action must stop.
    if (check == BagCheck::Ok) return false;
    const char* message = TranslationDirector::getText(bagCheckMessage(check));
    if (bagCheckExtendable(check)) {
        scenes()->showMessageBoxTwoButtons(message, TranslationDirector::getText("home.msg.cue"),
                                           TranslationDirector::getText("deopt.extent"), extend, target,
                                           TranslationDirector::getText("depot.sell"), sell, target, 45);
    } else {
        scenes()->showMessageBox(message, TranslationDirector::getText("home.msg.cue"),
                                 TranslationDirector::getText("depot.sell"), sell, target, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, 45);
    }
    return true;
}

// Extending a bag is bought in the item shop (the hub's page 6), not on the recharge list.
void openBagExtendPage() {
    openBagPage(302, HubPage::ShopItems);
}
void openBagSellPage() {
    openBagPage(304, HubPage::Depot);
}

CCArray* firstGroupCards() {
    CCArray* groups = HomeData::getInstance()->getGroups();
    // A first entry that is not a Group gives null, just like an empty or absent list.
    auto* group = groups && groups->count() > 0 ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
    return group ? group->getCards() : nullptr;
}

void postBattleBatches(int commanderId, int dungeonId, int levelId, int battles) {
    CCArray* cards = firstGroupCards();
    // Without a group the loop ends at once and nothing is posted. Each card's message carries the
    // full battle count: three cards and ten battles make three messages of ten.
    for (unsigned i = 0; cards && i < cards->count(); ++i) {
        auto* card = dynamic_cast<HomeCard*>(cards->objectAtIndex(i));
        if (!card) continue;
        CCNotificationCenter::sharedNotificationCenter()->postNotification(
            "MSG_HERO_BATTLE_BATCH",
            JourneyMsgObj::createBattleBatch(card->getCardId(), commanderId, dungeonId, levelId, battles));
    }
}
