#pragma once
// The item detail popup against the local game server: the home items' small database with the
// origin, dungeon and recipe rows the popup reads, and the home hooks recording what the popup
// asks of the client (overlays, boxes, tips, scenes, the player's numbers).
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "home/HomeShellHooks.h"
#include "home/ItemCardInfoLayer.h"
#include "home/ItemsFixture.h"
#include "social/SocialPeerTest.h"

namespace hometest {

inline std::string itemPopupSql() {
    return std::string(homeItemsSql()) +
           "INSERT INTO StaticData VALUES ('Bag_Max','200',NULL);"
           "CREATE TABLE Origin(Item_type INTEGER, Object_id INTEGER, Origin_type INTEGER, Channel_id INTEGER);"
           // gem 1 and hero 11 from level 101, material 31 from wild dungeon 2, potion 4 from the
           // coin gacha, helm type 7 made by a profession, weapon 3 from the corps shop, gem 5
           // from level 102 (not cleared)
           "INSERT INTO Origin VALUES (2,1,1,101),(1,11,1,101),(5,31,2,2),(1,4,3,1),(3,7,6,0),(6,3,8,0),(2,5,1,102);"
           "CREATE TABLE DungeonLevels(LevelID INTEGER PRIMARY KEY, DungeonID INTEGER);"
           "INSERT INTO DungeonLevels VALUES (101,3),(102,3);"
           "CREATE TABLE LevelLibrary(LevelID INTEGER PRIMARY KEY, CommanderID INTEGER, energy INTEGER);"
           "INSERT INTO LevelLibrary VALUES (101,1203,5),(102,2,4);"
           "CREATE TABLE SkillLevelData(skill_id INTEGER, level INTEGER, combat REAL);"
           "INSERT INTO SkillLevelData VALUES (5,2,4500);"
           // a helm recipe whose second material is of type 3, and leather armour without a recipe
           "INSERT INTO Recipe VALUES (104,500,7,100,1,21,300,4,31,2,3,5,1,2,4,1,3);"
           "INSERT INTO EquipTypeData VALUES (9,4,0,2,25,0,0,0,0,40);"
           "INSERT INTO EquipDetailData VALUES (901,9,0,6,0,0,0,0,0);";
}

struct BoxCall {
    std::string text, button1, button2;
    cocos2d::SEL_MenuHandler callback1 = nullptr, callback2 = nullptr;
    cocos2d::CCObject* target = nullptr;
    int textSize = 0;
};

struct MapPageCall {
    int page, dungeonId;
    std::string keyword;
};

class ItemPopupTest : public socialtest::SocialPeerTest {
protected:
    void SetUp() override {
        SocialPeerTest::SetUp();
        namespace fs = std::filesystem;
        m_root = fs::temp_directory_path() / ("qor_item_popup_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(m_root.string() + "/");
        std::string error;
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql((m_root / "qor.db").string(), itemPopupSql(), "", &error))
            << error;
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        TranslationDirector::getInstance()->loadLanguage(1);
        CGameJsonHelper::getInstance()->loadStaticData();

        m_saved = homeShellHooks();
        HomeShellHooks& h = homeShellHooks();
        h = HomeShellHooks{};
        h.showLoading = [this] { ++loadingShown; };
        h.hideLoading = [this] { ++loadingHidden; };
        h.showErrorCode = [this](int code) { errors.push_back(code); };
        h.showInfoBar = [this](bool visible) { infoBarVisible = visible; };
        h.playerLevel = [this] { return level; };
        h.energy = [this] { return energy; };
        h.cash = [this] { return cash; };
        h.setEnergy = [this](int v) { energy = v; };
        h.setCash = [this](int v) { cash = v; };
        h.cardBagSize = [this] { return cardBag; };
        h.itemBagSize = [this] { return itemBag; };
        h.isUnlocked = [this](int type, int) { return type == 9 ? auctionOpen : originOpen; };
        h.levelGrade = [this](int, int levelId) { return levelId == 101 ? grade : -1; };
        h.mopUpAllowed = [this](bool ten) { return ten ? mopUpTenAllowed : true; };
        h.freeMopUps = [this] { return freeMopUps; };
        h.setFreeMopUps = [this](int v) { freeMopUps = v; };
        h.showVipTip = [this](int kind, int) { tips.push_back(kind); };
        h.showFloatNotice = [this](const char* text, int kind) { notices.push_back(std::string(text) + "/" + std::to_string(kind)); };
        h.showMessageBox = [this](const char* text, const char* title, const char* b1, cocos2d::SEL_MenuHandler c1,
                                  const char* b2, cocos2d::SEL_MenuHandler c2, cocos2d::CCObject* target, int size) {
            (void)title;
            boxes.push_back({text, b1 ? b1 : "", b2 ? b2 : "", c1, c2, target, size});
        };
        h.openMapPage = [this](int page, int dungeonId, const std::string& keyword) {
            mapPages.push_back({page, dungeonId, keyword});
        };
        h.levelDropRate = [](int) { return 0.3f; };
        h.startDungeonBattle = [this](int dungeonId, int levelId, float dropRate) {
            battles.push_back(std::to_string(dungeonId) + "/" + std::to_string(levelId) + "@" + std::to_string(dropRate));
        };
        h.postBattleBatch = [this](int cardId, int commander, int dungeonId, int levelId, int sweeps) {
            batches.push_back({cardId, commander, dungeonId, levelId, sweeps});
        };
    }
    void TearDown() override {
        drainRequests();
        HomeData::destroyInstance();
        homeShellHooks() = m_saved;
        SocialPeerTest::TearDown();
        CGameSceneDataManager::destroyInstance();
        std::filesystem::remove_all(m_root);
    }
    // A popup over the root scene, past its opening flight.
    ItemCardInfoLayer* open(HomeCardDelegate* item, bool mopUp = false) {
        ItemCardInfoLayer* popup =
            ItemCardInfoLayer::create(item, ccp(100, 100), -200, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, mopUp);
        if (!popup) return nullptr;
        root->addChild(popup, 500);
        seconds(0.4);
        return popup;
    }
    // Presses a recorded box's first button.
    void pressFirst(const BoxCall& box) { (box.target->*box.callback1)(nullptr); }

    int level = 30, energy = 100, cash = 50, cardBag = 40, itemBag = 40, grade = 1, freeMopUps = 0;
    bool originOpen = true, auctionOpen = true, mopUpTenAllowed = true;
    bool infoBarVisible = true;
    std::vector<int> tips;
    std::vector<std::string> notices, battles;
    std::vector<BoxCall> boxes;
    std::vector<MapPageCall> mapPages;
    std::vector<std::vector<int>> batches;

private:
    std::filesystem::path m_root;
    HomeShellHooks m_saved;
};

}  // namespace hometest
