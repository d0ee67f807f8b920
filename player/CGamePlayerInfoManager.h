#pragma once
// The logged-in player's own values while the game runs. The login reply and every later server
// reply write them through the setters, which announce changes with "MSG_" notifications that the
// screens showing a value observe. Energy recovery and the active potion run on the timer service.
#include <functional>
#include <vector>

#include "cocos2d.h"
#include "gamedata/PlayerVIPData.h"
#include "map/model/DungeonProgress.h"

class DungeonLevelInfo;

class CGamePlayerInfoManager : public cocos2d::CCObject, public DungeonProgressSource {
public:
    // Timer identifiers on the timer service.
    static constexpr int kEnergyTimerId = 100000;
    static constexpr int kPotionTimerId = 99000;
    static constexpr int kPotionEnergyTimerId = 98000;

    static CGamePlayerInfoManager* getInstance();
    // Ends the instance; the next getInstance starts from nothing (tests; the run keeps one).
    static void purge();

    // Seconds since the epoch: the timer service's clock, so both read the same time.
    static int now();
    // A static constant as an integer; 0 when it is missing.

    virtual cocos2d::CCString* getNickname() const { return m_nickname; }
    virtual void setNickname(cocos2d::CCString* nickname);
    virtual int getCoins() const { return m_coins; }
    virtual void setCoins(int coins);
    virtual int getCash() const { return m_cash; }
    virtual void setCash(int cash);
    virtual int getDust() const { return m_dust; }
    virtual void setDust(int dust);
    virtual int getLevel() const { return m_level; }
    virtual int getExpInLevel() const;
    virtual int getEnergy() const { return m_energy; }
    virtual void setEnergy(int energy);
    int getExp() const override { return m_exp; }
    virtual void setExp(int exp);
    virtual int getHeadId() const { return m_headId; }
    virtual void setHeadId(int headId);
    virtual int getFriendLimit() const { return m_friendLimit; }
    virtual void setFriendLimit(int limit);
    virtual int getItemBagSize() const { return m_itemBagSize; }
    virtual void setItemBagSize(int size);
    virtual int getCardBagSize() const { return m_cardBagSize; }
    virtual void setCardBagSize(int size);
    virtual int getEnergyCountdown() const;
    virtual int getCorpsId() const { return m_corpsId; }
    virtual void setCorpsId(int id) { m_corpsId = id; }
    virtual int getCorpsTickets() const { return m_corpsTickets; }
    virtual void setCorpsTickets(int tickets);
    virtual int getMaxClearedLevelId() const { return m_maxClearedLevelId; }
    virtual void setMaxClearedLevelId(int id) { m_maxClearedLevelId = id; }
    // The position (from 1) of the level row last tapped in a dungeon's level list.
    int getSelectedLevelRow() const { return m_selectedLevelRow; }
    void setSelectedLevelRow(int row) { m_selectedLevelRow = row; }
    virtual int getCorpsLevelId() const { return m_corpsLevelId; }
    virtual void setCorpsLevelId(int id) { m_corpsLevelId = id; }
    virtual int getDayFirstLogin() const { return m_dayFirstLogin; }
    virtual void setDayFirstLogin(int value) { m_dayFirstLogin = value; }
    virtual int getPvpPosition() const { return m_pvpPosition; }
    virtual void setPvpPosition(int position) { m_pvpPosition = position; }
    virtual int getRankPosition() const { return m_rankPosition; }
    virtual void setRankPosition(int position) { m_rankPosition = position; }
    virtual bool isNewsPending() const { return m_newsPending; }
    virtual void setNewsPending(bool pending) { m_newsPending = pending; }
    // The news pages may still open by themselves this login.
    virtual bool isNewsOnce() const { return m_newsOnce; }
    virtual void setNewsOnce(bool once) { m_newsOnce = once; }
    virtual bool isCorpsLeader() const { return m_corpsLeader; }
    virtual void setCorpsLeader(bool leader) { m_corpsLeader = leader; }
    virtual bool isFirstMapVisit() const { return m_firstMapVisit; }
    virtual void setFirstMapVisit(bool first) { m_firstMapVisit = first; }
    virtual bool isPvpEntryPaid() const { return m_pvpEntryPaid; }
    virtual void setPvpEntryPaid(bool paid) { m_pvpEntryPaid = paid; }
    virtual int getCorpsCoins() const { return m_corpsCoins; }
    virtual void setCorpsCoins(int coins);
    virtual int getShowFirstPay() const { return m_showFirstPay; }
    virtual void setShowFirstPay(int value) { m_showFirstPay = value; }
    virtual int getAddFriendInterval() const { return m_addFriendInterval; }
    virtual void setAddFriendInterval(int value) { m_addFriendInterval = value; }
    virtual int getRankScore() const { return m_rankScore; }
    virtual void setRankScore(int score);
    virtual int getRankTier() const { return m_rankTier; }
    virtual cocos2d::CCString* getCorpsName() const { return m_corpsName; }
    virtual void setCorpsName(cocos2d::CCString* name);
    virtual cocos2d::CCArray* getPvpGroup() const { return m_pvpGroup; }
    virtual void setPvpGroup(cocos2d::CCArray* group);
    virtual int getChatBan() const { return m_chatBan; }
    virtual void setChatBan(int value);
    virtual int getFestival() const { return m_festival; }
    virtual void setFestival(int value) { m_festival = value; }

    // An item of a reward that is the player's own: experience (10), a currency or a capacity;
    // any other type is left alone.
    void gainCounter(int type, int count);
    void addExp(int amount);
    int getRankTierForScore(int score);
    void setNews(cocos2d::CCArray* news, int preload);
    cocos2d::CCArray* getActiveNews() const { return m_activeNews; }
    void reset();

