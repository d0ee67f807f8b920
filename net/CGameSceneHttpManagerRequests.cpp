/*
 * Turns typed game calls into numbered server requests. Apart from requestPvpOrRankPkAfter, which
 * picks its row by number, and requestIndexSellAll, which posts a raw body, each request method
 * hands its own name and values to sendAction. sendAction finds the table row, and sendRow pairs
 * the row's keys with the values by position, builds the address and posts it through sendRequest.
 * The order inside the braces must therefore follow the table's keys, not the method's parameters.
 * The helpers at the top flatten dictionaries and arrays into single text values. setPvpMatchTerms
 * supplies shared match data that one later request reads.
 */
#include <cstdlib>

#include "device/DeviceInfo.h"
#include "net/CGameHttpActionTable.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

// Not owned here: the pointer is kept as given, so the source must live until it is replaced or
// set to null.
const CGameSceneHttpManager::PvpMatchTermsSource* s_pvpMatchTerms = nullptr;

// A machine's steps: its current step, then "_<step>_<value>" for every task step.
std::string machineComponentsText(CCDictionary* machine) {
    CCString* current = machine ? dynamic_cast<CCString*>(machine->objectForKey("current")) : nullptr;
    // Without a "current" text the result is empty, even if the machine has task steps.
    if (!current) return std::string();
    std::string text = current->getCString();
    CCDictionary* task = dynamic_cast<CCDictionary*>(machine->objectForKey("task"));
    if (!task) return text;
    CCDICT_FOREACH(task, element) {
        CCString* value = dynamic_cast<CCString*>(element->getObject());
        if (!value) continue;
        // The key passes through a number, so "02" is written as 2. With current "3" and a task
        // step "02" holding "5", the text becomes "3_2_5".
        text += "_" + std::to_string(std::atoi(element->getStrKey())) + "_" + value->getCString();
    }
    return text;
}

// A card's steps: "s" and "_<step>" for each, once the card has started.
std::string cardComponentsText(CCDictionary* card) {
    CCString* started = card ? dynamic_cast<CCString*>(card->objectForKey("started")) : nullptr;
    // The test is for exactly "true"; "1" or "TRUE" give empty text. That differs from a started
    // card without steps, which gives "s".
    if (!started || std::string(started->getCString()) != "true") return std::string();
    std::string text = "s";
    CCArray* steps = dynamic_cast<CCArray*>(card->objectForKey("steps"));
    CCObject* item = nullptr;
    // The loop macro accepts a null array, so missing steps leave just "s". Steps "1" and "4" give
    // "s_1_4", and an item that is not text is passed over.
    CCARRAY_FOREACH(steps, item) {
        if (CCString* step = dynamic_cast<CCString*>(item)) text += std::string("_") + step->getCString();
    }
    return text;
}

// Joins texts with commas and keeps a place for an item that is not text: "1", such an item and
// "3" give "1,,3". A null or empty array gives empty text.
std::string joinTexts(CCArray* items) {
    std::string text;
    CCObject* item = nullptr;
    CCARRAY_FOREACH(items, item) {
        CCString* value = dynamic_cast<CCString*>(item);
        // Testing text alone is not enough: after an empty first item it is still empty, yet ""
        // and "7" must give ",7". The second test adds that comma.
        if (!text.empty() || item != items->objectAtIndex(0)) text += ",";
        text += value ? value->getCString() : "";
    }
    return text;
}

}  // namespace

// The function string is the key to the table row, so it has to stay in step with the table. When
// no row comes back, sendRow stops and nothing is sent.
void CGameSceneHttpManager::sendAction(const char* function, CCObject* target, SEL_CallFuncO selector,
                                       std::initializer_list<CGameHttpValue> values) {
    sendRow(CGameHttpActionTable::findFunction(function), target, selector, values);
}

// Returns without calling the selector when target, selector or row is null, or when the counts
// differ. A caller that waits for its reply, for example behind a loading screen, gets none on
// these paths.
void CGameSceneHttpManager::sendRow(const CGameHttpAction* row, CCObject* target, SEL_CallFuncO selector,
                                    std::initializer_list<CGameHttpValue> values) {
    if (!target || !selector || !row) return;
    std::vector<const char*> keys = CGameHttpActionTable::keysOf(*row);
    // An omitted value still counts here: a row with four keys needs four values, one of them
    // omit() where a key is to be left out. Values in the wrong order pass this check, so it does
    // not protect against a swap.
    if (keys.size() != values.size()) {
        CCLogLevel(LogLevel::Error, "request %d: %zu values for %zu keys, not sent", row->optcode,
                   values.size(), keys.size());
        return;
    }
    // Stays null for a row without keys. A row whose values are all omitted gives an empty
    // dictionary instead.
    CCDictionary* params = nullptr;
    if (!keys.empty()) {
        params = CCDictionary::create();
        size_t i = 0;
        for (const CGameHttpValue& value : values) {
            if (value.present) params->setObject(CCString::create(value.text), keys[i]);
            // Moves on for an omitted value too, or the later values would slide to the wrong
            // keys. For keys a, b, c and values 1, omit(), 3 the result is a=1 and c=3.
            ++i;
        }
    }
    sendRequest(buildUrl(row->optcode, params, 1), target, selector);
}

// The caller gives two values but three are sent: getCarrierName() supplies the last one at the
// time of the call.
void CGameSceneHttpManager::requestUserLogin(const char* token, const char* partner,
                                             cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestUserLogin", target, selector, {token, partner, getCarrierName()});
}

// Takes partner before token but sends token first, as requestUserLogin does. Both are plain text,
// so a swap would compile and pass the count check.
void CGameSceneHttpManager::requestUserRegister(const char* partner, const char* token, int headId,
                                                const char* nickname, cocos2d::CCObject* target,
                                                cocos2d::SEL_CallFuncO selector) {
    // Both ids are cleared before sendAction checks its arguments, so they are 0 even when a null
    // target or selector stops the request. This method does not put them back if registration
    // fails.
    tgId = 0;
    userId = 0;
    sendAction("requestUserRegister", target, selector, {token, partner, headId, nickname, getCarrierName()});
}

