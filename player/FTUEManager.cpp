/*
 * Decides which tutorial step may run, runs one at a time and remembers the last finished step of
 * each group. A step is started with a target and selector, shown as a talk or guide, and then
 * finished or jumped over, which records it and calls the target back. Groups are chains that
 * begin below a branching step, and m_completed maps each chain's head to its last finished step.
 * The constructor loads the tree, and restoreProgress fills the map from reported steps.
 */
#include "FTUEManager.h"

#include <cstdarg>
#include <functional>
#include <vector>

#include "CGamePlayerInfoManager.h"
#include "gamedata/ServerReply.h"
#include "services/Services.h"
#include "device/MVSDKHelper.h"
#include "gamedata/CGameJsonHelper.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"

USING_NS_CC;

namespace {

FTUEManager* s_instance = nullptr;
const char* const kMarker = "kFTUEMAX";

// The count must equal the number of const char* arguments passed, since reading past them is
// undefined. A null argument becomes an empty string.
std::vector<std::string> collect(int count, va_list args) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        const char* id = va_arg(args, const char*);
        ids.emplace_back(id ? id : "");
    }
    return ids;
}

// Depth-first in file order: a step before its children.
FTUEData* search(CCArray* steps, const std::function<bool(FTUEData*)>& match) {
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(steps, obj) {
        auto* step = static_cast<FTUEData*>(obj);
        if (match(step)) return step;
        if (FTUEData* found = search(step->getChildren(), match)) return found;
    }
    return nullptr;
}

}  // namespace

FTUEManager* FTUEManager::getInstance() {
    if (!s_instance) s_instance = new FTUEManager();
    return s_instance;
}

void FTUEManager::purge() {
    FTUEManager* gone = s_instance;
    // Cleared before the release, so code reached from the destructor cannot get hold of the dying
    // manager.
    s_instance = nullptr;
    if (gone) gone->release();
}

FTUEManager::FTUEManager() {
    // Created before the early return, so lookups on a missing or empty file search an empty
    // array. The aliases stay null in that case.
    m_steps = new CCArray();
    CCArray* tree = CGameJsonHelper::loadArrayFile("Editor/ftue.ftue.json");
    if (!tree || tree->count() == 0) return;
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(tree, obj) {
        if (FTUEData* step = FTUEData::createFromDictionary(dynamic_cast<CCDictionary*>(obj), nullptr))
            m_steps->addObject(step);
    }
    m_aliases = CGameJsonHelper::loadDictionaryFile("Editor/ftue.ftue");
    CC_SAFE_RETAIN(m_aliases);
}

FTUEManager::~FTUEManager() {
    CC_SAFE_RELEASE(m_steps);
    CC_SAFE_RELEASE(m_aliases);
    CC_SAFE_RELEASE(m_target);
}

FTUEData* FTUEManager::findStep(const std::string& id) const {
    // "-1" stands for no step, so it never reaches the search.
    if (id == "-1") return nullptr;
    return search(m_steps, [&id](FTUEData* s) { return s->ftue_id == id; });
}

FTUEData* FTUEManager::findByType(const std::string& type, int tag) const {
    return search(m_steps, [&](FTUEData* s) { return s->type == type && s->tag == tag; });
}

FTUEData* FTUEManager::getStep(const char* id) const {
    return id ? findStep(id) : nullptr;
}

// The head of a step's group: the first step, walking up, whose parent branches.
FTUEData* FTUEManager::groupHead(FTUEData* step) {
    for (FTUEData* s = step; s; s = s->getParent()) {
        FTUEData* parent = s->getParent();
        if (parent && parent->getChildren()->count() >= 2) return s;
    }
    return nullptr;
}

FTUEData* FTUEManager::getGroupStep(const char* id) const {
    FTUEData* step = getStep(id);
    return step ? groupHead(step) : nullptr;
}

std::string FTUEManager::getCompletedStep(const std::string& headId) const {
    auto it = m_completed.find(headId);
    return it == m_completed.end() ? std::string() : it->second;
}

