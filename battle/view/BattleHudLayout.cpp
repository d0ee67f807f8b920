/*
 * Pure arithmetic for the heads-up views: it takes sizes, offsets and slots and returns positions,
 * tags and row-view steps without touching a node. A row-view press goes through scrollUp or
 * scrollDown first, and the step they return is then passed to rowCardY for the cards' heights.
 */
#include "battle/view/BattleHudLayout.h"

#include <cstdlib>

using namespace cocos2d;

namespace BattleHudLayout {

std::vector<DigitPlace> timeDigits(int seconds) {
    // The loop below yields no digit for 0, so zero is answered here.
    if (seconds <= 0) return {{0, 0}};
    std::vector<int> digits;  // units first
    for (int s = seconds; s > 0; s /= 10) digits.push_back(s % 10);
    int n = static_cast<int>(digits.size()) - 1;
    std::vector<DigitPlace> out;
    // Units come first and stand rightmost: 75 gives 5 at x 65, then 7 at x -65.
    for (int k = 0; k <= n; ++k) out.push_back({digits[k], 65.0f * n - 130.0f * k});
    return out;
}

RowViewStep scrollUp(int offset) {
    RowViewStep s;
    if (offset <= -1) return s;
    s.moved = true;
    s.offset = offset - 1;
    s.steps = std::abs(offset - 1);
    // Within the range -1 to 1 a press up gives direction 1, also when it returns from 1 to 0;
    // there steps is 0, so the layers still go to y 0.
    s.direction = offset < 2 ? 1 : 0;
    return s;
}

RowViewStep scrollDown(int offset) {
    RowViewStep s;
    if (offset >= 1) return s;
    s.moved = true;
    s.offset = offset + 1;
    s.steps = std::abs(offset + 1);
    s.direction = offset < -1 ? 1 : 0;
    return s;
}

float rowCardY(float h, const RowViewStep& step, int side, int row, float homeY, float currentY) {
    float mid = h / 2;
    // Back in the normal view, front cards go home and second rows wait 550 points from the
    // middle, below for side 0 and above for side 1.
    if (step.steps == 0) {
        if (row == 0) return homeY;
        return side == 0 ? mid - 550 : mid + 550;
    }
    // Own second row in view (direction 0) or the enemy's (direction 1).
    struct Target {
        int direction, side, row;
        float dy;
    };
    static const Target kTargets[] = {
        {0, 0, 0, -150}, {0, 0, 1, -450}, {0, 1, 0, 250}, {1, 1, 0, 150}, {1, 1, 1, 450}, {1, 0, 0, -250},
    };
    for (const Target& t : kTargets)
        if (t.direction == step.direction && t.side == side && t.row == row) return mid + t.dy;
    // Two cases have no target: the enemy's second row in direction 0 and the player's own in
    // direction 1.
    return currentY;
}

CCPoint dropStart(const CCSize& visible, int slot, float widthScale) {
    // Slots are 192 points apart before scaling, and slot 2 falls on the centre line: 192 * 2 -
    // 384 = 0.
    return ccp(visible.width / 2 + (192.0f * slot - 384) * widthScale, visible.height / 2 + 150 * widthScale);
}

CCPoint dropRest(const CCSize& visible, int dropCount) {
    return ccp(visible.width / 2 + 150 + 35.0f * dropCount, 95);
}

bool isNearCard(const CCPoint& touch, const CCPoint& card) {
    float dx = touch.x - card.x, dy = touch.y - (card.y - 15);
    return dx * dx + dy * dy <= 12321.0f;  // 111 squared
}

int talkGroupTag(int base, int dungeonId, int levelPosition) {
    // Dungeon 3, position 7 and base 4000001 give 4030701. Tags stay distinct while both position
    // and dungeon id are below 100; dungeon 100 would carry the first base into the second.
    return dungeonId * 10000 + levelPosition * 100 + base;
}

bool isNarrow(const CCSize& size) {
    // 960 by 640 gives 1.5 and is narrow, 1136 by 640 gives about 1.78 and is not. A zero height
    // answers false instead of dividing by it.
    return size.height > 0 && size.width / size.height < 1.6f;
}

}  // namespace BattleHudLayout