// The md5 text comes from the caller; it is neither computed nor checked here.
void CGameSceneHttpManager::requestCheckServer(const char* md5, cocos2d::CCObject* target,
                                               cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCheckServer", target, selector, {md5});
}

// An empty list is for a row without keys. If the table row gains a key, the count check stops
// this call until a value is added here as well.
void CGameSceneHttpManager::requestBroadcastGet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestBroadcastGet", target, selector, {});
}

// Neither text is replaced by omit(), so a caller that wants to refuse an empty code must do so
// before calling.
void CGameSceneHttpManager::requestGiftCheck(const char* code, const char* channel, cocos2d::CCObject* target,
                                             cocos2d::SEL_CallFuncO selector) {
    sendAction("requestGiftCheck", target, selector, {code, channel});
}

void CGameSceneHttpManager::requestVipBuyCoins(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestVipBuyCoins", target, selector, {});
}

void CGameSceneHttpManager::requestVipBuyEnergy(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestVipBuyEnergy", target, selector, {});
}

void CGameSceneHttpManager::requestVipGetVipGiftList(cocos2d::CCObject* target,
                                                     cocos2d::SEL_CallFuncO selector) {
    sendAction("requestVipGetVipGiftList", target, selector, {});
}

// The gift id goes out as given, with no check against a gift list on this side.
void CGameSceneHttpManager::requestVipBuyVipGift(int giftId, cocos2d::CCObject* target,
                                                 cocos2d::SEL_CallFuncO selector) {
    sendAction("requestVipBuyVipGift", target, selector, {giftId});
}

// Sends the same three values as requestUserLogin under a row of its own. Unlike
// requestUserRegister, it leaves tgId and userId as they are.
void CGameSceneHttpManager::requestUserAutoLogin(const char* token, const char* partner,
                                                 cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestUserAutoLogin", target, selector, {token, partner, getCarrierName()});
}

void CGameSceneHttpManager::requestPushRandAward(int msgType, cocos2d::CCObject* target,
                                                 cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPushRandAward", target, selector, {msgType});
}

// Takes a map id, while requestTaskWild below takes a dungeon id. Both are plain ints, so the
// compiler cannot tell a mix-up.
void CGameSceneHttpManager::requestMapIndex(int mapId, cocos2d::CCObject* target,
                                            cocos2d::SEL_CallFuncO selector) {
    sendAction("requestMapIndex", target, selector, {mapId});
}

void CGameSceneHttpManager::requestTaskWild(int dungeonId, cocos2d::CCObject* target,
                                            cocos2d::SEL_CallFuncO selector) {
    sendAction("requestTaskWild", target, selector, {dungeonId});
}

// The twelve values do not go out in parameter order: win comes first, then the two ids, the three
// kill counts by colour, the two averages, and last rank, itemNum, killCount and record. With rank
// 3, itemNum 4 and killCount 10, the values just before record are 3, 4, 10.
void CGameSceneHttpManager::requestMonsterPkAfter(int dungeonId, int guankaId, bool win, int rank,
                                                  int itemNum, int averageLevel, int averageSkillLevel,
                                                  int killCount, int blueKill, int purpleKill, int orangeKill,
                                                  const char* record, cocos2d::CCObject* target,
                                                  cocos2d::SEL_CallFuncO selector) {
    sendAction("requestMonsterPkAfter", target, selector,
               {win, dungeonId, guankaId, blueKill, purpleKill, orangeKill, averageLevel, averageSkillLevel,
                rank, itemNum, killCount, record});
}

// Sends taskId first and dungeonId second, the reverse of requestTaskWildBossReward, so the value
// list of one cannot be copied to the other.
void CGameSceneHttpManager::requestTaskWildReward(int taskId, int dungeonId, cocos2d::CCObject* target,
                                                  cocos2d::SEL_CallFuncO selector) {
    sendAction("requestTaskWildReward", target, selector, {taskId, dungeonId});
}

// Sends the same four values in the same order as requestMonsterPkRush, but under another row. The
// averages come from the caller and are not worked out here.
void CGameSceneHttpManager::requestMonsterRandMonster(int dungeonId, int averageLevel, int averageSkillLevel,
                                                      int monsterNum, cocos2d::CCObject* target,
                                                      cocos2d::SEL_CallFuncO selector) {
    sendAction("requestMonsterRandMonster", target, selector,
               {dungeonId, averageLevel, averageSkillLevel, monsterNum});
}

void CGameSceneHttpManager::requestBossCurrent(int dungeonId, cocos2d::CCObject* target,
                                               cocos2d::SEL_CallFuncO selector) {
    sendAction("requestBossCurrent", target, selector, {dungeonId});
}

// hitHp is an int, so the caller's damage total has to fit in one. The values keep the parameter
// order, with win between hitHp and the record.
void CGameSceneHttpManager::requestBossHitBossAfter(int dungeonId, int bossId, int hitHp, bool win,
                                                    const char* record, cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector) {
    sendAction("requestBossHitBossAfter", target, selector, {dungeonId, bossId, hitHp, win, record});
}

// dungeonId is sent first although taskId is the first parameter: taskId 5 and dungeonId 9 send 9,
// 5. Both are ints, so neither the compiler nor the count check would notice a swap.
void CGameSceneHttpManager::requestTaskWildBossReward(int taskId, int dungeonId, cocos2d::CCObject* target,
                                                      cocos2d::SEL_CallFuncO selector) {
    sendAction("requestTaskWildBossReward", target, selector, {dungeonId, taskId});
}

// Sends just the two ids, the same pair that opens the list of requestBossHitBossAfter; hitHp, win
// and record belong to that later call.
void CGameSceneHttpManager::requestBossHitBossBefore(int dungeonId, int bossId, cocos2d::CCObject* target,
                                                     cocos2d::SEL_CallFuncO selector) {
    sendAction("requestBossHitBossBefore", target, selector, {dungeonId, bossId});
}

