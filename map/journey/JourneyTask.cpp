/*
 * Loads a journey task's goal from the static tables, keeps its progress and builds its localised
 * texts. Progress goes through clampProgress, which caps it at the goal and otherwise lets it fall
 * only when forced. The setters ending in AndSave change the memory first, then call save(), for
 * which the manager sends the listed tasks together; onSaveResponse sends again after a failure.
 * The final task adds two goals to the one in the base fields and is complete when all three are
 * met.
 */
#include "map/journey/JourneyTask.h"

#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeCard.h"
#include "home/model/StaticRow.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "gamedata/text/LocalizedFormat.h"

USING_NS_CC;

namespace {

// Task types whose goal is a level the card may already have reached, so the constructor starts
// them from the card's own value, not 0.
constexpr int kSkillLevelGoal = 2;
constexpr int kLevelGoal = 3;

std::string number(int value) {
    return std::to_string(value);
}

// The localised text of a key made of a pattern and a number ("hero_name_%d").
std::string keyedText(const char* keyPattern, int value) {
    const std::string key = checkedFormat(keyPattern, "", {value});
    return TranslationDirector::getText(key.c_str());
}

// The localised name of what a goal is about; false for a kind that names nothing.
bool targetName(int kind, int target, std::string& name) {
    switch (kind) {
        case JourneyTask::kTargetHero: {
            StaticRow hero("select texture_id from HeroStaticData where id=?1", target);
            name = keyedText("hero_name_%d", hero.intAt(0));
            return true;
        }
        case JourneyTask::kTargetCommander:
            name = keyedText("commander_name_%d", target);
            return true;
        case JourneyTask::kTargetMaterial:
            name = keyedText("material_name_%d", target);
            return true;
        case JourneyTask::kTargetLevel:
            name = keyedText("MapScene.Levels.Name%d", target);
            return true;
        default:
            return false;
    }
}

}  // namespace

JourneyTask::JourneyTask(HomeCard* card, int taskNumber) : m_number(taskNumber) {
    const int texture = card ? card->getTextureId() : 0;
    StaticRow goal("select task_type, a, b, b_type from JourneyTaskTable where texture_id=?1 and task_id=?2",
                   {number(texture), number(taskNumber)});
    m_taskType = goal.intAt(0);
    m_count = goal.intAt(1);
    m_target = goal.intAt(2);
    m_targetKind = goal.intAt(3);
    // Runs after m_count is read because setProgress caps at it: skill level 7 with a goal of 5
    // starts at 5.
    if (card && m_taskType == kSkillLevelGoal) setProgress(card->getSkillLevel(), 0);
    if (card && m_taskType == kLevelGoal) setProgress(card->getLevel(), 0);
    m_skipCost = StaticRow("select gem from JourneyTaskSkipTable where task_id=?1", taskNumber).intAt(0);
    m_skippable = m_skipCost != 0;
}

// With a goal of 10, 12 becomes 10. From a progress of 7, a value of 5 leaves 7 unless force is 1,
// which stores 5. An old or repeated value thus cannot lower the progress.
void JourneyTask::clampProgress(int& progress, int count, int value, int force) {
    if (value > count)
        progress = count;
    else if (progress >= value && force != 1)
        return;
    else
        progress = value;
}

void JourneyTask::setProgress(int value, int force) {
    clampProgress(m_progress, m_count, value, force);
}

bool JourneyTask::isComplete() const {
    if (!m_final) return m_progress >= m_count;
    // Only a JourneyFinalTask sets m_final, in its constructor, which makes this cast valid.
    const auto* final = static_cast<const JourneyFinalTask*>(this);
    return m_progress >= m_count && final->getSecondProgress() >= final->getSecondCount() &&
           final->getThirdProgress() >= final->getThirdCount();
}

void JourneyTask::setProgressAndSave(int value) {
    setProgress(value, 0);
    // New progress gets the full number of retries, however many the last save used.
    m_saveRetries = 0;
    save();
}

