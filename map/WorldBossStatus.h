#pragma once
// The world boss's state from the boss/current reply, as the wild and boss panels keep it.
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
};