// The same two ids appear again in requestDungeonPkAfter, but there they come after win.
void CGameSceneHttpManager::requestDungeonPk(int dungeonId, int guankaId, cocos2d::CCObject* target,
                                             cocos2d::SEL_CallFuncO selector) {
    sendAction("requestDungeonPk", target, selector, {dungeonId, guankaId});
}

// On the way out win moves to the front and ftue to the end. For dungeonId 2, guankaId 7, rank 3,
// itemNum 4 and score 50, the values after win are 2, 7, 3, 4, 50 and then the record.
void CGameSceneHttpManager::requestDungeonPkAfter(int dungeonId, int guankaId, bool win, int rank,
                                                  int itemNum, int ftue, int score, const char* record,
                                                  cocos2d::CCObject* target,
                                                  cocos2d::SEL_CallFuncO selector) {
    // ftue works as a switch and is not passed on as a number: 1 sends the text "1", while 0 or 2
    // leave the key out. omit() still fills the eighth place, so the row must have eight keys.
    sendAction("requestDungeonPkAfter", target, selector,
               {win, dungeonId, guankaId, rank, itemNum, score, record,
                ftue == 1 ? CGameHttpValue("1") : CGameHttpValue::omit()});
}

// times and isBoss stand side by side, and int and bool convert to each other, so a caller that
// swaps them gets no compile error. times has no upper limit here.
void CGameSceneHttpManager::requestDungeonPkRush(int dungeonId, int guankaId, int times, bool isBoss,
                                                 cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestDungeonPkRush", target, selector, {dungeonId, guankaId, times, isBoss});
}

// Call this before the first requestPvpOrRankPkAfter that needs match data; without a source that
// request goes out with default terms under 12304. Passing null clears the source.
void CGameSceneHttpManager::setPvpMatchTerms(const PvpMatchTermsSource* source) {
    s_pvpMatchTerms = source;
}

void CGameSceneHttpManager::requestPvpOrRankPkAfter(int dungeonId, bool win, int rank, const char* record,
                                                    cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector) {
    // With no source, match keeps the values it was created with, and these are still sent. The
    // request is not held back because match data is absent.
    PvpMatchTerms match;
    bool running = s_pvpMatchTerms && s_pvpMatchTerms->runningTerms(match);
    // 12302 needs both a running match and mode 1. A running match with another mode, a match that
    // is not running and a missing source all give 12304.
    int optcode = running && match.mode == 1 ? 12302 : 12304;
    // Goes to sendRow directly because one method serves two rows, which a lookup by method name
    // could not tell apart. Both rows must have seven keys in this same order, so a change to one
    // row has to be made to the other too.
    sendRow(CGameHttpActionTable::find(optcode), target, selector,
            {win, match.opponentUserId, match.doubleLose, match.boardId, dungeonId, rank, record});
}

// The task id is enough here, while requestTaskWildReward and requestTaskWildBossReward send a
// dungeon id as well.
void CGameSceneHttpManager::requestTaskTaskReward(int taskId, cocos2d::CCObject* target,
                                                  cocos2d::SEL_CallFuncO selector) {
    sendAction("requestTaskTaskReward", target, selector, {taskId});
}

void CGameSceneHttpManager::requestTaskMyTask(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestTaskMyTask", target, selector, {});
}

// Not to be mixed up with requestDungeonPkRush, which also sends guankaId, times and isBoss; here
// the dungeon id is all that goes out.
void CGameSceneHttpManager::requestDungeonRush(int dungeonId, cocos2d::CCObject* target,
                                               cocos2d::SEL_CallFuncO selector) {
    sendAction("requestDungeonRush", target, selector, {dungeonId});
}

void CGameSceneHttpManager::requestCorpsGetDungeonInfo(int levelId, cocos2d::CCObject* target,
                                                       cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsGetDungeonInfo", target, selector, {levelId});
}

// Sends dungeonId before levelId. requestCorpsGetDungeonInfo takes the level id alone, so the two
// calls name the place differently.
void CGameSceneHttpManager::requestCorpsDungeonPk(int dungeonId, int levelId, cocos2d::CCObject* target,
                                                  cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsDungeonPk", target, selector, {dungeonId, levelId});
}

// Two places change on the way out: hitTotal goes before win, and total goes before battleResult.
// Both texts are const char*, so swapping them would compile. For ids 3 and 8 and hitTotal 900 the
// list begins 3, 8, 900.
void CGameSceneHttpManager::requestCorpsDungeonCorpsPkAfter(int dungeonId, int levelId, bool win,
                                                            int hitTotal, const char* battleResult,
                                                            const char* total, cocos2d::CCObject* target,
                                                            cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsDungeonCorpsPkAfter", target, selector,
               {dungeonId, levelId, hitTotal, win, total, battleResult});
}

// win leads here, unlike in requestCorpsDungeonCorpsPkAfter, where it is fourth. Six values are
// sent for seven battle parameters; adding record to the list without a matching key in the row
// would stop the request at the count check.
void CGameSceneHttpManager::requestCorpsDungeonSinglePkAfter(int dungeonId, int levelId, bool win, int rank,
                                                             int itemNum, int score, const char* record,
                                                             cocos2d::CCObject* target,
                                                             cocos2d::SEL_CallFuncO selector) {
    (void)record;  // the server takes no record for a single corps battle
    sendAction("requestCorpsDungeonSinglePkAfter", target, selector,
               {win, dungeonId, levelId, rank, itemNum, score});
}

void CGameSceneHttpManager::requestMallIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestMallIndex", target, selector, {});
}

// requestCorpsBuy takes the same parameters but goes to another row, so a product id from one shop
// must not be passed to the other's method.
void CGameSceneHttpManager::requestMallBuy(int productId, cocos2d::CCObject* target,
                                           cocos2d::SEL_CallFuncO selector) {
    sendAction("requestMallBuy", target, selector, {productId});
}

