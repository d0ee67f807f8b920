// The reward table of the whole game and the application of server reward lists.
#include "economy/tasks/TaskDataManager.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "home/HomeCapacity.h"
#include "home/HomeData.h"
#include "services/Services.h"

USING_NS_CC;

namespace {

using ServerReply::intOf;

// Rewards shown as an icon alone.
const struct {
    int type;
    const char* icon;
} kIcons[] = {
    {10, "Map/m_icon_level.png"}, {11, "Map/m_icon_coin.png"},  {12, "Map/m_icon_gem.png"},
    {13, "Map/m_icon_dust.png"},  {14, "Map/m_icon_energy.png"}, {25, "Map/m_tenGacha_icon.png"},
    {27, "Map/m_icon_gem_corps_big.png"},
};

// The ten-draw gacha is a task reward's icon only: as a reward of a list it builds nothing.
constexpr int kTenGacha = 25;

// Looks in the icon table first, then at the capacity types, and treats whatever is left as an
// item. Icon types ignore id and num: type 12 gives the gem icon for any amount.
CCObject* rewardFor(int type, int id, int num, bool iconOnlyTypes) {
    for (const auto& row : kIcons) {
        if (row.type != type) continue;
        // Only the callers that want an icon for a task pass true here; a reward list gets null
        // for this type.
        if (type == kTenGacha && !iconOnlyTypes) return nullptr;
        return CCString::create(row.icon);
    }
    switch (type) {
        case 20: return HeroCapacity::create(num);
        case 21: return FriendCapacity::create(num);
        case 22: return ItemCapacity::create(num);
        default: break;
    }
    // Items not held yet: card id -1, hero cards at level 1 with skill level 1.
    return HomeData::createItem(-1, type, id, num, 1, 1, false);
}

}  // namespace

CCObject* TaskDataManager::createRewardObject(CCDictionary* reward, int idMode) {
    if (!reward) return nullptr;
    return rewardFor(intOf(reward, "type"), intOf(reward, idMode == 1 ? "id" : "card_id"), intOf(reward, "num"),
                     false);
}

CCObject* TaskDataManager::createRewardIcon(TaskInfo* task, int type, int num, int id) {
    // Mind the order: this method takes num before id, while rewardFor takes id before num.
    if (!task) return rewardFor(type, id, num, true);
    const unsigned count = task->rewards->count();
    // No reward gives null, several give the shared gift icon, and exactly one is resolved by its
    // own type.
    if (count == 0) return nullptr;
    if (count > 1) return CCString::create("Map/TaskRewardGift.png");
    TaskReward* only = static_cast<TaskReward*>(task->rewards->objectAtIndex(0));
    return rewardFor(only->type, only->id, only->num, true);
}

void TaskDataManager::applyRewards(CCArray* rewards) {
    CCObject* item = nullptr;
    // An entry that is not a dictionary becomes null in the cast and is skipped by applyReward, so
    // the rest of the list is still applied.
    CCARRAY_FOREACH(rewards, item) applyReward(dynamic_cast<CCDictionary*>(item));
}

void TaskDataManager::applyReward(CCDictionary* reward) {
    if (!reward) return;
    // Level and skill start at 1: an entry that reads as 0 or less is granted at 1.
    const int level = std::max(1, intOf(reward, "level"));
    const int skill = std::max(1, intOf(reward, "skill"));
    HomeData::getInstance()->gainItem(intOf(reward, "id"), intOf(reward, "type"), intOf(reward, "card_id"),
                                      intOf(reward, "num"), level, skill, 1, intOf(reward, "trade_type"));
}

void TaskDataManager::flyClaimedReward(const CCPoint& from, TaskInfo* task, CCDictionary* rewardInfo,
                                       CCObject* target, SEL_CallFunc done) {
    constexpr int kFullEnergyKind = 14;
    // The server's reward wins over the task's own. It flies with an amount of 1, and done is
    // handed on to the status bar instead of being called here.
    if (rewardInfo) {
        Services::statusBar().flyReward(from, intOf(rewardInfo, "ItemType"), intOf(rewardInfo, "ID"),
                                        intOf(rewardInfo, "ItemID"), 1, target, done);
        return;
    }
    auto* first = task && task->rewards->count() ? static_cast<TaskReward*>(task->rewards->objectAtIndex(0)) : nullptr;
    int amount = first ? first->num : 0;
    // The amount in the task's row is replaced by the energy_max constant, so the flight shows the
    // full bar.
    if (first && task->kind == kFullEnergyKind) {
        amount = StaticConstants::intOf("energy_max", amount);
    }
    // A positive amount implies a reward, since it stays 0 without one, so first can be used in
    // this branch. With nothing to fly, done is called directly so that the caller's next step
    // still runs.
    if (amount > 0)
        Services::statusBar().flyReward(from, first->type, -1, first->id, amount, target, done);
    else if (target && done)
        (target->*done)();
}
