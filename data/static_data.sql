-- Sample static data for development and the headless runner. The real database is made by the
-- game's designers outside this repository; this one holds the tables and columns the client
-- reads, with a small invented content. The build turns it into data/resources/qor.db and
-- data/resources/qor_origin.db (qor_dbtool).

-- The table wins over the localisation files in every language: it holds the fonts alone, and the
-- refusals' texts ("error.CODE") stand in both files.
CREATE TABLE Localizable(Key TEXT PRIMARY KEY, Value TEXT);
INSERT INTO Localizable VALUES
  ('title.font', 'DejaVuSans-Bold'),
  ('text.font', 'DejaVuSans'),
  ('number.font', 'DejaVuSans-Bold');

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
  (18, '{-70,-60}_{70,-60}_{70,60}_{-70,60}', '{1620,320}', 1, 0, 4, 1.5, 'MapScene.Levels.Name18', '{400,300}', 0),
  (19, '{-60,-60}_{60,-60}_{60,60}_{-60,60}', '{1180,560}', 1, 0, 3, 1.4, 'MapScene.Levels.Name19', '{400,300}', 0);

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
-- the hub's side buttons; 60 opens in a later update, 999 is closed for maintenance. The gallery
-- (205) opens at level 5, which the sample players reach.
INSERT INTO LevelMachine VALUES (1, 1), (2, 5), (3, 8), (4, 12), (5, 15), (201, 1), (202, 3), (203, 8),
  (204, 60), (205, 5), (301, 1), (302, 6), (303, 10), (304, 1), (305, 1), (306, 2), (401, 1), (402, 3), (403, 1),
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
INSERT INTO LevelItem VALUES (1, 'PM', 3001), (2, 'GE', 3101), (3, 'PO', 3201), (4, 'EQ', 3);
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

-- ---- The sample world: every skill class on a card, every boss type where the game offers it,
-- goods the auction sells. ----
-- The skills of the sample world: every skill class (48 has none), one card each. Skills with only
-- hooks (attacks, damage, entering, deaths) are passive (type 2) and cost nothing.
INSERT OR REPLACE INTO SkillStaticData VALUES
  (1, 'skill.name.1', 2, 0, 0), (2, 'skill.name.2', 1, 6, 0), (3, 'skill.name.3', 1, 8, 0), (4, 'skill.name.4', 1, 6, 1), (5, 'skill.name.5', 1, 10, 0), (6, 'skill.name.6', 1, 10, 0),
  (7, 'skill.name.7', 2, 0, 0), (8, 'skill.name.8', 1, 7, 0), (9, 'skill.name.9', 1, 9, 0), (10, 'skill.name.10', 1, 6, 1), (11, 'skill.name.11', 1, 6, 1), (12, 'skill.name.12', 1, 7, 0),
  (13, 'skill.name.13', 1, 8, 0), (14, 'skill.name.14', 1, 8, 0), (15, 'skill.name.15', 2, 0, 0), (16, 'skill.name.16', 1, 7, 0), (17, 'skill.name.17', 2, 0, 0), (18, 'skill.name.18', 1, 8, 0),
  (19, 'skill.name.19', 1, 8, 0), (20, 'skill.name.20', 1, 6, 0), (21, 'skill.name.21', 1, 6, 2), (22, 'skill.name.22', 1, 10, 0), (23, 'skill.name.23', 2, 0, 0), (24, 'skill.name.24', 1, 6, 1),
  (25, 'skill.name.25', 1, 9, 5), (26, 'skill.name.26', 1, 8, 1), (27, 'skill.name.27', 1, 10, 2), (28, 'skill.name.28', 2, 0, 0), (29, 'skill.name.29', 1, 9, 1), (30, 'skill.name.30', 1, 7, 1),
  (31, 'skill.name.31', 2, 0, 0), (32, 'skill.name.32', 1, 10, 0), (33, 'skill.name.33', 1, 10, 0), (34, 'skill.name.34', 1, 8, 2), (35, 'skill.name.35', 1, 7, 0), (36, 'skill.name.36', 1, 8, 0),
  (37, 'skill.name.37', 1, 15, 0), (38, 'skill.name.38', 1, 8, 2), (39, 'skill.name.39', 1, 10, 0), (40, 'skill.name.40', 1, 12, 5), (41, 'skill.name.41', 2, 0, 0), (42, 'skill.name.42', 1, 12, 0),
  (43, 'skill.name.43', 1, 9, 1), (44, 'skill.name.44', 1, 10, 0), (45, 'skill.name.45', 1, 6, 4), (46, 'skill.name.46', 1, 8, 0), (47, 'skill.name.47', 1, 10, 0), (49, 'skill.name.49', 1, 9, 1),
  (50, 'skill.name.50', 1, 12, 0), (51, 'skill.name.51', 1, 9, 0), (52, 'skill.name.52', 1, 10, 1), (53, 'skill.name.53', 1, 8, 0), (54, 'skill.name.54', 1, 8, 0), (55, 'skill.name.55', 1, 12, 0),
  (56, 'skill.name.56', 2, 0, 0), (57, 'skill.name.57', 2, 0, 0), (58, 'skill.name.58', 1, 9, 1), (59, 'skill.name.59', 1, 8, 0), (60, 'skill.name.60', 2, 0, 0), (61, 'skill.name.61', 2, 0, 0),
  (62, 'skill.name.62', 1, 10, 0), (63, 'skill.name.63', 1, 9, 2), (64, 'skill.name.64', 1, 12, 1), (65, 'skill.name.65', 1, 10, 2), (66, 'skill.name.66', 1, 10, 0), (67, 'skill.name.67', 1, 15, 0),
  (68, 'skill.name.68', 1, 8, 3), (69, 'skill.name.69', 2, 0, 0), (70, 'skill.name.70', 1, 8, 2), (71, 'skill.name.71', 2, 0, 0), (72, 'skill.name.72', 1, 12, 0), (73, 'skill.name.73', 2, 0, 0),
  (74, 'skill.name.74', 1, 12, 0), (75, 'skill.name.75', 1, 12, 0), (76, 'skill.name.76', 2, 0, 0);
