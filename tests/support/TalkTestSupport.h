#pragma once
// A player-state test with texts of its own (the entries are written as the language file that
// the text table reads first, before anything asks it), and replies made of texts.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <chrono>
#include <thread>

#include "PlayerStateFixture.h"
#include "battle/BattleSetup.h"
#include "cocos-ext.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"

namespace apptest {

// A reply or record dictionary of texts, as the server's replies arrive.
inline cocos2d::CCDictionary* textDictionary(
    const std::vector<std::pair<const char*, const char*>>& entries) {
    cocos2d::CCDictionary* d = cocos2d::CCDictionary::create();
    for (const auto& e : entries) d->setObject(cocos2d::CCString::create(e.second), e.first);
    return d;
}

// Whether a scene is the battle view's battle scene, whose exit schedules a cache purge; a binary
// that links the battle view says so before its tests run, the others show no such scene.
inline std::function<bool(cocos2d::CCScene*)>& battleSceneCheck() {
    static std::function<bool(cocos2d::CCScene*)> check;
    return check;
}

class TextTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // Requests go where nothing listens: they fail at once and only a test's own replies arrive.
        int environment = CGameSceneHttpManager::getInstance()->getEnvironment();
        CGameHttpSettings::shared().setEndpoints(environment, "http://127.0.0.1:1/api_open.php",
                                                 "http://127.0.0.1:1/social.php");
    }
    void TearDown() override {
        // A battle scene still running leaves while frames run: the cache purge its exit
        // schedules is done before the director goes, and no pending purge outlives the test.
        if (battleSceneCheck() && battleSceneCheck()(director->getRunningScene())) {
            director->replaceScene(cocos2d::CCScene::create());
            frames(2);
        }
        // Requests still on their way fail now and let go of the callers they hold.
        for (int i = 0; i < 300 && cocos2d::extension::CCHttpClient::getInstance()->getPendingCount() > 0;
             ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frames(1);
        BattleSetup::purge();
        PlayerStateTest::TearDown();
        CGameHttpSettings::reset();
    }
    void writeTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
        TranslationDirector::purge();
        std::filesystem::create_directories(m_root / "res" / "Localizable");
        std::ofstream out(m_root / "res" / "Localizable" / "Localizable_chs");
        for (const auto& e : entries) out << e.first << " = " << e.second << "\n";
    }
    // Steps frames until done holds; the seconds it took, or -1 when it never did within limit.
    double secondsUntil(const std::function<bool()>& done, double limit = 20) {
        for (int frame = 0; frame <= int(limit * 30); ++frame) {
            if (done()) return frame / 30.0;
            frames(1);
        }
        return -1;
    }
};

}  // namespace apptest
