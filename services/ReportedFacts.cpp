/*
 * Posts each fact synchronously under its kName; only LevelShown carries a payload.
 */
#include "services/ReportedFacts.h"

namespace {
void postNamed(const char* name, cocos2d::CCObject* payload = nullptr) {
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}
}  // namespace

void MessageBoxClosed::post() {
    postNamed(kName);
}
void ErrorDialogClosed::post() {
    postNamed(kName);
}
void LevelUpClosed::post() {
    postNamed(kName);
}
void BattleEnded::post() {
    postNamed(kName);
}

void LevelShown::post(int level) {
    auto* fact = new LevelShown();
    fact->level = level;
    postNamed(kName, fact);
    // Observers have already run inside postNamed, so this drops the reference new gave; an
    // observer keeping the fact must retain it.
    fact->release();
}
