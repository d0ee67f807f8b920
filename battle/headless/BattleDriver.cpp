/*
 * Loads a battle case from a JSON file, plays it through the DataManager singleton and reports how
 * it ended. A case is loaded first, then setUp installs its static data, options and description
 * and creates the battle, after which update or runToEnd feeds in the scripted commands and steps
 * the frames. The installed static data, the skill factory and the battle itself are process-wide,
 * so two drivers cannot run side by side. The destructor clears them again.
 */
#include "battle/headless/BattleDriver.h"

#include <algorithm>
#include <fstream>

#include "battle/BattleSetup.h"
#include "battle/BattleSetupLoader.h"
#include "battle/DataManager.h"
#include "battle/headless/JsonContainers.h"
#include "battle/headless/StandInSkills.h"
#include "battle/headless/StaticDataFixture.h"
#include "battle/bosses/Boss.h"
#include "battle/skills/Skill.h"

USING_NS_CC;

namespace {

// Gives the folder without its last slash: "cases/a.json" becomes "cases", a bare "a.json" becomes
// ".", and "/a.json" becomes an empty text, so adding "/" and a name works for all three.
std::string dirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Absent fields are filled in: -1 for the targets and the counter, 0 for the rest, so a short
// entry is still a complete command.
BattleCommand commandFromJson(const Json::Value& v) {
    BattleCommand c;
    c.side = v.get("side", 0).asInt();
    c.slot = v.get("slot", 0).asInt();
    c.targetSide = v.get("target_side", -1).asInt();
    c.targetSlot = v.get("target_slot", -1).asInt();
    c.counter = v.get("counter", -1).asInt();
    c.kind = v.get("kind", 0).asInt();
    c.frame = v.get("frame", 0).asInt();
    c.extra = v.get("extra", 0).asInt();
    return c;
}

// BattleDriver::update relies on the sorted result: it walks the list with one index and stops at
// the first command not yet due. With frames 30 and 10 left in that order, the second would wait
// until frame 30.
std::vector<BattleCommand> commandsFromJson(const Json::Value& list) {
    std::vector<BattleCommand> out;
    for (const Json::Value& v : list) out.push_back(commandFromJson(v));
    // Issued in frame order; commands of one frame keep the file's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const BattleCommand& a, const BattleCommand& b) { return a.frame < b.frame; });
    return out;
}

// A kind that matches none of the names is started as a stage battle, like a config without a
// kind.
void applyConfig(const Json::Value& cfg) {
    std::string kind = cfg.get("kind", "stage").asString();
    int dungeon = cfg.get("dungeon_id", 1).asInt();
    if (kind == "wild")
        setWildBattleParams(dungeon);
    else if (kind == "boss")
        setBossBattleParams(cfg.get("boss_id", 1001).asInt(), dungeon, cfg.get("boss_max_hp", -1).asInt(),
                            cfg.get("boss_hp", -1).asInt());
    else if (kind == "tutorial")
        setTutorialBattleParams(cfg.get("ftue_status", 2).asInt(), dungeon);
    else
        setStageBattleParams(dungeon, cfg.get("level_id", 1).asInt());
}

}  // namespace

// The output is reset first, so nothing of an earlier case remains. On failure it may be partly
// filled and should not be used.
bool BattleCase::load(const std::string& path, BattleCase& out, std::string& error) {
    out = BattleCase();
    out.path = path;
    if (!readJsonFile(path, out.json, error)) return false;
    // The root is tested before it is indexed, since JsonCpp does not accept a text key on an
    // array. Indexing a missing key of this non-const value adds it as null.
    if (!out.json.isObject() || !out.json["description"].isObject()) {
        error = path + ": no description";
        return false;
    }
    out.staticData = std::make_shared<StaticDataFixture>();
    // One script, or a list of scripts that build one database in their order.
    const Json::Value& sql = out.json["static_data"];
    std::vector<std::string> scripts;
    // Script names are relative to the folder of the case file, not to the working directory.
    if (sql.isString() && !sql.asString().empty()) scripts.push_back(dirOf(path) + "/" + sql.asString());
    if (sql.isArray())
        for (const Json::Value& s : sql)
            if (s.isString()) scripts.push_back(dirOf(path) + "/" + s.asString());
    // A case without scripts is accepted; its database is then simply not built.
    if (!scripts.empty() && !out.staticData->execFiles(scripts, &error)) return false;
    const Json::Value& files = out.json["dictionaries"];
    if (files.isObject())
        for (const std::string& name : files.getMemberNames())
            if (auto* d = dynamic_cast<CCDictionary*>(containerFromJson(files[name])))
                out.staticData->setDictionaryFile(name, d);
    out.script = commandsFromJson(out.json["commands"]);
    out.displayDt = out.json.get("display_dt", 1.0 / 30).asFloat();
    out.maxUpdates = out.json.get("max_updates", 100000).asInt();
    return true;
}

