/*
 * Looks up the description of a server request by its numeric code or by its function name, from
 * one constant table. find and findFunction each build a hash index of pointers into that table on
 * their first call, and where rows share a code or a name the earlier row wins. keysOf cuts a
 * row's comma-separated key list into C strings and caches them under the row's address, so it is
 * meant for rows obtained from rows, find or findFunction. The table is constant, so pointers to
 * its rows stay valid while the program runs.
 */
#include "net/CGameHttpActionTable.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace CGameHttpActionTable {

namespace {

constexpr CGameHttpAction::Endpoint kGame = CGameHttpAction::kGame;
// Only rows 80001 and 80003 carry this endpoint; the other rows use kGame.
constexpr CGameHttpAction::Endpoint kSocial = CGameHttpAction::kSocial;

// Neither codes nor function names are unique. Code 600024 stands twice, once with the key
// TeamName and once with TeamID, and requestPvpOrRankPkAfter stands at 12302 and 12304. The second
// and third columns repeat as well, such as dungeon and pk at 12101 and 12501, so they do not
// identify a row either. Swapping two rows that share a code or a name changes what the lookups
// return; apart from that, nothing here relies on the ascending order. Write the keys without
// spaces, because keysOf does not trim them.
const std::vector<CGameHttpAction> kRows = {
    {10000, "user", "login", kGame, "requestUserLogin", "p_token,p_parter,TelecomOper"},
    {10001, "user", "register", kGame, "requestUserRegister", "p_token,p_parter,headId,nickname,TelecomOper"},
    {10003, "check", "server", kGame, "requestCheckServer", "md5"},
    {10004, "user", "testuserInfo", kGame, "", ""},
    {10006, "user", "login", kGame, "", ""},
    {10007, "user", "thirdRegister", kGame, "", ""},
    {10008, "user", "update", kGame, "", ""},
    {10010, "broadcast", "get", kGame, "requestBroadcastGet", ""},
    {10011, "user", "server", kGame, "", ""},
    {10013, "gift", "check", kGame, "requestGiftCheck", "cdkey,channel"},
    {10014, "vip", "buycoins", kGame, "requestVipBuyCoins", ""},
    {10015, "vip", "buyenergy", kGame, "requestVipBuyEnergy", ""},
    {10016, "vip", "getvipgiftlist", kGame, "requestVipGetVipGiftList", ""},
    {10017, "vip", "BuyVipGift", kGame, "requestVipBuyVipGift", "giftId"},
    {10018, "achievement", "FinishGameAchievement", kGame, "", ""},
    {10019, "invite", "FinishInvite", kGame, "", ""},
    {10020, "user", "autoLogin", kGame, "requestUserAutoLogin", "p_token,p_parter,TelecomOper"},
    {10021, "push", "randAward", kGame, "requestPushRandAward", "msgType"},
    {12000, "map", "index", kGame, "requestMapIndex", "map_id"},
    {12001, "task", "wild", kGame, "requestTaskWild", "dungeon_id"},
    {12002, "monster", "pkAfter", kGame, "requestMonsterPkAfter",
     "is_win,dungeon_id,guanka_id,blue_kill,puple_kill,orange_kill,average_level,average_skill_level,Rank,"
     "ItemNum,kill_count,battleRecord"},
    {12003, "task", "WildReward", kGame, "requestTaskWildReward", "TaskID,dungeon_id"},
    {12004, "monster", "randMonster", kGame, "requestMonsterRandMonster",
     "dungeon_id,average_level,average_skill_level,monseter_num"},
    {12005, "boss", "current", kGame, "requestBossCurrent", "dungeon_id"},
    {12006, "boss", "hitBossAfter", kGame, "requestBossHitBossAfter",
     "dungeon_id,bossId,hitHP,is_win,battleRecord"},
    {12007, "task", "wildBossReward", kGame, "requestTaskWildBossReward", "dungeon_id,TaskID"},
    {12008, "boss", "hitBossBefore", kGame, "requestBossHitBossBefore", "dungeon_id,bossId"},
    {12101, "dungeon", "pk", kGame, "requestDungeonPk", "dungeon_id,guanka_id"},
    {12102, "dungeon", "pkAfter", kGame, "requestDungeonPkAfter",
     "is_win,dungeon_id,guanka_id,Rank,ItemNum,score,battleRecord,ftue"},
    {12103, "dungeon", "pkrush", kGame, "requestDungeonPkRush", "dungeon_id,guanka_id,times,IsBoss"},
    {12200, "index", "PveReward", kGame, "", ""},
    {12300, "dungeonPvp", "RankList", kGame, "", ""},
    {12301, "dungeonPvp", "RandRole", kGame, "", ""},
    {12302, "pvp", "pkAfter", kGame, "requestPvpOrRankPkAfter",
     "is_win,mubiao_id,double_lose,battle_id,dungeon_id,Rank,battleRecord"},
    {12303, "dungeonPvp", "reward", kGame, "", ""},
    {12304, "rank", "pkAfter", kGame, "requestPvpOrRankPkAfter",
     "is_win,mubiao_id,double_lose,battle_id,dungeon_id,Rank,battleRecord"},
    {12400, "task", "taskreward", kGame, "requestTaskTaskReward", "TaskID"},
    {12401, "task", "MyTask", kGame, "requestTaskMyTask", ""},
    {12500, "dungeon", "rush", kGame, "requestDungeonRush", "dungeon_id"},
    {12501, "dungeon", "pk", kGame, "", ""},
    {12502, "dungeon", "pkAfter", kGame, "", ""},
    {12601, "corps", "getdungeoninfo", kGame, "requestCorpsGetDungeonInfo", "level_id"},
    {12602, "corps", "dungeonpk", kGame, "requestCorpsDungeonPk", "dungeon_id,level_id"},
    {12603, "corps", "DungeonCorpsPkAfter", kGame, "requestCorpsDungeonCorpsPkAfter",
     "dungeon_id,level_id,HitTotal,bWin,total,battle_result"},
    {12604, "corps", "DungeonSinglePkafter", kGame, "requestCorpsDungeonSinglePkAfter",
     "is_win,dungeon_id,level_id,Rank,ItemNum,score"},
    {13000, "mall", "index", kGame, "requestMallIndex", ""},
    {13001, "mall", "buy", kGame, "requestMallBuy", "ProductID"},
    {13002, "mall", "RefreshMall", kGame, "requestMallRefreshMall", ""},
    {13100, "pay", "userProductList", kGame, "requestPayUserProductList", ""},
    {14000, "index", "sell", kGame, "requestIndexSell", "item_caty,item_id,item_num"},
    {14001, "index", "sellall", kGame, "requestIndexSellAll", ""},
    {14100, "corps", "packageindex", kGame, "", ""},
    {14102, "corps", "packagepush", kGame, "requestCorpsPackagePush", "GridIndex,ID,ItemID,ItemType,Count"},
    {14103, "corps", "packagepull", kGame, "requestCorpsPackagePull", "GridIndex,ID,ItemID,ItemType,Count"},
    {15000, "auction", "search", kGame, "requestAuctionSearch", "ItemType,SortBy,page,KeyWord"},
    {15001, "auction", "sell", kGame, "requestAuctionSell", "ItemID,ID,ItemType,Count,Price,KeyWord"},
    {15002, "auction", "cancel", kGame, "requestAuctionCancel", "auctionID"},
    {15003, "auction", "buy", kGame, "requestAuctionBuy", "auctionID"},
    {15004, "auction", "myauction", kGame, "requestAuctionMyAuction", ""},
    {15005, "auction", "getmyauction", kGame, "requestAuctionGetMyAuction", "auctionID"},
    {15006, "auction", "getprice", kGame, "requestAuctionGetPrice", "ItemType,ItemID"},
    {20000, "machine", "status", kGame, "", ""},
    {20001, "user", "cards", kGame, "requestUserCards", ""},
    {20003, "card", "decompose", kGame, "", ""},
    {20004, "card", "speedup", kGame, "", ""},
    {20005, "card", "finishDecompose", kGame, "", ""},
    {20006, "machine", "update", kGame, "requestMachineUpdate", "type"},
    {20007, "recipe", "profession", kGame, "requestRecipeProfession", "type"},
    {20009, "card", "upgrade", kGame, "requestCardUpgrade", "cardId,type,fight_score,gemId"},
    {20010, "card", "speedupUpgrade", kGame, "", ""},
    {20011, "card", "finishUpgrade", kGame, "requestCardFinishUpgrade", "cardId,type"},
    {20012, "group", "get", kGame, "requestGroupGet", ""},
    {20013, "group", "set", kGame, "requestGroupSet", "level,cards,fight_score,commander"},
    {20014, "runes", "user", kGame, "", ""},
    {20015, "runes", "card_replace", kGame, "", ""},
    {20016, "runes", "equipreplace", kGame, "requestRunesEquipReplace", "hero_id,equip_id"},
    {20017, "recipe", "production", kGame, "requestRecipeProduction", "recipe_id"},
    {20018, "recipe", "finishproduction", kGame, "requestRecipeFinishProduction", "id"},
    {20020, "card", "getcardcomponents", kGame, "requestCardGetCardComponents", ""},
    {20021, "card", "setcardcomponents", kGame, "requestCardSetCardComponents", "components"},
    {20022, "card", "getfinishcomponents", kGame, "", ""},
    {20023, "card", "setfinishcomponents", kGame, "requestCardSetFinishComponents", "cardId,components"},
    {20024, "card", "starthero", kGame, "requestCardStartHero", "cardId,cards,machineComp,cardComp"},
    {20025, "card", "jumpstep", kGame, "requestCardJumpStep", "step,machineComp"},
    {20026, "card", "sf", kGame, "requestCardSf", "mid,type,num,machineComp"},
    {20027, "card", "uplevel", kGame, "requestCardUpLevel", "cardId,machineComp,cardComp"},
    {20028, "card", "setherocards", kGame, "", ""},
    {20029, "runes", "putOffEquip", kGame, "requestRunesPutOffEquip", "hero_id,equip_id"},
    {20030, "machine", "status", kGame, "", ""},
    {30000, "friend", "msgList", kGame, "requestFriendMsgList", ""},
    {30001, "friend", "Send", kGame, "requestFriendSend", "mubiao_id"},
    {30002, "friend", "JuJue", kGame, "requestFriendJuJue", "mubiao_id"},
    {30003, "friend", "Gree", kGame, "requestFriendGree", "mubiao_id"},
    {30004, "friend", "FriendList", kGame, "requestFriendFriendList", "third_party_fids,p_parter"},
    {30005, "friend", "GetSprit", kGame, "requestFriendGetSprit", "mubiao_id"},
    {30006, "friend", "AutoGetSprit", kGame, "requestFriendAutoGetSprit", ""},
    {30007, "friend", "AutoSendSprit", kGame, "requestFriendAutoSendSprit", ""},
    {30008, "friend", "FriendInfo", kGame, "requestFriendFriendInfo", "mubiao_id"},
    {30009, "friend", "SendSprit", kGame, "requestFriendSendSprit", "mubiao_id"},
    {30010, "friend", "DelFriend", kGame, "requestFriendDelFriend", "mubiao_id"},
    {30011, "friend", "pvp", kGame, "requestFriendPvp", "mubiao_id"},
    {30012, "friend", "pvpafter", kGame, "requestFriendPvpAfter", "mubiao_id,ItemNum,is_win,battleRecord"},
    {70000, "news", "get", kGame, "requestNewsGet", "simple"},
    {70001, "notice", "index", kGame, "requestNoticeIndex", "Page"},
    {70002, "notice", "delete", kGame, "requestNoticeDelete", "Eid"},
    {80001, "user", "update", kSocial, "", ""},
    {80002, "user", "info", kGame, "requestUserInfo", ""},
    {80003, "user", "CheckThirdParty", kSocial, "", ""},
    {80004, "user", "BindThirdParty", kGame, "requestUserBindThirdParty", "p_uid,p_parter,p_name"},
    {80005, "user", "UnbindThirdParty", kGame, "", ""},
    {90001, "pvp", "setgroups", kGame, "requestPvpSetGroups", "cards"},
    {90002, "pvp", "restcards", kGame, "requestPvpRestCards", ""},
    {90003, "rank", "index", kGame, "requestRankIndex", ""},
    {90004, "rank", "rankpk", kGame, "", ""},
    {90005, "rank", "RankPkAfter", kGame, "requestRankRankPkAfter", "mubiao_id,ItemNum,is_win,battleRecord"},
    {90006, "rank", "CostCdTime", kGame, "", ""},
    {90007, "email", "receiveUserEmail", kGame, "requestEmailReceiveUserEmail", "type,emailId"},
    {90008, "index", "mycard", kGame, "requestIndexMyCard", ""},
    {90009, "card", "SetFightScore", kGame, "requestCardSetFightScore", "fight_score"},
    {90010, "task", "DayTask", kGame, "requestTaskDayTask", ""},
    {90011, "signin", "get", kGame, "requestSigninGet", ""},
    {90012, "signin", "doit", kGame, "requestSigninDoit", "taskId,nickname"},
    {90013, "pvp", "index", kGame, "requestPvpIndex", ""},
    {90014, "pvp", "PvpReward", kGame, "requestPvpPvpReward", ""},
    {90015, "pvp", "pk", kGame, "requestPvpPk", ""},
    {90016, "pvp", "buypvp", kGame, "requestPvpBuyPvp", ""},
    {90017, "email", "getUserEmail", kGame, "requestEmailGetUserEmail", ""},
    {90018, "userhead", "getUserHeadList", kGame, "requestUserHeadGetUserHeadList", ""},
    {90019, "userhead", "setUserHead", kGame, "requestUserHeadSetUserHead", "type,headId"},
    {90020, "userhead", "buyHead", kGame, "requestUserHeadBuyHead", "type,headId"},
    {90021, "check", "insertFightLog", kGame, "", ""},
    {90022, "check", "getFightLog", kGame, "", ""},
    {90023, "check", "insertFightResult", kGame, "", ""},
    {90024, "monster", "PkRush", kGame, "requestMonsterPkRush",
     "dungeon_id,average_level,average_skill_level,monseter_num"},
    {90025, "boss", "rushBoss", kGame, "", ""},
    {90026, "gift", "getGiftTaskList", kGame, "requestGiftGetGiftTaskList", ""},
    {90027, "gift", "receiveGiftTask", kGame, "requestGiftReceiveGiftTask", "giftId"},
    {90028, "gift", "GetFirstPayTask", kGame, "requestGiftGetFirstPayTask", ""},
    {90029, "group", "set", kGame, "requestBattleGroupSet", "level,cards,fight_score,commander"},
    {90030, "gift", "GetLimitedTimeTask", kGame, "", ""},
    {90031, "casino", "LoadConf", kGame, "requestCasinoLoadConf", ""},
    {90032, "casino", "GetResult", kGame, "requestCasinoGetResult", "pay_with_diamond,card_id"},
    {90033, "runes", "AutoReplaceEquip", kGame, "requestRunesAutoReplaceEquip", "ucId,new_ueIds,new_wId"},
    {90034, "runes", "PutOffWeapon", kGame, "requestRunesPutOffWeapon", "hero_id,weapon_id"},
    {90035, "runes", "weaponReplace", kGame, "requestRunesWeaponReplace", "hero_id,weapon_id"},
    {100000, "pvp", "replay", kGame, "requestPvpReplay", ""},
    {100001, "pvp", "zan", kGame, "requestPvpZan", "record_id"},
    {100002, "pvp", "save", kGame, "requestPvpSave",
     "first_player,first_id,second_player,second_id,result,battle_record"},
    {100003, "pvp", "GetReplay", kGame, "requestPvpGetReplay", "record_id"},
    {100004, "pvp", "RewardReplay", kGame, "", ""},
    {400001, "niudan", "gold", kGame, "requestNiudanGold", ""},
    {400002, "niudan", "yuanbao", kGame, "requestNiudanYuanbao", "free"},
    {400003, "niudan", "auto", kGame, "requestNiudanAuto", "free,taskId"},
    {400004, "niudan", "check", kGame, "requestNiudanCheck", ""},
    {400005, "niudan", "free", kGame, "requestNiudanFree", ""},
    {500001, "rank", "list", kGame, "requestRankList", ""},
    {500002, "index", "Drink", kGame, "", ""},
    {500003, "notice", "notice", kGame, "requestNoticeNotice", ""},
    {500004, "notice", "clear", kGame, "requestNoticeClear", "notice"},
    {500005, "user", "updateFtue", kGame, "requestUserUpdateFtue", "ftue_id,ftue_key"},
    {500006, "notice", "noticechat", kGame, "", ""},
    {600001, "corps", "index", kGame, "requestCorpsIndex", ""},
    {600002, "corps", "create", kGame, "requestCorpsCreate", "TeamName"},
    {600003, "corps", "quit", kGame, "requestCorpsQuit", ""},
    {600004, "corps", "Feedback", kGame, "", ""},
    {600005, "corps", "Feedback", kGame, "", ""},
    {600006, "corps", "notice", kGame, "requestCorpsNotice", "Notice"},
    {600007, "corps", "MyMessage", kGame, "requestCorpsMyMessage", ""},
    {600008, "corps", "invite", kGame, "", ""},
    {600009, "corps", "deletemessage", kGame, "", ""},
    {600010, "corps", "upmembers", kGame, "requestCorpsUpMembers", ""},
    {600011, "corps", "showfriend", kGame, "requestCorpsShowFriend", "FriendID"},
    {600012, "corps", "kick", kGame, "requestCorpsKick", "FriendID"},
    {600013, "corps", "appoint", kGame, "requestCorpsAppoint", "FriendID"},
    {600014, "corps", "search", kGame, "", ""},
    {600015, "corps", "achievement", kGame, "", ""},
    {600016, "corps", "packageindex", kGame, "requestCorpsPackageIndex", ""},
    {600017, "corps", "packagepull", kGame, "", ""},
    {600018, "corps", "packagepush", kGame, "", ""},
    {600019, "corps", "uppackage", kGame, "", ""},
    {600020, "corps", "mall", kGame, "requestCorpsMall", ""},
    {600021, "corps", "buy", kGame, "requestCorpsBuy", "ProductID"},
    {600022, "corps", "GetCorpsName", kGame, "", ""},
    {600023, "corps", "invite", kGame, "requestCorpsInvite", "TeamID"},
    {600024, "corps", "search", kGame, "requestCorpsSearchByName", "TeamName"},
    {600024, "corps", "search", kGame, "requestCorpsSearchById", "TeamID"},
    {600025, "corps", "feedback", kGame, "requestCorpsFeedback", "mubiaoId,Accept"},
    {600026, "corps", "RefreshMall", kGame, "requestCorpsRefreshMall", ""},
    {900071, "rank", "reward", kGame, "requestRankReward", "reward_id"},
};

}  // namespace

