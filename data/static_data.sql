-- Sample static data for development and the headless runner. The real database is made by the
-- game's designers outside this repository; this one holds the tables and columns the client
-- reads, with a small invented content. The build turns it into data/resources/qor.db and
-- data/resources/qor_origin.db (qor_dbtool).

CREATE TABLE Localizable(Key TEXT PRIMARY KEY, Value TEXT);
INSERT INTO Localizable VALUES
  ('title.font', 'DejaVuSans-Bold'),
  ('text.font', 'DejaVuSans'),
  ('number.font', 'DejaVuSans-Bold'),
  ('error.110014', '角色名已存在'),
  ('error.110015', '角色名含有非法字符'),
  ('error.110019', '体力不足'),
  ('error.110022', '钻石不足'),
  ('error.99998', '网络连接失败，请稍后再试'),
  ('error.99999', '服务器返回数据异常');

CREATE TABLE StaticData(key TEXT PRIMARY KEY, value TEXT, note TEXT);
INSERT INTO StaticData VALUES
  ('energy_max', '100', 'energy cap'),
  ('energy_recover_time', '360', 'seconds per point'),
  ('config_user_maxLevel', '80', NULL),
  ('Bag_Max', '200', NULL),
  ('ITEM_PACK', '10', NULL),
  ('machine_speed', '60', NULL),
  ('machine_1', '1', NULL),
  ('machine_2', '5', NULL),
  ('skill_max_level_1', '10', NULL),
  ('skill_max_level_2', '20', NULL),
  ('dropRate', '0.3', NULL),
  ('friendDropRate', '0.1', NULL),
  ('second_group_index_1', '3', NULL),
  ('corps_add_member_cost', '50', NULL),
  ('corps_gold', '100000', NULL),
  ('minimum_boardcast_level', '15', NULL),
  ('auction_fee_coin', '0.05', NULL),
  ('auction_fee_diamond', '0.02', NULL),
  ('auction_price_range', '30', NULL),
  ('gacha_gold', '10000', NULL),
  ('gacha_yuanbao', '280', NULL),
  ('gacha_10', '2520', NULL),
  ('purple_gacha_max', '10', NULL),
  ('revive_hpps', '0.5', NULL),
  ('recover_hpps', '0.02', NULL),
  ('back_casting_time', '1.5', NULL),
  ('critical_dmg_rate', '1.5', NULL),
  ('mp_recover_per_second', '5', NULL),
  ('skill_cd_time', '8', NULL);

CREATE TABLE VipData(Lev INTEGER PRIMARY KEY, Diamond INTEGER, BuyEnergyLimit INTEGER, BuyCoinLimit INTEGER,
  FriendLimit INTEGER, FightBossLimit INTEGER, PVPLimit INTEGER, EnableMopUp INTEGER, FreeMopUpTimes INTEGER,
  RTPVPLimit INTEGER, SupplyFightLimit INTEGER, AuctionLimit INTEGER, EnableMopUpTen INTEGER,
  EnableBatchSell INTEGER, ShopRefreshTimes INTEGER, EnableBossMopUp INTEGER, EnableDungeonMopUp INTEGER,
  StrengthSlotLimit INTEGER, ProduceSlotLimit INTEGER, DecomposeSlotLimit INTEGER, GiftFormerPrice INTEGER);
INSERT INTO VipData VALUES
  (0, 0, 1, 1, 20, 3, 5, 0, 0, 5, 2, 5, 0, 0, 2, 0, 0, 1, 1, 1, 0),
  (1, 60, 2, 3, 25, 4, 6, 1, 1, 6, 3, 8, 0, 0, 3, 0, 0, 2, 1, 1, 120),
  (2, 300, 3, 5, 30, 5, 7, 1, 2, 7, 3, 10, 1, 0, 4, 0, 1, 2, 2, 2, 300),
  (3, 1000, 4, 8, 35, 6, 8, 1, 3, 8, 4, 15, 1, 1, 5, 1, 1, 3, 2, 2, 600),
  (4, 3000, 6, 10, 40, 8, 10, 1, 5, 10, 5, 20, 1, 1, 6, 1, 1, 3, 3, 3, 1000),
  (5, 6000, 7, 12, 45, 9, 11, 1, 6, 11, 5, 22, 1, 1, 7, 1, 1, 4, 3, 3, 1500),
  (6, 10000, 8, 14, 50, 10, 12, 1, 7, 12, 6, 24, 1, 1, 8, 1, 1, 4, 4, 4, 2200),
  (7, 20000, 9, 16, 55, 11, 13, 1, 8, 13, 6, 26, 1, 1, 9, 1, 1, 5, 4, 4, 3000),
  (8, 40000, 10, 18, 60, 12, 14, 1, 9, 14, 7, 28, 1, 1, 10, 1, 1, 5, 5, 5, 4500),
  (9, 70000, 11, 20, 65, 13, 15, 1, 10, 15, 7, 30, 1, 1, 11, 1, 1, 6, 5, 5, 6000),
  (10, 100000, 12, 25, 70, 15, 16, 1, 12, 16, 8, 35, 1, 1, 12, 1, 1, 6, 6, 6, 8000);

