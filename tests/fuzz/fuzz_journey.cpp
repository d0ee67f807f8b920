// The hero journey's replies into its machine, manager and task entries, the handler chosen by
// the first byte: the journey machine's hero start, cancel, progress save and level-up, a task's
// finish in the manager, a task entry's skip and its three hand-ins, and a task's progress save;
// each on a running game over the sample data with a journey hero (hero 1001) and its tasks.
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/journey/JourneyTask.h"
#include "map/journey/JourneyTaskSprite.h"
#include "map/journey/MachineJourney.h"

USING_NS_CC;

namespace {

// The journey's hero and its first tasks, listed afresh.
JourneyTask* firstTask() {
    auto* card = new HomeCard(900, 1001, 10, 1, 0, 0);
    HomeData::getInstance()->addItem(card);
    card->release();
    CGameHeroJourneyManager* journey = CGameHeroJourneyManager::getInstance();
    journey->rebuildTasks(card, 1);
    CCArray* tasks = journey->getTasks();
    if (!tasks || !tasks->count()) __builtin_trap();  // the sample data gives hero 1001 its tasks
    return static_cast<JourneyTask*>(tasks->objectAtIndex(0));
}

CCObject* machine() {
    firstTask();
    return qorfuzz::onScene(MachineJourney::create(HomeData::getInstance()->getJourneyMachine(), 8));
}
CCObject* manager() {
    firstTask();
    return CGameHeroJourneyManager::getInstance();
}
CCObject* entry() {
    return qorfuzz::onScene(JourneyTaskSprite::create(firstTask()));
}
CCObject* task() { return firstTask(); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {machine, callfuncO_selector(MachineJourney::onStartHeroResponse)},
    {machine, callfuncO_selector(MachineJourney::onCancelSaved)},
    {machine, callfuncO_selector(MachineJourney::onProgressSaved)},
    {machine, callfuncO_selector(MachineJourney::onUpLevelResponse)},
    {manager, callfuncO_selector(CGameHeroJourneyManager::onFinishResponse)},
    {entry, callfuncO_selector(JourneyTaskSprite::onSkipResponse)},
    {entry, callfuncO_selector(JourneyTaskSprite::onHandInFirstResponse)},
    {entry, callfuncO_selector(JourneyTaskSprite::onHandInSecondResponse)},
    {entry, callfuncO_selector(JourneyTaskSprite::onHandInThirdResponse)},
    {task, callfuncO_selector(JourneyTask::onSaveResponse)},
};

}  // namespace

QOR_FUZZ_TARGET(journey) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
