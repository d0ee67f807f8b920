/*
 * Keeps the login state and turns it, with an action's parameters, into request texts. buildUrl()
 * looks up the action by optcode, writes the caller's parameters and then the common ones from the
 * fields below, signs the result and returns it plain or enciphered. It reads the fields afresh
 * each time, so token, ids, environment and server must be set before the request that is to carry
 * them. The single manager is made by the first getInstance() and ends with purgeInstance(), which
 * first unschedules a return to login, because the scheduler would otherwise keep the manager
 * alive. The instance pointer, the digest cache and the body buffer are unguarded statics, so
 * requests are built on the main thread.
 */
#pragma once
// The game's client of the game server's HTTP interface: the login state every request carries,
// the building, signing and enciphering of a request, its sending with the caller's target and
// selector, the central handling of replies, the return to the login screen, and one request
// function per server action (built from the action table, one row each).
#include <ctime>
#include <initializer_list>
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"

// Only pointers to these two types appear below, so a forward declaration is enough and users of
// the manager do not pull in the action table.
struct CGameHttpAction;
class CGameHttpRequest;

// One value of a request function, written as its type says: an int in decimal, a flag as
// "true"/"false", a text unchanged (a null text as an empty one). omit() leaves its key out.
struct CGameHttpValue {
    // The constructors are left implicit so that a braced list of plain ints, flags and texts
    // turns into values at the call. An int matches this one exactly, so a 0 is written as "0" and
    // is not taken for a null text.
    CGameHttpValue(int value) : text(std::to_string(value)) {}
    CGameHttpValue(bool value) : text(value ? "true" : "false") {}
    // Without this overload a literal such as "abc" would pick the bool constructor and go out as
    // "true", since pointer to bool is a built-in conversion and ranks above making a std::string.
    // A bare nullptr fits both this and the CCString form, so it needs a cast.
    CGameHttpValue(const char* value) : text(value ? value : "") {}
    CGameHttpValue(const std::string& value) : text(value) {}
    // The text is copied, so the value keeps no hold on the CCString and needs no retain. The copy
    // goes through a C string and therefore ends at the first zero byte.
    CGameHttpValue(cocos2d::CCString* value) : text(value ? value->getCString() : "") {}
    // Starts from an empty text and then clears the flag, because an empty text alone means
    // something else: buildUrl() writes a parameter with an empty text as its name and "=" with
    // nothing after it.
    static CGameHttpValue omit() {
        CGameHttpValue value("");
        value.present = false;
        return value;
    }
    // Holds the plain spelling, not yet escaped. Escaping happens once, when the body is written;
    // a text escaped beforehand would be escaped again, "%26" becoming "%2526".
    std::string text;
    // False only for a value from omit(). A null text leaves it true, so that key is still meant
    // to be sent.
    bool present = true;
};

// Being a CCObject lets the manager be the target of the notification center and of the scheduler.
// The instance pointer holds one reference, and a scheduled return to login holds another until it
// has run or is unscheduled.
class CGameSceneHttpManager : public cocos2d::CCObject {
public:
    // After purgeInstance() the next call makes a new manager with no token, zero ids, no server
    // and environment 0, so the login state has to be set again.
    static CGameSceneHttpManager* getInstance();
    // Asks without creating a manager, which getInstance() would do as a side effect.
    static bool hasInstance();
    // Deletes the manager, then the engine's shared HTTP client.
    static void purgeInstance();

    // The pointer is borrowed and may be null. Retain it to use it beyond the next setToken(),
    // which releases the old string.
    virtual cocos2d::CCString* getToken() { return m_token; }
    // Takes its own reference, retaining the new string before it lets go of the old one. Setting
    // the same pointer again does nothing, and null clears the token, after which buildUrl() adds
    // none.
    virtual void setToken(cocos2d::CCString* token);
    virtual int getEnvironment() { return m_environment; }
    // Any number is stored as given; endpointOf() sorts it out for each request. 4 takes the
    // addresses from setServer(), 0 to 3 pick a pair from the settings, and anything else counts
    // as 1, so both -1 and 7 lead to environment 1.
    virtual void setEnvironment(int environment) { m_environment = environment; }

