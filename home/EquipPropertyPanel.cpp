/*
 * Works out the seven property rows of the panel and writes them into labels found by tag, base
 * plus row number. fill shows the hero's equipment total and showChange the dragged piece minus
 * the worn one; both fetch the divisors for the hero's level and pass them on to the formatting
 * methods. The row number ties a stat, its percentage flag, its divisor and its label together, so
 * a new order has to be made in all of them.
 */
#include "home/EquipPropertyPanel.h"

#include "gamedata/CGameSceneDataManager.h"
#include "home/EquipCard.h"
#include "home/HomeCard.h"

USING_NS_CC;

namespace {

const ccColor3B kRise = {0, 255, 0};
const ccColor3B kFall = {255, 0, 0};

CCLabelTTF* labelOf(CCNode* panel, int tag) {
    return panel ? dynamic_cast<CCLabelTTF*>(panel->getChildByTag(tag)) : nullptr;
}

}  // namespace

float EquipPropertyPanel::propertyOf(const EquipStats& s, int row) {
    switch (row) {
        case 1: return s.hp;
        case 2: return s.atk;
        case 3: return s.spd;
        case 4: return s.cri;
        case 5: return s.hit;
        case 6: return s.def;
        case 7: return s.res;
        default: return 0;
    }
}

bool EquipPropertyPanel::isPercentage(int row) {
    return row == 3 || row == 4 || row == 5 || row == 7;
}

// Fills in the fallbacks first, 100 for percentage rows and 1 for flat ones, so that the early
// return leaves a usable array. A res factor of 1.2 makes out[7] 120, and a raw 24 is then shown
// as +20.00%.
void EquipPropertyPanel::divisors(int level, float out[kRows + 1]) {
    for (int row = 0; row <= kRows; ++row) out[row] = isPercentage(row) ? 100 : 1;
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(
        CCString::createWithFormat("select res, spd, cri, hit from PropertyExchange where level = %d", level)
            ->getCString(),
        rows);
    auto* first = rows->count() ? dynamic_cast<CCArray*>(rows->objectAtIndex(0)) : nullptr;
    if (!first || first->count() < 4) return;
    auto factor = [first](unsigned column) {
        auto* text = dynamic_cast<CCString*>(first->objectAtIndex(column));
        return text ? text->floatValue() * 100 : 100;
    };
    // The query's columns are res, spd, cri and hit, which are rows 7, 3, 4 and 5.
    out[7] = factor(0);
    out[3] = factor(1);
    out[4] = factor(2);
    out[5] = factor(3);
}

std::string EquipPropertyPanel::formatValue(int row, float sum, float divisor) {
    if (!isPercentage(row)) return CCString::createWithFormat("+%d", int(sum))->m_sString;
    return CCString::createWithFormat("+%.2f%%", sum / divisor * 100)->m_sString;
}

std::string EquipPropertyPanel::formatChange(int row, float difference, float divisor) {
    const bool percentage = isPercentage(row);
    // A raw fall of 6 against a divisor of 120 gives -0.05 and the text ↓-5.00%.
    const float d = percentage ? difference / divisor : difference;
    if (d == 0) return {};
    if (percentage) return CCString::createWithFormat(d > 0 ? "↑%.2f%%" : "↓%.2f%%", d * 100)->m_sString;
    return CCString::createWithFormat(d > 0 ? "↑%d" : "↓%d", int(d))->m_sString;
}

void EquipPropertyPanel::fill(CCNode* panel, HomeCard* hero) {
    if (!panel || !hero) return;
    panel->setVisible(true);
    EquipStats bonus;
    hero->getEquipmentBonus(bonus);
    float divisor[kRows + 1];
    divisors(hero->getLevel(), divisor);
    for (int row = 1; row <= kRows; ++row) {
        if (CCLabelTTF* label = labelOf(panel, kValueTagBase + row))
            label->setString(formatValue(row, propertyOf(bonus, row), divisor[row]).c_str());
    }
}

void EquipPropertyPanel::showChange(CCNode* panel, HomeCard* hero, EquipCard* dragged) {
    if (!panel || !hero || !dragged) return;
    // An empty part counts as 0 in each row, so the whole stat of the dragged piece shows as a
    // rise.
    const EquipCard* worn = hero->getEquipByPart(dragged->getPart());
    float divisor[kRows + 1];
    divisors(hero->getLevel(), divisor);
    for (int row = 1; row <= kRows; ++row) {
        CCLabelTTF* label = labelOf(panel, kChangeTagBase + row);
        if (!label) continue;
        const float difference =
            propertyOf(dragged->getStats(), row) - (worn ? propertyOf(worn->getStats(), row) : 0);
        label->setString(formatChange(row, difference, divisor[row]).c_str());
        // For no change the text is empty, so the label's old colour can stay.
        if (difference != 0) label->setColor(difference > 0 ? kRise : kFall);
    }
}

void EquipPropertyPanel::clear(CCNode* panel, int base) {
    for (int row = 1; row <= kRows; ++row)
        if (CCLabelTTF* label = labelOf(panel, base + row)) label->setString("");
}
