/*
 * Gathers the player's state from the player, home and task singletons into one JSON object and
 * writes it to standard output as a single prefixed line. playerStateJson does the gathering, and
 * printPlayerState prints its result unless that is empty. Item lists pass through eachItem, which
 * hands over entries of the expected class only. Ids are written as strings, while amounts, levels
 * and ranks stay numbers.
 */
#include "app/platform/PlayerStateLine.h"

#include <cstdio>

#include <json/json.h>

#include "economy/tasks/TaskDataManager.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "player/CGamePlayerInfoManager.h"

using namespace cocos2d;

namespace {

// The level id of a dungeon's boss fight in the progress records: the dungeon's id plus this.
constexpr int kBossLevelOffset = 10000;

// A null list counts as an empty one, and entries that are not a HomeCardDelegate are skipped, so
// the callback never gets a null item.
template <typename Each>
void eachItem(CCArray* list, Each each) {
    if (!list) return;
    for (unsigned i = 0; i < list->count(); ++i)
        if (auto* item = dynamic_cast<HomeCardDelegate*>(list->objectAtIndex(i))) each(item);
}

}  // namespace

std::string playerStateJson() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    // Until both a nickname and the home data exist the result is an empty string, which
    // printPlayerState takes as nothing to print.
    if (!player->getNickname() || !HomeData::hasInstance()) return {};
    HomeData* home = HomeData::getInstance();
    Json::Value state(Json::objectValue);
    state["coins"] = player->getCoins();
    state["gems"] = player->getCash();
    state["dust"] = player->getDust();
    state["energy"] = player->getEnergy();
    state["corpsCoins"] = player->getCorpsCoins();
    state["vip"]["level"] = player->getVipData().getVipLevel();
    state["vip"]["exp"] = player->getVipData().getVipExp();
    Json::Value items(Json::objectValue);
    for (int type : {2, 3, 4}) {
        Json::Value counts(Json::objectValue);
        // Stacks with the same static id are added up: stacks of 5 and 3 with id 101 give "101":
        // 8. The default of 0 covers the first stack of an id.
        eachItem(home->getItemList(type), [&](HomeCardDelegate* item) {
            const std::string id = std::to_string(item->getStaticId());
            counts[id] = counts.get(id, 0).asInt() + item->getCount();
        });
        items[std::to_string(type)] = counts;
    }
    state["items"] = items;
    Json::Value cards(Json::arrayValue);
    eachItem(home->getItemList(15), [&](HomeCardDelegate* item) {
        auto* card = dynamic_cast<HomeCard*>(item);
        if (!card) return;
        Json::Value c(Json::objectValue);
        c["id"] = std::to_string(card->getCardId());
        c["heroId"] = std::to_string(card->getHeroId());
        c["level"] = card->getLevel();
        cards.append(c);
    });
    state["cards"] = cards;
    // Unlike the stacks above, these items are not merged: two with the same static id stay two
    // entries, each with its own card id.
    for (auto [type, key] : {std::pair{24, "equipment"}, std::pair{26, "weapons"}}) {
        Json::Value list(Json::arrayValue);
        eachItem(home->getItemList(type), [&](HomeCardDelegate* item) {
            Json::Value e(Json::objectValue);
            e["id"] = std::to_string(item->getCardId());
            e["staticId"] = std::to_string(item->getStaticId());
            list.append(e);
        });
        state[key] = list;
    }
    // The levels fought, by dungeon and level id, with their best rank (8 lost); a dungeon's wild
    // fight is the level of its own id, its boss fight the level of its id + 10000, as the
    // server's progress names them.
    Json::Value dungeons(Json::objectValue);
    // Zero values are left out, and so is a dungeon with no other values. Dungeon 12 with
    // wildValue 3 and bossValue 2 gives "12": {"12": 3, "10012": 2}.
    for (const DungeonProgress& d : player->getDungeonProgress()) {
        Json::Value levels(Json::objectValue);
        for (const LevelProgress& level : d.levels)
            if (level.rank != 0) levels[std::to_string(level.levelId)] = level.rank;
        if (d.wildValue != 0) levels[std::to_string(d.dungeonId)] = d.wildValue;
        if (d.bossValue != 0) levels[std::to_string(d.dungeonId + kBossLevelOffset)] = d.bossValue;
        if (!levels.empty()) dungeons[std::to_string(d.dungeonId)] = levels;
    }
    state["dungeons"] = dungeons;
    // The tasks claimed since the login, and those the screens offer to claim (finished, not claimed).
    Json::Value claimed(Json::arrayValue), claimable(Json::arrayValue);
    TaskDataManager* tasks = TaskDataManager::getInstance();
    for (int id : tasks->claimedTaskIds()) claimed.append(std::to_string(id));
    CCObject* o = nullptr;
    CCARRAY_FOREACH(tasks->getTasks(), o) {
        auto* task = dynamic_cast<TaskInfo*>(o);
        // Tasks of the sign-in type, and those whose total is not above zero, are left out even
        // when finished.
        if (task && task->type != kSignInDayType && task->total > 0 && task->isFinished())
            claimable.append(std::to_string(task->id));
    }
    state["tasks"]["claimed"] = claimed;
    state["tasks"]["claimable"] = claimable;
    Json::StreamWriterBuilder writer;
    // An empty indentation makes the writer put everything on one line, which the printed format
    // relies on.
    writer["indentation"] = "";
    return Json::writeString(writer, state);
}

void printPlayerState() {
    const std::string json = playerStateJson();
    if (json.empty()) return;
    std::printf("player-state %s\n", json.c_str());
    // Flushed at once, since output to a pipe or file is otherwise held in a buffer.
    std::fflush(stdout);
}
