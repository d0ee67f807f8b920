/*
 * Builds the autoreleased payloads for notifications. The hero payloads with details all go
 * through make(), which fills the six parameters with one filler value before the caller's own
 * values are written over it.
 */
#include "app/MessageObj.h"

USING_NS_CC;

MessageObj* MessageObj::create(const char* name) {
    MessageObj* obj = new MessageObj();
    obj->setName(name);
    obj->autorelease();
    return obj;
}

bool MessageObj::setName(const char* name) {
    // Only the pointer is stored, so the text must outlive the object.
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

JourneyMsgObj* JourneyMsgObj::make(const char* name, int heroId, int value, int otherId, int unsetParameter) {
    JourneyMsgObj* obj = new JourneyMsgObj();
    obj->setName(name);
    obj->heroId = heroId;
    obj->value = value;
    obj->otherId = otherId;
    // The filler marks parameters the caller does not give: -1 for create and createWithDetail, 0
    // for the battle payloads.
    for (int& p : obj->parameters) p = unsetParameter;
    obj->autorelease();
    return obj;
}

JourneyMsgObj* JourneyMsgObj::create(const char* name, int heroId, int value) {
    return make(name, heroId, value, -1, -1);
}

JourneyMsgObj* JourneyMsgObj::createWithDetail(const char* name, int heroId, int value, int otherId, bool won,
                                               int parameter1, bool flag2) {
    // Only parameters[0] is given here; indexes 1 to 5 stay -1, and flag3 to flag5 stay false.
    JourneyMsgObj* obj = make(name, heroId, value, otherId, -1);
    obj->won = won;
    obj->flag2 = flag2;
    obj->parameters[0] = parameter1;
    return obj;
}

JourneyMsgObj* JourneyMsgObj::createAttendBattle(int heroId, int value, int otherId, bool won, int parameter1,
                                                 int parameter2, int parameter3, int parameter4,
                                                 int parameter5, int parameter6, bool flag3, bool flag4,
                                                 bool flag5) {
    JourneyMsgObj* obj = make("MSG_HERO_ATTEND_BATTLE", heroId, value, otherId, 0);
    obj->won = won;
    obj->flag2 = true;
    const int given[6] = {parameter1, parameter2, parameter3, parameter4, parameter5, parameter6};
    // All six slots are overwritten, so the filler 0 passed to make() does not survive here.
    for (int i = 0; i < 6; ++i) obj->parameters[i] = given[i];
    obj->flag3 = flag3;
    obj->flag4 = flag4;
    obj->flag5 = flag5;
    return obj;
}

JourneyMsgObj* JourneyMsgObj::createBattleBatch(int heroId, int parameter1, int parameter2, int parameter3,
                                                int extra) {
    // value and otherId are 0 here, while create() uses -1 for otherId. Parameters 3 to 5 keep the
    // filler 0, and the flags stay false.
    JourneyMsgObj* obj = make("MSG_HERO_BATTLE_BATCH", heroId, 0, 0, 0);
    obj->parameters[0] = parameter1;
    obj->parameters[1] = parameter2;
    obj->parameters[2] = parameter3;
    obj->extra = extra;
    return obj;
}