// Needs no running step, a group, a high enough player level and the right predecessor. A level of
// 0 sets no condition, and a negative one blocks the step for good.
bool FTUEManager::canRunStep(const char* id) {
    if (m_running) return false;
    FTUEData* step = getStep(id);
    if (!step) return false;
    FTUEData* head = groupHead(step);
    if (!head) return false;
    if (step->level != 0) {
        if (step->level < 1) return false;
        if (CGamePlayerInfoManager::getInstance()->getLevel() < step->level) return false;
    }
    std::string done = getCompletedStep(head->ftue_id);
    // A group starts once.
    if (step->parent_id == "ftue_root") return done.empty();
    // Once a group has progress, only the step right after the last finished one may run: in the
    // chain A, A1, A2 with A finished, that is A1. Other groups are not consulted.
    if (!done.empty()) return done == step->parent_id;
    // The head of a branch follows the branching step, which belongs to another group.
    for (const auto& entry : m_completed) {
        if (entry.second == step->parent_id) return true;
    }
    return false;
}

bool FTUEManager::canRunStepByType(const char* type, int tag) {
    FTUEData* step = findByType(type ? type : "", tag);
    return step && canRunStep(step->ftue_id.c_str());
}

bool FTUEManager::canRunAnyStep(int count, ...) {
    va_list args;
    va_start(args, count);
    std::vector<std::string> ids = collect(count, args);
    va_end(args);
    for (const std::string& id : ids) {
        if (canRunStep(id.c_str())) return true;
    }
    return false;
}

bool FTUEManager::isCurrentStep(const char* id) const {
    return m_running && id && m_running->ftue_id == id;
}

bool FTUEManager::startStep(const char* id, CCObject* target, SEL_CallFuncO selector, const CCPoint& point) {
    if (m_running || !canRunStep(id)) return false;
    // Retained before the old one is released, as both may be the same object. The manager keeps
    // the target alive until the next start or its own destruction.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_target);
    m_target = target;
    m_selector = selector;
    m_locked = false;
    FTUEData* step = getStep(id);
    if (!step) return false;
    // Set before anything is shown, because onTalkFinished ignores a talk that ends while no step
    // is running.
    m_running = step;
    if (step->ui_type == 1) {
        std::string key = "Talk.FTUE.Id." + step->ftue_id;
        // A talk ends its step by itself through onTalkFinished; a guide, or kind 9, for which
        // nothing is shown, waits for a call to finish or jump.
        Services::guide().showTalk(key.c_str(), this, callfunc_selector(FTUEManager::onTalkFinished));
    } else if (step->ui_type != 9) {
        Services::guide().showTutorialGuide(step, point);
    }
    MVSDKHelper::hideFloatView();
    return true;
}

bool FTUEManager::startStepByType(const char* type, int tag, CCObject* target, SEL_CallFuncO selector) {
    FTUEData* step = findByType(type ? type : "", tag);
    return step && startStep(step->ftue_id.c_str(), target, selector, CCPointZero);
}

bool FTUEManager::startAnyStep(CCObject* target, SEL_CallFuncO selector, int count, ...) {
    va_list args;
    va_start(args, count);
    std::vector<std::string> ids = collect(count, args);
    va_end(args);
    // Takes the first step that can start, so the order of the arguments is their priority.
    for (const std::string& id : ids) {
        if (startStep(id.c_str(), target, selector, CCPointZero)) return true;
    }
    return false;
}

// Records a step as its group's last finished one, here, on the device and on the server.
bool FTUEManager::recordFinished(FTUEData* step) {
    FTUEData* head = step ? groupHead(step) : nullptr;
    if (!head) return false;
    m_completed[head->ftue_id] = step->ftue_id;
    Services::guide().hideTutorialGuide();
    CGameSceneHttpManager::getInstance()->requestUserUpdateFtue(
        this, callfuncO_selector(FTUEManager::onFinishStepResponse), head->ftue_id, step->ftue_id);
    CGameTrackManager::getInstance()->trackEvent(9, CCString::create(step->ftue_id));
    std::string key = "FTUE_KEY_" + head->ftue_id;
    CCUserDefault::sharedUserDefault()->setStringForKey(key.c_str(), step->ftue_id);
    return true;
}

void FTUEManager::callBack(FTUEData* step) {
    // The callback stays stored: a screen may chain the next step from it.
    if (m_target && m_selector) (m_target->*m_selector)(step);
}