void CGameSceneHttpManager::requestMallRefreshMall(cocos2d::CCObject* target,
                                                   cocos2d::SEL_CallFuncO selector) {
    sendAction("requestMallRefreshMall", target, selector, {});
}

void CGameSceneHttpManager::requestPayUserProductList(cocos2d::CCObject* target,
                                                      cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPayUserProductList", target, selector, {});
}

// Names one kind of item by category and id, with the number to sell last. Several items at once
// go through requestIndexSellAll.
void CGameSceneHttpManager::requestIndexSell(int itemCategory, int itemId, int itemNum,
                                             cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestIndexSell", target, selector, {itemCategory, itemId, itemNum});
}

// Does not use the action table: the optcode is written out here and buildUrl gets no parameters.
// A null json is accepted and treated as empty text, which makes a body of one zero byte.
void CGameSceneHttpManager::requestIndexSellAll(cocos2d::CCString* json, cocos2d::CCObject* target,
                                                cocos2d::SEL_CallFuncO selector) {
    // sendJsonRequest checks these again; testing them here as well avoids building a body and an
    // address for a request that cannot go out.
    if (!target || !selector) return;
    // The items go as JSON in the raw body, with the zero that ends the text.
    std::string text = json ? json->getCString() : "";
    // size() does not count the closing zero, so one is added: the text "[1]" gives 4 bytes.
    CCData* body = CCData::create(reinterpret_cast<const unsigned char*>(text.c_str()), text.size() + 1);
    // With 0 as the last argument no content type header is set for the body. This path also
    // bypasses the new-day login that sendRequest may start.
    sendJsonRequest(buildUrl(14001, nullptr, 0), body, target, selector, 0);
}

// id and itemId are separate numbers that stand next to each other, with id first. A swap between
// them would compile and pass the count check.
void CGameSceneHttpManager::requestCorpsPackagePush(int gridIndex, int id, int itemId, int itemType,
                                                    int count, cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsPackagePush", target, selector, {gridIndex, id, itemId, itemType, count});
}

// Sends the same five values in the same order as requestCorpsPackagePush. The row alone gives the
// direction, so count is passed as it is and not negated.
void CGameSceneHttpManager::requestCorpsPackagePull(int gridIndex, int id, int itemId, int itemType,
                                                    int count, cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsPackagePull", target, selector, {gridIndex, id, itemId, itemType, count});
}

// A null keyWord leaves the key out. An empty text is not treated as null and is handed on as a
// value. The list has four places either way.
void CGameSceneHttpManager::requestAuctionSearch(int itemType, int sortBy, int page, const char* keyWord,
                                                 cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestAuctionSearch", target, selector,
               {itemType, sortBy, page, keyWord ? CGameHttpValue(keyWord) : CGameHttpValue::omit()});
}

// itemId goes before id here, the reverse of requestCorpsPackagePush, so the two lists must not be
// copied from one another.
void CGameSceneHttpManager::requestAuctionSell(int itemId, int id, int itemType, int count, long long price,
                                               const char* keyWord, cocos2d::CCObject* target,
                                               cocos2d::SEL_CallFuncO selector) {
    // The price becomes text before it is stored as a value, so one too large for an int keeps its
    // digits: 3000000000 goes out as "3000000000". keyWord is passed straight on, without the null
    // test that requestAuctionSearch makes.
    sendAction("requestAuctionSell", target, selector,
               {itemId, id, itemType, count, std::to_string(price), keyWord});
}

// This method, requestAuctionBuy and requestAuctionGetMyAuction each send a single auctionId. The
// function string is what decides which action is asked for, so take care when copying one of
// them.
void CGameSceneHttpManager::requestAuctionCancel(int auctionId, cocos2d::CCObject* target,
                                                 cocos2d::SEL_CallFuncO selector) {
    sendAction("requestAuctionCancel", target, selector, {auctionId});
}

void CGameSceneHttpManager::requestAuctionBuy(int auctionId, cocos2d::CCObject* target,
                                              cocos2d::SEL_CallFuncO selector) {
    sendAction("requestAuctionBuy", target, selector, {auctionId});
}

void CGameSceneHttpManager::requestAuctionMyAuction(cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector) {
    sendAction("requestAuctionMyAuction", target, selector, {});
}

void CGameSceneHttpManager::requestAuctionGetMyAuction(int auctionId, cocos2d::CCObject* target,
                                                       cocos2d::SEL_CallFuncO selector) {
    sendAction("requestAuctionGetMyAuction", target, selector, {auctionId});
}

// itemType comes before itemId, while requestAuctionSell starts with itemId. Type 2 and item 30
// are sent as 2, 30.
void CGameSceneHttpManager::requestAuctionGetPrice(int itemType, int itemId, cocos2d::CCObject* target,
                                                   cocos2d::SEL_CallFuncO selector) {
    sendAction("requestAuctionGetPrice", target, selector, {itemType, itemId});
}

void CGameSceneHttpManager::requestUserCards(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestUserCards", target, selector, {});
}

// target and selector come first here and the request's own value after them, unlike in the
// auction calls above. That affects callers but not the order of the values sent.
void CGameSceneHttpManager::requestMachineUpdate(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                 int type) {
    sendAction("requestMachineUpdate", target, selector, {type});
}

// Shaped like requestMachineUpdate, with one type value. The two types go to different rows, and
// nothing here checks that a number suits the row.
void CGameSceneHttpManager::requestRecipeProfession(cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector, int type) {
    sendAction("requestRecipeProfession", target, selector, {type});
}

// The second value is the fixed text "2", which callers cannot choose. fightScore goes before
// gemId, the reverse of the parameters: cardId 11, gemId 4 and fightScore 900 send 11, "2", 900,
// 4.
void CGameSceneHttpManager::requestCardUpgrade(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                               int cardId, int gemId, int fightScore) {
    sendAction("requestCardUpgrade", target, selector, {cardId, "2", fightScore, gemId});
}