-- Skill levels 1 to 5, 10 and 23 (the arena's line-up): the same parameters, rising card figures.
INSERT OR REPLACE INTO SkillLevelData VALUES
  (1, 1, 1.1, 0, 0.3, 3, 60, 0, 0, 0, 0, 0, 0, 1000),
  (1, 2, 1.2, 0, 0.3, 3, 60, 0, 0, 0, 0, 0, 0, 1200),
  (1, 3, 1.3, 0, 0.3, 3, 60, 0, 0, 0, 0, 0, 0, 1400),
  (1, 4, 1.4, 0, 0.3, 3, 60, 0, 0, 0, 0, 0, 0, 1600),
  (1, 5, 1.5, 0, 0.3, 3, 60, 0, 0, 0, 0, 0, 0, 1800),
  (1, 10, 2, 0, 0.3, 3, 60, 0, 0, 0, 0, 0, 0, 2800),
  (1, 23, 3.3, 0, 0.3, 3, 60, 0, 0, 0, 0, 0, 0, 5400),
  (2, 1, 1.1, 0.5, 0.3, 5, 0, 0, 0, 0, 0, 6, 2, 1000),
  (2, 2, 1.2, 0.5, 0.3, 5, 0, 0, 0, 0, 0, 6, 2, 1200),
  (2, 3, 1.3, 0.5, 0.3, 5, 0, 0, 0, 0, 0, 6, 2, 1400),
  (2, 4, 1.4, 0.5, 0.3, 5, 0, 0, 0, 0, 0, 6, 2, 1600),
  (2, 5, 1.5, 0.5, 0.3, 5, 0, 0, 0, 0, 0, 6, 2, 1800),
  (2, 10, 2, 0.5, 0.3, 5, 0, 0, 0, 0, 0, 6, 2, 2800),
  (2, 23, 3.3, 0.5, 0.3, 5, 0, 0, 0, 0, 0, 6, 2, 5400),
  (3, 1, 1.1, 0, 300, 20, 0.3, 0, 0, 6, 0, 8, 3, 1000),
  (3, 2, 1.2, 0, 300, 20, 0.3, 0, 0, 6, 0, 8, 3, 1200),
  (3, 3, 1.3, 0, 300, 20, 0.3, 0, 0, 6, 0, 8, 3, 1400),
  (3, 4, 1.4, 0, 300, 20, 0.3, 0, 0, 6, 0, 8, 3, 1600),
  (3, 5, 1.5, 0, 300, 20, 0.3, 0, 0, 6, 0, 8, 3, 1800),
  (3, 10, 2, 0, 300, 20, 0.3, 0, 0, 6, 0, 8, 3, 2800),
  (3, 23, 3.3, 0, 300, 20, 0.3, 0, 0, 6, 0, 8, 3, 5400),
  (4, 1, 1.1, 0, 80, 120, 1, 2, 0, 0, 0, 6, 2, 1000),
  (4, 2, 1.2, 0, 80, 120, 1, 2, 0, 0, 0, 6, 2, 1200),
  (4, 3, 1.3, 0, 80, 120, 1, 2, 0, 0, 0, 6, 2, 1400),
  (4, 4, 1.4, 0, 80, 120, 1, 2, 0, 0, 0, 6, 2, 1600),
  (4, 5, 1.5, 0, 80, 120, 1, 2, 0, 0, 0, 6, 2, 1800),
  (4, 10, 2, 0, 80, 120, 1, 2, 0, 0, 0, 6, 2, 2800),
  (4, 23, 3.3, 0, 80, 120, 1, 2, 0, 0, 0, 6, 2, 5400),
  (5, 1, 1.1, 0, 8, 0.5, 0, 0, 0, 0, 0, 10, 2, 1000),
  (5, 2, 1.2, 0, 8, 0.5, 0, 0, 0, 0, 0, 10, 2, 1200),
  (5, 3, 1.3, 0, 8, 0.5, 0, 0, 0, 0, 0, 10, 2, 1400),
  (5, 4, 1.4, 0, 8, 0.5, 0, 0, 0, 0, 0, 10, 2, 1600),
  (5, 5, 1.5, 0, 8, 0.5, 0, 0, 0, 0, 0, 10, 2, 1800),
  (5, 10, 2, 0, 8, 0.5, 0, 0, 0, 0, 0, 10, 2, 2800),
  (5, 23, 3.3, 0, 8, 0.5, 0, 0, 0, 0, 0, 10, 2, 5400),
  (6, 1, 1.1, 1, 60, 1, 0, 0, 0, 0, 0, 10, 4, 1000),
  (6, 2, 1.2, 1, 60, 1, 0, 0, 0, 0, 0, 10, 4, 1200),
  (6, 3, 1.3, 1, 60, 1, 0, 0, 0, 0, 0, 10, 4, 1400),
  (6, 4, 1.4, 1, 60, 1, 0, 0, 0, 0, 0, 10, 4, 1600),
  (6, 5, 1.5, 1, 60, 1, 0, 0, 0, 0, 0, 10, 4, 1800),
  (6, 10, 2, 1, 60, 1, 0, 0, 0, 0, 0, 10, 4, 2800),
  (6, 23, 3.3, 1, 60, 1, 0, 0, 0, 0, 0, 10, 4, 5400),
  (7, 1, 1.1, 0, 80, 1, 0, 0, 0, 0, 0, 0, 0, 1000),
  (7, 2, 1.2, 0, 80, 1, 0, 0, 0, 0, 0, 0, 0, 1200),
  (7, 3, 1.3, 0, 80, 1, 0, 0, 0, 0, 0, 0, 0, 1400),
  (7, 4, 1.4, 0, 80, 1, 0, 0, 0, 0, 0, 0, 0, 1600),
  (7, 5, 1.5, 0, 80, 1, 0, 0, 0, 0, 0, 0, 0, 1800),
  (7, 10, 2, 0, 80, 1, 0, 0, 0, 0, 0, 0, 0, 2800),
  (7, 23, 3.3, 0, 80, 1, 0, 0, 0, 0, 0, 0, 0, 5400),
  (8, 1, 1.1, 0, 3, 0.4, 4, 0, 0, 0, 0, 7, 2, 1000),
  (8, 2, 1.2, 0, 3, 0.4, 4, 0, 0, 0, 0, 7, 2, 1200),
  (8, 3, 1.3, 0, 3, 0.4, 4, 0, 0, 0, 0, 7, 2, 1400),
  (8, 4, 1.4, 0, 3, 0.4, 4, 0, 0, 0, 0, 7, 2, 1600),
  (8, 5, 1.5, 0, 3, 0.4, 4, 0, 0, 0, 0, 7, 2, 1800),
  (8, 10, 2, 0, 3, 0.4, 4, 0, 0, 0, 0, 7, 2, 2800),
  (8, 23, 3.3, 0, 3, 0.4, 4, 0, 0, 0, 0, 7, 2, 5400),
  (9, 1, 1.1, 0, 2, 0, 0, 0, 0, 0, 0, 9, 3, 1000),
  (9, 2, 1.2, 0, 2, 0, 0, 0, 0, 0, 0, 9, 3, 1200),
  (9, 3, 1.3, 0, 2, 0, 0, 0, 0, 0, 0, 9, 3, 1400),
  (9, 4, 1.4, 0, 2, 0, 0, 0, 0, 0, 0, 9, 3, 1600),
  (9, 5, 1.5, 0, 2, 0, 0, 0, 0, 0, 0, 9, 3, 1800),
  (9, 10, 2, 0, 2, 0, 0, 0, 0, 0, 0, 9, 3, 2800),
  (9, 23, 3.3, 0, 2, 0, 0, 0, 0, 0, 0, 9, 3, 5400),
  (10, 1, 1.1, 0, 100, 0.3, 5, 0, 0, 0, 0, 6, 2, 1000),
  (10, 2, 1.2, 0, 100, 0.3, 5, 0, 0, 0, 0, 6, 2, 1200),
  (10, 3, 1.3, 0, 100, 0.3, 5, 0, 0, 0, 0, 6, 2, 1400),
  (10, 4, 1.4, 0, 100, 0.3, 5, 0, 0, 0, 0, 6, 2, 1600),
  (10, 5, 1.5, 0, 100, 0.3, 5, 0, 0, 0, 0, 6, 2, 1800),
  (10, 10, 2, 0, 100, 0.3, 5, 0, 0, 0, 0, 6, 2, 2800),
  (10, 23, 3.3, 0, 100, 0.3, 5, 0, 0, 0, 0, 6, 2, 5400),
  (11, 1, 1.1, 0, 0.3, 20, 5, 0, 0, 0, 0, 6, 2, 1000),
  (11, 2, 1.2, 0, 0.3, 20, 5, 0, 0, 0, 0, 6, 2, 1200),
  (11, 3, 1.3, 0, 0.3, 20, 5, 0, 0, 0, 0, 6, 2, 1400),
  (11, 4, 1.4, 0, 0.3, 20, 5, 0, 0, 0, 0, 6, 2, 1600),
  (11, 5, 1.5, 0, 0.3, 20, 5, 0, 0, 0, 0, 6, 2, 1800),
  (11, 10, 2, 0, 0.3, 20, 5, 0, 0, 0, 0, 6, 2, 2800),
  (11, 23, 3.3, 0, 0.3, 20, 5, 0, 0, 0, 0, 6, 2, 5400),
  (12, 1, 1.1, 0, 3, 25, 5, 0, 0, 0, 0, 7, 2, 1000),
  (12, 2, 1.2, 0, 3, 25, 5, 0, 0, 0, 0, 7, 2, 1200),
  (12, 3, 1.3, 0, 3, 25, 5, 0, 0, 0, 0, 7, 2, 1400),
  (12, 4, 1.4, 0, 3, 25, 5, 0, 0, 0, 0, 7, 2, 1600),
  (12, 5, 1.5, 0, 3, 25, 5, 0, 0, 0, 0, 7, 2, 1800),
  (12, 10, 2, 0, 3, 25, 5, 0, 0, 0, 0, 7, 2, 2800),
  (12, 23, 3.3, 0, 3, 25, 5, 0, 0, 0, 0, 7, 2, 5400),
  (13, 1, 1.1, 0, 5, 0, 0, 0, 0, 0, 0, 8, 2, 1000),
  (13, 2, 1.2, 0, 5, 0, 0, 0, 0, 0, 0, 8, 2, 1200),
  (13, 3, 1.3, 0, 5, 0, 0, 0, 0, 0, 0, 8, 2, 1400),
  (13, 4, 1.4, 0, 5, 0, 0, 0, 0, 0, 0, 8, 2, 1600),
  (13, 5, 1.5, 0, 5, 0, 0, 0, 0, 0, 0, 8, 2, 1800),
  (13, 10, 2, 0, 5, 0, 0, 0, 0, 0, 0, 8, 2, 2800),
  (13, 23, 3.3, 0, 5, 0, 0, 0, 0, 0, 0, 8, 2, 5400),
  (14, 1, 1.1, 0, 40, 0.3, 6, 0, 0, 0, 0, 8, 2, 1000),
  (14, 2, 1.2, 0, 40, 0.3, 6, 0, 0, 0, 0, 8, 2, 1200),
  (14, 3, 1.3, 0, 40, 0.3, 6, 0, 0, 0, 0, 8, 2, 1400),
  (14, 4, 1.4, 0, 40, 0.3, 6, 0, 0, 0, 0, 8, 2, 1600),
  (14, 5, 1.5, 0, 40, 0.3, 6, 0, 0, 0, 0, 8, 2, 1800),
  (14, 10, 2, 0, 40, 0.3, 6, 0, 0, 0, 0, 8, 2, 2800),
  (14, 23, 3.3, 0, 40, 0.3, 6, 0, 0, 0, 0, 8, 2, 5400),
  (15, 1, 1.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000),
  (15, 2, 1.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1200),
  (15, 3, 1.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1400),
  (15, 4, 1.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1600),
  (15, 5, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1800),
  (15, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2800),
  (15, 23, 3.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5400),
  (16, 1, 1.1, 0, 3, 40, 2, 0, 0, 0, 0, 7, 2, 1000),
  (16, 2, 1.2, 0, 3, 40, 2, 0, 0, 0, 0, 7, 2, 1200),
  (16, 3, 1.3, 0, 3, 40, 2, 0, 0, 0, 0, 7, 2, 1400),
  (16, 4, 1.4, 0, 3, 40, 2, 0, 0, 0, 0, 7, 2, 1600),
  (16, 5, 1.5, 0, 3, 40, 2, 0, 0, 0, 0, 7, 2, 1800),
  (16, 10, 2, 0, 3, 40, 2, 0, 0, 0, 0, 7, 2, 2800),
  (16, 23, 3.3, 0, 3, 40, 2, 0, 0, 0, 0, 7, 2, 5400),
  (17, 1, 1.1, 0, 25, 4, 0, 0, 0, 0, 0, 0, 0, 1000),
  (17, 2, 1.2, 0, 25, 4, 0, 0, 0, 0, 0, 0, 0, 1200),
  (17, 3, 1.3, 0, 25, 4, 0, 0, 0, 0, 0, 0, 0, 1400),
  (17, 4, 1.4, 0, 25, 4, 0, 0, 0, 0, 0, 0, 0, 1600),
  (17, 5, 1.5, 0, 25, 4, 0, 0, 0, 0, 0, 0, 0, 1800),
  (17, 10, 2, 0, 25, 4, 0, 0, 0, 0, 0, 0, 0, 2800),
  (17, 23, 3.3, 0, 25, 4, 0, 0, 0, 0, 0, 0, 0, 5400),
  (18, 1, 1.1, 0, 40, 4, 0, 0, 0, 0, 0, 8, 3, 1000),
  (18, 2, 1.2, 0, 40, 4, 0, 0, 0, 0, 0, 8, 3, 1200),
  (18, 3, 1.3, 0, 40, 4, 0, 0, 0, 0, 0, 8, 3, 1400),
  (18, 4, 1.4, 0, 40, 4, 0, 0, 0, 0, 0, 8, 3, 1600),
  (18, 5, 1.5, 0, 40, 4, 0, 0, 0, 0, 0, 8, 3, 1800),
  (18, 10, 2, 0, 40, 4, 0, 0, 0, 0, 0, 8, 3, 2800),
  (18, 23, 3.3, 0, 40, 4, 0, 0, 0, 0, 0, 8, 3, 5400),
  (19, 1, 1.1, 0, 3, 30, 4, 0.5, 0, 0, 0, 8, 3, 1000),
  (19, 2, 1.2, 0, 3, 30, 4, 0.5, 0, 0, 0, 8, 3, 1200),
  (19, 3, 1.3, 0, 3, 30, 4, 0.5, 0, 0, 0, 8, 3, 1400),
  (19, 4, 1.4, 0, 3, 30, 4, 0.5, 0, 0, 0, 8, 3, 1600),
  (19, 5, 1.5, 0, 3, 30, 4, 0.5, 0, 0, 0, 8, 3, 1800),
  (19, 10, 2, 0, 3, 30, 4, 0.5, 0, 0, 0, 8, 3, 2800),
  (19, 23, 3.3, 0, 3, 30, 4, 0.5, 0, 0, 0, 8, 3, 5400),
  (20, 1, 1.1, 0, 3, 90, 0, 0, 0, 0, 0, 6, 2, 1000),
  (20, 2, 1.2, 0, 3, 90, 0, 0, 0, 0, 0, 6, 2, 1200),
  (20, 3, 1.3, 0, 3, 90, 0, 0, 0, 0, 0, 6, 2, 1400),
  (20, 4, 1.4, 0, 3, 90, 0, 0, 0, 0, 0, 6, 2, 1600),
  (20, 5, 1.5, 0, 3, 90, 0, 0, 0, 0, 0, 6, 2, 1800),
  (20, 10, 2, 0, 3, 90, 0, 0, 0, 0, 0, 6, 2, 2800),
  (20, 23, 3.3, 0, 3, 90, 0, 0, 0, 0, 0, 6, 2, 5400),
  (21, 1, 1.1, 0, 6, 30, 0.3, 2, 0, 0, 0, 6, 2, 1000),
  (21, 2, 1.2, 0, 6, 30, 0.3, 2, 0, 0, 0, 6, 2, 1200),
  (21, 3, 1.3, 0, 6, 30, 0.3, 2, 0, 0, 0, 6, 2, 1400),
  (21, 4, 1.4, 0, 6, 30, 0.3, 2, 0, 0, 0, 6, 2, 1600),
  (21, 5, 1.5, 0, 6, 30, 0.3, 2, 0, 0, 0, 6, 2, 1800),
  (21, 10, 2, 0, 6, 30, 0.3, 2, 0, 0, 0, 6, 2, 2800),
  (21, 23, 3.3, 0, 6, 30, 0.3, 2, 0, 0, 0, 6, 2, 5400),
  (22, 1, 1.1, 0, 4, 0, 0, 0, 0, 0, 0, 10, 3, 1000),
  (22, 2, 1.2, 0, 4, 0, 0, 0, 0, 0, 0, 10, 3, 1200),
  (22, 3, 1.3, 0, 4, 0, 0, 0, 0, 0, 0, 10, 3, 1400),
  (22, 4, 1.4, 0, 4, 0, 0, 0, 0, 0, 0, 10, 3, 1600),
  (22, 5, 1.5, 0, 4, 0, 0, 0, 0, 0, 0, 10, 3, 1800),
  (22, 10, 2, 0, 4, 0, 0, 0, 0, 0, 0, 10, 3, 2800),
  (22, 23, 3.3, 0, 4, 0, 0, 0, 0, 0, 0, 10, 3, 5400),
  (23, 1, 1.1, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 1000),
  (23, 2, 1.2, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 1200),
  (23, 3, 1.3, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 1400),
  (23, 4, 1.4, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 1600),
  (23, 5, 1.5, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 1800),
  (23, 10, 2, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 2800),
  (23, 23, 3.3, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 5400),
  (24, 1, 1.1, 0, 50, 0.3, 400, 0, 0, 0, 0, 6, 2, 1000),
  (24, 2, 1.2, 0, 50, 0.3, 400, 0, 0, 0, 0, 6, 2, 1200),
  (24, 3, 1.3, 0, 50, 0.3, 400, 0, 0, 0, 0, 6, 2, 1400),
  (24, 4, 1.4, 0, 50, 0.3, 400, 0, 0, 0, 0, 6, 2, 1600),
  (24, 5, 1.5, 0, 50, 0.3, 400, 0, 0, 0, 0, 6, 2, 1800),
  (24, 10, 2, 0, 50, 0.3, 400, 0, 0, 0, 0, 6, 2, 2800),
  (24, 23, 3.3, 0, 50, 0.3, 400, 0, 0, 0, 0, 6, 2, 5400),
  (25, 1, 1.1, 0, 3, 0.3, 300, 0, 0, 0, 0, 9, 3, 1000),
  (25, 2, 1.2, 0, 3, 0.3, 300, 0, 0, 0, 0, 9, 3, 1200),
  (25, 3, 1.3, 0, 3, 0.3, 300, 0, 0, 0, 0, 9, 3, 1400),
  (25, 4, 1.4, 0, 3, 0.3, 300, 0, 0, 0, 0, 9, 3, 1600),
  (25, 5, 1.5, 0, 3, 0.3, 300, 0, 0, 0, 0, 9, 3, 1800),
  (25, 10, 2, 0, 3, 0.3, 300, 0, 0, 0, 0, 9, 3, 2800),
  (25, 23, 3.3, 0, 3, 0.3, 300, 0, 0, 0, 0, 9, 3, 5400),
  (26, 1, 1.1, 0, 5, 20, 0, 0, 0, 0, 0, 8, 2, 1000),
  (26, 2, 1.2, 0, 5, 20, 0, 0, 0, 0, 0, 8, 2, 1200),
  (26, 3, 1.3, 0, 5, 20, 0, 0, 0, 0, 0, 8, 2, 1400),
  (26, 4, 1.4, 0, 5, 20, 0, 0, 0, 0, 0, 8, 2, 1600),
  (26, 5, 1.5, 0, 5, 20, 0, 0, 0, 0, 0, 8, 2, 1800),
  (26, 10, 2, 0, 5, 20, 0, 0, 0, 0, 0, 8, 2, 2800),
  (26, 23, 3.3, 0, 5, 20, 0, 0, 0, 0, 0, 8, 2, 5400),
  (27, 1, 1.1, 0, 4, 0, 0, 0, 0, 0, 0, 10, 2, 1000),
  (27, 2, 1.2, 0, 4, 0, 0, 0, 0, 0, 0, 10, 2, 1200),
  (27, 3, 1.3, 0, 4, 0, 0, 0, 0, 0, 0, 10, 2, 1400),
  (27, 4, 1.4, 0, 4, 0, 0, 0, 0, 0, 0, 10, 2, 1600),
  (27, 5, 1.5, 0, 4, 0, 0, 0, 0, 0, 0, 10, 2, 1800),
  (27, 10, 2, 0, 4, 0, 0, 0, 0, 0, 0, 10, 2, 2800),
  (27, 23, 3.3, 0, 4, 0, 0, 0, 0, 0, 0, 10, 2, 5400),
  (28, 1, 1.1, 0, 0.02, 40, 0, 0, 0, 0, 0, 0, 0, 1000),
  (28, 2, 1.2, 0, 0.02, 40, 0, 0, 0, 0, 0, 0, 0, 1200),
  (28, 3, 1.3, 0, 0.02, 40, 0, 0, 0, 0, 0, 0, 0, 1400),
  (28, 4, 1.4, 0, 0.02, 40, 0, 0, 0, 0, 0, 0, 0, 1600),
  (28, 5, 1.5, 0, 0.02, 40, 0, 0, 0, 0, 0, 0, 0, 1800),
  (28, 10, 2, 0, 0.02, 40, 0, 0, 0, 0, 0, 0, 0, 2800),
  (28, 23, 3.3, 0, 0.02, 40, 0, 0, 0, 0, 0, 0, 0, 5400),
  (29, 1, 1.1, 0.5, 2, 0.5, 300, 0, 0, 0, 0, 9, 3, 1000),
  (29, 2, 1.2, 0.5, 2, 0.5, 300, 0, 0, 0, 0, 9, 3, 1200),
  (29, 3, 1.3, 0.5, 2, 0.5, 300, 0, 0, 0, 0, 9, 3, 1400),
  (29, 4, 1.4, 0.5, 2, 0.5, 300, 0, 0, 0, 0, 9, 3, 1600),
  (29, 5, 1.5, 0.5, 2, 0.5, 300, 0, 0, 0, 0, 9, 3, 1800),
  (29, 10, 2, 0.5, 2, 0.5, 300, 0, 0, 0, 0, 9, 3, 2800),
  (29, 23, 3.3, 0.5, 2, 0.5, 300, 0, 0, 0, 0, 9, 3, 5400),
  (30, 1, 1.1, 0, 120, 0, 0, 0, 0, 0, 0, 7, 2, 1000),
  (30, 2, 1.2, 0, 120, 0, 0, 0, 0, 0, 0, 7, 2, 1200),
  (30, 3, 1.3, 0, 120, 0, 0, 0, 0, 0, 0, 7, 2, 1400),
  (30, 4, 1.4, 0, 120, 0, 0, 0, 0, 0, 0, 7, 2, 1600),
  (30, 5, 1.5, 0, 120, 0, 0, 0, 0, 0, 0, 7, 2, 1800),
  (30, 10, 2, 0, 120, 0, 0, 0, 0, 0, 0, 7, 2, 2800),
  (30, 23, 3.3, 0, 120, 0, 0, 0, 0, 0, 0, 7, 2, 5400),
  (31, 1, 1.1, 0, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 1000),
  (31, 2, 1.2, 0, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 1200),
  (31, 3, 1.3, 0, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 1400),
  (31, 4, 1.4, 0, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 1600),
  (31, 5, 1.5, 0, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 1800),
  (31, 10, 2, 0, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 2800),
  (31, 23, 3.3, 0, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 5400),
  (32, 1, 1.1, 0, 80, 1.5, 0.3, 5, 0, 0, 0, 10, 3, 1000),
  (32, 2, 1.2, 0, 80, 1.5, 0.3, 5, 0, 0, 0, 10, 3, 1200),
  (32, 3, 1.3, 0, 80, 1.5, 0.3, 5, 0, 0, 0, 10, 3, 1400),
  (32, 4, 1.4, 0, 80, 1.5, 0.3, 5, 0, 0, 0, 10, 3, 1600),
  (32, 5, 1.5, 0, 80, 1.5, 0.3, 5, 0, 0, 0, 10, 3, 1800),
  (32, 10, 2, 0, 80, 1.5, 0.3, 5, 0, 0, 0, 10, 3, 2800),
  (32, 23, 3.3, 0, 80, 1.5, 0.3, 5, 0, 0, 0, 10, 3, 5400),
  (33, 1, 1.1, 0.5, 90, 1.5, 0, 0, 0, 0, 0, 10, 3, 1000),
  (33, 2, 1.2, 0.5, 90, 1.5, 0, 0, 0, 0, 0, 10, 3, 1200),
  (33, 3, 1.3, 0.5, 90, 1.5, 0, 0, 0, 0, 0, 10, 3, 1400),
  (33, 4, 1.4, 0.5, 90, 1.5, 0, 0, 0, 0, 0, 10, 3, 1600),
  (33, 5, 1.5, 0.5, 90, 1.5, 0, 0, 0, 0, 0, 10, 3, 1800),
  (33, 10, 2, 0.5, 90, 1.5, 0, 0, 0, 0, 0, 10, 3, 2800),
  (33, 23, 3.3, 0.5, 90, 1.5, 0, 0, 0, 0, 0, 10, 3, 5400),
  (34, 1, 1.1, 0, 3, 0, 0, 0, 0, 0, 0, 8, 1, 1000),
  (34, 2, 1.2, 0, 3, 0, 0, 0, 0, 0, 0, 8, 1, 1200),
  (34, 3, 1.3, 0, 3, 0, 0, 0, 0, 0, 0, 8, 1, 1400),
  (34, 4, 1.4, 0, 3, 0, 0, 0, 0, 0, 0, 8, 1, 1600),
  (34, 5, 1.5, 0, 3, 0, 0, 0, 0, 0, 0, 8, 1, 1800),
  (34, 10, 2, 0, 3, 0, 0, 0, 0, 0, 0, 8, 1, 2800),
  (34, 23, 3.3, 0, 3, 0, 0, 0, 0, 0, 0, 8, 1, 5400),
  (35, 1, 1.1, 0, 0.1, 5, 6, 0.05, 3, 3, 0, 7, 2, 1000),
  (35, 2, 1.2, 0, 0.1, 5, 6, 0.05, 3, 3, 0, 7, 2, 1200),
  (35, 3, 1.3, 0, 0.1, 5, 6, 0.05, 3, 3, 0, 7, 2, 1400),
  (35, 4, 1.4, 0, 0.1, 5, 6, 0.05, 3, 3, 0, 7, 2, 1600),
  (35, 5, 1.5, 0, 0.1, 5, 6, 0.05, 3, 3, 0, 7, 2, 1800),
  (35, 10, 2, 0, 0.1, 5, 6, 0.05, 3, 3, 0, 7, 2, 2800),
  (35, 23, 3.3, 0, 0.1, 5, 6, 0.05, 3, 3, 0, 7, 2, 5400),
  (36, 1, 1.1, 0, 150, 1.5, 0, 0, 0, 0, 0, 8, 2, 1000),
  (36, 2, 1.2, 0, 150, 1.5, 0, 0, 0, 0, 0, 8, 2, 1200),
  (36, 3, 1.3, 0, 150, 1.5, 0, 0, 0, 0, 0, 8, 2, 1400),
  (36, 4, 1.4, 0, 150, 1.5, 0, 0, 0, 0, 0, 8, 2, 1600),
  (36, 5, 1.5, 0, 150, 1.5, 0, 0, 0, 0, 0, 8, 2, 1800),
  (36, 10, 2, 0, 150, 1.5, 0, 0, 0, 0, 0, 8, 2, 2800),
  (36, 23, 3.3, 0, 150, 1.5, 0, 0, 0, 0, 0, 8, 2, 5400),
  (37, 1, 1.1, 0, 800, 60, 4, 0, 0, 0, 0, 15, 3, 1000),
  (37, 2, 1.2, 0, 800, 60, 4, 0, 0, 0, 0, 15, 3, 1200),
  (37, 3, 1.3, 0, 800, 60, 4, 0, 0, 0, 0, 15, 3, 1400),
  (37, 4, 1.4, 0, 800, 60, 4, 0, 0, 0, 0, 15, 3, 1600),
  (37, 5, 1.5, 0, 800, 60, 4, 0, 0, 0, 0, 15, 3, 1800),
  (37, 10, 2, 0, 800, 60, 4, 0, 0, 0, 0, 15, 3, 2800),
  (37, 23, 3.3, 0, 800, 60, 4, 0, 0, 0, 0, 15, 3, 5400),
  (38, 1, 1.1, 0, 0.3, 40, 5, 0, 0, 0, 0, 8, 2, 1000),
  (38, 2, 1.2, 0, 0.3, 40, 5, 0, 0, 0, 0, 8, 2, 1200),
  (38, 3, 1.3, 0, 0.3, 40, 5, 0, 0, 0, 0, 8, 2, 1400),
  (38, 4, 1.4, 0, 0.3, 40, 5, 0, 0, 0, 0, 8, 2, 1600),
  (38, 5, 1.5, 0, 0.3, 40, 5, 0, 0, 0, 0, 8, 2, 1800),
  (38, 10, 2, 0, 0.3, 40, 5, 0, 0, 0, 0, 8, 2, 2800),
  (38, 23, 3.3, 0, 0.3, 40, 5, 0, 0, 0, 0, 8, 2, 5400),
  (39, 1, 1.1, 0, 3, 4, 3, 70, 0, 0, 0, 10, 3, 1000),
  (39, 2, 1.2, 0, 3, 4, 3, 70, 0, 0, 0, 10, 3, 1200),
  (39, 3, 1.3, 0, 3, 4, 3, 70, 0, 0, 0, 10, 3, 1400),
  (39, 4, 1.4, 0, 3, 4, 3, 70, 0, 0, 0, 10, 3, 1600),
  (39, 5, 1.5, 0, 3, 4, 3, 70, 0, 0, 0, 10, 3, 1800),
  (39, 10, 2, 0, 3, 4, 3, 70, 0, 0, 0, 10, 3, 2800),
  (39, 23, 3.3, 0, 3, 4, 3, 70, 0, 0, 0, 10, 3, 5400),
  (40, 1, 1.1, 0, 0, 0, 0, 0, 0, 0, 0, 12, 2, 1000),
  (40, 2, 1.2, 0, 0, 0, 0, 0, 0, 0, 0, 12, 2, 1200),
  (40, 3, 1.3, 0, 0, 0, 0, 0, 0, 0, 0, 12, 2, 1400),
  (40, 4, 1.4, 0, 0, 0, 0, 0, 0, 0, 0, 12, 2, 1600),
  (40, 5, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 12, 2, 1800),
  (40, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0, 12, 2, 2800),
  (40, 23, 3.3, 0, 0, 0, 0, 0, 0, 0, 0, 12, 2, 5400),
  (41, 1, 1.1, 0, 0.4, 1.5, 0, 0, 0, 0, 0, 0, 0, 1000),
  (41, 2, 1.2, 0, 0.4, 1.5, 0, 0, 0, 0, 0, 0, 0, 1200),
  (41, 3, 1.3, 0, 0.4, 1.5, 0, 0, 0, 0, 0, 0, 0, 1400),
  (41, 4, 1.4, 0, 0.4, 1.5, 0, 0, 0, 0, 0, 0, 0, 1600),
  (41, 5, 1.5, 0, 0.4, 1.5, 0, 0, 0, 0, 0, 0, 0, 1800),
  (41, 10, 2, 0, 0.4, 1.5, 0, 0, 0, 0, 0, 0, 0, 2800),
  (41, 23, 3.3, 0, 0.4, 1.5, 0, 0, 0, 0, 0, 0, 0, 5400),
  (42, 1, 1.1, 0, 60, 3, 0, 0, 0, 0, 0, 12, 3, 1000),
  (42, 2, 1.2, 0, 60, 3, 0, 0, 0, 0, 0, 12, 3, 1200),
  (42, 3, 1.3, 0, 60, 3, 0, 0, 0, 0, 0, 12, 3, 1400),
  (42, 4, 1.4, 0, 60, 3, 0, 0, 0, 0, 0, 12, 3, 1600),
  (42, 5, 1.5, 0, 60, 3, 0, 0, 0, 0, 0, 12, 3, 1800),
  (42, 10, 2, 0, 60, 3, 0, 0, 0, 0, 0, 12, 3, 2800),
  (42, 23, 3.3, 0, 60, 3, 0, 0, 0, 0, 0, 12, 3, 5400),
  (43, 1, 1.1, 0.5, 3, 0, 0, 0, 0, 0, 0, 9, 2, 1000),
  (43, 2, 1.2, 0.5, 3, 0, 0, 0, 0, 0, 0, 9, 2, 1200),
  (43, 3, 1.3, 0.5, 3, 0, 0, 0, 0, 0, 0, 9, 2, 1400),
  (43, 4, 1.4, 0.5, 3, 0, 0, 0, 0, 0, 0, 9, 2, 1600),
  (43, 5, 1.5, 0.5, 3, 0, 0, 0, 0, 0, 0, 9, 2, 1800),
  (43, 10, 2, 0.5, 3, 0, 0, 0, 0, 0, 0, 9, 2, 2800),
  (43, 23, 3.3, 0.5, 3, 0, 0, 0, 0, 0, 0, 9, 2, 5400),
  (44, 1, 1.1, 0, 3, 5, 45, 0, 0, 0, 0, 10, 3, 1000),
  (44, 2, 1.2, 0, 3, 5, 45, 0, 0, 0, 0, 10, 3, 1200),
  (44, 3, 1.3, 0, 3, 5, 45, 0, 0, 0, 0, 10, 3, 1400),
  (44, 4, 1.4, 0, 3, 5, 45, 0, 0, 0, 0, 10, 3, 1600),
  (44, 5, 1.5, 0, 3, 5, 45, 0, 0, 0, 0, 10, 3, 1800),
  (44, 10, 2, 0, 3, 5, 45, 0, 0, 0, 0, 10, 3, 2800),
  (44, 23, 3.3, 0, 3, 5, 45, 0, 0, 0, 0, 10, 3, 5400),
  (45, 1, 1.1, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 1000),
  (45, 2, 1.2, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 1200),
  (45, 3, 1.3, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 1400),
  (45, 4, 1.4, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 1600),
  (45, 5, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 1800),
  (45, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 2800),
  (45, 23, 3.3, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 5400),
  (46, 1, 1.1, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1000),
  (46, 2, 1.2, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1200),
  (46, 3, 1.3, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1400),
  (46, 4, 1.4, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1600),
  (46, 5, 1.5, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1800),
  (46, 10, 2, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 2800),
  (46, 23, 3.3, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 5400),
  (47, 1, 1.1, 0, 2, 0, 0, 0, 0, 0, 0, 10, 3, 1000),
  (47, 2, 1.2, 0, 2, 0, 0, 0, 0, 0, 0, 10, 3, 1200),
  (47, 3, 1.3, 0, 2, 0, 0, 0, 0, 0, 0, 10, 3, 1400),
  (47, 4, 1.4, 0, 2, 0, 0, 0, 0, 0, 0, 10, 3, 1600),
  (47, 5, 1.5, 0, 2, 0, 0, 0, 0, 0, 0, 10, 3, 1800),
  (47, 10, 2, 0, 2, 0, 0, 0, 0, 0, 0, 10, 3, 2800),
  (47, 23, 3.3, 0, 2, 0, 0, 0, 0, 0, 0, 10, 3, 5400),
  (49, 1, 1.1, 1, 250, 0, 0, 0, 0, 0, 0, 9, 3, 1000),
  (49, 2, 1.2, 1, 250, 0, 0, 0, 0, 0, 0, 9, 3, 1200),
  (49, 3, 1.3, 1, 250, 0, 0, 0, 0, 0, 0, 9, 3, 1400),
  (49, 4, 1.4, 1, 250, 0, 0, 0, 0, 0, 0, 9, 3, 1600),
  (49, 5, 1.5, 1, 250, 0, 0, 0, 0, 0, 0, 9, 3, 1800),
  (49, 10, 2, 1, 250, 0, 0, 0, 0, 0, 0, 9, 3, 2800),
  (49, 23, 3.3, 1, 250, 0, 0, 0, 0, 0, 0, 9, 3, 5400),
  (50, 1, 1.1, 0, 400, 0, 0, 0, 0, 0, 0, 12, 2, 1000),
  (50, 2, 1.2, 0, 400, 0, 0, 0, 0, 0, 0, 12, 2, 1200),
  (50, 3, 1.3, 0, 400, 0, 0, 0, 0, 0, 0, 12, 2, 1400),
  (50, 4, 1.4, 0, 400, 0, 0, 0, 0, 0, 0, 12, 2, 1600),
  (50, 5, 1.5, 0, 400, 0, 0, 0, 0, 0, 0, 12, 2, 1800),
  (50, 10, 2, 0, 400, 0, 0, 0, 0, 0, 0, 12, 2, 2800),
  (50, 23, 3.3, 0, 400, 0, 0, 0, 0, 0, 0, 12, 2, 5400),
  (51, 1, 1.1, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 9, 3, 1000),
  (51, 2, 1.2, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 9, 3, 1200),
  (51, 3, 1.3, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 9, 3, 1400),
  (51, 4, 1.4, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 9, 3, 1600),
  (51, 5, 1.5, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 9, 3, 1800),
  (51, 10, 2, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 9, 3, 2800),
  (51, 23, 3.3, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 9, 3, 5400),
  (52, 1, 1.1, 0, 0.3, 3, 0, 0, 0, 0, 0, 10, 3, 1000),
  (52, 2, 1.2, 0, 0.3, 3, 0, 0, 0, 0, 0, 10, 3, 1200),
  (52, 3, 1.3, 0, 0.3, 3, 0, 0, 0, 0, 0, 10, 3, 1400),
  (52, 4, 1.4, 0, 0.3, 3, 0, 0, 0, 0, 0, 10, 3, 1600),
  (52, 5, 1.5, 0, 0.3, 3, 0, 0, 0, 0, 0, 10, 3, 1800),
  (52, 10, 2, 0, 0.3, 3, 0, 0, 0, 0, 0, 10, 3, 2800),
  (52, 23, 3.3, 0, 0.3, 3, 0, 0, 0, 0, 0, 10, 3, 5400),
  (53, 1, 1.1, 0, 0.2, 0, 0, 0, 0, 0, 0, 8, 2, 1000),
  (53, 2, 1.2, 0, 0.2, 0, 0, 0, 0, 0, 0, 8, 2, 1200),
  (53, 3, 1.3, 0, 0.2, 0, 0, 0, 0, 0, 0, 8, 2, 1400),
  (53, 4, 1.4, 0, 0.2, 0, 0, 0, 0, 0, 0, 8, 2, 1600),
  (53, 5, 1.5, 0, 0.2, 0, 0, 0, 0, 0, 0, 8, 2, 1800),
  (53, 10, 2, 0, 0.2, 0, 0, 0, 0, 0, 0, 8, 2, 2800),
  (53, 23, 3.3, 0, 0.2, 0, 0, 0, 0, 0, 0, 8, 2, 5400),
  (54, 1, 1.1, 0, 2, 1, 1, 1, 0, 0, 0, 8, 2, 1000),
  (54, 2, 1.2, 0, 2, 1, 1, 1, 0, 0, 0, 8, 2, 1200),
  (54, 3, 1.3, 0, 2, 1, 1, 1, 0, 0, 0, 8, 2, 1400),
  (54, 4, 1.4, 0, 2, 1, 1, 1, 0, 0, 0, 8, 2, 1600),
  (54, 5, 1.5, 0, 2, 1, 1, 1, 0, 0, 0, 8, 2, 1800),
  (54, 10, 2, 0, 2, 1, 1, 1, 0, 0, 0, 8, 2, 2800),
  (54, 23, 3.3, 0, 2, 1, 1, 1, 0, 0, 0, 8, 2, 5400),
  (55, 1, 1.1, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1000),
  (55, 2, 1.2, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1200),
  (55, 3, 1.3, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1400),
  (55, 4, 1.4, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1600),
  (55, 5, 1.5, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1800),
  (55, 10, 2, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 2800),
  (55, 23, 3.3, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 5400),
  (56, 1, 1.1, 0, 0.1, 0.05, 10, 0, 0, 0, 0, 0, 0, 1000),
  (56, 2, 1.2, 0, 0.1, 0.05, 10, 0, 0, 0, 0, 0, 0, 1200),
  (56, 3, 1.3, 0, 0.1, 0.05, 10, 0, 0, 0, 0, 0, 0, 1400),
  (56, 4, 1.4, 0, 0.1, 0.05, 10, 0, 0, 0, 0, 0, 0, 1600),
  (56, 5, 1.5, 0, 0.1, 0.05, 10, 0, 0, 0, 0, 0, 0, 1800),
  (56, 10, 2, 0, 0.1, 0.05, 10, 0, 0, 0, 0, 0, 0, 2800),
  (56, 23, 3.3, 0, 0.1, 0.05, 10, 0, 0, 0, 0, 0, 0, 5400),
  (57, 1, 1.1, 0, 10, 0.05, 4, 5, 0, 0, 0, 0, 0, 1000),
  (57, 2, 1.2, 0, 10, 0.05, 4, 5, 0, 0, 0, 0, 0, 1200),
  (57, 3, 1.3, 0, 10, 0.05, 4, 5, 0, 0, 0, 0, 0, 1400),
  (57, 4, 1.4, 0, 10, 0.05, 4, 5, 0, 0, 0, 0, 0, 1600),
  (57, 5, 1.5, 0, 10, 0.05, 4, 5, 0, 0, 0, 0, 0, 1800),
  (57, 10, 2, 0, 10, 0.05, 4, 5, 0, 0, 0, 0, 0, 2800),
  (57, 23, 3.3, 0, 10, 0.05, 4, 5, 0, 0, 0, 0, 0, 5400),
  (58, 1, 1.1, 0.5, 350, 0, 0, 0, 0, 0, 0, 9, 3, 1000),
  (58, 2, 1.2, 0.5, 350, 0, 0, 0, 0, 0, 0, 9, 3, 1200),
  (58, 3, 1.3, 0.5, 350, 0, 0, 0, 0, 0, 0, 9, 3, 1400),
  (58, 4, 1.4, 0.5, 350, 0, 0, 0, 0, 0, 0, 9, 3, 1600),
  (58, 5, 1.5, 0.5, 350, 0, 0, 0, 0, 0, 0, 9, 3, 1800),
  (58, 10, 2, 0.5, 350, 0, 0, 0, 0, 0, 0, 9, 3, 2800),
  (58, 23, 3.3, 0.5, 350, 0, 0, 0, 0, 0, 0, 9, 3, 5400),
  (59, 1, 1.1, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1000),
  (59, 2, 1.2, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1200),
  (59, 3, 1.3, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1400),
  (59, 4, 1.4, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1600),
  (59, 5, 1.5, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 1800),
  (59, 10, 2, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 2800),
  (59, 23, 3.3, 0, 1, 2, 0, 0, 0, 0, 0, 8, 1, 5400),
  (60, 1, 1.1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1000),
  (60, 2, 1.2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1200),
  (60, 3, 1.3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1400),
  (60, 4, 1.4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1600),
  (60, 5, 1.5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1800),
  (60, 10, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2800),
  (60, 23, 3.3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5400),
  (61, 1, 1.1, 0, 20, 0.1, 0, 0, 0, 0, 0, 0, 0, 1000),
  (61, 2, 1.2, 0, 20, 0.1, 0, 0, 0, 0, 0, 0, 0, 1200),
  (61, 3, 1.3, 0, 20, 0.1, 0, 0, 0, 0, 0, 0, 0, 1400),
  (61, 4, 1.4, 0, 20, 0.1, 0, 0, 0, 0, 0, 0, 0, 1600),
  (61, 5, 1.5, 0, 20, 0.1, 0, 0, 0, 0, 0, 0, 0, 1800),
  (61, 10, 2, 0, 20, 0.1, 0, 0, 0, 0, 0, 0, 0, 2800),
  (61, 23, 3.3, 0, 20, 0.1, 0, 0, 0, 0, 0, 0, 0, 5400),
  (62, 1, 1.1, 0, 2, 60, 6, 0, 0, 0, 0, 10, 3, 1000),
  (62, 2, 1.2, 0, 2, 60, 6, 0, 0, 0, 0, 10, 3, 1200),
  (62, 3, 1.3, 0, 2, 60, 6, 0, 0, 0, 0, 10, 3, 1400),
  (62, 4, 1.4, 0, 2, 60, 6, 0, 0, 0, 0, 10, 3, 1600),
  (62, 5, 1.5, 0, 2, 60, 6, 0, 0, 0, 0, 10, 3, 1800),
  (62, 10, 2, 0, 2, 60, 6, 0, 0, 0, 0, 10, 3, 2800),
  (62, 23, 3.3, 0, 2, 60, 6, 0, 0, 0, 0, 10, 3, 5400),
  (63, 1, 1.1, 0, 40, 5, 0, 0, 0, 0, 0, 9, 2, 1000),
  (63, 2, 1.2, 0, 40, 5, 0, 0, 0, 0, 0, 9, 2, 1200),
  (63, 3, 1.3, 0, 40, 5, 0, 0, 0, 0, 0, 9, 2, 1400),
  (63, 4, 1.4, 0, 40, 5, 0, 0, 0, 0, 0, 9, 2, 1600),
  (63, 5, 1.5, 0, 40, 5, 0, 0, 0, 0, 0, 9, 2, 1800),
  (63, 10, 2, 0, 40, 5, 0, 0, 0, 0, 0, 9, 2, 2800),
  (63, 23, 3.3, 0, 40, 5, 0, 0, 0, 0, 0, 9, 2, 5400),
  (64, 1, 1.1, 0, 3, 0, 0, 0, 0, 0, 0, 12, 3, 1000),
  (64, 2, 1.2, 0, 3, 0, 0, 0, 0, 0, 0, 12, 3, 1200),
  (64, 3, 1.3, 0, 3, 0, 0, 0, 0, 0, 0, 12, 3, 1400),
  (64, 4, 1.4, 0, 3, 0, 0, 0, 0, 0, 0, 12, 3, 1600),
  (64, 5, 1.5, 0, 3, 0, 0, 0, 0, 0, 0, 12, 3, 1800),
  (64, 10, 2, 0, 3, 0, 0, 0, 0, 0, 0, 12, 3, 2800),
  (64, 23, 3.3, 0, 3, 0, 0, 0, 0, 0, 0, 12, 3, 5400),
  (65, 1, 1.1, 0, 0.3, 4, 0, 0, 0, 0, 0, 10, 2, 1000),
  (65, 2, 1.2, 0, 0.3, 4, 0, 0, 0, 0, 0, 10, 2, 1200),
  (65, 3, 1.3, 0, 0.3, 4, 0, 0, 0, 0, 0, 10, 2, 1400),
  (65, 4, 1.4, 0, 0.3, 4, 0, 0, 0, 0, 0, 10, 2, 1600),
  (65, 5, 1.5, 0, 0.3, 4, 0, 0, 0, 0, 0, 10, 2, 1800),
  (65, 10, 2, 0, 0.3, 4, 0, 0, 0, 0, 0, 10, 2, 2800),
  (65, 23, 3.3, 0, 0.3, 4, 0, 0, 0, 0, 0, 10, 2, 5400),
  (66, 1, 1.1, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 10, 3, 1000),
  (66, 2, 1.2, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 10, 3, 1200),
  (66, 3, 1.3, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 10, 3, 1400),
  (66, 4, 1.4, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 10, 3, 1600),
  (66, 5, 1.5, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 10, 3, 1800),
  (66, 10, 2, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 10, 3, 2800),
  (66, 23, 3.3, 0.5, 300, 0.3, 4, 0, 0, 0, 0, 10, 3, 5400),
  (67, 1, 1.1, 0, 0, 0, 0, 0, 0, 0, 0, 15, 3, 1000),
  (67, 2, 1.2, 0, 0, 0, 0, 0, 0, 0, 0, 15, 3, 1200),
  (67, 3, 1.3, 0, 0, 0, 0, 0, 0, 0, 0, 15, 3, 1400),
  (67, 4, 1.4, 0, 0, 0, 0, 0, 0, 0, 0, 15, 3, 1600),
  (67, 5, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 15, 3, 1800),
  (67, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0, 15, 3, 2800),
  (67, 23, 3.3, 0, 0, 0, 0, 0, 0, 0, 0, 15, 3, 5400),
  (68, 1, 1.1, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 1000),
  (68, 2, 1.2, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 1200),
  (68, 3, 1.3, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 1400),
  (68, 4, 1.4, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 1600),
  (68, 5, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 1800),
  (68, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 2800),
  (68, 23, 3.3, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 5400),
  (69, 1, 1.1, 0, 300, 10, 0, 0, 0, 0, 0, 0, 0, 1000),
  (69, 2, 1.2, 0, 300, 10, 0, 0, 0, 0, 0, 0, 0, 1200),
  (69, 3, 1.3, 0, 300, 10, 0, 0, 0, 0, 0, 0, 0, 1400),
  (69, 4, 1.4, 0, 300, 10, 0, 0, 0, 0, 0, 0, 0, 1600),
  (69, 5, 1.5, 0, 300, 10, 0, 0, 0, 0, 0, 0, 0, 1800),
  (69, 10, 2, 0, 300, 10, 0, 0, 0, 0, 0, 0, 0, 2800),
  (69, 23, 3.3, 0, 300, 10, 0, 0, 0, 0, 0, 0, 0, 5400),
  (70, 1, 1.1, 0, 400, 0, 0, 0, 0, 0, 0, 8, 2, 1000),
  (70, 2, 1.2, 0, 400, 0, 0, 0, 0, 0, 0, 8, 2, 1200),
  (70, 3, 1.3, 0, 400, 0, 0, 0, 0, 0, 0, 8, 2, 1400),
  (70, 4, 1.4, 0, 400, 0, 0, 0, 0, 0, 0, 8, 2, 1600),
  (70, 5, 1.5, 0, 400, 0, 0, 0, 0, 0, 0, 8, 2, 1800),
  (70, 10, 2, 0, 400, 0, 0, 0, 0, 0, 0, 8, 2, 2800),
  (70, 23, 3.3, 0, 400, 0, 0, 0, 0, 0, 0, 8, 2, 5400),
  (71, 1, 1.1, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 1000),
  (71, 2, 1.2, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 1200),
  (71, 3, 1.3, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 1400),
  (71, 4, 1.4, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 1600),
  (71, 5, 1.5, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 1800),
  (71, 10, 2, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 2800),
  (71, 23, 3.3, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 5400),
  (72, 1, 1.1, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1000),
  (72, 2, 1.2, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1200),
  (72, 3, 1.3, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1400),
  (72, 4, 1.4, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1600),
  (72, 5, 1.5, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 1800),
  (72, 10, 2, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 2800),
  (72, 23, 3.3, 0, 30, 5, 0, 0, 0, 0, 0, 12, 3, 5400),
  (73, 1, 1.1, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 1000),
  (73, 2, 1.2, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 1200),
  (73, 3, 1.3, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 1400),
  (73, 4, 1.4, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 1600),
  (73, 5, 1.5, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 1800),
  (73, 10, 2, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 2800),
  (73, 23, 3.3, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 5400),
  (74, 1, 1.1, 0, 20, 5, 0, 0, 0, 0, 0, 12, 3, 1000),
  (74, 2, 1.2, 0, 20, 5, 0, 0, 0, 0, 0, 12, 3, 1200),
  (74, 3, 1.3, 0, 20, 5, 0, 0, 0, 0, 0, 12, 3, 1400),
  (74, 4, 1.4, 0, 20, 5, 0, 0, 0, 0, 0, 12, 3, 1600),
  (74, 5, 1.5, 0, 20, 5, 0, 0, 0, 0, 0, 12, 3, 1800),
  (74, 10, 2, 0, 20, 5, 0, 0, 0, 0, 0, 12, 3, 2800),
  (74, 23, 3.3, 0, 20, 5, 0, 0, 0, 0, 0, 12, 3, 5400),
  (75, 1, 1.1, 0, 0.2, 5, 0, 0, 0, 0, 0, 12, 3, 1000),
  (75, 2, 1.2, 0, 0.2, 5, 0, 0, 0, 0, 0, 12, 3, 1200),
  (75, 3, 1.3, 0, 0.2, 5, 0, 0, 0, 0, 0, 12, 3, 1400),
  (75, 4, 1.4, 0, 0.2, 5, 0, 0, 0, 0, 0, 12, 3, 1600),
  (75, 5, 1.5, 0, 0.2, 5, 0, 0, 0, 0, 0, 12, 3, 1800),
  (75, 10, 2, 0, 0.2, 5, 0, 0, 0, 0, 0, 12, 3, 2800),
  (75, 23, 3.3, 0, 0.2, 5, 0, 0, 0, 0, 0, 12, 3, 5400),
  (76, 1, 1.1, 0, 3, 60, 0, 0, 0, 0, 0, 0, 0, 1000),
  (76, 2, 1.2, 0, 3, 60, 0, 0, 0, 0, 0, 0, 0, 1200),
  (76, 3, 1.3, 0, 3, 60, 0, 0, 0, 0, 0, 0, 0, 1400),
  (76, 4, 1.4, 0, 3, 60, 0, 0, 0, 0, 0, 0, 0, 1600),
  (76, 5, 1.5, 0, 3, 60, 0, 0, 0, 0, 0, 0, 0, 1800),
  (76, 10, 2, 0, 3, 60, 0, 0, 0, 0, 0, 0, 0, 2800),
  (76, 23, 3.3, 0, 3, 60, 0, 0, 0, 0, 0, 0, 0, 5400);
-- The cards of the sample world beyond the first five: hero 1100 + n carries skill n.
INSERT INTO HeroStaticData(id, name, rarity, hero_type, texture_id, hp, atk, def, speed, range, skill_id,
  camp, type, spd, hit, cri_rate, visible, tradeType) VALUES
  (1106, 'hero.name.1106', 3, 1, 1106, 740, 116, 20, 1.05, 1, 6, 1, 1, 1.05, 0.9, 0.1, 1, 2),
  (1107, 'hero.name.1107', 4, 2, 1107, 500, 122, 23, 1.1, 5, 7, 2, 2, 1.1, 0.9, 0.1, 1, 3),
  (1108, 'hero.name.1108', 1, 3, 1108, 540, 128, 26, 1.15, 6, 8, 3, 3, 1.15, 0.9, 0.1, 1, 2),
  (1109, 'hero.name.1109', 2, 1, 1109, 580, 80, 29, 1.2, 1, 9, 1, 1, 1.2, 0.9, 0.1, 1, 2),
  (1110, 'hero.name.1110', 3, 2, 1110, 620, 86, 32, 1, 5, 10, 2, 2, 1, 0.9, 0.1, 1, 2),
  (1111, 'hero.name.1111', 4, 3, 1111, 660, 92, 35, 1.05, 6, 11, 3, 3, 1.05, 0.9, 0.1, 1, 3),
  (1112, 'hero.name.1112', 1, 1, 1112, 700, 98, 20, 1.1, 1, 12, 1, 1, 1.1, 0.9, 0.1, 1, 2),
  (1113, 'hero.name.1113', 2, 2, 1113, 740, 104, 23, 1.15, 5, 13, 2, 2, 1.15, 0.9, 0.1, 1, 2),
  (1114, 'hero.name.1114', 3, 3, 1114, 500, 110, 26, 1.2, 6, 14, 3, 3, 1.2, 0.9, 0.1, 1, 2),
  (1115, 'hero.name.1115', 4, 1, 1115, 540, 116, 29, 1, 1, 15, 1, 1, 1, 0.9, 0.1, 1, 3),
  (1116, 'hero.name.1116', 1, 2, 1116, 580, 122, 32, 1.05, 5, 16, 2, 2, 1.05, 0.9, 0.1, 1, 2),
  (1117, 'hero.name.1117', 2, 3, 1117, 620, 128, 35, 1.1, 6, 17, 3, 3, 1.1, 0.9, 0.1, 1, 2),
  (1118, 'hero.name.1118', 3, 1, 1118, 660, 80, 20, 1.15, 1, 18, 1, 1, 1.15, 0.9, 0.1, 1, 2),
  (1119, 'hero.name.1119', 4, 2, 1119, 700, 86, 23, 1.2, 5, 19, 2, 2, 1.2, 0.9, 0.1, 1, 3),
  (1120, 'hero.name.1120', 1, 3, 1120, 740, 92, 26, 1, 6, 20, 3, 3, 1, 0.9, 0.1, 1, 2),
  (1121, 'hero.name.1121', 2, 1, 1121, 500, 98, 29, 1.05, 1, 21, 1, 1, 1.05, 0.9, 0.1, 1, 2),
  (1122, 'hero.name.1122', 3, 2, 1122, 540, 104, 32, 1.1, 5, 22, 2, 2, 1.1, 0.9, 0.1, 1, 2),
  (1123, 'hero.name.1123', 4, 3, 1123, 580, 110, 35, 1.15, 6, 23, 3, 3, 1.15, 0.9, 0.1, 1, 3),
  (1124, 'hero.name.1124', 1, 1, 1124, 620, 116, 20, 1.2, 1, 24, 1, 1, 1.2, 0.9, 0.1, 1, 2),
  (1125, 'hero.name.1125', 2, 2, 1125, 660, 122, 23, 1, 5, 25, 2, 2, 1, 0.9, 0.1, 1, 2),
  (1126, 'hero.name.1126', 3, 3, 1126, 700, 128, 26, 1.05, 6, 26, 3, 3, 1.05, 0.9, 0.1, 1, 2),
  (1127, 'hero.name.1127', 4, 1, 1127, 740, 80, 29, 1.1, 1, 27, 1, 1, 1.1, 0.9, 0.1, 1, 3),
  (1128, 'hero.name.1128', 1, 2, 1128, 500, 86, 32, 1.15, 5, 28, 2, 2, 1.15, 0.9, 0.1, 1, 2),
  (1129, 'hero.name.1129', 2, 3, 1129, 540, 92, 35, 1.2, 6, 29, 3, 3, 1.2, 0.9, 0.1, 1, 2),
  (1130, 'hero.name.1130', 3, 1, 1130, 580, 98, 20, 1, 1, 30, 1, 1, 1, 0.9, 0.1, 1, 2),
  (1131, 'hero.name.1131', 4, 2, 1131, 620, 104, 23, 1.05, 5, 31, 2, 2, 1.05, 0.9, 0.1, 1, 3),
  (1132, 'hero.name.1132', 1, 3, 1132, 660, 110, 26, 1.1, 6, 32, 3, 3, 1.1, 0.9, 0.1, 1, 2),
  (1133, 'hero.name.1133', 2, 1, 1133, 700, 116, 29, 1.15, 1, 33, 1, 1, 1.15, 0.9, 0.1, 1, 2),
  (1134, 'hero.name.1134', 3, 2, 1134, 740, 122, 32, 1.2, 5, 34, 2, 2, 1.2, 0.9, 0.1, 1, 2),
  (1135, 'hero.name.1135', 4, 3, 1135, 500, 128, 35, 1, 6, 35, 3, 3, 1, 0.9, 0.1, 1, 3),
  (1136, 'hero.name.1136', 1, 1, 1136, 540, 80, 20, 1.05, 1, 36, 1, 1, 1.05, 0.9, 0.1, 1, 2),
  (1137, 'hero.name.1137', 2, 2, 1137, 580, 86, 23, 1.1, 5, 37, 2, 2, 1.1, 0.9, 0.1, 1, 2),
  (1138, 'hero.name.1138', 3, 3, 1138, 620, 92, 26, 1.15, 6, 38, 3, 3, 1.15, 0.9, 0.1, 1, 2),
  (1139, 'hero.name.1139', 4, 1, 1139, 660, 98, 29, 1.2, 1, 39, 1, 1, 1.2, 0.9, 0.1, 1, 3),
  (1140, 'hero.name.1140', 1, 2, 1140, 700, 104, 32, 1, 5, 40, 2, 2, 1, 0.9, 0.1, 1, 2),
  (1141, 'hero.name.1141', 2, 3, 1141, 740, 110, 35, 1.05, 6, 41, 3, 3, 1.05, 0.9, 0.1, 1, 2),
  (1142, 'hero.name.1142', 3, 1, 1142, 500, 116, 20, 1.1, 1, 42, 1, 1, 1.1, 0.9, 0.1, 1, 2),
  (1143, 'hero.name.1143', 4, 2, 1143, 540, 122, 23, 1.15, 5, 43, 2, 2, 1.15, 0.9, 0.1, 1, 3),
  (1144, 'hero.name.1144', 1, 3, 1144, 580, 128, 26, 1.2, 6, 44, 3, 3, 1.2, 0.9, 0.1, 1, 2),
  (1145, 'hero.name.1145', 2, 1, 1145, 620, 80, 29, 1, 1, 45, 1, 1, 1, 0.9, 0.1, 1, 2),
  (1146, 'hero.name.1146', 3, 2, 1146, 660, 86, 32, 1.05, 5, 46, 2, 2, 1.05, 0.9, 0.1, 1, 2),
  (1147, 'hero.name.1147', 4, 3, 1147, 700, 92, 35, 1.1, 6, 47, 3, 3, 1.1, 0.9, 0.1, 1, 3),
  (1149, 'hero.name.1149', 2, 2, 1149, 500, 104, 23, 1.2, 5, 49, 2, 2, 1.2, 0.9, 0.1, 1, 2),
  (1150, 'hero.name.1150', 3, 3, 1150, 540, 110, 26, 1, 6, 50, 3, 3, 1, 0.9, 0.1, 1, 2),
  (1151, 'hero.name.1151', 4, 1, 1151, 580, 116, 29, 1.05, 1, 51, 1, 1, 1.05, 0.9, 0.1, 1, 3),
  (1152, 'hero.name.1152', 1, 2, 1152, 620, 122, 32, 1.1, 5, 52, 2, 2, 1.1, 0.9, 0.1, 1, 2),
  (1153, 'hero.name.1153', 2, 3, 1153, 660, 128, 35, 1.15, 6, 53, 3, 3, 1.15, 0.9, 0.1, 1, 2),
  (1154, 'hero.name.1154', 3, 1, 1154, 700, 80, 20, 1.2, 1, 54, 1, 1, 1.2, 0.9, 0.1, 1, 2),
  (1155, 'hero.name.1155', 4, 2, 1155, 740, 86, 23, 1, 5, 55, 2, 2, 1, 0.9, 0.1, 1, 3),
  (1156, 'hero.name.1156', 1, 3, 1156, 500, 92, 26, 1.05, 6, 56, 3, 3, 1.05, 0.9, 0.1, 1, 2),
  (1157, 'hero.name.1157', 2, 1, 1157, 540, 98, 29, 1.1, 1, 57, 1, 1, 1.1, 0.9, 0.1, 1, 2),
  (1158, 'hero.name.1158', 3, 2, 1158, 580, 104, 32, 1.15, 5, 58, 2, 2, 1.15, 0.9, 0.1, 1, 2),
  (1159, 'hero.name.1159', 4, 3, 1159, 620, 110, 35, 1.2, 6, 59, 3, 3, 1.2, 0.9, 0.1, 1, 3),
  (1160, 'hero.name.1160', 1, 1, 1160, 660, 116, 20, 1, 1, 60, 1, 1, 1, 0.9, 0.4, 1, 2),
  (1161, 'hero.name.1161', 2, 2, 1161, 700, 122, 23, 1.05, 5, 61, 2, 2, 1.05, 0.9, 0.1, 1, 2),
  (1162, 'hero.name.1162', 3, 3, 1162, 740, 128, 26, 1.1, 6, 62, 3, 3, 1.1, 0.9, 0.1, 1, 2),
  (1163, 'hero.name.1163', 4, 1, 1163, 500, 80, 29, 1.15, 1, 63, 1, 1, 1.15, 0.9, 0.1, 1, 3),
  (1164, 'hero.name.1164', 1, 2, 1164, 540, 86, 32, 1.2, 5, 64, 2, 2, 1.2, 0.9, 0.1, 1, 2),
  (1165, 'hero.name.1165', 2, 3, 1165, 580, 92, 35, 1, 6, 65, 3, 3, 1, 0.9, 0.1, 1, 2),
  (1166, 'hero.name.1166', 3, 1, 1166, 620, 98, 20, 1.05, 1, 66, 1, 1, 1.05, 0.9, 0.1, 1, 2),
  (1167, 'hero.name.1167', 4, 2, 1167, 660, 104, 23, 1.1, 5, 67, 2, 2, 1.1, 0.9, 0.1, 1, 3),
  (1168, 'hero.name.1168', 1, 3, 1168, 700, 110, 26, 1.15, 6, 68, 3, 3, 1.15, 0.9, 0.1, 1, 2),
  (1169, 'hero.name.1169', 2, 1, 1169, 740, 116, 29, 1.2, 1, 69, 1, 1, 1.2, 0.9, 0.1, 1, 2),
  (1170, 'hero.name.1170', 3, 2, 1170, 500, 122, 32, 1, 5, 70, 2, 2, 1, 0.9, 0.1, 1, 2),
  (1171, 'hero.name.1171', 4, 3, 1171, 540, 128, 35, 1.05, 6, 71, 3, 3, 1.05, 0.9, 0.1, 1, 3),
  (1172, 'hero.name.1172', 1, 1, 1172, 580, 80, 20, 1.1, 1, 72, 1, 1, 1.1, 0.9, 0.1, 1, 2),
  (1173, 'hero.name.1173', 2, 2, 1173, 620, 86, 23, 1.15, 5, 73, 2, 2, 1.15, 0.9, 0.1, 1, 2),
  (1174, 'hero.name.1174', 3, 3, 1174, 660, 92, 26, 1.2, 6, 74, 3, 3, 1.2, 0.9, 0.1, 1, 2),
  (1175, 'hero.name.1175', 4, 1, 1175, 700, 98, 29, 1, 1, 75, 1, 1, 1, 0.9, 0.1, 1, 3),
  (1176, 'hero.name.1176', 1, 2, 1176, 740, 104, 32, 1.05, 5, 76, 2, 2, 1.05, 0.9, 0.1, 1, 2);
-- Every hero's battle numbers for levels 1 to 100 (a card's highest level, at which the gallery
-- shows every hero) where no row above gives them: a tenth more a level.
INSERT OR IGNORE INTO HeroLevelBattleData
  WITH RECURSIVE lv(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM lv WHERE n < 100)
  SELECT id, n, hp * (1 + 0.1 * (n - 1)), atk * (1 + 0.1 * (n - 1)), def * (1 + 0.1 * (n - 1))
  FROM HeroStaticData, lv;
