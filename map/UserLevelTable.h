#pragma once
// The player's level table (UserLevExp): "LevExp" is the total experience at which the player
// leaves a level.

// The first level whose "LevExp" exceeds exp; 1 when there is no such row.
int getLevelForExp(int exp);
// The experience of one level step: this level's "LevExp" minus the one before; a level below 2
// gives its own value. Levels above 100 read as 100; 0 without a row.
int getLevelUpExp(int level);
// The "LevExp" of the level; levels above 100 read as 100; 0 without a row.
int getTotalExpForLevel(int level);