// Sends the same fixed "2" in the same place as requestCardUpgrade, but no gem and no score.
void CGameSceneHttpManager::requestCardFinishUpgrade(cocos2d::CCObject* target,
                                                     cocos2d::SEL_CallFuncO selector, int cardId) {
    sendAction("requestCardFinishUpgrade", target, selector, {cardId, "2"});
}

void CGameSceneHttpManager::requestGroupGet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestGroupGet", target, selector, {});
}

// commander goes out for 1 and above; 0 or a negative number leaves its key out. It is the last
// value although it stands second among the request's own parameters. Level 2, commander 0, cards
// "5,6" and fightScore 80 send 2, "5,6", 80 and no commander.
void CGameSceneHttpManager::requestGroupSet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                            int level, int commander, const char* cards, int fightScore) {
    sendAction(
        "requestGroupSet", target, selector,
        {level, cards, fightScore, commander >= 1 ? CGameHttpValue(commander) : CGameHttpValue::omit()});
}

// Weapons have a method of the same shape, requestRunesWeaponReplace. Both take two ints, so the
// types do not keep equipment ids and weapon ids apart.
void CGameSceneHttpManager::requestRunesEquipReplace(cocos2d::CCObject* target,
                                                     cocos2d::SEL_CallFuncO selector, int heroId,
                                                     int equipId) {
    sendAction("requestRunesEquipReplace", target, selector, {heroId, equipId});
}

void CGameSceneHttpManager::requestRecipeProduction(cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector, int recipeId) {
    sendAction("requestRecipeProduction", target, selector, {recipeId});
}

// The first int is not used but keeps its place in the signature, so callers still pass it:
// arguments 5 and 9 send just 9.
void CGameSceneHttpManager::requestRecipeFinishProduction(cocos2d::CCObject* target,
                                                          cocos2d::SEL_CallFuncO selector, int /*extra*/,
                                                          int id) {
    sendAction("requestRecipeFinishProduction", target, selector, {id});
}

void CGameSceneHttpManager::requestCardGetCardComponents(cocos2d::CCObject* target,
                                                         cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCardGetCardComponents", target, selector, {});
}

// The dictionary is turned into text during the call, so later changes to it do not reach this
// request. A null dictionary gives empty text rather than an omitted key.
void CGameSceneHttpManager::requestCardSetCardComponents(cocos2d::CCObject* target,
                                                         cocos2d::SEL_CallFuncO selector,
                                                         cocos2d::CCDictionary* machineDict) {
    sendAction("requestCardSetCardComponents", target, selector, {machineComponentsText(machineDict)});
}

// Does not test whether the steps are complete. It sends the steps the dictionary holds at that
// moment, or empty text for a card that has not started.
void CGameSceneHttpManager::requestCardSetFinishComponents(cocos2d::CCObject* target,
                                                           cocos2d::SEL_CallFuncO selector, int cardId,
                                                           cocos2d::CCDictionary* cardDict) {
    sendAction("requestCardSetFinishComponents", target, selector, {cardId, cardComponentsText(cardDict)});
}

void CGameSceneHttpManager::requestCardStartHero(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                 int cardId, cocos2d::CCArray* cards,
                                                 cocos2d::CCDictionary* machineDict,
                                                 cocos2d::CCDictionary* cardDict) {
    // A null or empty cards array leaves its key out, while cards "4" and "9" go as "4,9". The
    // machine and card texts have no such test and are handed on even when empty.
    sendAction("requestCardStartHero", target, selector,
               {cardId, cards && cards->count() ? CGameHttpValue(joinTexts(cards)) : CGameHttpValue::omit(),
                machineComponentsText(machineDict), cardComponentsText(cardDict)});
}

// step is separate from the "current" step inside the machine text. The two are sent side by side
// and are not compared here.
void CGameSceneHttpManager::requestCardJumpStep(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                int step, cocos2d::CCDictionary* machineDict) {
    sendAction("requestCardJumpStep", target, selector, {step, machineComponentsText(machineDict)});
}

// mid, type and num are three ints in a row, sent in parameter order before the machine text, so
// callers have to watch their order themselves.
void CGameSceneHttpManager::requestCardSf(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int mid,
                                          int type, int num, cocos2d::CCDictionary* machineDict) {
    sendAction("requestCardSf", target, selector, {mid, type, num, machineComponentsText(machineDict)});
}

// The machine text goes before the card text, as in requestCardStartHero. Both arguments are
// CCDictionary pointers, so swapping them compiles, and each helper would then look for its keys
// in the wrong dictionary.
void CGameSceneHttpManager::requestCardUpLevel(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                               int cardId, cocos2d::CCDictionary* machineDict,
                                               cocos2d::CCDictionary* cardDict) {
    sendAction("requestCardUpLevel", target, selector,
               {cardId, machineComponentsText(machineDict), cardComponentsText(cardDict)});
}

// Sends the same heroId and equipId pair as requestRunesEquipReplace; the row alone tells the two
// requests apart.
void CGameSceneHttpManager::requestRunesPutOffEquip(cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector, int heroId,
                                                    int equipId) {
    sendAction("requestRunesPutOffEquip", target, selector, {heroId, equipId});
}

void CGameSceneHttpManager::requestFriendMsgList(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestFriendMsgList", target, selector, {});
}

// Takes the id as C text, while requestFriendJuJue and requestFriendGree take a CCString pointer,
// so callers may need getCString() here.
void CGameSceneHttpManager::requestFriendSend(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                              const char* targetId) {
    sendAction("requestFriendSend", target, selector, {targetId});
}

// The id's text is read while the address is built. This method neither retains nor releases the
// CCString, so it stays the caller's to manage.
void CGameSceneHttpManager::requestFriendJuJue(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                               cocos2d::CCString* targetId) {
    sendAction("requestFriendJuJue", target, selector, {targetId});
}

