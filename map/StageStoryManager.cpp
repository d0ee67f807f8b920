/*
 * Loads a battle's story into three event lists and plays them through the scene. loadStory
 * replaces the lists from a file or with the default script. After that each call of step runs the
 * event at m_index or, at the end of a list, calls the scene's hook and moves to the next phase.
 * m_phase picks the list and m_index the place in it, so the two are reset together.
 */
#include "map/StageStoryManager.h"

#include "gamedata/CGameJsonHelper.h"
#include "battle/BattleSetup.h"
#include "map/StageStoryEvent.h"
#include "map/StageStoryScene.h"

using namespace cocos2d;

namespace {
// Made by the first getInstance. After purgeInstance the next call builds a new manager without
// scene or lists.
StageStoryManager* g_instance = nullptr;

// The scene action of each event type, in type order; types 9 and 10 take the event's text.
struct Action {
    // Each row sets one of the two pointers; run tests plain first and otherwise calls withText.
    void (StageStoryScene::*plain)();
    void (StageStoryScene::*withText)(const char*);
};
// run indexes this table with type - 1, so a new event type needs its row here at the same place
// as its key in StageStoryEvent.
const Action kActions[] = {
    {&StageStoryScene::storyHeroesEnter, nullptr},
    {&StageStoryScene::storyCommandersEnter, nullptr},
    {&StageStoryScene::storyEnemyEnter, nullptr},
    {&StageStoryScene::storyEnemyCommanderShow, nullptr},
    {&StageStoryScene::storyEmptyAction5, nullptr},
    {&StageStoryScene::storyOwnCommanderHide, nullptr},
    {&StageStoryScene::storyEmptyAction7, nullptr},
    {&StageStoryScene::storyEnemyCommanderHide, nullptr},
    {nullptr, &StageStoryScene::storyTalk},
    {nullptr, &StageStoryScene::loadStoryLevel},
    {&StageStoryScene::enterTutorialBossPhase1, nullptr},
    {&StageStoryScene::enterTutorialBossPhase2, nullptr},
    {&StageStoryScene::showFTUEText, nullptr},
};

// The array comes autoreleased; the retain is the manager's own reference, which releaseLists
// gives back.
CCArray* newList() {
    CCArray* list = CCArray::create();
    list->retain();
    return list;
}

// The text's boolean rule: empty, "0" and "false" are false. A flag the file leaves out keeps
// its side on the field, so that no side stays hidden for want of an enter event.
bool flagOf(CCDictionary* d, const char* key) {
    // A value that is not a string counts as left out.
    CCString* s = dynamic_cast<CCString*>(d->objectForKey(key));
    return s ? s->boolValue() : true;
}

void appendEvent(CCArray* out, int type) {
    StageStoryEvent* e = StageStoryEvent::create();
    e->type = type;
    out->addObject(e);
}
}  // namespace

StageStoryManager* StageStoryManager::getInstance() {
    if (!g_instance) g_instance = new StageStoryManager();
    return g_instance;
}

void StageStoryManager::purgeInstance() {
    delete g_instance;
    g_instance = nullptr;
}

StageStoryManager::~StageStoryManager() {
    releaseLists();
}

// The pointers become null as well, so a second call does nothing and atEndOfList can tell that a
// list is gone.
void StageStoryManager::releaseLists() {
    CC_SAFE_RELEASE_NULL(m_before);
    CC_SAFE_RELEASE_NULL(m_after);
    CC_SAFE_RELEASE_NULL(m_afterBattle);
}

// The path, the shown flags and the scene are kept.
void StageStoryManager::clear() {
    m_index = 0;
    m_phase = kBefore;
    releaseLists();
}

// The own side starts hidden because the two events below bring it on; the opponent starts visible
// because no event here does. The lists must exist already.
void StageStoryManager::loadDefault() {
    m_playerHeroesShown = false;
    m_playerCommanderShown = false;
    m_opponentHeroesShown = true;
    m_opponentCommanderShown = true;
    appendEvent(m_before, StageStoryEvent::kPlayerHeroesIn);
    appendEvent(m_after, StageStoryEvent::kPlayerCommanderIn);
}