// Hands out the table itself, not a copy, so the addresses of its elements are the same ones find
// and findFunction return and keysOf caches by. Rows that share a code, and rows without a
// function name, are all included.
const std::vector<CGameHttpAction>& rows() {
    return kRows;
}

// Finds the first row with the given code, or null when there is none, so callers have to test the
// result. For 600024 that is requestCorpsSearchByName; the row of requestCorpsSearchById can be
// reached only through findFunction or by walking rows.
const CGameHttpAction* find(int optcode) {
    // The lambda runs once, on the first call, and the index is never refreshed. That first call
    // has to come after kRows is constructed: a call from another file's static initialiser could
    // index an empty table and keep that result for good.
    static const std::unordered_map<int, const CGameHttpAction*> byCode = [] {
        std::unordered_map<int, const CGameHttpAction*> map;
        // The loop variable must be a reference, since the index stores its address: a copy would
        // leave pointers to a dead local. emplace does nothing when the code is already present,
        // which is what makes the first of two equal codes win; assigning with [] would make the
        // last one win.
        for (const CGameHttpAction& row : kRows) map.emplace(row.optcode, &row);
        return map;
    }();
    auto it = byCode.find(optcode);
    return it == byCode.end() ? nullptr : it->second;
}

// Finds the first row with the given function name, matched exactly and with regard to case.
// requestPvpOrRankPkAfter therefore gives the row of 12302, and the one of 12304 has to be fetched
// by its code with find. The two rows list the same keys but differ in their second column, so the
// choice matters to a caller that uses more than the keys.
const CGameHttpAction* findFunction(const char* function) {
    // The key is a std::string so that names are compared by their characters. With const char*
    // keys the map would compare addresses, and a caller's own copy of a name would not be found.
    static const std::unordered_map<std::string, const CGameHttpAction*> byName = [] {
        std::unordered_map<std::string, const CGameHttpAction*> map;
        // Rows with an empty function name are left out, as they would otherwise all compete for
        // one entry and the first would answer for the rest. They remain reachable through find.
        for (const CGameHttpAction& row : kRows)
            if (*row.function) map.emplace(row.function, &row);
        return map;
    }();
    // A null name is looked up as an empty one, because building a std::string from a null pointer
    // is undefined. Since empty names are never indexed, null and empty both end in a null result.
    auto it = byName.find(function ? function : "");
    return it == byName.end() ? nullptr : it->second;
}

