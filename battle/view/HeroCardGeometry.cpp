/*
 * Computes where cards stand, wait, slide and may be dragged, and maps a dragged point back to a
 * cell. Everything is derived from the visible size and the constants of the class, without state.
 * Side 1 lies above the centre and is mirrored upwards; any other side value counts as the own
 * side below.
 */
#include "battle/view/HeroCardGeometry.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {
float columnX(const CCSize& visible, int column) {
    // Column 2 is the centre: at a width of 1136, column 0 stands at 184 and column 4 at 952.
    return visible.width / 2 + column * HeroCardGeometry::kColumnWidth - 2 * HeroCardGeometry::kColumnWidth;
}
float rowY(const CCSize& visible, int side, int row, int rowHeight) {
    float out = row * rowHeight + HeroCardGeometry::kFrontRowOffset;
    return side == 1 ? visible.height / 2 + out : visible.height / 2 - out;
}
}  // namespace

CCPoint HeroCardGeometry::cardCentre(int side) {
    return side == 1 ? ccp(0, 15) : ccp(0, -15);
}

CCPoint HeroCardGeometry::shadowOffset(int side) {
    return side == 1 ? ccp(-7, -20) : ccp(-7, 0);
}

CCPoint HeroCardGeometry::battleHome(const CCSize& visible, int side, int slot) {
    if (slot < 0) return ccp(visible.width / 2, visible.height / 2);
    // Slot 7 is row 1, column 2.
    return ccp(columnX(visible, slot % 5), rowY(visible, side, slot / 5, kBattleRowHeight));
}

CCPoint HeroCardGeometry::frontHome(const CCSize& visible, int side, int slot) {
    // The double modulo keeps a negative slot in range: -1 becomes column 4.
    return ccp(columnX(visible, ((slot % 5) + 5) % 5), rowY(visible, side, 0, kBattleRowHeight));
}

CCPoint HeroCardGeometry::formationHome(const CCSize& visible, int side, int row, int column) {
    return ccp(columnX(visible, column), rowY(visible, side, row, kFormationRowHeight));
}

CCPoint HeroCardGeometry::startPosition(const CCPoint& home, int side, float speed) {
    // Speed 2.5 or less waits 425 points out, 7.5 or more 675.
    float away = 300 + 50 * std::clamp(speed, 2.5f, 7.5f);
    return side == 1 ? ccp(home.x, home.y + away) : ccp(home.x, home.y - away);
}

float HeroCardGeometry::enterMoveSeconds(float startY, float homeY) {
    // The extra 20 is the overshoot: 425 points from home make 445 to travel, about 0.56 s.
    return (std::fabs(homeY - startY) + 20) / 100 * 0.125f;
}

CCPoint HeroCardGeometry::enterOvershoot(const CCPoint& home, int side) {
    return side == 1 ? ccp(home.x, home.y - 20) : ccp(home.x, home.y + 20);
}

CCPoint HeroCardGeometry::clampDragPosition(const CCSize& visible, const CCPoint& p, int rowViewOffset) {
    float extra = rowViewOffset > 0 ? kFormationRowHeight : 0;
    // At a height of 640 the front row is at y 170, so dragging spans 160 to 180, or -140 to 180
    // with the second row shown.
    float front = visible.height / 2 - kFrontRowOffset;
    return ccp(std::clamp(p.x, visible.width / 2 - 384, visible.width / 2 + 384),
               std::clamp(p.y, front - extra - 10, front + 10));
}

void HeroCardGeometry::cellAtPosition(const CCSize& visible, const CCPoint& p, int* row, int* column) {
    // Truncation towards zero keeps a card lifted a little above the front row in row 0.
    if (row) *row = static_cast<int>((visible.height / 2 - p.y) / kFormationRowHeight);
    if (!column) return;
    float cx = visible.width / 2;
    // The bounds lie midway between neighbouring columns, so a card snaps to the nearest one and
    // any x gives 0 to 4. The row has no such limit and relies on a clamped point.
    static const float kBounds[] = {-288, -96, 96, 288};
    int c = 0;
    while (c < 4 && p.x >= cx + kBounds[c]) ++c;
    *column = c;
}

bool HeroCardGeometry::isFormationCardPushed(int side, int row, int rowViewOffset) {
    // A shifted view pushes one whole side back; at offset 0 it is the rows behind the front on
    // both sides.
    if (rowViewOffset < 0) return side == 0;
    if (rowViewOffset > 0) return side == 1;
    return row != 0;
}

CCPoint HeroCardGeometry::formationPushedHome(const CCPoint& home, int side) {
    return side == 1 ? ccp(home.x, home.y + 100) : ccp(home.x, home.y - 100);
}

bool HeroCardGeometry::isInCard(const CCPoint& local, int side) {
    CCPoint c = cardCentre(side);
    float dx = local.x - c.x, dy = local.y - c.y;
    // Comparing squares avoids a root, and a touch exactly on the circle counts as a hit.
    return dx * dx + dy * dy <= kHitRadiusSquared;
}