void StageStoryManager::loadStory(const char* path) {
    std::string kept = path ? path : "";  // path may point into m_path (reload)
    m_path = kept;
    BattleSetup::shared().storyPath = m_path;
    clear();
    // The lists are made before the file is read, since the parser and the default script both
    // append to them.
    m_before = newList();
    m_after = newList();
    m_afterBattle = newList();
    if (m_path.empty()) return loadDefault();

    CCDictionary* story = CGameJsonHelper::loadDictionaryFile(m_path.c_str());
    if (!story) {
        CCLogLevel(LogLevel::Warning, "story: %s does not parse; the default story runs", m_path.c_str());
        return loadDefault();
    }
    m_playerHeroesShown = flagOf(story, "ph");
    m_playerCommanderShown = flagOf(story, "pc");
    m_opponentHeroesShown = flagOf(story, "oh");
    m_opponentCommanderShown = flagOf(story, "oc");
    parseEvents(dynamic_cast<CCArray*>(story->objectForKey("before")), m_before);
    parseEvents(dynamic_cast<CCArray*>(story->objectForKey("after")), m_after);
    parseEvents(dynamic_cast<CCArray*>(story->objectForKey("after_battle")), m_afterBattle);
}

// A list the file leaves out arrives as null and stays empty, so step goes straight to the hook at
// its end.
void StageStoryManager::parseEvents(CCArray* json, CCArray* out) {
    if (!json || !out) return;
    CCObject* item = nullptr;
    CCARRAY_FOREACH(json, item) {
        CCDictionary* d = dynamic_cast<CCDictionary*>(item);
        if (!d) continue;
        CCString* key = dynamic_cast<CCString*>(d->objectForKey("type"));
        // A missing key or one that is not a string is passed as null, which gives kNone, and the
        // element is skipped.
        int type = StageStoryEvent::typeOfKey(key ? key->getCString() : nullptr);
        if (type == StageStoryEvent::kNone) continue;
        StageStoryEvent* e = StageStoryEvent::create();
        e->type = type;
        if (type == StageStoryEvent::kTalk || type == StageStoryEvent::kContinueFTUE) {
            CCString* param = dynamic_cast<CCString*>(d->objectForKey("param"));
            e->setParam(param ? param : CCString::create(""));
        } else if (type == StageStoryEvent::kFTUELogin) {
            e->setParam(CCString::create(""));
        }
        out->addObject(e);
    }
}

// The array has no entry for kDone, so step has to rule that phase out before it asks. A missing
// list counts as ended.
bool StageStoryManager::atEndOfList() {
    CCArray* lists[] = {m_before, m_after, m_afterBattle};
    CCArray* list = lists[m_phase];
    return !list || m_index >= static_cast<int>(list->count());
}

void StageStoryManager::step() {
    if (!m_scene || !m_scene->isStoryIdle() || m_phase == kDone) return;
    const BattleParams& p = battleParams();
    // A hook takes a whole step, and the next list's first event waits for a later call. The
    // default script runs as: heroes enter, preparation hook, commanders enter, fight.
    if (atEndOfList()) {
        switch (m_phase) {
            case kBefore:
                if (p.enable_battle_prepare) m_scene->startPreparation();
                if (p.ftue_status == 0) m_scene->hideCommandPanels();
                m_index = 0;
                m_phase = kAfter;
                break;
            case kAfter:
                m_scene->startFight();
                m_index = 0;
                m_phase = kAfterBattle;
                break;
            // Only kAfterBattle gets here. While ftue_status is 0 the phase stays as it is, so
            // later idle steps come back here and do nothing.
            default:
                // The first battle ends through its closing text, not through a talk.
                if (p.ftue_status != 0) {
                    m_scene->runPostBattleTalk();
                    m_index = 0;
                    m_phase = kDone;
                }
                break;
        }
        return;
    }
    CCArray* lists[] = {m_before, m_after, m_afterBattle};
    // The index moves on before the event runs. If the action loads a new story, clear sets the
    // index to 0 and nothing here advances it afterwards.
    auto* event = static_cast<StageStoryEvent*>(lists[m_phase]->objectAtIndex(m_index++));
    event->retain();  // an action may load a new story, which releases this list
    run(event);
    event->release();
}

void StageStoryManager::run(StageStoryEvent* event) {
    // kNone and numbers beyond the table are ignored, which keeps the index below in range.
    if (event->type < 1 || event->type > static_cast<int>(sizeof kActions / sizeof kActions[0])) return;
    const Action& a = kActions[event->type - 1];
    if (a.plain) {
        (m_scene->*a.plain)();
    } else {
        CCString* param = event->getParam();
        std::string text = param ? param->getCString() : "";
        (m_scene->*a.withText)(text.c_str());
    }
    // The text is dropped once its event has run; the event itself stays in its list. The retain
    // in step keeps this access valid when the action has released the list.
    if (event->getParam()) event->setParam(nullptr);
}
