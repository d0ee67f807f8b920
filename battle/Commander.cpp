/*
 * Holds one side's lives and mana and reports changes to the battle view. A siege hit goes through
 * hurt(), which leaves the clamping to setHp() and then picks the effects to show. The numbers
 * change the same way with or without a view.
 */
#include "battle/Commander.h"

#include <algorithm>

#include "battle/BattleViewDelegate.h"
#include "battle/DataManager.h"
#include "battle/StateHash.h"

// An initialHp above hp raises the maximum: hp 3 with initialHp 5 starts at 5 of 5. Recovery is
// given per second, so a thirtieth goes to each frame.
Commander::Commander(int side, cocos2d::CCNode* layer, const CommanderInfo& info)
    : m_side(side),
      m_maxHp(std::max(info.hp, info.initialHp)),
      m_hp(info.initialHp),
      m_maxMana(info.mana),
      m_mana(info.initialMana),
      m_manaPerFrame(info.manaFactor * info.manaRecoverSpeed / 30) {
    CC_UNUSED_PARAM(layer);  // the commander view is made by the scene's command panel
}

namespace {
BattleViewDelegate* battleView() {
    // Null while DataManager's constructor runs, as create() stores the instance only afterwards.
    DataManager* dm = DataManager::getInstance();
    return dm ? dm->getView() : nullptr;
}
}  // namespace

void Commander::showMana() const {
    if (BattleViewDelegate* v = battleView()) v->showCommanderMana(m_side, m_mana);
}

void Commander::regenMana() {
    m_mana = std::min(m_maxMana, m_mana + m_manaPerFrame);
    showMana();
}

void Commander::spendMana(float amount) {
    m_mana = std::max(0.0f, m_mana - amount);
    showMana();
}

void Commander::addMana(float amount) {
    m_mana = std::min(m_maxMana, m_mana + amount);
    showMana();
}

void Commander::hurt() {
    // Done first, so the view and the tests below see the clamped new value.
    setHp(m_hp - 1);
    if (BattleViewDelegate* v = battleView()) v->playCommanderHurt(m_side, m_hp);
    if (m_hp == 1 && m_side == 0) {
        if (DataManager* dm = DataManager::getInstance()) dm->onOwnLastStand();
    }
    if (m_hp == 0)
        if (BattleViewDelegate* v = battleView()) v->playCommanderDeath(m_side);
}

void Commander::setHp(int hp) {
    m_hp = std::min(std::max(hp, 0), m_maxHp);
    if (BattleViewDelegate* v = battleView()) v->onCommanderHp(m_side, m_hp);
}

float Commander::getHpRatio() const {
    if (m_maxHp <= 0) return 0;
    return std::clamp(static_cast<float>(m_hp) / static_cast<float>(m_maxHp), 0.0f, 1.0f);
}

uint64_t Commander::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(h, m_hp);
    h = mix(h, m_maxHp);
    h = mix(h, m_mana);
    return mix(h, m_maxMana);
}