void CGameSceneHttpManager::requestFriendGree(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                              cocos2d::CCString* targetId) {
    sendAction("requestFriendGree", target, selector, {targetId});
}

// The list becomes one value: "12" and "15" go as "12,15". Unlike requestCardStartHero, a null or
// empty list does not drop the key but gives empty text.
void CGameSceneHttpManager::requestFriendFriendList(cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector, cocos2d::CCArray* idList,
                                                    const char* partner) {
    sendAction("requestFriendFriendList", target, selector, {joinTexts(idList), partner});
}

void CGameSceneHttpManager::requestFriendGetSprit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                  cocos2d::CCString* targetId) {
    sendAction("requestFriendGetSprit", target, selector, {targetId});
}

// Sends no friend id, so this side does not say which friends are meant. requestFriendGetSprit is
// the call that names one.
void CGameSceneHttpManager::requestFriendAutoGetSprit(cocos2d::CCObject* target,
                                                      cocos2d::SEL_CallFuncO selector) {
    sendAction("requestFriendAutoGetSprit", target, selector, {});
}

// The counterpart without an id to requestFriendSendSprit. As no values are sent, a caller cannot
// narrow it to some friends.
void CGameSceneHttpManager::requestFriendAutoSendSprit(cocos2d::CCObject* target,
                                                       cocos2d::SEL_CallFuncO selector) {
    sendAction("requestFriendAutoSendSprit", target, selector, {});
}

void CGameSceneHttpManager::requestFriendFriendInfo(cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector,
                                                    cocos2d::CCString* targetId) {
    sendAction("requestFriendFriendInfo", target, selector, {targetId});
}

void CGameSceneHttpManager::requestFriendSendSprit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                   cocos2d::CCString* targetId) {
    sendAction("requestFriendSendSprit", target, selector, {targetId});
}

void CGameSceneHttpManager::requestFriendDelFriend(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                   cocos2d::CCString* targetId) {
    sendAction("requestFriendDelFriend", target, selector, {targetId});
}

void CGameSceneHttpManager::requestFriendPvp(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                             cocos2d::CCString* targetId) {
    sendAction("requestFriendPvp", target, selector, {targetId});
}

// itemNum goes out before win although win is the earlier parameter. With itemNum 4 the second
// value is 4 and the third is the result.
void CGameSceneHttpManager::requestFriendPvpAfter(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                  cocos2d::CCString* targetId, bool win, int itemNum,
                                                  const char* record) {
    sendAction("requestFriendPvpAfter", target, selector, {targetId, itemNum, win, record});
}

// simple is an int that is passed on unchanged, not reduced to 0 or 1.
void CGameSceneHttpManager::requestNewsGet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                           int simple) {
    sendAction("requestNewsGet", target, selector, {simple});
}

// The page number goes out with no offset added: page 1 is sent as 1.
void CGameSceneHttpManager::requestNoticeIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                               int page) {
    sendAction("requestNoticeIndex", target, selector, {page});
}

void CGameSceneHttpManager::requestNoticeDelete(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                int eid) {
    sendAction("requestNoticeDelete", target, selector, {eid});
}

void CGameSceneHttpManager::requestUserInfo(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestUserInfo", target, selector, {});
}

// Sends uid, partner, name, while the parameters run uid, name, partner. All three are const
// char*, so the order in the braces is all that puts them under the right keys.
void CGameSceneHttpManager::requestUserBindThirdParty(const char* uid, const char* name, const char* partner,
                                                      cocos2d::CCObject* target,
                                                      cocos2d::SEL_CallFuncO selector) {
    sendAction("requestUserBindThirdParty", target, selector, {uid, partner, name});
}

// cards must arrive as one finished text; unlike requestFriendFriendList, this method joins
// nothing.
void CGameSceneHttpManager::requestPvpSetGroups(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                cocos2d::CCString* cards) {
    sendAction("requestPvpSetGroups", target, selector, {cards});
}

void CGameSceneHttpManager::requestPvpRestCards(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPvpRestCards", target, selector, {});
}

void CGameSceneHttpManager::requestRankIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestRankIndex", target, selector, {});
}

// targetId is an int here and a CCString in requestFriendPvpAfter, but both send targetId,
// itemNum, win, record. Again itemNum and win change places compared with the parameters.
void CGameSceneHttpManager::requestRankRankPkAfter(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                   int targetId, bool win, int itemNum, const char* record) {
    sendAction("requestRankRankPkAfter", target, selector, {targetId, itemNum, win, record});
}

// type goes before emailId. Both are ints, so arguments given the other way round would be sent
// without complaint.
void CGameSceneHttpManager::requestEmailReceiveUserEmail(cocos2d::CCObject* target,
                                                         cocos2d::SEL_CallFuncO selector, int type,
                                                         int emailId) {
    sendAction("requestEmailReceiveUserEmail", target, selector, {type, emailId});
}

void CGameSceneHttpManager::requestIndexMyCard(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestIndexMyCard", target, selector, {});
}

// Sends a score without any cards. As in requestGroupSet, the score is worked out by the caller,
// so it is only as fresh as the caller's last calculation.
void CGameSceneHttpManager::requestCardSetFightScore(cocos2d::CCObject* target,
                                                     cocos2d::SEL_CallFuncO selector, int fightScore) {
    sendAction("requestCardSetFightScore", target, selector, {fightScore});
}

void CGameSceneHttpManager::requestTaskDayTask(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestTaskDayTask", target, selector, {});
}

void CGameSceneHttpManager::requestSigninGet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestSigninGet", target, selector, {});
}

// Needs two values, while requestSigninGet needs none. nickname is passed on without a test that
// would swap in omit().
void CGameSceneHttpManager::requestSigninDoit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                              int taskId, cocos2d::CCString* nickname) {
    sendAction("requestSigninDoit", target, selector, {taskId, nickname});
}