std::string BattleCase::expectedHash() const {
    return json.get("expected_hash", "").asString();
}

// The case is held by reference, so it has to outlive the driver.
BattleDriver::BattleDriver(const BattleCase& c) : m_case(c) {}

// The battle is destroyed first, while the static data and the skill factory it ran with are still
// installed. The pool is popped last, which releases the autoreleased objects gathered on the way.
BattleDriver::~BattleDriver() {
    if (m_battle) DataManager::destroyInstance();
    BattleStaticData::install(nullptr);
    Skill::setFactory(nullptr);
    BattleSetup::purge();
    CCPoolManager::sharedPoolManager()->pop();
}

bool BattleDriver::loadDescription(const BattleCase& c, std::string* error) {
    BattleSetup::purge();
    // A bare pointer is installed, so the case must keep its fixture alive for as long as it stays
    // in place.
    BattleStaticData::install(c.staticData.get());
    Skill::setFactory(c.json.get("stand_in_skills", false).asBool() ? makeStandInSkill : nullptr);
    applyConfig(c.json["config"]);
    auto* description = dynamic_cast<CCDictionary*>(containerFromJson(c.json["description"]));
    if (!description) {
        if (error) *error = "description is not a dictionary";
        return false;
    }
    DataManager::loadBattleInfo(description, false);
    BattleSetup& setup = BattleSetup::shared();
    setup.replayCommands = commandsFromJson(c.json["replay_commands"]);
    setup.injectedCommands = commandsFromJson(c.json["injected_commands"]);
    return true;
}

bool BattleDriver::setUp(std::string* error) {
    if (!loadDescription(m_case, error)) return false;
    // The seed is read from battleParams(), so loadDescription has to come before this. The hero
    // layer is passed on just when a view is set.
    m_battle =
        DataManager::create(battleParams().random_seed, m_view != nullptr, m_view ? m_heroLayer : nullptr);
    if (m_view) m_battle->setViewDelegate(m_view);
    // As the battle scene does when its battle starts: a boss takes up its first behaviour.
    for (int side = 0; side < 2; ++side)
        if (Boss* boss = m_battle->getBoss(side)) boss->replayCurrentAction();
    m_battle->beginFighting();
    return true;
}

bool BattleDriver::update() {
    if (!m_battle || m_battle->isHandedOver() || m_updates >= m_case.maxUpdates) return false;
    // Each side's script: its commands go in between display frames, as taps would.
    while (m_nextCommand < m_case.script.size() &&
           m_case.script[m_nextCommand].frame <= m_battle->getFrame()) {
        BattleCommand c = m_case.script[m_nextCommand++];
        // The command is stamped with the frame it is really issued on: one written for frame 7
        // but reached at frame 9 goes in as 9.
        c.frame = m_battle->getFrame();
        m_battle->addCommand(c);
    }
    m_battle->update(m_case.displayDt);
    ++m_updates;
    return true;
}

// The update cap ends the loop even if the battle does not finish; the outcome then describes the
// state reached so far.
BattleOutcome BattleDriver::runToEnd() {
    while (update()) {
    }
    return outcome();
}

BattleOutcome BattleDriver::outcome() const {
    BattleOutcome o;
    // Without a successful setUp the outcome keeps its zero defaults.
    if (!m_battle) return o;
    o.hash = m_battle->stateHash();
    o.frames = m_battle->getFrame();
    o.updates = m_updates;
    o.result = m_battle->getResult();
    o.replayLog = m_battle->getReplayLog();
    if (CCDictionary* d = m_battle->getResultDictionary()) {
        CCDICT_FOREACH(d, el) {
            auto* s = dynamic_cast<CCString*>(el->getObject());
            // A value that is not a text still gets its line, with nothing after the equals sign.
            o.resultText += std::string(el->getStrKey()) + "=" + (s ? s->m_sString : "") + "\n";
        }
    }
    return o;
}

// Pads to 16 hex digits, so hashes compare as plain texts: 255 becomes "00000000000000ff".
std::string BattleDriver::hashText(uint64_t hash) {
    char buf[24];
    snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

// Rewrites the whole case file from its parsed form, so the layout and key order become those of
// the JSON writer. The case in memory is left as it was.
bool BattleDriver::writeExpected(const BattleCase& c, const BattleOutcome& o, std::string& error) {
    Json::Value json = c.json;
    json["expected_hash"] = hashText(o.hash);
    json["expected_frames"] = o.frames;
    json["expected_result"] = o.result;
    Json::StreamWriterBuilder w;
    w["indentation"] = "  ";
    std::ofstream out(c.path);
    if (!out) {
        error = "cannot write " + c.path;
        return false;
    }
    out << Json::writeString(w, json) << "\n";
    return true;
}
