#pragma once
// The rune screen's property panel: the seven equipment properties of the placed hero with the
// total its equipment gives, and the change a dragged piece would bring against the piece worn
// in its part. Four properties are percentages: the raw values are divided by the conversion
// factors of the hero's level (x 100), or by 100 where the level has none.
#include <string>

#include "cocos2d.h"

class EquipCard;
class HomeCard;
struct EquipStats;

class EquipPropertyPanel {
public:
    static constexpr int kPanelTag = 2000;
    static constexpr int kValueTagBase = 2100;
    static constexpr int kChangeTagBase = 2200;
    static constexpr int kRows = 7;

    // Row 1 to 7: hp, atk, spd, cri, hit, def, res.
    static float propertyOf(const EquipStats& stats, int row);
    static bool isPercentage(int row);
    // The divisors of the percentage rows for a hero level, by row (flat rows: 1).
    static void divisors(int level, float out[kRows + 1]);
    static std::string formatValue(int row, float sum, float divisor);
    // Empty for no change; the sign is kept in the number of a fall ("↓-5").
    static std::string formatChange(int row, float difference, float divisor);

    // The panel's labels, built by the rune screen.
    static void fill(cocos2d::CCNode* panel, HomeCard* hero);
    static void showChange(cocos2d::CCNode* panel, HomeCard* hero, EquipCard* dragged);
    // Empties the value (2100) or change (2200) labels.
    static void clear(cocos2d::CCNode* panel, int base);
};