-- The ranked arena's tier rewards: a tier row's id names its title ("pvp.Title.%d").
CREATE TABLE PVPRewardData(id INTEGER PRIMARY KEY, level INTEGER, min_score INTEGER, rewardType INTEGER,
  rewardId INTEGER, rewardCount INTEGER);
INSERT INTO PVPRewardData VALUES
  (1, 0, 0, 0, 0, 0), (2, 1, 100, 11, 0, 1000), (3, 2, 300, 12, 0, 20), (4, 3, 600, 12, 0, 50),
  (5, 4, 1000, 15, 1003, 1);

CREATE TABLE DynamicDifficulty(level_id INTEGER PRIMARY KEY, max REAL, min REAL);
INSERT INTO DynamicDifficulty VALUES (101, 1.2, 0.8), (102, 1.3, 0.8), (201, 1.5, 0.9);

-- The map: an outline relative to the entrance, the entrance, the close-up zoom and anchor, the
-- experience that opens it (-1 never) and the dungeon that must be completed first.
CREATE TABLE Dungeons(ID INTEGER PRIMARY KEY, Polygon TEXT, Position TEXT, MapID INTEGER,
  UnlockExp INTEGER, Type INTEGER, Scale REAL, Name TEXT, Anchor TEXT, PreDungeon INTEGER);
INSERT INTO Dungeons VALUES
  (1, '{-80,-60}_{80,-60}_{90,50}_{-70,70}', '{220,300}', 1, 0, 1, 1.6, 'MapScene.Levels.Name1', '{400,300}', 0),
  (2, '{-90,-50}_{70,-70}_{100,60}_{-60,80}', '{460,420}', 1, 250, 1, 1.8, 'MapScene.Levels.Name2', '{420,320}', 1),
  (3, '{-100,-70}_{100,-70}_{100,70}_{-100,70}', '{700,260}', 1, 100, 2, 1.5, 'MapScene.Levels.Name3', '{380,300}', 0),
  (4, '{-70,-70}_{70,-70}_{0,80}', '{940,380}', 1, 450, 4, 1.7, 'MapScene.Levels.Name4', '{400,280}', 2),
  (5, '{-90,-60}_{90,-60}_{90,60}_{-90,60}', '{1180,300}', 1, 700, 5, 1.5, 'MapScene.Levels.Name5', '{400,300}', 0),
  (6, '{-60,-60}_{60,-60}_{60,60}_{-60,60}', '{1400,440}', 1, -1, 3, 1.4, 'MapScene.Levels.Name6', '{400,300}', 0),
  (7, '{-60,-60}_{60,-60}_{60,60}_{-60,60}', '{625,560}', 1, 0, 3, 1.4, 'MapScene.Levels.Name7', '{400,300}', 0),
  (9, '{-60,-60}_{60,-60}_{60,60}', '{300,300}', 2, 1000, 1, 1.6, 'MapScene.Levels.Name9', '{400,300}', 0),
  (18, '{-70,-60}_{70,-60}_{70,60}_{-70,60}', '{1620,320}', 1, 0, 4, 1.5, 'MapScene.Levels.Name18', '{400,300}', 0);

-- Playable is 1 for a level of the dungeon's list.
CREATE TABLE DungeonLevels(LevelID INTEGER PRIMARY KEY, DungeonID INTEGER, LevelOrder INTEGER, Playable INTEGER,
  Energy INTEGER);
INSERT INTO DungeonLevels VALUES
  (102, 1, 2, 1, 5), (101, 1, 1, 1, 5), (103, 1, 3, 1, 6), (199, 1, 4, 0, 6),
  (201, 2, 1, 1, 6), (202, 2, 2, 1, 6), (301, 3, 1, 1, 8), (401, 4, 1, 1, 4), (901, 9, 1, 1, 5);