    // Copies the login reply's VIP data in and posts "MSG_VIP_EXP_CHANGED" with its experience.
    void setVipData(const PlayerVIPData& data);
    PlayerVIPData& getVipData() { return m_vip; }

    // Dungeon progress records.
    void buildDungeonProgress(int mapId);
    DungeonProgress* findDungeonProgress(int dungeonId) override;
    const std::vector<DungeonProgress>& getDungeonProgress() const { return m_dungeons; }
    LevelProgress* findLevelProgress(int dungeonId, int levelId);
    void updateLevelProgress(int rank);
    bool isUnlocked(int type, int id);
    // The battle being recorded: its dungeon, level and the score of its result.
    void setBattleLevel(int dungeonId, int levelId, int score);

    // The battle being fought: its kind and energy cost, whether it runs, its grade, its boss (of a
    // world-boss or corps-team battle), the hero ids of both PvP teams (tracked with the result)
    // and the stored record being replayed (below 1 a local one). The battle flow sets them.
    void setBattleKind(int kind, int energyCost);
    int getBattleKind() const { return m_battleKind; }
    bool isInBattle() const { return m_inBattle; }
    void setInBattle(bool inBattle) { m_inBattle = inBattle; }
    int getBattleRank() const { return m_battleRank; }
    void setBattleBossId(int bossId) { m_battleBossId = bossId; }
    int getBattleBossId() const { return m_battleBossId; }
    void setBattleHeroIds(const std::vector<int>& own, const std::vector<int>& opponent);
    void setReplayRecordId(int id) { m_replayRecordId = id; }
    int getReplayRecordId() const { return m_replayRecordId; }
    void resetBattleContext();

    int getBattleDungeonId() const { return m_battleDungeonId; }
    int getBattleLevelId() const { return m_battleLevelId; }
    int getEnergyCost() const { return m_energyCost; }
    int getBattleScore() const { return m_battleScore; }
    const std::vector<int>& getOwnHeroIds() const { return m_ownHeroIds; }
    const std::vector<int>& getOpponentHeroIds() const { return m_opponentHeroIds; }

    // Whether a machine's speed-up runs without asking (a setting kept on the device).
    void setSpeedUpHint(bool on);
    bool getSpeedUpHint() const;

    // Energy recovery and the active potion.
    void startEnergyTimer(int seconds);
    void onEnergyTimerFinished();
    void onEnterForeground(cocos2d::CCObject* obj);
    // Observes "MSG_WILL_ENTER_FOREGROUND" once, however often it is asked.
    void addForegroundObserver();
    void catchUpEnergy(float dt);
    void setActivePotion(int potionId, int secondsLeft);
    int getActivePotionId() const;
    void onPotionTimerFinished();
    void onPotionEnergyTick();
    void onEnergyTick();
    int getNextRecoveryTime() const { return m_nextRecovery; }

    ~CGamePlayerInfoManager() override;

private:
    friend class CGameBattleFlow;
    CGamePlayerInfoManager();
    int maximumExp();
    void addTimer(int id, float seconds, cocos2d::SEL_CallFunc finish, bool ticks);
    void addPotionEnergyTimer(float seconds);

    cocos2d::CCString* m_nickname = nullptr;
    int m_coins = 0;
    int m_cash = 0;
    int m_dust = 0;
    int m_level = 0;
    int m_energy = 0;
    int m_exp = 0;
    int m_headId = 0;
    int m_friendLimit = 0;
    int m_itemBagSize = 0;
    int m_cardBagSize = 0;
    int m_corpsId = 0;
    int m_corpsTickets = 0;
    int m_maxClearedLevelId = 0;
    int m_corpsLevelId = 0;
    int m_selectedLevelRow = 0;
    int m_dayFirstLogin = 0;
    int m_pvpPosition = 0;
    int m_rankPosition = 0;
    bool m_newsPending = false;
    bool m_newsOnce = true;
    bool m_corpsLeader = false;
    bool m_firstMapVisit = true;
    bool m_pvpEntryPaid = false;
    int m_corpsCoins = 0;
    int m_showFirstPay = 0;
    int m_addFriendInterval = 0;
    int m_rankScore = 0;
    int m_rankTier = 0;
    cocos2d::CCString* m_corpsName = nullptr;
    cocos2d::CCArray* m_pvpGroup = nullptr;
    int m_chatBan = 0;
    int m_festival = 0;
    int m_maxExp = 0;
    cocos2d::CCArray* m_news = nullptr;
    cocos2d::CCArray* m_activeNews = nullptr;
    cocos2d::CCArray* m_rankLevels = nullptr;

    PlayerVIPData m_vip;
    std::vector<DungeonProgress> m_dungeons;
    int m_battleDungeonId = -1;
    int m_battleLevelId = -1;
    int m_battleScore = 0;
    int m_battleKind = 0;
    int m_battleRank = 0;
    int m_energyCost = -1;
    int m_battleBossId = -1;
    int m_replayRecordId = -1;
    std::vector<int> m_ownHeroIds;
    std::vector<int> m_opponentHeroIds;
    bool m_inBattle = false;
    // Who hears the reply to the battle's result; retained until the reply is handled.
    cocos2d::CCObject* m_replyTarget = nullptr;
    cocos2d::SEL_CallFuncO m_replySelector = nullptr;

    int m_countdownStart = 0;
    int m_nextRecovery = 0;
    int m_activePotionId = 0;
    int m_potionStart = 0;
    int m_potionDuration = 0;
};

// Whether the player has won the battle's level before (the auto-battle toggle is offered then).
bool isCurrentLevelCleared();
