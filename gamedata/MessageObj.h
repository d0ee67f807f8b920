#pragma once
// Payloads carried as the object of the game's change notifications. Observers cast the
// notification's object to the class the poster is known to send.
#include "cocos2d_base.h"

class MessageObj : public cocos2d::CCObject {
public:
    // The name pointer is kept, not copied: posters pass string literals.
    static MessageObj* create(const char* name);
    virtual bool setName(const char* name);
    const char* getName() const { return m_name; }

protected:
    const char* m_name = nullptr;
};

class PlayerInfoMsgObj : public MessageObj {
public:
    static PlayerInfoMsgObj* create(const char* name, int value);
    int getValue() const { return m_value; }

protected:
    int m_value = 0;
};

// Hero statistics for the hero journey's tasks. heroCardId is the hero the statistic belongs to
// (in battles its object id, which for the player's heroes is the card id); -1 and false mark
// what a kind of payload leaves unset.
class JourneyMsgObj : public MessageObj {
public:
    static JourneyMsgObj* create(const char* name, int heroCardId, int value);
    static JourneyMsgObj* createWithDetail(const char* name, int heroCardId, int value, int otherId, bool won,
                                           int bossId, bool ownSide);
    static JourneyMsgObj* createAttendBattle(int heroCardId, int value, int otherId, bool won, int bossId,
                                             int dungeonId, int levelId, int secondsLeft, int commanderHp,
                                             int commanderMaxHp, bool noHeroLost, bool allEnemiesKilled,
                                             bool rankBattle);
    static JourneyMsgObj* createBattleBatch(int heroCardId, int bossId, int dungeonId, int levelId, int count);

    int heroCardId = 0;
    // Level, skill level, damage, a count or seconds; for kills the card id of the hero killed.
    int value = 0;
    // For kills the hero id of the hero killed, for damage the card id of the hero hit (the boss
    // id in boss battles).
    int otherId = 0;
    bool won = false;
    bool ownSide = false;
    int bossId = 0;
    int dungeonId = 0;
    int levelId = 0;
    int secondsLeft = 0;
    int commanderHp = 0;
    int commanderMaxHp = 0;
    bool noHeroLost = false;
    bool allEnemiesKilled = false;
    bool rankBattle = false;
    // Mop-up sweeps.
    int count = 0;

private:
    static JourneyMsgObj* make(const char* name, int heroCardId, int value, int otherId, int unset);
};