void JourneyTask::save() {
    CGameHeroJourneyManager::getInstance()->saveProgress(this, callfuncO_selector(JourneyTask::onSaveResponse));
}

void JourneyTask::onSaveResponse(CCObject* reply) {
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    if (ServerReply::succeeded(dict)) {
        m_saveRetries = 0;
        return;
    }
    // The progress stays in memory; the next save carries it when the retries run out.
    if (m_saveRetries >= kMaxSaveRetries) return;
    // The retry asks the manager for a new dictionary, so it also carries progress made since the
    // failed one.
    ++m_saveRetries;
    save();
}

std::string JourneyTask::formatName(const char* keyPattern) {
    const std::string pattern = keyedText(keyPattern, m_taskType);
    // Such a pattern takes just the count; the others take the count, then the name, and a kind
    // without a name gives an empty text.
    if (m_targetKind == kTargetNone) return checkedFormat(pattern.c_str(), "", {m_count});
    std::string name;
    if (!targetName(m_targetKind, m_target, name)) return {};
    return checkedFormat(pattern.c_str(), "", {m_count, name});
}

std::string JourneyTask::getShortName() {
    return formatName("journey.shortname.%d");
}

std::string JourneyTask::getFullName() {
    return formatName("journey.fullname.%d");
}

// --- The final task ---

JourneyFinalTask::JourneyFinalTask(HomeCard* card) : JourneyTask(card, kFinalTaskNumber) {
    // The base constructor has filled these fields from the ordinary task table; the final task's
    // own tables replace goal, target and kind here, while the skip cost stays.
    m_targetKind = kTargetMaterial;
    const int texture = card ? card->getTextureId() : 0;
    // The first table turns the card's texture into a row id, the second holds that row's three
    // materials and counts.
    const int row = StaticRow("select task_id from JourneyFinalTaskTable where texture_id=?1", texture).intAt(0);
    StaticRow goals("select a, b, c, a_count, b_count, c_count from JourneyFinalTaskStaticTable where id=?1", row);
    m_target = goals.intAt(0);
    m_secondMaterial = goals.intAt(1);
    m_thirdMaterial = goals.intAt(2);
    m_count = goals.intAt(3);
    m_secondCount = goals.intAt(4);
    m_thirdCount = goals.intAt(5);
    m_final = true;
}

void JourneyFinalTask::setSecondProgress(int value, int force) {
    clampProgress(m_secondProgress, m_secondCount, value, force);
}

void JourneyFinalTask::setThirdProgress(int value, int force) {
    clampProgress(m_thirdProgress, m_thirdCount, value, force);
}

void JourneyFinalTask::setSecondProgressAndSave(int value) {
    setSecondProgress(value, 0);
    // One retry counter serves all three goals, since a save sends them together.
    m_saveRetries = 0;
    save();
}

void JourneyFinalTask::setThirdProgressAndSave(int value) {
    setThirdProgress(value, 0);
    m_saveRetries = 0;
    save();
}

// When which is not 0 to 2, the out values stay untouched and the result is false.
bool JourneyFinalTask::goal(int which, int& material, int& count, int& progress) const {
    switch (which) {
        case 0:
            material = m_target, count = m_count, progress = m_progress;
            return true;
        case 1:
            material = m_secondMaterial, count = m_secondCount, progress = m_secondProgress;
            return true;
        case 2:
            material = m_thirdMaterial, count = m_thirdCount, progress = m_thirdProgress;
            return true;
        default:
            return false;
    }
}

void JourneyFinalTask::setGoalProgress(int which, int value, int force) {
    if (which == 0) setProgress(value, force);
    if (which == 1) setSecondProgress(value, force);
    if (which == 2) setThirdProgress(value, force);
}

std::string JourneyFinalTask::getShortName() {
    return TranslationDirector::getText("journey.shortname.final");
}

std::string JourneyFinalTask::getGoalText(int which) {
    int material = 0, count = 0, progress = 0;
    if (!goal(which, material, count, progress)) return {};
    return formatLocalized("journey.fullname.final", progress, count, keyedText("material_name_%d", material));
}