    // The chosen server, from the server list.
    void setServer(const std::string& socialEndpoint, const std::string& gameEndpoint,
                   const std::string& name, const std::string& id);
    // This and socialEndpoint() follow the current environment: an address given to setServer()
    // shows up here only while the environment is 4. They return copies, so a result kept by the
    // caller does not change with a later setServer().
    std::string gameEndpoint() const;
    std::string socialEndpoint() const;

    // The request text of an action: the plain address with its query, or the address with the
    // enciphered body ("?vxsecret="). Owned by an autoreleased string.
    const char* buildUrl(int optcode, cocos2d::CCDictionary* params, int encipher);
    // Full form encoding, stricter than encodeValue() and not used for the request body. "a b&c"
    // becomes "a+b%26c" here and "a b%26c" there. A zero byte is written as "%00", where
    // encodeValue() ends the value.
    static std::string urlEncode(const std::string& text);
    // The battle results carry the digest of "qor.db" in the writable folder, taken once and kept;
    // whatever writes that file (the static-data update) calls this so that the next result takes
    // the digest of the new file.
    static void forgetDatabaseDigest();
    // How a value is written into the request text: only what could split it ("%", "&", "=", "+")
    // is percent-encoded, so a value never adds parameters of its own; every other byte, UTF-8
    // text included, goes as it is, as the server reads it.
    static std::string encodeValue(const std::string& value);

