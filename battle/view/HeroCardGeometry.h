#pragma once
#include "cocos2d.h"

// Where hero cards stand on the battlefield. Columns are 192 points apart around the centre;
// battle rows are 400 points apart, formation rows 300; the front rows stand 150 points from the
// centre, the own side below it and the enemy side above. Sizes are the visible screen size.
class HeroCardGeometry {
public:
    static const int kColumnWidth = 192;
    static const int kBattleRowHeight = 400;
    static const int kFormationRowHeight = 300;
    static const int kFrontRowOffset = 150;
    // A touch within 111 points of the card centre hits the card.
    static const int kHitRadiusSquared = 111 * 111;

    // The card centre inside the card: the face sits towards the screen centre.
    static cocos2d::CCPoint cardCentre(int side);
    static cocos2d::CCPoint shadowOffset(int side);
    // Home of a battle cell (row x 5 + column); a negative cell is the screen centre.
    static cocos2d::CCPoint battleHome(const cocos2d::CCSize& visible, int side, int slot);
    // Home of a battle slot after a swap: always the front row.
    static cocos2d::CCPoint frontHome(const cocos2d::CCSize& visible, int side, int slot);
    static cocos2d::CCPoint formationHome(const cocos2d::CCSize& visible, int side, int row, int column);
    // Where the card waits before it slides in: farther out the faster the hero (speed 2.5-7.5).
    static cocos2d::CCPoint startPosition(const cocos2d::CCPoint& home, int side, float speed);
    // The slide overshoots home by 20 points towards the centre at 100 points per 0.125 s.
    static float enterMoveSeconds(float startY, float homeY);
    static cocos2d::CCPoint enterOvershoot(const cocos2d::CCPoint& home, int side);

    // Formation dragging (own side only): the card stays over the own rows; the second row is
    // reachable only while the view shows it (row-view offset above 0).
    static cocos2d::CCPoint clampDragPosition(const cocos2d::CCSize& visible, const cocos2d::CCPoint& p,
                                              int rowViewOffset);
    static void cellAtPosition(const cocos2d::CCSize& visible, const cocos2d::CCPoint& p, int* row,
                               int* column);

    // Formation view: which cards stand pushed back (100 points outwards) with touch off.
    static bool isFormationCardPushed(int side, int row, int rowViewOffset);
    static cocos2d::CCPoint formationPushedHome(const cocos2d::CCPoint& home, int side);

    // The hit circle, in the card's node space.
    static bool isInCard(const cocos2d::CCPoint& local, int side);
};
