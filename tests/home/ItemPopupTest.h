#pragma once
// The item detail popup against the local game server: the home items' small database with the
// origin, dungeon and recipe rows the popup reads, the player state it reads and spends (numbers
// set through the player's own setters, dungeon 3 of levels 101 and 102 and wild dungeon 2 on
// the map), and the services fake recording what the popup asks of the client (overlays, boxes,
// tips, scenes, battles).
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/MessageObj.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "HttpScreenTest.h"
#include "home/ItemsFixture.h"
#include "map/model/MapDungeonArea.h"
#include "map/model/MapDungeonRegistry.h"
#include "player/CGamePlayerInfoManager.h"
#include "support/RecordingServices.h"

namespace hometest {

inline std::string itemPopupSql() {
    return std::string(homeItemsSql()) +
           "INSERT INTO StaticData VALUES ('Bag_Max','200',NULL),('config_user_maxLevel','40',NULL);"
           // Level L is reached at 100 (L - 1) experience; the bags wait for level 2, the auction
           // house for level 20.
           "CREATE TABLE UserLevExp(Lev INTEGER PRIMARY KEY, LevExp INTEGER, energy INTEGER);"
           "INSERT INTO UserLevExp WITH RECURSIVE n(l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM n WHERE l < "
           "40)"
           " SELECT l, 100 * l, 200 FROM n;"
           "INSERT INTO LevelMachine VALUES (302,2),(304,2),(303,20);"
           "CREATE TABLE Origin(Item_type INTEGER, Object_id INTEGER, Origin_type INTEGER, Channel_id "
           "INTEGER);"
           // gem 1 and hero 11 from level 101, material 31 from wild dungeon 2, potion 4 from the
           // coin gacha, helm type 7 made by a profession, weapon 3 from the corps shop, gem 5
           // from level 102 (not cleared)
           "INSERT INTO Origin VALUES "
           "(2,1,1,101),(1,11,1,101),(5,31,2,2),(1,4,3,1),(3,7,6,0),(6,3,8,0),(2,5,1,102);"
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

// A number or flag of the player state, read and set like a plain one.
template <typename T>
class PlayerValue {
public:
    PlayerValue(std::function<T()> get, std::function<void(T)> set)
        : m_get(std::move(get)), m_set(std::move(set)) {}
    operator T() const { return m_get(); }
    PlayerValue& operator=(T value) {
        m_set(value);
        return *this;
    }
    friend std::ostream& operator<<(std::ostream& out, const PlayerValue& v) { return out << T(v); }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
};

struct MapPageCall {
    int page, dungeonId;
    std::string keyword;
};

class ItemPopupTest : public HomePeerTest {
protected:
    void SetUp() override {
        HomePeerTest::SetUp();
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

        // A player at level 30 with room in the bags, energy and cash, the map of dungeon 3 (levels 101
        // and 102, 101 won with grade 1) and wild dungeon 2, and the VIP mop-ups of one and ten.
        fake.emplace(*this);
        batchNotes = new BatchNotes(batches);
        CGamePlayerInfoManager::purge();
        MapDungeonRegistry::purge();
        MapDungeonRegistry::getInstance()->addDungeon(MapDungeonArea::create(3, 1, 1, {101, 102}));
        MapDungeonRegistry::getInstance()->addDungeon(MapDungeonArea::create(2, 1, 2, {}));
        player()->buildDungeonProgress(1);
        level = 30;
        energy = 100;
        cash = 50;
        cardBag = 40;
        itemBag = 40;
        grade = 1;
        originOpen = true;
        mopUpTenAllowed = true;
    }
    void TearDown() override {
        drainRequests();
        HomeData::destroyInstance();
        CC_SAFE_RELEASE_NULL(batchNotes);
        fake.reset();
        CGamePlayerInfoManager::purge();
        MapDungeonRegistry::purge();
        HomePeerTest::TearDown();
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

    static CGamePlayerInfoManager* player() { return CGamePlayerInfoManager::getInstance(); }
    static LevelProgress* level101() { return player()->findLevelProgress(3, 101); }

    // The player's level (through its experience), energy, cash and bag sizes.
    PlayerValue<int> level{[] { return player()->getLevel(); },
                           [](int l) { player()->setExp(100 * (l - 1)); }};
    PlayerValue<int> energy{[] { return player()->getEnergy(); }, [](int e) { player()->setEnergy(e); }};
    PlayerValue<int> cash{[] { return player()->getCash(); }, [](int c) { player()->setCash(c); }};
    PlayerValue<int> cardBag{[] { return player()->getCardBagSize(); },
                             [](int n) { player()->setCardBagSize(n); }};
    PlayerValue<int> itemBag{[] { return player()->getItemBagSize(); },
                             [](int n) { player()->setItemBagSize(n); }};
    // The best grade on level 101 (8 lost only).
    PlayerValue<int> grade{[] { return level101()->rank; }, [](int g) { level101()->rank = g; }};
    // The VIP state's free sweeps left today, and the ten-sweep mop-up (the single one is always
    // allowed here).
    PlayerValue<int> freeMopUps{[] { return player()->getVipData().getFreeMopUpsLeft(); },
                                [](int n) { player()->getVipData().setFreeMopUpsLeft(n); }};
    PlayerValue<bool> mopUpTenAllowed{[] { return player()->getVipData().isMopUpTenEnabled(); },
                                      [](bool ten) {
                                          CGameVIPData row = player()->getVipData().getLevelRow();
                                          row.setEnableMopUp(true);
                                          row.setEnableMopUpTen(ten);
                                          player()->getVipData().setLevelRow(row);
                                      }};
    // The items' origins open: level 101 and wild dungeon 2 (the gacha always is).
    PlayerValue<bool> originOpen{[] { return level101()->opened; },
                                 [](bool open) {
                                     level101()->opened = open;
                                     MapDungeonRegistry::getInstance()->findDungeon(2)->unlockExp =
                                         open ? 0 : -1;
                                 }};
    // The auction house opens with the player's level.
    PlayerValue<bool> auctionOpen{[] { return player()->getLevel() >= 20; },
                                  [this](bool open) { level = open ? 30 : 10; }};
    bool infoBarVisible = true;
    int loadingShown = 0;
    int loadingHidden = 0;
    std::vector<int> errors;
    std::vector<int> tips;
    std::vector<std::string> notices, battles;
    std::vector<BoxCall> boxes;
    std::vector<MapPageCall> mapPages;
    std::vector<std::vector<int>> batches;

    // The services fake, keeping what the popup asked for in the fixture's lists.
    class PopupOverlays : public recording::Overlays {
    public:
        PopupOverlays(recording::CallLog& log, ItemPopupTest& test) : Overlays(log), m_test(test) {}
        void showLoading() override {
            Overlays::showLoading();
            ++m_test.loadingShown;
        }
        void hideLoading() override {
            Overlays::hideLoading();
            ++m_test.loadingHidden;
        }
        void showErrorCode(int code) override {
            Overlays::showErrorCode(code);
            m_test.errors.push_back(code);
        }
        void showVipTip(VipTip tip, int value) override {
            Overlays::showVipTip(tip, value);
            m_test.tips.push_back(int(tip));
        }
        void showFloatNotice(const char* text, FloatNotice kind) override {
            Overlays::showFloatNotice(text, kind);
            m_test.notices.push_back(std::string(text) + "/" + std::to_string(int(kind)));
        }
        void showMessageBox(const MessageBox& box) override {
            Overlays::showMessageBox(box);
            m_test.boxes.push_back({box.text, box.button1, box.button2, box.callback1, box.callback2,
                                    box.target, box.titleSize});
        }

    private:
        ItemPopupTest& m_test;
    };
    class PopupStatusBar : public recording::StatusBar {
    public:
        PopupStatusBar(recording::CallLog& log, ItemPopupTest& test) : StatusBar(log), m_test(test) {}
        void setVisible(bool visible) override {
            StatusBar::setVisible(visible);
            m_test.infoBarVisible = visible;
        }

    private:
        ItemPopupTest& m_test;
    };
    // Each way to the hub as the page it opens (with its dungeon or keyword).
    class PopupHub : public recording::Hub {
    public:
        PopupHub(recording::CallLog& log, ItemPopupTest& test) : Hub(log), m_test(test) {}
        void openPage(HubPage page) override {
            Hub::openPage(page);
            m_test.mapPages.push_back({int(page), -1, ""});
        }
        void openDungeon(int dungeonId, int levelId) override {
            Hub::openDungeon(dungeonId, levelId);
            m_test.mapPages.push_back({int(HubPage::Dungeon), dungeonId, ""});
        }
        void openAuctionSearch(const std::string& keyword) override {
            Hub::openAuctionSearch(keyword);
            m_test.mapPages.push_back({int(HubPage::Auction), -1, keyword});
        }

    private:
        ItemPopupTest& m_test;
    };
    class PopupBattles : public recording::Battles {
    public:
        PopupBattles(recording::CallLog& log, ItemPopupTest& test) : Battles(log), m_test(test) {}
        void startDungeonBattle(int dungeonId, int levelId, float dropRate) override {
            Battles::startDungeonBattle(dungeonId, levelId, dropRate);
            m_test.battles.push_back(std::to_string(dungeonId) + "/" + std::to_string(levelId) + "@" +
                                     std::to_string(dropRate));
        }

    private:
        ItemPopupTest& m_test;
    };
    // The services fake, keeping what the popup asked for in the fixture's lists.
    class PopupServices : public RecordingServices {
    public:
        explicit PopupServices(ItemPopupTest& test)
            : popupOverlays(*this, test), popupStatusBar(*this, test), popupHub(*this, test), popupBattles(*this, test) {
            use(popupOverlays);
            use(popupStatusBar);
            use(popupHub);
            use(popupBattles);
        }
        PopupOverlays popupOverlays;
        PopupStatusBar popupStatusBar;
        PopupHub popupHub;
        PopupBattles popupBattles;
    };
    std::optional<PopupServices> fake;

    // The sweeps the journey is told of: card, commander, dungeon, level and sweeps.
    class BatchNotes : public cocos2d::CCObject {
    public:
        explicit BatchNotes(std::vector<std::vector<int>>& batches) : m_batches(batches) {
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->addObserver(
                this, callfuncO_selector(BatchNotes::onBatch), "MSG_HERO_BATTLE_BATCH", nullptr);
        }
        ~BatchNotes() override {
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        }
        void onBatch(cocos2d::CCObject* object) {
            if (auto* note = dynamic_cast<JourneyMsgObj*>(object))
                m_batches.push_back(
                    {note->heroCardId, note->bossId, note->dungeonId, note->levelId, note->count});
        }

    private:
        std::vector<std::vector<int>>& m_batches;
    };
    BatchNotes* batchNotes = nullptr;

private:
    std::filesystem::path m_root;
};

}  // namespace hometest
