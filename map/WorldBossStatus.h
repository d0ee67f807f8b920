#pragma once
// The world boss's state from the boss/current reply, as the wild and boss panels keep it.
#include "cocos2d.h"

struct WorldBossStatus {
    int bossId = 0;
    int status = 0;  // 1: the boss is out
    int maxHp = 0;
    int hp = 0;
    int userHitTotal = 0;  // the player's hits on this boss
    int userCd = 0;        // seconds until the player may fight again
    int dungeonId = 0;
    int up = 0;
    int costEnergy = 0;
    int startTime = 0;      // seconds of the wall clock
    int nextStartTime = 0;  // seconds of the wall clock
    int refreshCd = 0;      // seconds of the boss's cycle
    int battleTime = 0;     // seconds a fight lasts

    // Out and alive: the dungeon's entrance shows the boss.
    bool isActive() const { return hp > 0 && status == 1; }
};

// The record of a boss/current reply's "data" for a dungeon; a missing value reads as 0.
WorldBossStatus readWorldBossStatus(cocos2d::CCDictionary* data, int dungeonId);
