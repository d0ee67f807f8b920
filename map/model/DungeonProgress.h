#pragma once
// The player's progress on the map, as the login and battle replies leave it, and how the map's
// dungeons reach it: the player state keeps the progress and installs the reader at its start.
#include <vector>

// The player's progress in one level of a normal dungeon.
struct LevelProgress {
    int levelId = 0;
    bool opened = false;
    bool failed = false;
    int rank = 0;  // 0 never fought, 8 lost, else the best winning grade (smaller is better)
    int score = 0;
};

// The player's progress in one dungeon of the map.
struct DungeonProgress {
    int dungeonId = 0;
    int wildValue = 0;  // best rank of the wild fight; 0 none
    int bossValue = 0;  // best rank of the boss fight; 0 none
    std::vector<LevelProgress> levels;
};

// What the dungeons read of the player: the player state implements it and installs itself.
// Without one, the dungeons read a new player (no experience, no progress).
class DungeonProgressSource {
public:
    virtual ~DungeonProgressSource() = default;
    virtual int getExp() const = 0;
    virtual DungeonProgress* findDungeonProgress(int dungeonId) = 0;

    static DungeonProgressSource* current();
    static void install(DungeonProgressSource* source);
};
