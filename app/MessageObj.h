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

// Hero statistics for the hero journey's tasks.
class JourneyMsgObj : public MessageObj {
public:
    static JourneyMsgObj* create(const char* name, int heroId, int value);
    static JourneyMsgObj* createWithDetail(const char* name, int heroId, int value, int otherId, bool won,
                                           int parameter1, bool flag2);
    static JourneyMsgObj* createAttendBattle(int heroId, int value, int otherId, bool won, int parameter1,
                                             int parameter2, int parameter3, int parameter4, int parameter5,
                                             int parameter6, bool flag3, bool flag4, bool flag5);
    static JourneyMsgObj* createBattleBatch(int heroId, int parameter1, int parameter2, int parameter3,
                                            int extra);

    int heroId = 0;
    int value = 0;
    int otherId = 0;
    bool won = false;
    bool flag2 = false;
    int parameters[6] = {0, 0, 0, 0, 0, 0};
    bool flag3 = false;
    bool flag4 = false;
    bool flag5 = false;
    int extra = 0;

private:
    static JourneyMsgObj* make(const char* name, int heroId, int value, int otherId, int unsetParameter);
};
