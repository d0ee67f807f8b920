#pragma once
// The item widgets on a running scene: the home items' small database with a few more rows and
// texts, placeholder art at the sizes the game's pictures have, and touches in design points; the
// services are recording fakes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ScreenTest.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "home/ItemsFixture.h"

namespace hometest {

inline std::string cardWidgetSql() {
    return std::string(homeItemsSql()) +
           "INSERT INTO Localizable VALUES ('equip.type.7','Weapon'),('skill_name_5','Blade Rush'),"
           "('home.group.lock','Unlocks after'),('MapScene.Levels.Name3','Old Mill'),('m_pNewIcon_text','New'),"
           "('title.font','DejaVuSans-Bold'),('text.font','DejaVuSans'),('number.font','DejaVuSans-Bold');"
           // weapons whose level requirement ends a band of twenty, and one that starts the next
           "INSERT INTO WeaponData VALUES (4,2,40,0,0,0,0,0,10,1,1,1,1,1,1,0),(5,2,41,0,0,0,0,0,10,1,1,1,1,1,1,0);";
}

class CardSceneTest : public ScreenTest {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ScreenTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = fs::temp_directory_path() /
                 ("qor_cards_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Map");
        fs::create_directories(m_root / "CommanderUI");
        // The drag trail and the group fire are real particle files, so their nodes exist.
        const fs::path emit = fs::path(QOR_TEST_FIXTURES) / "engine/particles/emit.plist";
        fs::copy_file(emit, m_root / "Map/tuowei.plist");
        fs::copy_file(emit, m_root / "CommanderUI/h_group_fire_par.plist");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(m_root.string() + "/");
        std::string error;
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql((m_root / "qor.db").string(), sql(), "", &error)) << error;
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        TranslationDirector::getInstance()->loadLanguage(1);
        CGameJsonHelper::getInstance()->loadStaticData();
        std::ifstream sizes(QOR_SOURCE_DIR "/data/resources/image_sizes.txt");
        std::stringstream text;
        text << sizes.rdbuf();
        cocos2d::CCTextureCache::addPlaceholderSizes(text.str(), nullptr);
        root = start();
    }
    void TearDown() override {
        director->getTouchDispatcher()->removeAllDelegates();
        HomeData::destroyInstance();
        ScreenTest::TearDown();
        CGameSceneDataManager::destroyInstance();
        std::filesystem::remove_all(m_root);
    }
    virtual std::string sql() const { return cardWidgetSql(); }

    void touch(cocos2d::CCTouchPhase phase, const cocos2d::CCPoint& at, int id = 1) {
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        float x = at.x, y = 768 - at.y;
        switch (phase) {
            case cocos2d::kCCTouchPhaseBegan: view->handleTouchesBegin(1, &id, &x, &y); break;
            case cocos2d::kCCTouchPhaseMoved: view->handleTouchesMove(1, &id, &x, &y); break;
            case cocos2d::kCCTouchPhaseEnded: view->handleTouchesEnd(1, &id, &x, &y); break;
            case cocos2d::kCCTouchPhaseCancelled: view->handleTouchesCancel(1, &id, &x, &y); break;
        }
    }
    void tapAt(const cocos2d::CCPoint& at) {
        touch(cocos2d::kCCTouchPhaseBegan, at);
        touch(cocos2d::kCCTouchPhaseEnded, at);
    }
    // The centre of a node in the window.
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize& s = node->getContentSize();
        return node->convertToWorldSpace(ccp(s.width / 2, s.height / 2));
    }

    cocos2d::CCScene* root = nullptr;

private:
    std::filesystem::path m_root;
};

}  // namespace hometest
