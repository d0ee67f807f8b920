/*
 * Holds the player's counters and works out what follows from them: the level from experience, the
 * reward tier from the rank score and the news that fits the level. Setters store first and post
 * afterwards, because the notification center calls its observers at once and they may read the
 * value back. Experience has to be set before the news, as the filter uses the level of that
 * moment. The rank thresholds and the experience cap are looked up on first use and kept until a
 * reset.
 */
#include "CGamePlayerInfoManager.h"

#include <algorithm>

#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "services/Services.h"
#include "CGameTimerLayer.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/MessageObj.h"
#include "map/model/UserLevelTable.h"

USING_NS_CC;

namespace {

CGamePlayerInfoManager* s_instance = nullptr;

void post(const char* name, int value) {
    CCNotificationCenter::sharedNotificationCenter()->postNotification(name,
                                                                       PlayerInfoMsgObj::create(name, value));
}

void post(const char* name) {
    CCNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

// The early return matters: releasing a value that already sits in the slot could destroy it
// before it is retained again. A null value just empties the slot.
template <class T>
void retainInto(T*& slot, T* value) {
    if (slot == value) return;
    if (slot) slot->release();
    slot = value;
    if (slot) slot->retain();
}

}  // namespace

CGamePlayerInfoManager* CGamePlayerInfoManager::getInstance() {
    if (!s_instance) s_instance = new CGamePlayerInfoManager();
    return s_instance;
}

// The pointer is cleared before the release, so a getInstance call made during the teardown cannot
// return the dying object. The observers are removed because the notification center does not
// retain its targets and would go on calling a deleted one.
void CGamePlayerInfoManager::purge() {
    if (!s_instance) return;
    CGamePlayerInfoManager* gone = s_instance;
    s_instance = nullptr;
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(gone);
    gone->release();
}

int CGamePlayerInfoManager::now() {
    // The clock counts milliseconds and the fraction is dropped: 1999 gives 1.
    return static_cast<int>(CGameTimerLayer::now() / 1000.0);
}

CGamePlayerInfoManager::CGamePlayerInfoManager() {
    // Both arrays are held by the reference that new gives, so they need no retain and last until
    // the destructor releases them.
    m_activeNews = new CCArray();
    m_rankLevels = new CCArray();
    // The map's dungeons read their locks and completion from the values kept here.
    DungeonProgressSource::install(this);
}

CGamePlayerInfoManager::~CGamePlayerInfoManager() {
    // Another source may have been installed since; it must stay in place when this one ends.
    if (DungeonProgressSource::current() == this) DungeonProgressSource::install(nullptr);
    CC_SAFE_RELEASE(m_nickname);
    CC_SAFE_RELEASE(m_corpsName);
    CC_SAFE_RELEASE(m_pvpGroup);
    CC_SAFE_RELEASE(m_news);
    CC_SAFE_RELEASE(m_activeNews);
    CC_SAFE_RELEASE(m_rankLevels);
    CC_SAFE_RELEASE(m_replyTarget);
}

void CGamePlayerInfoManager::setNickname(CCString* nickname) {
    retainInto(m_nickname, nickname);
}

void CGamePlayerInfoManager::setCorpsName(CCString* name) {
    retainInto(m_corpsName, name);
}

void CGamePlayerInfoManager::setPvpGroup(CCArray* group) {
    retainInto(m_pvpGroup, group);
}

// The currencies: a negative value is ignored, any other is stored and announced.
void CGamePlayerInfoManager::setCoins(int coins) {
    if (coins < 0) return;
    m_coins = coins;
    post("MSG_COINS_CHANGE", coins);
}

void CGamePlayerInfoManager::setCash(int cash) {
    if (cash < 0) return;
    m_cash = cash;
    post("MSG_CASH_CHANGE", cash);
}

void CGamePlayerInfoManager::setDust(int dust) {
    if (dust < 0) return;
    m_dust = dust;
    post("MSG_DUST_CHANGE", dust);
}

void CGamePlayerInfoManager::setCorpsCoins(int coins) {
    if (coins < 0) return;
    m_corpsCoins = coins;
    post("MSG_TEAM_COINS_CHANGE", coins);
}

void CGamePlayerInfoManager::setHeadId(int headId) {
    // An unchanged id posts nothing, unlike the currencies, which announce every accepted value.
    if (headId == m_headId) return;
    m_headId = headId;
    post("MSG_HEADID_CHANGE", headId);
}

void CGamePlayerInfoManager::setFriendLimit(int limit) {
    if (limit >= 0) m_friendLimit = limit;
}

void CGamePlayerInfoManager::setItemBagSize(int size) {
    if (size >= 1) m_itemBagSize = size;
}

void CGamePlayerInfoManager::setCardBagSize(int size) {
    if (size >= 1) m_cardBagSize = size;
}

void CGamePlayerInfoManager::setCorpsTickets(int tickets) {
    m_corpsTickets = tickets;
    post("MSG_CORPS_TICKET_CHANGE", tickets);
}

void CGamePlayerInfoManager::setChatBan(int value) {
    m_chatBan = value;
    // Posted on each call with 0 or 1, even if nothing changed; other values are stored silently.
    if (value == 0) post("MSG_USER_UNBANNED_CHAR");
    if (value == 1) post("MSG_USER_BANNED_CHAR");
}

// The experience cap is the total of the level below the top level, so the level stops there.
int CGamePlayerInfoManager::maximumExp() {
    // A stored 0 means the cap is not worked out yet. With a top level of 50 it is the total for
    // level 49.
    if (m_maxExp == 0) m_maxExp = getTotalExpForLevel(StaticConstants::intOf("config_user_maxLevel") - 1);
    return m_maxExp;
}

void CGamePlayerInfoManager::setExp(int exp) {
    if (exp < 0) return;
    m_exp = std::min(exp, maximumExp());
    int old = m_level;
    m_level = getLevelForExp(m_exp);
    // Carries the argument as given, which can be above the capped total just stored.
    post("MSG_EXP_CHANGE", exp);
    if (m_level > old) post("MSG_LEVEL_UP", m_level);
}

void CGamePlayerInfoManager::addExp(int amount) {
    if (amount < 0) return;
    int maximum = maximumExp();
    // At the cap a gain changes nothing, so no message goes out.
    if (m_exp >= maximum) {
        m_exp = maximum;
        return;
    }
    // The sum is clamped before the cap is applied: a plain int addition could overflow to a
    // negative number, which would pass under the cap.
    m_exp = std::min(ServerReply::clampedSum(m_exp, amount), maximum);
    int old = m_level;
    m_level = getLevelForExp(m_exp);
    // Carries the gain, where setExp sends the total under the same name.
    post("MSG_EXP_CHANGE", amount);
    // Observers of a level-up read the level reached, whichever setter raised it.
    if (m_level > old) post("MSG_LEVEL_UP", m_level);
}

int CGamePlayerInfoManager::getExpInLevel() const {
    // At level 5 with 1200 points, and 1000 as the total for level 4, the result is 200.
    return m_exp - getTotalExpForLevel(m_level - 1);
}

void CGamePlayerInfoManager::setRankScore(int score) {
    if (score == m_rankScore) return;
    m_rankScore = score;
    int tier = getRankTierForScore(score);
    // The message follows the tier, not the score: going from 210 to 290 between thresholds of 200
    // and 300 is silent.
    if (tier == m_rankTier) return;
    m_rankTier = tier;
    post("MSG_RANK_SCORE_CHANGED");
}

// The number of PvP reward levels a score has reached.
int CGamePlayerInfoManager::getRankTierForScore(int score) {
    // The thresholds are read once and reused; reset empties the list, so the next call reads them
    // again.
    if (m_rankLevels->count() == 0) {
        CGameSceneDataManager::getInstance()->queryRows(
            "SELECT level  FROM PVPRewardData where level !=0  order by(level)", m_rankLevels);
    }
    // Compared as signed numbers: a negative score has reached no level.
    int tier = 0;
    // The rows come in ascending order, so the first threshold above the score ends the count.
    // With 100, 200 and 300, a score of 250 gives 2.
    while (tier < int(m_rankLevels->count())) {
        auto* level = dynamic_cast<CCString*>(m_rankLevels->objectAtIndex(tier));
        if (!level || level->intValue() > score) break;
        ++tier;
    }
    return tier;
}

void CGamePlayerInfoManager::setNews(CCArray* news, int preload) {
    retainInto(m_news, news);
    m_activeNews->removeAllObjects();
    CCArray* upcoming = CCArray::create();
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(news, obj) {
        auto* entry = dynamic_cast<CCDictionary*>(obj);
        if (!entry) continue;
        int low = ServerReply::intOf(entry, "minLevel");
        int high = ServerReply::intOf(entry, "maxLevel");
        // At level 10, news for levels 5 to 15 is active, news for 12 to 20 is upcoming, and news
        // for 1 to 9 is in neither list.
        if (low <= m_level && m_level <= high) {
            m_activeNews->addObject(entry);
        } else if (low >= m_level) {
            upcoming->addObject(entry);
        }
    }
    // The login's news: the images of what comes next are fetched ahead of time.
    if (preload == 1) Services::notices().preloadNoticeImages(upcoming);
}

void CGamePlayerInfoManager::reset() {
    setNickname(nullptr);
    setCorpsName(nullptr);
    setPvpGroup(nullptr);
    CC_SAFE_RELEASE_NULL(m_news);
    // The counters are written directly, not through their setters, so their change messages are
    // not posted. Clearing m_maxExp makes the next use work the cap out again.
    m_maxExp = m_coins = m_cash = m_dust = m_level = m_energy = m_exp = m_headId = 0;
    m_friendLimit = m_itemBagSize = m_cardBagSize = m_corpsTickets = 0;
    m_maxClearedLevelId = m_corpsLevelId = m_dayFirstLogin = m_pvpPosition = m_rankPosition = 0;
    m_newsPending = m_corpsLeader = m_pvpEntryPaid = false;
    m_corpsCoins = m_chatBan = m_rankScore = m_rankTier = 0;
    m_corpsId = -1;
    m_firstMapVisit = true;
    // These two arrays are emptied rather than released, since setNews and getRankTierForScore use
    // them without a null check.
    m_activeNews->removeAllObjects();
    m_rankLevels->removeAllObjects();
    m_vip.resetAll();
    m_dungeons.clear();
    CC_SAFE_RELEASE_NULL(m_replyTarget);
    m_replySelector = nullptr;
    resetBattleContext();
}

void CGamePlayerInfoManager::setVipData(const PlayerVIPData& data) {
    m_vip = data;
    post("MSG_VIP_EXP_CHANGED", data.getVipExp());
}

void CGamePlayerInfoManager::setSpeedUpHint(bool on) {
    CCUserDefault::sharedUserDefault()->setBoolForKey("SpeedUpHint", on);
    CCUserDefault::sharedUserDefault()->flush();
}

bool CGamePlayerInfoManager::getSpeedUpHint() const {
    // Reads false until the setting is first stored.
    return CCUserDefault::sharedUserDefault()->getBoolForKey("SpeedUpHint");
}

// Here -1 stands for no id or no cost. The battle's score and the replayed record's id keep their
// values.
void CGamePlayerInfoManager::resetBattleContext() {
    m_battleDungeonId = m_battleLevelId = m_battleBossId = m_energyCost = -1;
    m_battleKind = m_battleRank = 0;
    m_inBattle = false;
    m_ownHeroIds.clear();
    m_opponentHeroIds.clear();
}

void CGamePlayerInfoManager::setBattleKind(int kind, int energyCost) {
    m_battleKind = kind;
    m_energyCost = energyCost;
}

void CGamePlayerInfoManager::setBattleHeroIds(const std::vector<int>& own, const std::vector<int>& opponent) {
    m_ownHeroIds = own;
    m_opponentHeroIds = opponent;
}

void CGamePlayerInfoManager::gainCounter(int type, int count) {
    // Experience has no row in the table, because a gain must also raise the level and respect the
    // cap.
    if (type == 10) return addExp(count);
    using Getter = int (CGamePlayerInfoManager::*)() const;
    using Setter = void (CGamePlayerInfoManager::*)(int);
    // Pairs each reward type with the getter and setter of its counter. Going through the setter
    // keeps its range check and its message, so a new counter needs just a row here.
    static const struct {
        int type;
        Getter get;
        Setter set;
    } kCounters[] = {
        {11, &CGamePlayerInfoManager::getCoins, &CGamePlayerInfoManager::setCoins},
        {12, &CGamePlayerInfoManager::getCash, &CGamePlayerInfoManager::setCash},
        {13, &CGamePlayerInfoManager::getDust, &CGamePlayerInfoManager::setDust},
        {14, &CGamePlayerInfoManager::getEnergy, &CGamePlayerInfoManager::setEnergy},
        {20, &CGamePlayerInfoManager::getCardBagSize, &CGamePlayerInfoManager::setCardBagSize},
        {21, &CGamePlayerInfoManager::getFriendLimit, &CGamePlayerInfoManager::setFriendLimit},
        {22, &CGamePlayerInfoManager::getItemBagSize, &CGamePlayerInfoManager::setItemBagSize},
        {27, &CGamePlayerInfoManager::getCorpsCoins, &CGamePlayerInfoManager::setCorpsCoins},
    };
    // With 500 coins, type 11 and a count of 30 end in setCoins(530). A type without a row matches
    // nothing and has no effect.
    for (const auto& c : kCounters) {
        // Two rewards near the limit hold the counter at it instead of wrapping it.
        if (c.type == type) (this->*c.set)(ServerReply::clampedSum((this->*c.get)(), count));
    }
}
