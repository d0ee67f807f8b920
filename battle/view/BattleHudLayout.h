#pragma once
#include <vector>

#include "cocos2d.h"

// The numbers behind the heads-up views: where digits, drops and cards go, how the row view
// steps, and the tutorial's touch radius and talk tags. Kept apart from the nodes so that the
// rules can be checked without running actions.
namespace BattleHudLayout {

struct DigitPlace {
    int digit;
    float x;
};
// The digits of a number of seconds, centred: 65 points per digit either side of the middle
// (negative seconds show as 0).
std::vector<DigitPlace> timeDigits(int seconds);

// One press of a row-view arrow from an offset (0 normal, -1 enemy second row, +1 own second
// row): the new offset, the move's direction (1 towards the enemy rows) and its steps. An arrow
// at the end of its range gives moved false.
struct RowViewStep {
    bool moved = false;
    int offset = 0;
    int direction = 0;
    int steps = 0;
    float layerY() const { return direction == 1 ? -250.0f * steps : 250.0f * steps; }
};
RowViewStep scrollUp(int offset);
RowViewStep scrollDown(int offset);

// Where a card of (side, row) goes in a row-view move; homeY is the card's home. Rows a move
// leaves alone answer their current y.
float rowCardY(float visibleHeight, const RowViewStep& step, int side, int row, float homeY, float currentY);

// Drops line up at the bottom right, 35 points apart.
cocos2d::CCPoint dropStart(const cocos2d::CCSize& visible, int slot, float widthScale);
cocos2d::CCPoint dropRest(const cocos2d::CCSize& visible, int dropCount);

// A tutorial touch counts near a card within 111 points of the point 15 below its centre.
bool isNearCard(const cocos2d::CCPoint& touch, const cocos2d::CCPoint& card);

// The tutorial talk group of a level: base 4000001 before the fight, 5000001 after it.
constexpr int kTalkBeforeFight = 4000001;
constexpr int kTalkAfterFight = 5000001;
int talkGroupTag(int base, int dungeonId, int levelPosition);

// Wide screens (3:2 and wider than 1.6) lay some views out further apart.
bool isNarrow(const cocos2d::CCSize& size);

}  // namespace BattleHudLayout
