/*
 * Holds one step of a story script and turns a script key into its type number. The key's place in
 * the table sets the number, so the table and the Type enum must keep the same order.
 */
#include "map/StageStoryEvent.h"

#include <cstring>

using namespace cocos2d;

namespace {
// Script keys in type order: the key of type n stands at n - 1.
const char* const kKeys[] = {"ph_in",          "pc_in",          "oh_in",     "oc_in", "ph_out",
                             "pc_out",         "oh_out",         "oc_out",    "talk",  "continue_ftue",
                             "do_titandragon", "do_firstdragon", "ftue_login"};
}  // namespace

StageStoryEvent* StageStoryEvent::create() {
    auto* e = new StageStoryEvent();
    e->autorelease();
    return e;
}

StageStoryEvent::~StageStoryEvent() {
    CC_SAFE_RELEASE(m_param);
}

void StageStoryEvent::setParam(CCString* param) {
    // Retain before release, so that setting the string already held does not free it.
    CC_SAFE_RETAIN(param);
    CC_SAFE_RELEASE(m_param);
    m_param = param;
}

int StageStoryEvent::typeOfKey(const char* key) {
    if (!key) return kNone;
    // "talk" stands at index 8 and so gives 9, kTalk. The comparison is case-sensitive.
    for (int i = 0; i < static_cast<int>(sizeof kKeys / sizeof kKeys[0]); ++i)
        if (std::strcmp(kKeys[i], key) == 0) return i + 1;
    return kNone;
}
