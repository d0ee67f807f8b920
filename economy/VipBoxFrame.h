#pragma once
// The message box the VIP boxes share: the message-box frame, as wide as the screen, whose
// middle grows from nothing to the box's height; the owner opens it and is called when it stands
// open. Its parts start hidden.
#include "ui/CGameBoxBackground.h"

class CGameShadeLabel;

struct VipBoxFrame {
    // The frame, at the screen's centre; open() runs its opening.
    static CGameBoxBackground* create(float height);

    // The shaded title of a box, on its banner.
    static CGameShadeLabel* makeTitle(const char* text);
};
