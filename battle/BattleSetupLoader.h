#pragma once
#include <vector>

#include "battle/BattleSetup.h"
#include "cocos2d_base.h"
#include "battle/bosses/BossRecord.h"

struct WeaponParams {
    int weaponId = 0;
    float A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
};

struct EquipStats {
    int equipId = 0;
    float atk = 0, def = 0, hp = 0, res = 0, spd = 0, cri = 0, hit = 0;
};

// Start configurations: every option set for a battle kind before a description is applied.
void setStageBattleParams(int dungeonId, int levelId);
void setWildBattleParams(int dungeonId);
void setBossBattleParams(int bossId, int dungeonId, int bossMaxHp, int bossHp);
void setTutorialBattleParams(int ftueStatus, int dungeonId);

// The battle options of a "battle_info" dictionary: each key applied when present and valid.
void applyBattleInfo(cocos2d::CCDictionary* info);
void readBattleConstants();
// Whether a story name may be loaded: a file directly under "Data/" ending in ".dat".
bool isAllowedStoryPath(const std::string& path);
void loadStory(const char* path);

void makeCommanderInfo(CommanderInfo& out, int side, const char* name, int commanderId, int initialHp,
                       int rank);
void loadCommanderInfo(CommanderInfo& out, cocos2d::CCDictionary* commander, int side);
void loadFightCardList(cocos2d::CCArray* list, int side);
void makeHeroBattleInfo(HeroBattleInfo& out, int side, int position, int uid, int heroId, int level,
                        int skillLevel, int weaponId, const std::vector<int>& equip,
                        const std::vector<int>& secondEquip, int initialHp);
int applyPotion(int potionId, int side);
int getHeroCombatPower(const HeroBattleInfo& info);
void getItemOrigin(int itemType, int objectId, int& originType, int& channelId);
void loadWeaponParams(WeaponParams& out, int weaponId);
void loadEquipStats(EquipStats& out, int equipId);
void loadBossRecord(BossRecord& out, int bossId);
