#pragma once
// The hub scene as the world map and the session's services see it. The hub implements it;
// the map finds it as its parent, so a map on its own (tests, a bare scene) simply skips these
// calls. The session reaches the live hub through live(): the hub's screens build above it.
#include "cocos2d.h"

class GameMapHub {
public:
    virtual ~GameMapHub() = default;

    // The hub on stage or under the scenes pushed over it; none before the first enter.
    static GameMapHub* live();
    static void setLive(GameMapHub* hub);

    // The menu bar and side buttons leave while a dungeon is open and come back after.
    virtual void hideHudButtons() = 0;
    virtual void showHudButtons() = 0;
    // The map's unlock sequence is over: the hub's pending level-up and start-up chain follow.
    virtual void onMapReady() = 0;
    // The map has scrolled to an entrance a tutorial introduces: the hub starts its step.
    virtual void onMapFocusDone() = 0;

    // The scene that holds the hub, for dialogs opened over it.
    virtual cocos2d::CCScene* hubScene() = 0;
    // The call on hubScene() that lets the hub's tutorial triggers go on once a dialog closes.
    virtual cocos2d::SEL_CallFunc mapGuidesSelector() const = 0;
    // Sets the dungeon-focus flag and opens a dungeon's panel on the hub's map now (the hub is
    // on stage).
    virtual void focusAndOpenDungeon(int dungeonId) = 0;
};
