#pragma once
// A player-state test with texts of its own (the entries are written as the language file that
// the text table reads first, before anything asks it), and replies made of texts.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PlayerStateFixture.h"
#include "app/text/TranslationDirector.h"
#include "battle/BattleSetup.h"

namespace apptest {

// A reply or record dictionary of texts, as the server's replies arrive.
inline cocos2d::CCDictionary* textDictionary(
    const std::vector<std::pair<const char*, const char*>>& entries) {
    cocos2d::CCDictionary* d = cocos2d::CCDictionary::create();
    for (const auto& e : entries) d->setObject(cocos2d::CCString::create(e.second), e.first);
    return d;
}

class TextTest : public PlayerStateTest {
protected:
    void TearDown() override {
        BattleSetup::purge();
        PlayerStateTest::TearDown();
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