CREATE TABLE HeroStaticData(id INTEGER PRIMARY KEY, name TEXT, rarity INTEGER, hero_type INTEGER,
  texture_id INTEGER, hp INTEGER, atk INTEGER, def INTEGER, speed REAL, range INTEGER, skill_id INTEGER,
  camp INTEGER, type INTEGER, spd REAL, hit REAL, cri_rate REAL);
INSERT INTO HeroStaticData VALUES
  (1001, 'hero.name.1001', 3, 1, 1001, 820, 95, 40, 1.0, 1, 1, 1, 1, 1.0, 0.95, 0.10),
  (1002, 'hero.name.1002', 4, 2, 1002, 640, 130, 25, 1.1, 5, 2, 1, 2, 1.1, 0.90, 0.15),
  (1003, 'hero.name.1003', 5, 3, 1003, 700, 150, 30, 0.9, 6, 3, 2, 3, 0.9, 0.90, 0.20),
  (1004, 'hero.name.1004', 5, 1, 1004, 1100, 110, 60, 0.8, 1, 4, 2, 1, 0.8, 0.95, 0.05),
  (1005, 'hero.name.1005', 2, 2, 1005, 500, 80, 20, 1.2, 4, 5, 3, 2, 1.2, 0.90, 0.10),
  (1006, 'hero.name.1006', 3, 2, 1005, 650, 100, 25, 1.2, 4, 5, 3, 2, 1.2, 0.90, 0.12),
  (2001, 'monster.name.2001', 1, 1, 2001, 300, 40, 10, 1.0, 1, 0, 4, 1, 1.4, 0.80, 0.00),
  (2002, 'monster.name.2002', 1, 2, 2002, 260, 50, 8, 1.0, 4, 0, 4, 2, 1.4, 0.80, 0.00),
  (2003, 'monster.name.2003', 2, 1, 2003, 420, 60, 15, 0.9, 1, 0, 4, 1, 1.5, 0.80, 0.00),
  (2004, 'monster.name.2004', 2, 3, 2004, 380, 70, 12, 1.0, 6, 0, 4, 3, 1.5, 0.80, 0.00),
  (2005, 'monster.name.2005', 3, 1, 2005, 900, 90, 30, 0.8, 1, 0, 4, 1, 1.6, 0.80, 0.00);
-- The gallery shows what is visible: the heroes, not the monsters.
ALTER TABLE HeroStaticData ADD COLUMN visible INTEGER DEFAULT 0;
UPDATE HeroStaticData SET visible = 1 WHERE id < 2000;

CREATE TABLE SkillStaticData(id INTEGER PRIMARY KEY, name TEXT, type INTEGER, cd REAL, target INTEGER);
INSERT INTO SkillStaticData VALUES
  (1, 'skill.name.1', 1, 8, 1), (2, 'skill.name.2', 2, 10, 2), (3, 'skill.name.3', 3, 12, 3),
  (4, 'skill.name.4', 1, 9, 1), (5, 'skill.name.5', 2, 7, 2);

-- The battle reads cast_time .. cost; value and combat are the card screens' figures.
CREATE TABLE SkillLevelData(skill_id INTEGER, level INTEGER, value REAL, cast_time REAL, A REAL, B REAL,
  C REAL, D REAL, E REAL, F REAL, G REAL, skill_cd REAL, cost REAL, combat REAL, PRIMARY KEY(skill_id, level));
INSERT INTO SkillLevelData VALUES
  (1, 1, 1.2, 0.5, 1.2, 0, 0, 0, 0, 0, 0, 8, 2, 1000), (1, 2, 1.3, 0.5, 1.3, 0, 0, 0, 0, 0, 0, 8, 2, 1200),
  (2, 1, 1.5, 0.5, 1.5, 0, 0, 0, 0, 0, 0, 10, 3, 1500), (3, 1, 2.0, 1.0, 2.0, 0, 0, 0, 0, 0, 0, 12, 4, 2000),
  (4, 1, 1.1, 0.5, 1.1, 0, 0, 0, 0, 0, 0, 9, 2, 1100), (5, 1, 0.8, 0.5, 0.8, 0, 0, 0, 0, 0, 0, 7, 2, 800);

CREATE TABLE UserLevExp(Lev INTEGER PRIMARY KEY, LevExp INTEGER, energy INTEGER);
INSERT INTO UserLevExp VALUES (1, 100, 100), (2, 250, 100), (3, 450, 102), (4, 700, 102), (5, 1000, 104),
  (6, 1400, 104), (79, 99999, 120);

