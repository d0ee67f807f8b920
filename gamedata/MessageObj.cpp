/*
 * Builds the payload objects that travel with notifications. Each factory allocates one, names it,
 * fills its fields and leaves it to the autorelease pool, so whoever needs it beyond the current
 * pool has to retain it. The journey factories share make(), which sets the common fields and one
 * unset value, and then overwrite the fields they have data for.
 */
#include "MessageObj.h"

USING_NS_CC;

MessageObj* MessageObj::create(const char* name) {
    MessageObj* obj = new MessageObj();
    obj->setName(name);
    obj->autorelease();
    return obj;
}

bool MessageObj::setName(const char* name) {
    // A name taken from a temporary string would dangle as soon as that string is gone.
    m_name = name;
    return true;
}

PlayerInfoMsgObj* PlayerInfoMsgObj::create(const char* name, int value) {
    PlayerInfoMsgObj* obj = new PlayerInfoMsgObj();
    obj->setName(name);
    obj->m_value = value;
    obj->autorelease();
    return obj;
}

JourneyMsgObj* JourneyMsgObj::make(const char* name, int heroCardId, int value, int otherId, int unset) {
    JourneyMsgObj* obj = new JourneyMsgObj();
    obj->setName(name);
    obj->heroCardId = heroCardId;
    obj->value = value;
    obj->otherId = otherId;
    // These six fields share the caller's unset value. The flags and count are not among them and
    // keep their class defaults.
    for (int* field : {&obj->bossId, &obj->dungeonId, &obj->levelId, &obj->secondsLeft, &obj->commanderHp,
                       &obj->commanderMaxHp})
        *field = unset;
    obj->autorelease();
    return obj;
}

JourneyMsgObj* JourneyMsgObj::create(const char* name, int heroCardId, int value) {
    return make(name, heroCardId, value, -1, -1);
}

JourneyMsgObj* JourneyMsgObj::createWithDetail(const char* name, int heroCardId, int value, int otherId, bool won,
                                               int bossId, bool ownSide) {
    // The dungeon, level, time and commander fields stay -1 in this kind of payload.
    JourneyMsgObj* obj = make(name, heroCardId, value, otherId, -1);
    obj->won = won;
    obj->ownSide = ownSide;
    obj->bossId = bossId;
    return obj;
}

JourneyMsgObj* JourneyMsgObj::createAttendBattle(int heroCardId, int value, int otherId, bool won, int bossId,
                                                 int dungeonId, int levelId, int secondsLeft, int commanderHp,
                                                 int commanderMaxHp, bool noHeroLost, bool allEnemiesKilled,
                                                 bool rankBattle) {
    // The unset value 0 does not survive, since all six fields it goes to are assigned below.
    JourneyMsgObj* obj = make("MSG_HERO_ATTEND_BATTLE", heroCardId, value, otherId, 0);
    obj->won = won;
    obj->ownSide = true;
    obj->bossId = bossId;
    obj->dungeonId = dungeonId;
    obj->levelId = levelId;
    obj->secondsLeft = secondsLeft;
    obj->commanderHp = commanderHp;
    obj->commanderMaxHp = commanderMaxHp;
    obj->noHeroLost = noHeroLost;
    obj->allEnemiesKilled = allEnemiesKilled;
    obj->rankBattle = rankBattle;
    return obj;
}

JourneyMsgObj* JourneyMsgObj::createBattleBatch(int heroCardId, int bossId, int dungeonId, int levelId, int count) {
    // Here 0 does remain, in secondsLeft and both commander fields as well as in value and
    // otherId, so a test for -1 does not recognise them as unset.
    JourneyMsgObj* obj = make("MSG_HERO_BATTLE_BATCH", heroCardId, 0, 0, 0);
    obj->bossId = bossId;
    obj->dungeonId = dungeonId;
    obj->levelId = levelId;
    obj->count = count;
    return obj;
}
