#pragma once
// The player's level table (UserLevExp): "LevExp" is the total experience of a level. Levels above
// 100 read as 100.

// The first level whose "LevExp" exceeds exp; 1 when there is no such row.
int getLevelForExp(int exp);
// The experience of one level step: this level's "LevExp" minus the one below; a level below 2
// gives its own value. 0 without a row; without the row below, the level's own value.
int getLevelUpExp(int level);
// The "LevExp" of the level; 0 without a row.
int getTotalExpForLevel(int level);
