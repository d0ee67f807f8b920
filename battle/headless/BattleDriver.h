#pragma once
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleCommand.h"
#include "cocos2d_base.h"

class StaticDataFixture;
class DataManager;
class BattleViewDelegate;

// One battle as a file: the start configuration, the description as the server sends it, the
// static data, each side's script of commands, and the hash the battle is expected to end with.
struct BattleCase {
    std::string path;
    Json::Value json;
    std::shared_ptr<StaticDataFixture> staticData;
    std::vector<BattleCommand> script;  // issued when the battle reaches each command's frame
    float displayDt = 1.0f / 30;
    int maxUpdates = 100000;

    static bool load(const std::string& path, BattleCase& out, std::string& error);
    std::string expectedHash() const;
};

struct BattleOutcome {
    uint64_t hash = 0;
    int frames = 0;
    int updates = 0;
    int result = 0;
    std::string resultText;  // the result dictionary, key=value lines in its order
    std::vector<BattleCommand> replayLog;
};

// Builds a battle from a case with the view off and steps it display frame by display frame.
class BattleDriver {
public:
    explicit BattleDriver(const BattleCase& c);
    ~BattleDriver();
    BattleDriver(const BattleDriver&) = delete;
    BattleDriver& operator=(const BattleDriver&) = delete;

    // With a view the battle state runs with its view flag on and tells the view (before setUp).
    void setView(BattleViewDelegate* view) { m_view = view; }
    // With the view on, heroes build their cards on this layer (when a card maker is installed).
    void setHeroLayer(cocos2d::CCNode* layer) { m_heroLayer = layer; }
    // The options, static data and description of a case, loaded as a battle start loads them
    // (no battle state yet); the static data stays installed.
    static bool loadDescription(const BattleCase& c, std::string* error);
    // Set-up: options, description, battle state, and the fight begun.
    bool setUp(std::string* error = nullptr);
    // One display frame; false once the battle has handed over (or the update cap is reached).
    bool update();
    BattleOutcome runToEnd();
    BattleOutcome outcome() const;
    DataManager* battle() const { return m_battle; }

    static std::string hashText(uint64_t hash);
    // Writes the outcome's hash into the case file as its expected hash.
    static bool writeExpected(const BattleCase& c, const BattleOutcome& o, std::string& error);

private:
    const BattleCase& m_case;
    DataManager* m_battle = nullptr;
    BattleViewDelegate* m_view = nullptr;
    cocos2d::CCNode* m_heroLayer = nullptr;
    size_t m_nextCommand = 0;
    int m_updates = 0;
};