    // A text from buildUrl() belongs to an autoreleased string and lasts only until the pool is
    // drained, so hand it over at once instead of keeping the pointer for a later frame.
    void sendRequest(const char* url, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void sendJsonRequest(const char* url, cocos2d::CCData* body, cocos2d::CCObject* target,
                         cocos2d::SEL_CallFuncO selector, int addJsonHeader);
    void sendUrlRequest(const std::string& url, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // The two parameters are those of the HTTP extension's response callback. Keep them as they
    // are: httpresponse_selector casts the method pointer, so a changed signature would still
    // compile and go wrong at run time.
    void onHttpRequestCompleted(cocos2d::extension::CCHttpClient* client,
                                cocos2d::extension::CCHttpResponse* response);

    // Resets the game to the splash scene and the login flow. The teardown runs on the next
    // scheduler step, since callers are often touch handlers and observers that it removes.
    void returnToLogin();
    // Menu-handler form, for the buttons of a message box.
    void returnToLogin(cocos2d::CCObject*) { returnToLogin(); }
    // The teardown itself; returnToLogin schedules it.
    void performReturnToLogin(float dt = 0);
    bool isReturnToLoginPending() const { return m_returnPending; }
    // Opens the forced-update address (http and https only).
    void openUpdateUrl();
    // The menu callback type takes a CCObject*, and that is how the cast in menu_selector chooses
    // this overload over the plain one. The sender is not used.
    void openUpdateUrl(cocos2d::CCObject*) { openUpdateUrl(); }
    const std::string& getUpdateUrl() const { return m_updateUrl; }

    // Every send takes the counter's text as its tag.
    static int getRequestCounter();
    // The counter is a global outside the manager, so purging and recreating the manager leaves it
    // running; only a call like this puts it back to 0.
    static void resetRequestCounter();

    // The running real-time match's terms, for its result request. The PvP match, above the
    // network, installs their source; without a match (or a source) there are none.
    struct PvpMatchTerms {
        // The terms are held by value, so once filled in they no longer depend on the match they
        // came from.
        std::string opponentUserId;
        bool doubleLose = false;
        std::string boardId;
        int mode = 0;
    };
    class PvpMatchTermsSource {
    public:
        virtual ~PvpMatchTermsSource() = default;
        // Fills the running match's terms; false without a running match.
        virtual bool runningTerms(PvpMatchTerms& out) const = 0;
    };
    // Being static, this needs no manager, so the source can be installed before the first
    // getInstance().
    static void setPvpMatchTerms(const PvpMatchTermsSource* source);
    // The optcode and parameters of the last request built (tests).
    int getLastOptcode() const { return m_lastOptcode; }
    // This is the dictionary the caller passed, retained and not copied, or the empty one made for
    // a null. The common parameters are never put into it: look for version, domainId or the
    // stored token in the request text instead.
    cocos2d::CCDictionary* getLastParams() const { return m_lastParams; }

    // Sent in two places. From 1 up it is the common parameter "tgId", and whatever its value it
    // closes the request as "uid", which the signature covers too. With 42 the query holds
    // "&tgId=42" and the text ends in "&uid=42"; with 0 the first is left out and the end is
    // "&uid=0".
    int tgId = 0;
    // This and db_number are sent only from 1 up; 0 or a negative number leaves the key out
    // altogether.
    int userId = 0;
    int db_number = 0;
    // Unlike the numeric ids this is sent even when empty, as "&domainId=". setServer() fills it
    // from its last argument.
    std::string domainId;
    // Stored by setServer() together with the addresses, but buildUrl() does not send it.
    std::string serverName;
    bool restart = false;

    // Request functions, one per server action.
    void requestUserLogin(const char* token, const char* partner, cocos2d::CCObject* target,
                          cocos2d::SEL_CallFuncO selector);
    // Where the action has a "token" key, the token given here is the one sent: buildUrl() adds
    // the stored token only when the caller's parameters have none.
    void requestUserRegister(const char* partner, const char* token, int headId, const char* nickname,
                             cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCheckServer(const char* md5, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestBroadcastGet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestGiftCheck(const char* code, const char* channel, cocos2d::CCObject* target,
                          cocos2d::SEL_CallFuncO selector);
    void requestVipBuyCoins(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestVipBuyEnergy(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestVipGetVipGiftList(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestVipBuyVipGift(int giftId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestUserAutoLogin(const char* token, const char* partner, cocos2d::CCObject* target,
                              cocos2d::SEL_CallFuncO selector);
    void requestPushRandAward(int msgType, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestMapIndex(int mapId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestTaskWild(int dungeonId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // The eight ints after win stand side by side, and an int also converts silently to bool, so
    // the compiler accepts swapped arguments. Check the order at each call.
    void requestMonsterPkAfter(int dungeonId, int guankaId, bool win, int rank, int itemNum, int averageLevel,
                               int averageSkillLevel, int killCount, int blueKill, int purpleKill,
                               int orangeKill, const char* record, cocos2d::CCObject* target,
                               cocos2d::SEL_CallFuncO selector);
    void requestTaskWildReward(int taskId, int dungeonId, cocos2d::CCObject* target,
                               cocos2d::SEL_CallFuncO selector);
    void requestMonsterRandMonster(int dungeonId, int averageLevel, int averageSkillLevel, int monsterNum,
                                   cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestBossCurrent(int dungeonId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestBossHitBossAfter(int dungeonId, int bossId, int hitHp, bool win, const char* record,
                                 cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestTaskWildBossReward(int taskId, int dungeonId, cocos2d::CCObject* target,
                                   cocos2d::SEL_CallFuncO selector);
    void requestBossHitBossBefore(int dungeonId, int bossId, cocos2d::CCObject* target,
                                  cocos2d::SEL_CallFuncO selector);
    void requestDungeonPk(int dungeonId, int guankaId, cocos2d::CCObject* target,
                          cocos2d::SEL_CallFuncO selector);
    void requestDungeonPkAfter(int dungeonId, int guankaId, bool win, int rank, int itemNum, int ftue,
                               int score, const char* record, cocos2d::CCObject* target,
                               cocos2d::SEL_CallFuncO selector);
    void requestDungeonPkRush(int dungeonId, int guankaId, int times, bool isBoss, cocos2d::CCObject* target,
                              cocos2d::SEL_CallFuncO selector);
    void requestPvpOrRankPkAfter(int dungeonId, bool win, int rank, const char* record,
                                 cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestTaskTaskReward(int taskId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestTaskMyTask(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestDungeonRush(int dungeonId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCorpsGetDungeonInfo(int levelId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCorpsDungeonPk(int dungeonId, int levelId, cocos2d::CCObject* target,
                               cocos2d::SEL_CallFuncO selector);
    void requestCorpsDungeonCorpsPkAfter(int dungeonId, int levelId, bool win, int hitTotal,
                                         const char* battleResult, const char* total,
                                         cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCorpsDungeonSinglePkAfter(int dungeonId, int levelId, bool win, int rank, int itemNum,
                                          int score, const char* record, cocos2d::CCObject* target,
                                          cocos2d::SEL_CallFuncO selector);
    void requestMallIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestMallBuy(int productId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestMallRefreshMall(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestPayUserProductList(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestIndexSell(int itemCategory, int itemId, int itemNum, cocos2d::CCObject* target,
                          cocos2d::SEL_CallFuncO selector);
    // JSON needs no preparation: quotes, braces, colons and commas are written as they are, so
    // [{"id":7}] enters the request body unchanged. Only "%", "&", "=" and "+" inside its texts
    // are escaped.
    void requestIndexSellAll(cocos2d::CCString* json, cocos2d::CCObject* target,
                             cocos2d::SEL_CallFuncO selector);
    void requestCorpsPackagePush(int gridIndex, int id, int itemId, int itemType, int count,
                                 cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCorpsPackagePull(int gridIndex, int id, int itemId, int itemType, int count,
                                 cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // A keyWord with separators stays one value: "a&b=c" is written into the body as "a%26b%3Dc".
    void requestAuctionSearch(int itemType, int sortBy, int page, const char* keyWord,
                              cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // price is wider than an int, and CGameHttpValue has no constructor for long long. Such a
    // number would match int and bool equally well and not compile, so it has to become text
    // first; 3000000000, for instance, is beyond the largest int, 2147483647.
    void requestAuctionSell(int itemId, int id, int itemType, int count, long long price, const char* keyWord,
                            cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestAuctionCancel(int auctionId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestAuctionBuy(int auctionId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestAuctionMyAuction(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestAuctionGetMyAuction(int auctionId, cocos2d::CCObject* target,
                                    cocos2d::SEL_CallFuncO selector);
    void requestAuctionGetPrice(int itemType, int itemId, cocos2d::CCObject* target,
                                cocos2d::SEL_CallFuncO selector);
    void requestUserCards(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // Here target and selector come before the action's own values, while in requests such as
    // requestMapIndex() they come last. Both orders occur down to the end of the list, so look at
    // the declaration before adding a call.
    void requestMachineUpdate(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int type);
    void requestRecipeProfession(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int type);
    void requestCardUpgrade(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int cardId, int gemId,
                            int fightScore);
    void requestCardFinishUpgrade(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int cardId);
    void requestGroupGet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestGroupSet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int level, int commander,
                         const char* cards, int fightScore);
    void requestRunesEquipReplace(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int heroId,
                                  int equipId);
    void requestRecipeProduction(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int recipeId);
    void requestRecipeFinishProduction(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int extra,
                                       int id);
    void requestCardGetCardComponents(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // A dictionary has to be made into text before it can be a value. CGameHttpValue has no
    // constructor for it, and a bare pointer would convert to bool and be written as "true". In
    // buildUrl() an entry that is not a CCString leaves only its key and "=".
    void requestCardSetCardComponents(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                      cocos2d::CCDictionary* machineDict);
    void requestCardSetFinishComponents(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                        int cardId, cocos2d::CCDictionary* cardDict);
    void requestCardStartHero(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int cardId,
                              cocos2d::CCArray* cards, cocos2d::CCDictionary* machineDict,
                              cocos2d::CCDictionary* cardDict);
    void requestCardJumpStep(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int step,
                             cocos2d::CCDictionary* machineDict);
    void requestCardSf(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int mid, int type, int num,
                       cocos2d::CCDictionary* machineDict);
    void requestCardUpLevel(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int cardId,
                            cocos2d::CCDictionary* machineDict, cocos2d::CCDictionary* cardDict);
    void requestRunesPutOffEquip(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int heroId,
                                 int equipId);
    void requestFriendMsgList(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestFriendSend(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, const char* targetId);
    void requestFriendJuJue(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                            cocos2d::CCString* targetId);
    void requestFriendGree(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                           cocos2d::CCString* targetId);
    void requestFriendFriendList(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                 cocos2d::CCArray* idList, const char* partner);
    void requestFriendGetSprit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                               cocos2d::CCString* targetId);
    void requestFriendAutoGetSprit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestFriendAutoSendSprit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestFriendFriendInfo(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                 cocos2d::CCString* targetId);
    void requestFriendSendSprit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                cocos2d::CCString* targetId);
    void requestFriendDelFriend(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                cocos2d::CCString* targetId);
    void requestFriendPvp(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                          cocos2d::CCString* targetId);
    void requestFriendPvpAfter(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                               cocos2d::CCString* targetId, bool win, int itemNum, const char* record);
    void requestNewsGet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int simple);
    void requestNoticeIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int page);
    void requestNoticeDelete(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int eid);
    void requestUserInfo(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestUserBindThirdParty(const char* uid, const char* name, const char* partner,
                                   cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestPvpSetGroups(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                             cocos2d::CCString* cards);
    void requestPvpRestCards(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestRankIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // targetId is a number here and a CCString in the friend requests. In the body both are the
    // same decimal text, 57 and "57" alike.
    void requestRankRankPkAfter(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int targetId,
                                bool win, int itemNum, const char* record);
    void requestEmailReceiveUserEmail(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int type,
                                      int emailId);
    void requestIndexMyCard(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCardSetFightScore(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int fightScore);
    void requestTaskDayTask(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestSigninGet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestSigninDoit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int taskId,
                           cocos2d::CCString* nickname);
    void requestPvpIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestPvpPvpReward(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestPvpPk(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestPvpBuyPvp(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestEmailGetUserEmail(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestUserHeadGetUserHeadList(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestUserHeadSetUserHead(int headId, int type, cocos2d::CCObject* target,
                                    cocos2d::SEL_CallFuncO selector);
    void requestUserHeadBuyHead(int headId, int type, cocos2d::CCObject* target,
                                cocos2d::SEL_CallFuncO selector);
    void requestMonsterPkRush(int dungeonId, int averageLevel, int averageSkillLevel, int monsterNum,
                              cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestGiftGetGiftTaskList(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestGiftReceiveGiftTask(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int giftId);
    void requestGiftGetFirstPayTask(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestBattleGroupSet(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int level,
                               const char* cards, int fightScore);
    void requestCasinoLoadConf(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // payWithDiamond is an int, which CGameHttpValue writes in decimal, 1 as "1". Changing its
    // type to bool would change the spelling to "true".
    void requestCasinoGetResult(int payWithDiamond, int cardId, cocos2d::CCObject* target,
                                cocos2d::SEL_CallFuncO selector);
    void requestRunesAutoReplaceEquip(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int ucId,
                                      const char* newUeIds, int newWId);
    void requestRunesPutOffWeapon(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int heroId,
                                  int weaponId);
    void requestRunesWeaponReplace(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int heroId,
                                   int weaponId);
    void requestPvpReplay(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestPvpZan(int recordId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestPvpSave(const char* firstPlayer, int firstId, const char* secondPlayer, int secondId,
                        int result, const char* record, cocos2d::CCObject* target,
                        cocos2d::SEL_CallFuncO selector);
    void requestPvpGetReplay(int recordId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestNiudanGold(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestNiudanYuanbao(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int free);
    void requestNiudanAuto(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int free, int taskId);
    void requestNiudanCheck(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestNiudanFree(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestRankList(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestNoticeNotice(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestNoticeClear(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, const char* notice);
    // These parameters are std::string references, so a null C string must not be passed: the
    // string would be built from it at the call, before CGameHttpValue could turn a null into an
    // empty text.
    void requestUserUpdateFtue(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                               const std::string& key, const std::string& id);
    void requestCorpsIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // A name in UTF-8 passes through byte for byte: every byte of a multi-byte character is above
    // 127, so none is mistaken for one of the four that get escaped.
    void requestCorpsCreate(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, const char* teamName);
    void requestCorpsQuit(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // Free text may hold the bytes that split a request: "100%+1" is written as "100%25%2B1". Left
    // bare, the "+" would be read as a space by form decoding.
    void requestCorpsNotice(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                            cocos2d::CCString* notice);
    void requestCorpsMyMessage(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCorpsUpMembers(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCorpsShowFriend(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int friendId);
    void requestCorpsKick(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                          cocos2d::CCString* friendId);
    void requestCorpsAppoint(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                             cocos2d::CCString* friendId);
    void requestCorpsPackageIndex(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCorpsMall(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCorpsBuy(int productId, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestCorpsInvite(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int teamId);
    void requestCorpsSearchByName(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                  const std::string& teamName);
    void requestCorpsSearchById(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                                const std::string& teamId);
    void requestCorpsFeedback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int targetId,
                              int accept);
    void requestCorpsRefreshMall(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void requestRankReward(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int rewardId);

private:
    // Private, so that getInstance() is the way to a manager. It registers the logout observer, so
    // a new manager listens for MSG_SDK_LOGOUT from the start.
    CGameSceneHttpManager();
    // Runs when the last reference is released; being private, it keeps others from deleting the
    // manager directly. It gives back the token and the last parameters and removes the logout
    // observer, since the notification center does not retain its targets and would otherwise call
    // a deleted object.
    ~CGameSceneHttpManager() override;
    // The argument is whatever object was posted with the notification and is ignored; a logout
    // takes the same path as any other return to login.
    void onSdkLogout(cocos2d::CCObject*) { returnToLogin(); }
    // Registers under the name that the destructor removes. Change both together, or the
    // notification center keeps an entry for a manager that is gone.
    void observeLogout();
    // Returns a reference to a stored string, not a copy, and buildUrl() holds it while it writes
    // the body, so the server must not be changed in between. buildUrl() adds the "?" itself; the
    // stored address is expected without one.
    const std::string& endpointOf(bool social) const;
    // Builds the row's keys with the values given in the same order and sends it enciphered.
    void sendAction(const char* function, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                    std::initializer_list<CGameHttpValue> values);
    // Values and keys are matched by position, so a value to be left out still needs its place:
    // for keys a, b and c, the list {1, omit(), 3} sends a=1 and c=3. A key should not bear the
    // name of a common parameter such as "version" or "domainId", because buildUrl() then drops
    // the caller's value for the common one; "token" is the exception.
    void sendRow(const CGameHttpAction* row, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                 std::initializer_list<CGameHttpValue> values);
    void send(CGameHttpRequest* request, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    bool handleCentrally(cocos2d::CCDictionary* reply);
    // The callback is a menu handler, which is the type that the CCObject* forms of
    // returnToLogin() and openUpdateUrl() fit.
    void showCentralBox(const char* message, cocos2d::SEL_MenuHandler callback);

    // One owned reference, or null for no token. Assign it through setToken() so that the retain
    // and release stay paired.
    cocos2d::CCString* m_token = nullptr;
    // Starts at 0, one of the settings' own environments, so addresses from setServer() stay
    // unused until this becomes 4.
    int m_environment = 0;
    std::string m_updateUrl;
    // This and the social address are empty until setServer() and are read only in environment 4.
    std::string m_gameEndpoint;
    std::string m_socialEndpoint;
    // purgeInstance() does not consult this flag; it unschedules performReturnToLogin() whether or
    // not one is due.
    bool m_returnPending = false;
    // Recorded even for an optcode without a row in the action table. buildUrl() then still
    // produces a text, with an empty address and a body that begins "c=&a=".
    int m_lastOptcode = 0;
    // An owned reference. buildUrl() retains the new dictionary before it releases the old one, so
    // passing the same dictionary twice, or getLastParams() itself, does not free it while it is
    // being read.
    cocos2d::CCDictionary* m_lastParams = nullptr;
};