CREATE TABLE LevelLibrary(LevelID INTEGER PRIMARY KEY, CommanderID INTEGER,
  M1ID INTEGER, M1Lv INTEGER, M1SLv INTEGER, M2ID INTEGER, M2Lv INTEGER, M2SLv INTEGER, M3ID INTEGER, M3Lv INTEGER, M3SLv INTEGER, M4ID INTEGER, M4Lv INTEGER, M4SLv INTEGER, M5ID INTEGER, M5Lv INTEGER, M5SLv INTEGER, M6ID INTEGER, M6Lv INTEGER, M6SLv INTEGER, M7ID INTEGER, M7Lv INTEGER, M7SLv INTEGER, M8ID INTEGER, M8Lv INTEGER, M8SLv INTEGER, M9ID INTEGER, M9Lv INTEGER, M9SLv INTEGER, M10ID INTEGER, M10Lv INTEGER, M10SLv INTEGER,
  energy INTEGER, power INTEGER, drop_rate INTEGER, battle_time INTEGER);
INSERT INTO LevelLibrary VALUES
  (101, 1, 2001, 1, 1, 2002, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 120, 30, 90),
  (102, 2, 2001, 2, 1, 2003, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 150, 30, 90),
  (103, 1201, 2002, 3, 1, 2003, 3, 1, 2004, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 200, 40, 120),
  (201, 3, 2003, 4, 2, 2004, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 260, 30, 90),
  (202, 4, 2004, 5, 2, 2005, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 300, 30, 90),
  (301, 5, 2005, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 340, 20, 90);

CREATE TABLE TeamDungeonLevels(LevelID INTEGER PRIMARY KEY, DungeonsID INTEGER, "order" INTEGER,
  level_type INTEGER, CommanderID INTEGER, power INTEGER, energy INTEGER, hero_HP REAL, drop_rate INTEGER,
  CommanderHP INTEGER, battle_time INTEGER, team_coin INTEGER,
  M1ID INTEGER, M1Lv INTEGER, M1SLv INTEGER, M2ID INTEGER, M2Lv INTEGER, M2SLv INTEGER, M3ID INTEGER, M3Lv INTEGER, M3SLv INTEGER, M4ID INTEGER, M4Lv INTEGER, M4SLv INTEGER, M5ID INTEGER, M5Lv INTEGER, M5SLv INTEGER, M6ID INTEGER, M6Lv INTEGER, M6SLv INTEGER, M7ID INTEGER, M7Lv INTEGER, M7SLv INTEGER, M8ID INTEGER, M8Lv INTEGER, M8SLv INTEGER, M9ID INTEGER, M9Lv INTEGER, M9SLv INTEGER, M10ID INTEGER, M10Lv INTEGER, M10SLv INTEGER);
