#pragma once
// What the world map asks of the hub scene that holds it. The hub implements it; the map finds
// it as its parent, so a map on its own (tests, a bare scene) simply skips these calls.
class GameMapHub {
public:
    virtual ~GameMapHub() = default;
    // The menu bar and side buttons leave while a dungeon is open and come back after.
    virtual void hideHudButtons() = 0;
    virtual void showHudButtons() = 0;
    // The map's unlock sequence is over: the hub's pending level-up and start-up chain follow.
    virtual void onMapReady() = 0;
    // The map has scrolled to an entrance a tutorial introduces: the hub starts its step.
    virtual void onMapFocusDone() = 0;
};