// Splits the row's keys at the commas, in the order written, and returns the pieces as C strings.
// The vector returned is the caller's own copy, but its pointers lead into the static store below,
// so they outlive the call and must not be freed. The cache knows a row by its address alone: a
// temporary row could later share its address with another row and receive the wrong keys. The
// maps grow here without a lock, so calls must not overlap between threads.
std::vector<const char*> keysOf(const CGameHttpAction& row) {
    // Interned once per row so callers get stable C strings.
    static std::unordered_map<const CGameHttpAction*, std::vector<std::string>> split;
    // The two maps work as a pair: split owns the characters, and views holds pointers into them.
    // An entry of split must therefore never be changed or erased once its view exists.
    static std::unordered_map<const CGameHttpAction*, std::vector<const char*>> views;
    auto it = views.find(&row);
    // A row without keys is cached too, as an empty view, so being found here says only that the
    // row has been split before.
    if (it != views.end()) return it->second;
    // The reference stays good while other rows are added later, because an unordered_map does not
    // move its elements when it rehashes.
    std::vector<std::string>& parts = split[&row];
    // Each pass takes one key. For "type,headId" the first comma is at offset 4, so "type" is
    // stored and p moves on by 5; the next pass finds no comma, stores the 6 characters of
    // "headId" and stops at the terminator. An empty list skips the loop altogether, but a null
    // one would be read through, so a row has to give "" for no keys.
    for (const char* p = row.keys; *p;) {
        const char* comma = std::strchr(p, ',');
        // The last key has no comma after it, so its length runs to the end of the string.
        size_t n = comma ? size_t(comma - p) : std::strlen(p);
        parts.emplace_back(p, n);
        // The comma is stepped over only if there was one; adding 1 after the last key would carry
        // p past the terminator. By the same arithmetic a trailing comma adds no key, while two
        // commas in a row yield an empty one.
        p += n + (comma ? 1 : 0);
    }
    std::vector<const char*>& view = views[&row];
    // The pointers are taken only now that parts is complete. While it was still growing, a
    // reallocation could move the strings, and short ones keep their characters inside the string
    // object, so pointers taken earlier would be left dangling.
    for (const std::string& part : parts) view.push_back(part.c_str());
    return view;
}

}  // namespace CGameHttpActionTable