void FTUEManager::finishStep(const char* id, bool lock) {
    if (!isCurrentStep(id)) return;
    MVSDKHelper::showFloatView();
    FTUEData* step = m_running;
    // The callback may purge the manager and with it the tree; this reference keeps the step valid
    // until the callback returns.
    step->retain();
    recordFinished(step);
    // Both fields are set before the callback, which may start the next step: startStep refuses
    // while one is running, and its unlocking would be undone by a later assignment here.
    m_running = nullptr;
    m_locked = lock;
    callBack(step);
    step->release();
}

void FTUEManager::finishStepByType(const char* type, int tag) {
    if (FTUEData* step = findByType(type ? type : "", tag)) finishStep(step->ftue_id.c_str(), false);
}

// The named step is recorded as finished without having to run, and the steps between are not
// recorded. The callback receives the step that was interrupted, or null if none was running.
void FTUEManager::jumpToStep(const char* id) {
    // A target that names no step, or a step outside every group, leaves everything as it is.
    if (!recordFinished(getStep(id))) return;
    FTUEData* was = m_running;
    m_running = nullptr;
    callBack(was);
}

void FTUEManager::skipToGoto() {
    if (!m_running || m_running->goto_id.empty() || m_running->goto_id == "-1") return;
    // Looked up first, so a goto that names no step leaves the running one in place.
    if (FTUEData* target = findStep(m_running->goto_id)) jumpToStep(target->ftue_id.c_str());
}

bool FTUEManager::isActionAllowed(int count, ...) {
    FTUEManager* m = getInstance();
    // With no step running, the lock alone decides, and the identifiers are not read.
    if (!m->m_running) return !m->m_locked;
    if (count < 1) return false;
    va_list args;
    va_start(args, count);
    std::vector<std::string> ids = collect(count, args);
    va_end(args);
    bool matched = false;
    for (const std::string& id : ids) {
        // The loop goes on after a match so that the marker refuses the tap wherever it stands in
        // the list.
        if (id == kMarker) return false;
        if (id == m->m_running->ftue_id) matched = true;
    }
    return matched;
}

void FTUEManager::setLocked(bool locked) {
    // Ignored while a step runs; the lock that follows it comes from finishStep.
    if (!m_running) m_locked = locked;
}

void FTUEManager::restoreProgress(const char* id, int flag) {
    if (!id) return;
    std::string name = id;
    FTUEData* step = findStep(name);
    if (!step && m_aliases) {
        // The server may report a step under another identifier.
        CCDICT_FOREACH(m_aliases, element) {
            auto* value = dynamic_cast<CCString*>(element->getObject());
            if (value && name == value->getCString()) {
                // The dictionary's key is the tree's own identifier and its value the reported
                // one. The key must be stored, since canRunStep compares m_completed with
                // identifiers from the tree.
                name = element->getStrKey();
                break;
            }
        }
        step = findStep(name);
    }
    if (!step) return;
    FTUEData* head = groupHead(step);
    if (!head) return;
    if (flag == 1) {
        m_completed[head->ftue_id] = name;
        return;
    }
    // With any flag but 1, progress falls back to the step's resume point. In the chain A, A1, A2,
    // a report of A2 with resume A stores A, so A1 runs next. A branching step ignores its resume
    // point and is stored as it is.
    FTUEData* resume = step->getChildren()->count() >= 2 ? nullptr : findStep(step->resume);
    if (!resume) {
        m_completed[head->ftue_id] = name;
    } else if (resume->ftue_id == head->parent_id) {
        m_completed.erase(head->ftue_id);  // the group starts again from its head
    } else {
        m_completed[head->ftue_id] = resume->ftue_id;
    }
}

void FTUEManager::onTalkFinished() {
    if (m_running) finishStep(m_running->ftue_id.c_str(), false);
}

void FTUEManager::onFinishStepResponse(CCObject* reply) {
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    if (!dict) return;
    if (ServerReply::succeeded(dict)) return;
    // The error is only shown; the progress already recorded here and on the device is kept.
    Services::overlays().showErrorCode(ServerReply::errorCode(dict));
}

// On a window 960 wide, x = 100 gives 100 for anchor 0, 580 for anchor 0.5 and 860 for anchor 1.
CCPoint FTUEManager::pointOnScreen(const CCPoint& point, const CCPoint& anchor) {
    CCSize size = CCDirector::sharedDirector()->getWinSize();
    float x = anchor.x == 1 ? size.width - point.x : anchor.x * size.width + point.x;
    float y = anchor.y == 1 ? size.height - point.y : anchor.y * size.height + point.y;
    return ccp(x, y);
}