INSERT INTO TeamDungeonLevels VALUES
  (40001, 40, 1, 1, 3, 300, 4, 1.5, 20, 800, 120, 50, 2003, 10, 3, 2004, 10, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (40003, 4, 2, 1, 2, 260, 4, 1.2, 30, 600, 120, 40, 2001, 6, 2, 2002, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (40004, 4, 1, 1, 1, 220, 4, 1.0, 25, 500, 120, 30, 2001, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (40002, 40, 2, 2, 1202, 500, 5, 2.0, 20, 5000, 180, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

CREATE TABLE WildConf(id INTEGER PRIMARY KEY, energy INTEGER, battle_time INTEGER);
INSERT INTO WildConf VALUES (3, 8, 0), (5, 10, 0), (90, 0, 120);

CREATE TABLE LevelMachine(mid INTEGER PRIMARY KEY, level INTEGER);
-- Home and hub features by number: 1-5 the Produce menu, 201-205 Social, 301-306 Store, 401-405
-- the hub's side buttons; 60 opens in a later update, 999 is closed for maintenance.
INSERT INTO LevelMachine VALUES (1, 1), (2, 5), (3, 8), (4, 12), (5, 15), (201, 1), (202, 3), (203, 8),
  (204, 60), (205, 999), (301, 1), (302, 6), (303, 10), (304, 1), (306, 2), (401, 1), (402, 3), (403, 1),
  (405, 1);

-- What a battle reads besides the heroes and skills above: their numbers per level, the
-- commanders (hp counts lives) and the property exchange of the hero levels in use.
CREATE TABLE HeroLevelBattleData(hero_id INTEGER, level INTEGER, hp REAL, atk REAL, def REAL,
  PRIMARY KEY(hero_id, level));
INSERT INTO HeroLevelBattleData VALUES
  (1001, 1, 820, 95, 40), (1001, 10, 1640, 190, 80), (1002, 1, 640, 130, 25), (1002, 10, 1280, 260, 50),
  (1003, 1, 700, 150, 30), (1003, 10, 1400, 300, 60), (1004, 1, 1100, 110, 60), (1004, 10, 2200, 220, 120),
  (1005, 1, 500, 80, 20), (1005, 10, 1000, 160, 40), (1006, 1, 650, 100, 25), (1006, 10, 1300, 200, 50),
  (2001, 1, 300, 40, 10), (2002, 1, 260, 50, 8), (2003, 1, 420, 60, 15), (2004, 1, 380, 70, 12),
  (2005, 1, 900, 90, 30);

CREATE TABLE CommanderStaticData(id INTEGER PRIMARY KEY, hp INTEGER, mana REAL, texture_id INTEGER,
  rarity INTEGER, mana_recover_speed REAL, mana_init REAL);
INSERT INTO CommanderStaticData VALUES
  (1, 25, 10, 1, 3, 2, 4), (2, 10, 10, 2, 2, 1, 2), (3, 10, 10, 3, 2, 1, 2), (42, 25, 10, 42, 4, 2, 4);

CREATE TABLE PropertyExchange(level INTEGER PRIMARY KEY, res REAL, spd REAL, cri REAL, hit REAL);
INSERT INTO PropertyExchange VALUES (1, 1, 1, 1, 1), (10, 2, 4, 5, 10);
-- The fixed line-up of the normal PvP arena: every hero at level 120 with skill level 23.
INSERT INTO PropertyExchange VALUES (120, 4, 9, 12, 30);
INSERT INTO HeroLevelBattleData VALUES
  (1001, 120, 9840, 1140, 480), (1002, 120, 7680, 1560, 300), (1003, 120, 8400, 1800, 360),
  (1004, 120, 13200, 1320, 720), (1005, 120, 6000, 960, 240);
INSERT INTO SkillLevelData VALUES
  (1, 23, 2.5, 0.5, 2.5, 0, 0, 0, 0, 0, 0, 8, 2, 9000), (2, 23, 2.8, 0.5, 2.8, 0, 0, 0, 0, 0, 0, 10, 3, 9500),
  (3, 23, 3.5, 1.0, 3.5, 0, 0, 0, 0, 0, 0, 12, 4, 11000), (4, 23, 2.2, 0.5, 2.2, 0, 0, 0, 0, 0, 0, 9, 2, 8800),
  (5, 23, 1.8, 0.5, 1.8, 0, 0, 0, 0, 0, 0, 7, 2, 8000);

-- What a level may drop: items by category (PM material, GE gem, PO potion, EQ equipment) and,
-- where it drops none, the heroes a normal level may give.
CREATE TABLE LevelItem(id INTEGER PRIMARY KEY, item_caty TEXT, item_id INTEGER);
INSERT INTO LevelItem VALUES (1, 'PM', 3001), (2, 'GE', 3101), (3, 'PO', 3201), (4, 'EQ', 3301);
CREATE TABLE LevelDrop(level_id INTEGER, item_id INTEGER);
INSERT INTO LevelDrop VALUES (101, 1), (101, 3), (102, 2), (102, 4), (102, 1), (102, 3), (201, 4);
CREATE TABLE guanka_card(id INTEGER PRIMARY KEY, hero1_id INTEGER, hero1_weight INTEGER, hero1_level INTEGER,
  hero2_id INTEGER, hero2_weight INTEGER, hero2_level INTEGER, hero3_id INTEGER, hero3_weight INTEGER,
  hero3_level INTEGER, hero4_id INTEGER, hero4_weight INTEGER, hero4_level INTEGER, hero5_id INTEGER,
  hero5_weight INTEGER, hero5_level INTEGER);
INSERT INTO guanka_card VALUES (103, 1001, 50, 1, 1005, 30, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (301, 1002, 20, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- The home tables: what the item classes read by id (gems, potions, materials, recipes,
-- equipment and weapons), the training costs per level and the profession thresholds.
ALTER TABLE HeroStaticData ADD COLUMN tradeType INTEGER DEFAULT 0;
ALTER TABLE CommanderStaticData ADD COLUMN cs_id INTEGER DEFAULT 0;
CREATE TABLE GemsData(gem_id INTEGER PRIMARY KEY, gem_type INTEGER, reduce_coin_count INTEGER,
  reduce_time_rate REAL, reduce_dust_count INTEGER, add_skill_level_rate REAL, add_skill_level_count INTEGER,
  general_level INTEGER, general_hero_type INTEGER, add_level_count INTEGER, must_level INTEGER,
  must_hero_id INTEGER, add_level_rate REAL, sell_price INTEGER, rarity INTEGER, gem_count INTEGER,
  tradeType INTEGER);
INSERT INTO GemsData VALUES
  (1, 1, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 1, 0, 0),
  (2, 2, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 40, 1, 0, 0),
  (3, 4, 0, 0.25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 2, 0, 0),
  (4, 5, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 80, 2, 0, 0),
  (5, 6, 0, 0, 0, 0, 0, 20, 1, 0, 0, 0, 0, 120, 2, 0, 0),
  (6, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 4, 0, 1);
ALTER TABLE GemsData ADD COLUMN visible INTEGER DEFAULT 1;
CREATE TABLE PotionData(potion_id INTEGER PRIMARY KEY, potion_type INTEGER, rarity INTEGER, durence INTEGER,
  add_energy_recover_speed_rate REAL, add_chp INTEGER, add_mp_speed_rate REAL, add_dungeon_coin_gain_rate REAL,
  add_pvp_point_gain_rate REAL, add_exp_gain_rate REAL, add_dungeon_blue_drop_rate REAL,
  add_dungeon_purple_drop_rate REAL, add_dungeon_orange_drop_rate REAL, add_all_atk INTEGER, add_all_def INTEGER,
  add_all_hp INTEGER, add_all_spd_rate REAL, add_all_cri_rate REAL, add_all_hit_rate REAL, reduce_all_revive REAL,
  add_potion_exp_gain_rate REAL, add_rune_exp_gain_rate REAL, add_gem_exp_gain_rate REAL,
  add_decompose_coin_rate REAL, add_decompose_speed_rate REAL, add_potion_speed REAL, add_gem_speed REAL,
  add_rune_speed REAL, sell_price REAL, tradeType INTEGER);
INSERT INTO PotionData(potion_id, potion_type, rarity, durence, add_energy_recover_speed_rate, sell_price)
  VALUES (1, 1, 2, 60, 120, 20);
INSERT INTO PotionData(potion_id, potion_type, rarity, durence, add_dungeon_coin_gain_rate, sell_price)
  VALUES (2, 4, 2, 30, 0.2, 20);
CREATE TABLE Material(material_id INTEGER PRIMARY KEY, rarity INTEGER, sell_price INTEGER, tradeType INTEGER);
INSERT INTO Material VALUES (1, 1, 5, 0), (2, 2, 12, 0);
ALTER TABLE Material ADD COLUMN visible INTEGER DEFAULT 1;
CREATE TABLE Recipe(id INTEGER PRIMARY KEY, cost_coin INTEGER, type_id INTEGER, get_exp INTEGER,
  recipe_type INTEGER, recipe_type_id INTEGER, unlock_exp INTEGER, material_type1 INTEGER, material_id1 INTEGER,
  material_count1 INTEGER, material_type2 INTEGER, material_id2 INTEGER, material_count2 INTEGER,
  material_type3 INTEGER, material_id3 INTEGER, material_count3 INTEGER, part INTEGER);
INSERT INTO Recipe VALUES (1, 300, 1, 20, 1, 1, 0, 4, 1, 2, 0, 0, 0, 0, 0, 0, 1),
  (2, 800, 2, 40, 1, 21, 100, 4, 1, 3, 4, 2, 1, 0, 0, 0, 3);
CREATE TABLE EquipTypeData(id INTEGER PRIMARY KEY, part INTEGER, suit_id INTEGER, rarity INTEGER,
  level_limit INTEGER, spe_hero_id INTEGER, spe_camp INTEGER, spe_type INTEGER, trade_type INTEGER,
  sell_price REAL);
INSERT INTO EquipTypeData VALUES (1, 1, 0, 1, 1, 0, 0, 0, 0, 30), (2, 3, 0, 2, 21, 0, 0, 0, 0, 70);
ALTER TABLE EquipTypeData ADD COLUMN visible INTEGER DEFAULT 1;
CREATE TABLE EquipDetailData(id INTEGER PRIMARY KEY, equip_type_id INTEGER, atk REAL, def REAL, hp REAL,
  res REAL, spd REAL, cri REAL, hit REAL);
INSERT INTO EquipDetailData VALUES (101, 1, 8, 0, 0, 0, 0, 0, 0), (201, 2, 0, 6, 40, 0, 0, 0, 0);
CREATE TABLE WeaponData(id INTEGER PRIMARY KEY, rarity INTEGER, level_limit INTEGER, spe_skill_id INTEGER,
  spe_hero_id INTEGER, spe_camp INTEGER, spe_type INTEGER, trade_type INTEGER, sell_price REAL, A REAL, B REAL,
  C REAL, D REAL, E REAL, F REAL, combat INTEGER);
INSERT INTO WeaponData VALUES (1, 2, 10, 0, 0, 0, 0, 0, 50, 1, 0, 0, 0, 0, 0, 20);
ALTER TABLE WeaponData ADD COLUMN visible INTEGER DEFAULT 1;
CREATE TABLE TrainingCardData(card_level INTEGER, type INTEGER, rarity INTEGER, cost_coin REAL,
  cost_time REAL, cost_dust REAL);
INSERT INTO TrainingCardData VALUES (1, 0, 1, 100, 60, 10), (2, 0, 1, 150, 90, 15), (8, 0, 1, 400, 300, 0),
  (12, 0, 1, 600, 420, 0), (0, 1, 3, 3000, 1800, 500);
CREATE TABLE Profession(level INTEGER, exp INTEGER);
INSERT INTO Profession VALUES (1, 100), (2, 300), (3, 600);
CREATE TABLE TaskLibrary(ID INTEGER PRIMARY KEY, Type INTEGER, Column2 INTEGER, Kind INTEGER, Column4 INTEGER,
  Column5 INTEGER, Column6 INTEGER, TargetID INTEGER, RewardType INTEGER, RewardID INTEGER, RewardNum INTEGER);
INSERT INTO TaskLibrary VALUES (1001, 4, 0, 1, 0, 0, 0, 0, 11, 0, 500), (1002, 4, 0, 2, 0, 0, 0, 0, 12, 0, 10),
  (1003, 4, 0, 7, 0, 0, 0, 0, 13, 0, 100), (2001, 2, 0, 4, 0, 0, 0, 1, 2, 1, 1), (3001, 1, 0, 14, 0, 0, 0, 0, 14, 0, 1),
  (2301, 2, 0, 4, 0, 0, 0, 3, 11, 0, 300), (2302, 2, 0, 4, 0, 0, 0, 3, 12, 0, 5),
  (2501, 2, 0, 4, 0, 0, 0, 5, 11, 0, 800), (2502, 2, 0, 4, 0, 0, 0, 5, 13, 0, 40),
  (5001, 5, 0, 1, 0, 0, 0, 0, 11, 0, 500), (5002, 5, 0, 1, 0, 0, 0, 0, 25, 0, 0),
  (5003, 5, 0, 1, 0, 0, 0, 0, 12, 0, 20), (5004, 5, 0, 1, 0, 0, 0, 0, 13, 0, 100),
  (5005, 5, 0, 14, 0, 0, 0, 0, 14, 0, 1), (5006, 5, 0, 1, 0, 0, 0, 0, 13, 0, 200),
  (5007, 5, 0, 1, 0, 0, 0, 0, 11, 0, 1000);
CREATE TABLE UserLevelUpData(level INTEGER, type INTEGER, awrad_id_unlock INTEGER, award_count INTEGER);
INSERT INTO UserLevelUpData VALUES (2, 1, 1, 200), (3, 1, 1, 300), (3, 3, 5, 5), (4, 2, 5, 0), (4, 1, 4, 10),
  (5, 2, 16, 0), (5, 1, 5, 20), (6, 1, 1, 600), (10, 2, 21, 0), (10, 3, 18, 15), (10, 1, 4, 50);
CREATE TABLE ShopProducts(ProductID INTEGER PRIMARY KEY, Price REAL, Currency INTEGER, ItemType INTEGER,
  ItemID INTEGER, Num INTEGER, Type INTEGER, Times INTEGER, Icon INTEGER);
INSERT INTO ShopProducts VALUES (1, 2000, 1, 3, 4, 1, 0, 5, 0), (2, 60, 2, 2, 1, 1, 0, 0, 0), (3, 120, 2, 14, 0, 50, 1, 1, 3);
CREATE TABLE Recharge(id INTEGER, type INTEGER, price REAL, diamond INTEGER, additional INTEGER, times INTEGER,
  icon INTEGER, productid TEXT);
INSERT INTO Recharge VALUES (1, 1, 6, 60, 0, 0, 1, 'sample.gems.60'), (2, 1, 30, 300, 30, 0, 2, 'sample.gems.300'),
  (3, 1, 25, 250, 0, 1, 3, 'sample.monthly');
CREATE TABLE GuildShopProducts(ProductID INTEGER PRIMARY KEY, Price REAL, Currency INTEGER, ItemType INTEGER,
  ItemID INTEGER, Num INTEGER, Times INTEGER, Icon INTEGER);
INSERT INTO GuildShopProducts VALUES (1, 50, 4, 4, 1, 3, 2, 0), (2, 200, 4, 2, 1, 1, 1, 0);
CREATE TABLE ShopRefreshPrice(Times INTEGER, Price INTEGER);
INSERT INTO ShopRefreshPrice VALUES (1, 20), (2, 50), (3, 100);
CREATE TABLE GuildShopRefreshPrice(Times INTEGER, Price INTEGER);
INSERT INTO GuildShopRefreshPrice VALUES (1, 10), (2, 30);
-- From which corps dungeon level on a corps shop product (LockType 1, LockIndex its 1-based
-- position) or a pair of depot grids (LockType 2, LockIndex 1 to 4) is available.
CREATE TABLE GuildUnlockInfo(LevelID INTEGER, LockType INTEGER, LockIndex INTEGER);
INSERT INTO GuildUnlockInfo VALUES (40001, 2, 1), (40002, 2, 2), (40003, 2, 3), (40004, 2, 4), (40002, 1, 2);
-- Portraits: type 1 by player level, 2 by VIP level, 3 bought for "info" gems, 4 by offline arena
-- position, 5 by real-time PvP position; "info" is kept as text.
CREATE TABLE Headicon(headId TEXT, type TEXT, info TEXT);
INSERT INTO Headicon VALUES ('1', '1', '1'), ('2', '1', '5'), ('3', '1', '10'), ('4', '1', '20'), ('5', '1', '30'),
  ('11', '3', '100'), ('12', '3', '300'), ('13', '2', '2'), ('14', '2', '5'),
  ('21', '4', '10'), ('22', '4', '3'), ('31', '5', '10'), ('32', '5', '1');

-- The hero journey: the chain's length and the cards a start takes by rarity, each hero texture's
-- tasks (task_type selects the counter; a is the count, b the target of kind b_type: 1 hero,
-- 2 commander, 3 material, 4 dungeon level), the gems a skip costs, and the final task's three
-- materials.
CREATE TABLE journeyStartTaskTable(rarity INTEGER PRIMARY KEY, task_count INTEGER, card_count INTEGER);
INSERT INTO journeyStartTaskTable VALUES (1, 3, 1), (2, 6, 1), (3, 12, 2), (4, 24, 3);
CREATE TABLE JourneyTaskTable(texture_id INTEGER, task_id INTEGER, task_type INTEGER, a INTEGER, b INTEGER,
  b_type INTEGER, PRIMARY KEY(texture_id, task_id));
INSERT INTO JourneyTaskTable VALUES
  (1001, 1, 10, 3, 0, 0), (1001, 2, 3, 15, 0, 0), (1001, 3, 18, 2, 101, 4), (1001, 4, 37, 10, 0, 0),
  (1001, 5, 40, 5, 1, 3), (1001, 6, 26, 3, 2001, 1), (1001, 7, 11, 5, 0, 0), (1001, 8, 32, 2000, 0, 0),
  (1001, 9, 2, 3, 0, 0), (1001, 10, 21, 3, 0, 0), (1001, 11, 34, 10, 0, 0), (1001, 12, 13, 3, 0, 0),
  (1005, 1, 10, 2, 0, 0), (1005, 2, 38, 3, 0, 0), (1005, 3, 40, 3, 2, 3), (1005, 4, 18, 1, 102, 4),
  (1005, 5, 31, 1, 0, 0), (1005, 6, 11, 3, 0, 0);
CREATE TABLE JourneyTaskSkipTable(task_id INTEGER PRIMARY KEY, gem INTEGER);
INSERT INTO JourneyTaskSkipTable VALUES (1, 10), (2, 10), (3, 20), (4, 20), (5, 0), (6, 30), (7, 30), (8, 40),
  (9, 40), (10, 50), (11, 50), (12, 60), (24, 100);
CREATE TABLE JourneyFinalTaskTable(texture_id INTEGER PRIMARY KEY, task_id INTEGER);
INSERT INTO JourneyFinalTaskTable VALUES (1001, 1), (1005, 2);
CREATE TABLE JourneyFinalTaskStaticTable(id INTEGER PRIMARY KEY, a INTEGER, b INTEGER, c INTEGER,
  a_count INTEGER, b_count INTEGER, c_count INTEGER);
INSERT INTO JourneyFinalTaskStaticTable VALUES (1, 1, 2, 3001, 5, 3, 1), (2, 2, 1, 3001, 3, 2, 1);