void CGameSceneHttpManager::requestPvpIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPvpIndex", target, selector, {});
}

void CGameSceneHttpManager::requestPvpPvpReward(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPvpPvpReward", target, selector, {});
}

// Sends no values, and the source set by setPvpMatchTerms is not read here; its terms come into
// play in requestPvpOrRankPkAfter.
void CGameSceneHttpManager::requestPvpPk(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPvpPk", target, selector, {});
}

void CGameSceneHttpManager::requestPvpBuyPvp(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPvpBuyPvp", target, selector, {});
}

void CGameSceneHttpManager::requestEmailGetUserEmail(cocos2d::CCObject* target,
                                                     cocos2d::SEL_CallFuncO selector) {
    sendAction("requestEmailGetUserEmail", target, selector, {});
}

void CGameSceneHttpManager::requestUserHeadGetUserHeadList(cocos2d::CCObject* target,
                                                           cocos2d::SEL_CallFuncO selector) {
    sendAction("requestUserHeadGetUserHeadList", target, selector, {});
}

// The values are type, headId, the reverse of the parameters: headId 7 and type 2 send 2, 7. Both
// are ints, so a swap would pass the count check.
void CGameSceneHttpManager::requestUserHeadSetUserHead(int headId, int type, cocos2d::CCObject* target,
                                                       cocos2d::SEL_CallFuncO selector) {
    sendAction("requestUserHeadSetUserHead", target, selector, {type, headId});
}

// Turns its parameters round in the same way as requestUserHeadSetUserHead, so a caller can use
// the same argument order for both.
void CGameSceneHttpManager::requestUserHeadBuyHead(int headId, int type, cocos2d::CCObject* target,
                                                   cocos2d::SEL_CallFuncO selector) {
    sendAction("requestUserHeadBuyHead", target, selector, {type, headId});
}

// Has no repeat count, unlike requestDungeonPkRush with its times; the last value is the number of
// monsters.
void CGameSceneHttpManager::requestMonsterPkRush(int dungeonId, int averageLevel, int averageSkillLevel,
                                                 int monsterNum, cocos2d::CCObject* target,
                                                 cocos2d::SEL_CallFuncO selector) {
    sendAction("requestMonsterPkRush", target, selector,
               {dungeonId, averageLevel, averageSkillLevel, monsterNum});
}

void CGameSceneHttpManager::requestGiftGetGiftTaskList(cocos2d::CCObject* target,
                                                       cocos2d::SEL_CallFuncO selector) {
    sendAction("requestGiftGetGiftTaskList", target, selector, {});
}

// giftId has the same name as in requestVipBuyVipGift but goes to another row, so ids from the two
// lists should be kept apart by the caller.
void CGameSceneHttpManager::requestGiftReceiveGiftTask(cocos2d::CCObject* target,
                                                       cocos2d::SEL_CallFuncO selector, int giftId) {
    sendAction("requestGiftReceiveGiftTask", target, selector, {giftId});
}

void CGameSceneHttpManager::requestGiftGetFirstPayTask(cocos2d::CCObject* target,
                                                       cocos2d::SEL_CallFuncO selector) {
    sendAction("requestGiftGetFirstPayTask", target, selector, {});
}

// Starts with level, cards and fightScore like requestGroupSet, but the fourth value is the fixed
// text "1", where that method sends or omits the commander.
void CGameSceneHttpManager::requestBattleGroupSet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                  int level, const char* cards, int fightScore) {
    sendAction("requestBattleGroupSet", target, selector, {level, cards, fightScore, "1"});
}

void CGameSceneHttpManager::requestCasinoLoadConf(cocos2d::CCObject* target,
                                                  cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCasinoLoadConf", target, selector, {});
}

// payWithDiamond is an int, not a bool, and is not reduced to 0 or 1 before it is sent. It goes
// ahead of cardId.
void CGameSceneHttpManager::requestCasinoGetResult(int payWithDiamond, int cardId, cocos2d::CCObject* target,
                                                   cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCasinoGetResult", target, selector, {payWithDiamond, cardId});
}

// A negative newWId becomes empty text, while 0 counts as a real number: -1 gives "", 0 gives 0
// and 12 gives 12. omit() is not used, so the place is filled with a value in each case. newUeIds
// must already be one text.
void CGameSceneHttpManager::requestRunesAutoReplaceEquip(cocos2d::CCObject* target,
                                                         cocos2d::SEL_CallFuncO selector, int ucId,
                                                         const char* newUeIds, int newWId) {
    sendAction("requestRunesAutoReplaceEquip", target, selector,
               {ucId, newUeIds, newWId < 0 ? CGameHttpValue("") : CGameHttpValue(newWId)});
}

// Has the same shape as requestRunesPutOffEquip, but the second number is a weapon id and goes to
// a different row.
void CGameSceneHttpManager::requestRunesPutOffWeapon(cocos2d::CCObject* target,
                                                     cocos2d::SEL_CallFuncO selector, int heroId,
                                                     int weaponId) {
    sendAction("requestRunesPutOffWeapon", target, selector, {heroId, weaponId});
}

void CGameSceneHttpManager::requestRunesWeaponReplace(cocos2d::CCObject* target,
                                                      cocos2d::SEL_CallFuncO selector, int heroId,
                                                      int weaponId) {
    sendAction("requestRunesWeaponReplace", target, selector, {heroId, weaponId});
}

void CGameSceneHttpManager::requestPvpReplay(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPvpReplay", target, selector, {});
}

// Takes a recordId just as requestPvpGetReplay does; the function string decides which of the two
// actions is asked for.
void CGameSceneHttpManager::requestPvpZan(int recordId, cocos2d::CCObject* target,
                                          cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPvpZan", target, selector, {recordId});
}