INSERT OR IGNORE INTO PropertyExchange VALUES (5, 1.5, 2, 3, 5), (20, 2.5, 5, 7, 14), (30, 3, 6, 8, 18);
-- The bosses (commanders above 1200 are bosses): type by boss_type_id (1 dragon, 2 hydra, 3 Karl,
-- 4 lava giant, 5 slime, 6 slime brood, 7 stone totem, 8 titan dragon); spe_type 1 scales the HP
-- with the level's difficulty, 2 and 4 show the damage dealt (world and corps bosses).
CREATE TABLE BossStaticData(id INTEGER PRIMARY KEY, boss_type_id INTEGER, spe_type INTEGER, hp INTEGER,
  def INTEGER, cd_1 REAL, cd_2 REAL, name TEXT);
INSERT INTO BossStaticData VALUES
  (1050, 1, 0, 3000, 20, 1, 2, 'commander_name_1050'),  -- the tutorial's second phase: the dragon
  (1106, 8, 0, 3000, 20, 1, 2, 'commander_name_1106'),  -- the tutorial's first phase: the titan dragon
  (1201, 5, 1, 24000, 20, 1, 2, 'commander_name_1201'),  -- dungeon 1's boss level: The Miller, a slime
  (1202, 7, 4, 40000, 20, 1, 2, 'commander_name_1202'),  -- the corps boss of team level 40002: Old Stoneback, the stone totem
  (1203, 2, 1, 30000, 20, 1, 2, 'commander_name_1203'),  -- dungeon 2's first boss level: the hydra
  (1204, 3, 1, 44000, 20, 1, 2, 'commander_name_1204'),  -- dungeon 2's last boss level: Karl
  (1205, 6, 4, 30000, 20, 1, 2, 'commander_name_1205'),  -- the corps boss of team level 40005: the slime brood
  (4001, 4, 2, 30000, 20, 2, 3, 'commander_name_4001');  -- the world boss and the wild dungeons' boss: the lava giant
