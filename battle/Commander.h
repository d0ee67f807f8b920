#pragma once
#include <cstdint>

#include "battle/BattleSetup.h"

// A side's commander: its lives (siege hits take one each) and the mana that pays for skills.
class Commander {
public:
    Commander(int side, cocos2d::CCNode* layer, const CommanderInfo& info);

    void regenMana();
    void spendMana(float amount);
    void addMana(float amount);
    void hurt();
    void setHp(int hp);
    bool isAlive() const { return m_hp > 0; }
    int getHp() const { return m_hp; }
    int getMaxHp() const { return m_maxHp; }
    float getHpRatio() const;
    float getMana() const { return m_mana; }
    float getMaxMana() const { return m_maxMana; }
    int getSide() const { return m_side; }

    uint64_t hashState(uint64_t h) const;

private:
    void showMana() const;

    int m_side;
    int m_maxHp;
    int m_hp;
    float m_maxMana;
    float m_mana;
    float m_manaPerFrame;
};