// Each player's text and id stay side by side: first text, first id, second text, second id, then
// result and record. To exchange the players, a caller must exchange both pairs as wholes, or a
// text ends up with the other player's id.
void CGameSceneHttpManager::requestPvpSave(const char* firstPlayer, int firstId, const char* secondPlayer,
                                           int secondId, int result, const char* record,
                                           cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPvpSave", target, selector,
               {firstPlayer, firstId, secondPlayer, secondId, result, record});
}

void CGameSceneHttpManager::requestPvpGetReplay(int recordId, cocos2d::CCObject* target,
                                                cocos2d::SEL_CallFuncO selector) {
    sendAction("requestPvpGetReplay", target, selector, {recordId});
}

void CGameSceneHttpManager::requestNiudanGold(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestNiudanGold", target, selector, {});
}

// The caller decides the value of free; this method does not send requestNiudanCheck first to find
// it out.
void CGameSceneHttpManager::requestNiudanYuanbao(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                 int free) {
    sendAction("requestNiudanYuanbao", target, selector, {free});
}

// Sends free first, like requestNiudanYuanbao, and then taskId. Both are ints, so reversed
// arguments would go out unnoticed.
void CGameSceneHttpManager::requestNiudanAuto(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                              int free, int taskId) {
    sendAction("requestNiudanAuto", target, selector, {free, taskId});
}

void CGameSceneHttpManager::requestNiudanCheck(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestNiudanCheck", target, selector, {});
}

void CGameSceneHttpManager::requestNiudanFree(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestNiudanFree", target, selector, {});
}

void CGameSceneHttpManager::requestRankList(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestRankList", target, selector, {});
}

void CGameSceneHttpManager::requestNoticeNotice(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestNoticeNotice", target, selector, {});
}

// Takes text, while requestNoticeDelete takes an int eid, so the two arguments are not
// interchangeable.
void CGameSceneHttpManager::requestNoticeClear(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                               const char* notice) {
    sendAction("requestNoticeClear", target, selector, {notice});
}

// id goes out before key, the reverse of the parameters: key "a" and id "7" send "7", "a". Both
// are strings, so a swap would compile.
void CGameSceneHttpManager::requestUserUpdateFtue(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                  const std::string& key, const std::string& id) {
    sendAction("requestUserUpdateFtue", target, selector, {id, key});
}

void CGameSceneHttpManager::requestCorpsIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsIndex", target, selector, {});
}

// The name is neither trimmed nor checked for length here; a caller that wants such limits must
// apply them first.
void CGameSceneHttpManager::requestCorpsCreate(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                               const char* teamName) {
    sendAction("requestCorpsCreate", target, selector, {teamName});
}

void CGameSceneHttpManager::requestCorpsQuit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsQuit", target, selector, {});
}

void CGameSceneHttpManager::requestCorpsNotice(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                               cocos2d::CCString* notice) {
    sendAction("requestCorpsNotice", target, selector, {notice});
}

void CGameSceneHttpManager::requestCorpsMyMessage(cocos2d::CCObject* target,
                                                  cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsMyMessage", target, selector, {});
}

void CGameSceneHttpManager::requestCorpsUpMembers(cocos2d::CCObject* target,
                                                  cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsUpMembers", target, selector, {});
}

// friendId is an int here but a CCString in requestCorpsKick and requestCorpsAppoint, so an id
// held as text has to be converted before this call.
void CGameSceneHttpManager::requestCorpsShowFriend(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                   int friendId) {
    sendAction("requestCorpsShowFriend", target, selector, {friendId});
}

// Has the same parameters as requestCorpsAppoint and differs from it just by the row. A wrong
// function string would ask for a different action on the same member.
void CGameSceneHttpManager::requestCorpsKick(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                             cocos2d::CCString* friendId) {
    sendAction("requestCorpsKick", target, selector, {friendId});
}

void CGameSceneHttpManager::requestCorpsAppoint(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                cocos2d::CCString* friendId) {
    sendAction("requestCorpsAppoint", target, selector, {friendId});
}

void CGameSceneHttpManager::requestCorpsPackageIndex(cocos2d::CCObject* target,
                                                     cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsPackageIndex", target, selector, {});
}

void CGameSceneHttpManager::requestCorpsMall(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsMall", target, selector, {});
}

void CGameSceneHttpManager::requestCorpsBuy(int productId, cocos2d::CCObject* target,
                                            cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsBuy", target, selector, {productId});
}

// teamId is an int, while requestCorpsSearchById takes it as text. A text such as "007" keeps its
// zeros there, but as a number here it would be 7.
void CGameSceneHttpManager::requestCorpsInvite(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                               int teamId) {
    sendAction("requestCorpsInvite", target, selector, {teamId});
}

// Name and id searches have separate rows, so the caller must know which one its text is; "123"
// could be either, and nothing here tells them apart.
void CGameSceneHttpManager::requestCorpsSearchByName(cocos2d::CCObject* target,
                                                     cocos2d::SEL_CallFuncO selector,
                                                     const std::string& teamName) {
    sendAction("requestCorpsSearchByName", target, selector, {teamName});
}

void CGameSceneHttpManager::requestCorpsSearchById(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                   const std::string& teamId) {
    sendAction("requestCorpsSearchById", target, selector, {teamId});
}

// accept follows targetId and goes out as the int it was given, without being turned into a yes or
// no.
void CGameSceneHttpManager::requestCorpsFeedback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                                 int targetId, int accept) {
    sendAction("requestCorpsFeedback", target, selector, {targetId, accept});
}

// Has its own row, apart from requestMallRefreshMall. Neither sends values, so the function string
// is the whole difference between the requests.
void CGameSceneHttpManager::requestCorpsRefreshMall(cocos2d::CCObject* target,
                                                    cocos2d::SEL_CallFuncO selector) {
    sendAction("requestCorpsRefreshMall", target, selector, {});
}

// Sends the reward id alone. No rank goes with it, and nothing here checks that the reward is due.
void CGameSceneHttpManager::requestRankReward(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                              int rewardId) {
    sendAction("requestRankReward", target, selector, {rewardId});
}