-- A boss's skills: priority 1 timed (percent its share of the draws), 0 triggered (percent its HP
-- loss threshold), 2 numbers only; A to G as each boss reads them.
CREATE TABLE BossSkillData(boss_id INTEGER, skill_id INTEGER, priority REAL, percent REAL, A REAL, B REAL,
  C REAL, D REAL, E REAL, F REAL, G REAL, PRIMARY KEY(boss_id, skill_id));
INSERT INTO BossSkillData VALUES
  (1050, 1, 1, 0.25, 30, 1, 0, 0, 0, 0, 0), (1050, 2, 1, 0.25, 40, 0, 0, 0, 0, 0, 0), (1050, 3, 1, 0.25, 25, 0, 0, 0, 0, 0, 0),
  (1050, 4, 1, 0.25, 50, 5, 3, 0, 0, 0, 0), (1050, 5, 0, 1, 0.3, 30, 4, 3, 0, 0, 0), (1106, 1, 1, 0.34, 20, 3, 2, 0, 0, 0, 0),
  (1106, 2, 1, 0.33, 40, 1, 0, 0, 0, 0, 0), (1106, 3, 1, 0.33, 2, 0, 0, 0, 0, 0, 0), (1201, 1, 0, 1, 0.3, 3, 2, 0, 0, 0, 0),
  (1201, 2, 2, 0, 0.02, 0, 0, 0, 0, 0, 0), (1201, 3, 0, 1, 6, 400, 10, 0, 0, 0, 0), (1202, 1, 1, 0.25, 30, 4, 2, 0, 0, 0, 0),
  (1202, 2, 1, 0.25, 30, 0.3, 2, 0, 0, 0, 0), (1202, 3, 1, 0.25, 30, 5, 2, 0, 0, 0, 0), (1202, 4, 1, 0.25, 30, 2, 0, 0, 0, 0, 0),
  (1202, 5, 2, 0, 300, 10, 5, 2, 0, 0, 0), (1202, 6, 0, 1, 60, 4, 0.3, 2, 0, 0, 0), (1202, 7, 0, 1, 90, 6, 0.3, 2, 0, 0, 0),
  (1203, 3, 2, 0, 1.5, 0.5, 0, 0, 0, 0, 0), (1203, 4, 2, 0, 50, 0, 0, 0, 0, 0, 0), (1203, 5, 2, 0, 0.5, 0, 0, 0, 0, 0, 0),
  (1203, 6, 1, 0.3, 2, 15, 0, 0, 0, 0, 0), (1203, 7, 1, 0.7, 20, 0, 0, 0, 0, 0, 0), (1204, 1, 1, 0.6, 10, 2, 15, 1, 2, 3, 4),
  (1204, 2, 1, 0.4, 200, 0, 0, 0, 0, 0, 0), (1204, 3, 0, 1, 40, 8, 0.5, 1, 0, 0, 0), (1205, 1, 0, 1, 0.3, 20, 3, 0, 0, 0, 0),
  (1205, 2, 2, 0, 0.02, 0, 0, 0, 0, 0, 0), (1205, 3, 0, 1, 6, 400, 10, 0, 0, 0, 0), (4001, 1, 2, 0, 0.3, 5, 0, 0, 0, 0, 0),
  (4001, 2, 2, 0, 20, 10, 0, 0, 0, 0, 0), (4001, 3, 2, 0, 6, 0, 0, 0, 0, 0, 0), (4001, 4, 1, 1, 150, 0, 0, 0, 0, 0, 0);
