#pragma once
// The player's profession: which recipe line (5 gem, 6 rune, 7 potion recipes) and how much
// profession experience is gathered, against the thresholds of the Profession table.
#include "cocos2d.h"

class ProInfo : public cocos2d::CCObject {
public:
    ProInfo(int type, int exp) : m_type(type), m_exp(exp) {}

    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    int getExp() const { return m_exp; }
    // Stores exp, held just below the top threshold.
    void setExp(int exp);
    // The experience gained within the current level and the level's span; both are minus the
    // top threshold once the top level is reached.
    void getLevelProgress(int& gained, int& span) const;

private:
    int m_type;
    int m_exp;
};
