// Energy recovery, the "energy_full" local notification and the active potion's timers.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CGamePlayerInfoManager.h"
#include "gamedata/StaticConstants.h"
#include "services/Services.h"
#include "PushHelper.h"
#include "gamedata/MessageObj.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/model/HomePotion.h"

USING_NS_CC;

namespace {

const char* const kEnergyFullKey = "energy_full";

int energyMax() {
    return StaticConstants::intOf("energy_max");
}

int recoverTime() {
    return StaticConstants::intOf("energy_recover_time");
}

// A potion period below one second would leave no whole second to count the schedule in.
float potionPeriod(const HomePotion& potion) {
    return std::max(1.0f, potion.add_energy_recover_speed_rate);
}

}  // namespace

void CGamePlayerInfoManager::addTimer(int id, float seconds, SEL_CallFunc finish, bool ticks) {
    // The recovery countdown ticks every second with nobody listening, as the status bar's label
    // counts on its own.
    Services::timers().addTimer(id, seconds, this, finish, ticks ? 1.0f : 0.0f, ticks ? this : nullptr,
                     ticks ? callfunc_selector(CGamePlayerInfoManager::onEnergyTick) : nullptr);
}

void CGamePlayerInfoManager::onEnergyTick() {}

void CGamePlayerInfoManager::setEnergy(int energy) {
    if (energy < 0) return;
    int cap = energyMax();
    if (energy < cap && m_energy >= cap) startEnergyTimer(recoverTime());
    PlayerInfoMsgObj* payload = PlayerInfoMsgObj::create("MSG_ENERGY_CHANGE", energy);
    m_energy = energy;
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_ENERGY_CHANGE", payload);
    if (energy >= cap) {
        PushHelper::getInstance()->cancelLocalNotification(kEnergyFullKey);
    } else {
        PushHelper::getInstance()->scheduleLocalNotification(
            TranslationDirector::getText("local.push.energy_full"), kEnergyFullKey,
            (cap - energy) * recoverTime());
    }
}

void CGamePlayerInfoManager::startEnergyTimer(int seconds) {
    if (seconds < 1) return;
    addTimer(kEnergyTimerId, float(seconds), callfunc_selector(CGamePlayerInfoManager::onEnergyTimerFinished),
             true);
    m_countdownStart = now();
    m_nextRecovery = m_countdownStart + seconds;
}

int CGamePlayerInfoManager::getEnergyCountdown() const {
    if (m_energy >= energyMax()) return 0;
    return std::max(0, m_nextRecovery - now());
}

void CGamePlayerInfoManager::onEnergyTimerFinished() {
    if (m_energy >= energyMax()) return;
    // Within 2 s of the schedule the countdown ended on time and simply starts again.
    bool onTime = std::abs(now() - m_nextRecovery) <= 2;
    if (onTime) startEnergyTimer(recoverTime());
    setEnergy(m_energy + 1);
    // A late end (the background, or a long stall of the main loop that never left the
    // foreground) picks the schedule up at once; the foreground's own catch-up then finds
    // nothing left to do.
    if (!onTime) catchUpEnergy(0);
}

void CGamePlayerInfoManager::addForegroundObserver() {
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    nc->removeObserver(this, "MSG_WILL_ENTER_FOREGROUND");
    nc->addObserver(this, callfuncO_selector(CGamePlayerInfoManager::onEnterForeground),
                    "MSG_WILL_ENTER_FOREGROUND", nullptr);
}

void CGamePlayerInfoManager::onEnterForeground(CCObject*) {
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(CGamePlayerInfoManager::catchUpEnergy), this, 0, 0, 0, false);
}

void CGamePlayerInfoManager::catchUpEnergy(float) {
    int t = now();
    int cap = energyMax();
    if (m_energy >= cap || t <= m_nextRecovery) return;
    int period = recoverTime();
    if (period < 1) return;
    int passed = t - m_nextRecovery;
    int gained = passed / period;
    m_nextRecovery = t + period - passed % period;
    setEnergy(std::min(m_energy + gained, cap));
    startEnergyTimer(m_nextRecovery - t);
}

void CGamePlayerInfoManager::setActivePotion(int potionId, int secondsLeft) {
    if (potionId < 1 || secondsLeft < 1) return;
    m_activePotionId = potionId;
    m_potionDuration = secondsLeft;
    HomePotion* potion = new HomePotion(potionId);
    addTimer(kPotionTimerId, float(secondsLeft),
             callfunc_selector(CGamePlayerInfoManager::onPotionTimerFinished), false);
    if (potion->potion_type == 1) {
        // The points fall on the potion's own period counted from its start, also when the
        // login arrives in mid-effect.
        float period = potionPeriod(*potion);
        int whole = int(period);
        int elapsed = potion->durence - secondsLeft;
        int first = int(period - float(((elapsed % whole) + whole) % whole));
        addPotionEnergyTimer(float(first));
    }
    potion->release();
    m_potionStart = now();
}

void CGamePlayerInfoManager::addPotionEnergyTimer(float seconds) {
    addTimer(kPotionEnergyTimerId, seconds, callfunc_selector(CGamePlayerInfoManager::onPotionEnergyTick),
             false);
}

void CGamePlayerInfoManager::onPotionTimerFinished() {
    Services::timers().removeTimer(kPotionTimerId);
}

void CGamePlayerInfoManager::onPotionEnergyTick() {
    setEnergy(m_energy + 1);
    if (getActivePotionId() == 0) return;
    // No point is scheduled into the potion's last second.
    if (m_potionStart + m_potionDuration - now() < 2) return;
    HomePotion* potion = new HomePotion(m_activePotionId);
    if (potion->potion_type == 1) addPotionEnergyTimer(potionPeriod(*potion));
    potion->release();
}

int CGamePlayerInfoManager::getActivePotionId() const {
    return m_potionStart + m_potionDuration - now() >= 1 ? m_activePotionId : 0;
}