-- Dungeon 2, the Misty Marsh: fourteen levels whose five enemies carry the skills 6 to 76 in turn
-- (hero 1100 + n), a level stronger every second level, and two boss levels, the hydra (203) and Karl (209).
INSERT OR IGNORE INTO DungeonLevels VALUES
  (201, 2, 1, 1, 6), (202, 2, 2, 1, 6), (203, 2, 3, 1, 6), (204, 2, 4, 1, 6), (205, 2, 5, 1, 6), (206, 2, 6, 1, 6),
  (207, 2, 7, 1, 6), (208, 2, 8, 1, 6), (209, 2, 9, 1, 6), (210, 2, 10, 1, 6), (211, 2, 11, 1, 6), (212, 2, 12, 1, 6),
  (213, 2, 13, 1, 6), (214, 2, 14, 1, 6), (215, 2, 15, 1, 6), (216, 2, 16, 1, 6);
DELETE FROM LevelLibrary WHERE LevelID IN (201, 202);
INSERT INTO LevelLibrary VALUES
  (201, 6, 1106, 8, 1, 1107, 8, 1, 1108, 8, 1, 1109, 8, 1, 1110, 8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 260, 30, 120),
  (202, 7, 1111, 8, 2, 1112, 8, 2, 1113, 8, 2, 1114, 8, 2, 1115, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 290, 30, 120),
  (204, 6, 1116, 9, 3, 1117, 9, 3, 1118, 9, 3, 1119, 9, 3, 1120, 9, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 320, 30, 120),
  (205, 7, 1121, 9, 1, 1122, 9, 1, 1123, 9, 1, 1124, 9, 1, 1125, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 350, 30, 120),
  (206, 6, 1126, 10, 2, 1127, 10, 2, 1128, 10, 2, 1129, 10, 2, 1130, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 380, 30, 120),
  (207, 7, 1131, 10, 3, 1132, 10, 3, 1133, 10, 3, 1134, 10, 3, 1135, 10, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 410, 30, 120),
  (208, 6, 1136, 11, 1, 1137, 11, 1, 1138, 11, 1, 1139, 11, 1, 1140, 11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 440, 30, 120),
  (210, 7, 1141, 11, 2, 1142, 11, 2, 1143, 11, 2, 1144, 11, 2, 1145, 11, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 470, 30, 120),
  (211, 6, 1146, 12, 3, 1147, 12, 3, 1149, 12, 3, 1150, 12, 3, 1151, 12, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 500, 30, 120),
  (212, 7, 1152, 12, 1, 1153, 12, 1, 1154, 12, 1, 1155, 12, 1, 1156, 12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 530, 30, 120),
  (213, 6, 1157, 13, 2, 1158, 13, 2, 1159, 13, 2, 1160, 13, 2, 1161, 13, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 560, 30, 120),
  (214, 7, 1162, 13, 3, 1163, 13, 3, 1164, 13, 3, 1165, 13, 3, 1166, 13, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 590, 30, 120),
  (215, 6, 1167, 14, 1, 1168, 14, 1, 1169, 14, 1, 1170, 14, 1, 1171, 14, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 620, 30, 120),
  (216, 7, 1172, 14, 2, 1173, 14, 2, 1174, 14, 2, 1175, 14, 2, 1176, 14, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 650, 30, 120),
  (203, 1203, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 400, 40, 150),
  (209, 1204, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 520, 40, 120),
  (401, 2, 2001, 3, 1, 2002, 3, 1, 1106, 3, 1, 1107, 3, 1, 1108, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 180, 50, 90),
  (1801, 3, 2003, 4, 1, 2004, 4, 1, 2005, 4, 1, 1109, 4, 1, 1110, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 220, 50, 90);
