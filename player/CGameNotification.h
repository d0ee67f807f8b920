#pragma once
// The payloads the badge store posts: the toolkit's count with each badge key and group, and the
// world map's marker state under "notify_map".
#include <map>

#include "ui/CGameNotification.h"

// Always counts 0: the world map reads the markers themselves.
class CGameMapNotifcation : public CGameNotification {
public:
    static CGameMapNotifcation* create() {
        CGameMapNotifcation* n = new CGameMapNotifcation();
        n->autorelease();
        return n;
    }
    // Map dungeon id to value; above 0 marks the dungeon.
    std::map<int, int> wildBadges;
    // Boss number to value; the first one above 0 shows the boss marker.
    std::map<int, int> bossBadges;
    // 1 while a PvP window is open.
    int pvpOpen = 0;
};