-- Level 102 of dungeon 1 adds three skill cards behind its monsters.
UPDATE LevelLibrary SET M3ID = 1106, M3Lv = 6, M3SLv = 1, M4ID = 1107, M4Lv = 6, M4SLv = 1, M5ID = 1108,
  M5Lv = 6, M5SLv = 1 WHERE LevelID = 102;
-- Beside the levels: the commanders of the later levels, the slime brood's corps level, the supply
-- levels, the ranked arena.
INSERT INTO CommanderStaticData(id, hp, mana, texture_id, rarity, mana_recover_speed, mana_init) VALUES
  (4, 12, 10, 4, 3, 1, 2), (5, 15, 10, 5, 3, 1.5, 3),
  -- the Misty Marsh's captains: many lives and quick mana, so that their skill cards cast
  (6, 25, 20, 6, 4, 4, 10), (7, 30, 20, 7, 4, 5, 12);
INSERT INTO TeamDungeonLevels VALUES
  (40005, 40, 3, 2, 1205, 560, 5, 2.0, 20, 4000, 180, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO GuildUnlockInfo VALUES (40005, 1, 1);
INSERT INTO DungeonLevels VALUES (1801, 18, 1, 1, 4), (1802, 18, 2, 1, 4);
INSERT INTO LevelLibrary VALUES
  (1802, 5, 2005, 6, 2, 1111, 5, 2, 1112, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 260, 50, 90);
INSERT INTO LevelDrop VALUES (401, 3), (1801, 1), (1802, 2), (203, 4), (209, 4), (204, 1), (206, 2);
-- The world boss's entrance beyond the first map: the boss panel's first tab bears its name.
UPDATE Dungeons SET Type = 5 WHERE ID = 9;
-- The gallery opens with the fifth player level.
UPDATE LevelMachine SET level = 5 WHERE mid = 205;

-- Goods the auction may sell: materials and gems for coins, the rarest gem, weapon and hero cards
-- for gems (from player level 30), equipment for coins.
UPDATE Material SET tradeType = 2;
INSERT INTO Material VALUES (3, 3, 30, 2, 1), (4, 4, 80, 3, 1), (31, 1, 20, 1, 2);
UPDATE GemsData SET tradeType = CASE WHEN rarity >= 4 THEN 3 ELSE 2 END;
UPDATE PotionData SET tradeType = 2;
UPDATE HeroStaticData SET tradeType = CASE WHEN id > 2000 THEN 1 WHEN rarity >= 4 THEN 3 ELSE 2 END;
UPDATE EquipTypeData SET trade_type = 2;
UPDATE WeaponData SET trade_type = 2;
-- Equipment of the seven parts in two suits (1 the Wayfarer's, 2 the Warden's), and their pieces.
INSERT INTO EquipTypeData VALUES
  (3, 2, 1, 1, 1, 0, 0, 0, 2, 30, 1), (4, 4, 1, 1, 1, 0, 0, 0, 2, 30, 1), (5, 5, 1, 2, 1, 0, 0, 0, 2, 45, 1),
  (6, 6, 1, 2, 1, 0, 0, 0, 2, 45, 1), (7, 7, 1, 2, 1, 0, 0, 0, 2, 45, 1),
  (8, 1, 2, 3, 21, 0, 0, 0, 2, 90, 1), (9, 2, 2, 3, 21, 0, 0, 0, 2, 90, 1), (10, 3, 2, 3, 21, 0, 0, 0, 2, 90, 1),
  (11, 4, 2, 4, 21, 0, 0, 0, 3, 150, 1), (12, 5, 2, 4, 21, 0, 0, 0, 3, 150, 1), (13, 6, 2, 3, 21, 0, 0, 0, 2, 90, 1),
  (14, 7, 2, 4, 21, 0, 0, 0, 3, 150, 1);
UPDATE EquipTypeData SET suit_id = 1 WHERE id = 1;
UPDATE EquipTypeData SET suit_id = 2 WHERE id = 2;
INSERT INTO EquipDetailData VALUES
  (301, 3, 0, 5, 0, 0, 0, 0, 3), (401, 4, 0, 0, 60, 0, 0, 0, 0), (501, 5, 6, 0, 0, 0, 0, 2, 0),
  (601, 6, 0, 4, 0, 3, 0, 0, 0), (701, 7, 0, 0, 0, 0, 4, 0, 0),
  (801, 8, 14, 0, 0, 0, 0, 4, 0), (901, 9, 0, 10, 80, 0, 0, 0, 0), (1001, 10, 0, 12, 0, 6, 0, 0, 0),
  (1101, 11, 0, 0, 160, 0, 0, 0, 6), (1201, 12, 18, 0, 0, 0, 5, 0, 0), (1301, 13, 0, 8, 0, 0, 0, 3, 0),
  (1401, 14, 10, 0, 0, 0, 0, 0, 8);
-- Weapons of the nine kinds (A to F as each kind reads them).
INSERT INTO WeaponData VALUES
  (2, 2, 10, 0, 0, 0, 0, 2, 50, 0.1, 0.2, 2, 0, 0, 0, 25, 1), (3, 3, 10, 0, 0, 0, 0, 2, 80, 0.1, 0.2, 2, 0, 0, 0, 30, 1),
  (4, 3, 21, 0, 0, 0, 0, 2, 80, 120, 0.2, 0.1, 3, 0, 0, 35, 1), (5, 3, 21, 0, 0, 0, 0, 2, 80, 0.1, 0.2, 20, 3, 0, 0, 35, 1),
  (6, 4, 21, 0, 0, 0, 0, 3, 140, 0.1, 0.2, 0.2, 3, 0, 0, 40, 1), (7, 4, 21, 0, 0, 0, 0, 3, 140, 120, 0.15, 1, 0, 0, 0, 45, 1),
  (8, 4, 30, 0, 0, 0, 0, 3, 140, 0.1, 0.2, 20, 3, 0, 0, 45, 1), (9, 4, 30, 0, 0, 0, 0, 3, 140, 0.1, 0.15, 1, 3, 0, 0, 50, 1);
UPDATE WeaponData SET A = 100, B = 0.2, C = 0.3, D = 3 WHERE id = 1;
-- Recipes: gems (1), potions (2) and the equipment of each part (3).
INSERT INTO Recipe VALUES
  (3, 500, 3, 30, 2, 1, 0, 4, 1, 2, 4, 3, 1, 0, 0, 0, 0),
  (11, 600, 1, 30, 3, 1, 0, 4, 1, 3, 0, 0, 0, 0, 0, 0, 1), (12, 600, 3, 30, 3, 1, 0, 4, 1, 3, 0, 0, 0, 0, 0, 0, 2),
  (13, 600, 2, 30, 3, 1, 0, 4, 2, 2, 0, 0, 0, 0, 0, 0, 3), (14, 600, 4, 30, 3, 1, 0, 4, 2, 2, 0, 0, 0, 0, 0, 0, 4),
  (15, 900, 5, 40, 3, 1, 100, 4, 2, 3, 4, 3, 1, 0, 0, 0, 5), (16, 900, 6, 40, 3, 1, 100, 4, 2, 3, 4, 3, 1, 0, 0, 0, 6),
  (17, 900, 7, 40, 3, 1, 100, 4, 3, 2, 4, 4, 1, 0, 0, 0, 7);
-- The Misty Marsh's levels may give one of their skill cards when they drop no item.
INSERT INTO guanka_card
  SELECT LevelID, M1ID, 40, M1Lv, M2ID, 30, M2Lv, M3ID, 20, M3Lv, M4ID, 10, M4Lv, 0, 0, 0
  FROM LevelLibrary WHERE LevelID BETWEEN 201 AND 216 AND M1ID > 0;
-- The skill level a card of each rarity may reach (rarities 1 and 2 stand at the top of the file).
INSERT INTO StaticData VALUES ('skill_max_level_3', '30', NULL), ('skill_max_level_4', '40', NULL),
  ('skill_max_level_5', '50', NULL);
-- A wild exploration's team is led by its third monster's hero (its texture id names the commander):
-- the heroes of the skill cards lead with a few lives and quick mana, so that their teams cast
-- (1106 is the tutorial's titan dragon, a boss of its own).
INSERT INTO CommanderStaticData(id, hp, mana, texture_id, rarity, mana_recover_speed, mana_init)
  SELECT texture_id, 10, 20, texture_id, rarity, 4, 10 FROM HeroStaticData WHERE id > 1106 AND id < 2000;
-- Every skill level a card can show where no row above gives it: up to the highest skill level of
-- the card's rarity (skill_max_level_N), or to the level the gallery shows that rarity at (14, 16,
-- 19, 23 and 26 for rarities 1 to 5) when that is higher. The parameters stay those of level 1;
-- the card figures rise as in the rows above (value 0.1 and combat 200 a level).
INSERT OR IGNORE INTO SkillLevelData
  WITH RECURSIVE lv(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM lv WHERE n < 50),
  reach(skill_id, top) AS (
    SELECT skill_id, MAX(MAX(IFNULL((SELECT CAST(value AS INTEGER) FROM StaticData
                                     WHERE key = 'skill_max_level_' || rarity), 0),
                             CASE rarity WHEN 1 THEN 14 WHEN 2 THEN 16 WHEN 3 THEN 19 WHEN 4 THEN 23
                                         WHEN 5 THEN 26 ELSE 0 END))
    FROM HeroStaticData WHERE skill_id > 0 AND visible = 1 GROUP BY skill_id)
  SELECT s.skill_id, n, 1 + 0.1 * n, s.cast_time, s.A, s.B, s.C, s.D, s.E, s.F, s.G, s.skill_cd, s.cost,
         800 + 200 * n
  FROM SkillLevelData s JOIN reach r ON r.skill_id = s.skill_id JOIN lv ON n <= r.top
  WHERE s.level = 1;
-- No map shows a dungeon 40: its corps levels (the monsters, the stone totem and the slime brood)
-- stand on the second dungeon's corps tab.
UPDATE TeamDungeonLevels SET DungeonsID = 2 WHERE DungeonsID = 40;
