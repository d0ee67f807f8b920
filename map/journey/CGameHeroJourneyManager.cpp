/*
 * Holds the travelling card, its active tasks and the cards offered for a new start, and exchanges
 * the journey's state with the server. rebuildTasks is the one place that fills the task list:
 * setCurrentHero reaches it for a new hero, onFinishResponse for the place a finished task leaves.
 * finishTask enters the task's number on the card before it sends the request, and
 * onFinishResponse either takes the number out again or removes the task. Battle payloads only
 * gather here until they are counted or cleared.
 */
#include "map/journey/CGameHeroJourneyManager.h"

#include <string>
#include <vector>

#include "gamedata/MessageObj.h"
#include "gamedata/ServerReply.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/model/StaticRow.h"
#include "map/journey/JourneyTask.h"
#include "net/CGameSceneHttpManager.h"
#include "services/Services.h"

USING_NS_CC;

namespace {

CGameHeroJourneyManager* s_instance = nullptr;

std::string decimal(int value) {
    return std::to_string(value);
}

// A column name cannot be bound like ?1, so it is joined into the SQL text; the callers here pass
// literals, and only the rarity is bound.
int journeyStartValue(const char* column, int rarity) {
    const std::string sql = std::string("select ") + column + " from journeyStartTaskTable where rarity=?1";
    return StaticRow(sql.c_str(), rarity).intAt(0);
}

// Empty tokens are kept, so "5__2" gives "5", "" and "2". A text without the separator comes back
// whole as one token, hence the result is never empty.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> tokens;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        tokens.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    tokens.push_back(text.substr(start));
    return tokens;
}

// The progress a save carries for a task: task 24 joins its three goals with "_".
std::string progressText(JourneyTask* task) {
    auto* final = dynamic_cast<JourneyFinalTask*>(task);
    if (!final) return decimal(task->getProgress());
    // Three goals at 4, 0 and 2 give "4_0_2", the order in which restoreCurrentHero reads them
    // back.
    return decimal(final->getProgress()) + "_" + decimal(final->getSecondProgress()) + "_" +
           decimal(final->getThirdProgress());
}

}  // namespace

CGameHeroJourneyManager* CGameHeroJourneyManager::getInstance() {
    if (!s_instance) s_instance = new CGameHeroJourneyManager();
    return s_instance;
}

void CGameHeroJourneyManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

CGameHeroJourneyManager::CGameHeroJourneyManager()
    : m_tasks(new CCArray()), m_sacrificeCards(new CCArray()), m_pendingMessages(new CCArray()) {}

CGameHeroJourneyManager::~CGameHeroJourneyManager() {
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    CC_SAFE_RELEASE(m_tasks);
    CC_SAFE_RELEASE(m_sacrificeCards);
    CC_SAFE_RELEASE(m_pendingMessages);
    CC_SAFE_RELEASE(m_finishingPanel);
    CC_SAFE_RELEASE(m_currentHero);
    CC_SAFE_RELEASE(m_startCard);
}

// The cards belong to the collection; the journey holds its own reference all the same, so that
// a collection emptied on the way back to login leaves no dangling hero behind.
void CGameHeroJourneyManager::setCardRetained(HomeCard*& field, HomeCard* card) {
    // The new card is retained before the old one is released: rebuildTasks(m_currentHero, 0)
    // passes the very card the field holds, and releasing it first could delete it.
    CC_SAFE_RETAIN(card);
    CC_SAFE_RELEASE(field);
    field = card;
}

int CGameHeroJourneyManager::getCurrentHeroCardId() const {
    return m_currentHero ? m_currentHero->getCardId() : 0;
}

CCArray* CGameHeroJourneyManager::getCurrentComponents() const {
    return m_currentHero ? m_currentHero->getComponents() : nullptr;
}

JourneyTask* CGameHeroJourneyManager::findTask(int number) const {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_tasks, o) {
        auto* task = static_cast<JourneyTask*>(o);
        if (task->getTaskNumber() == number) return task;
    }
    return nullptr;
}

// Choosing the current hero again returns early and keeps its tasks' progress; a change of hero
// goes through reset 1, which drops the old tasks.
void CGameHeroJourneyManager::setCurrentHero(HomeCard* card) {
    if (card == m_currentHero) return;
    rebuildTasks(card, 1);
}

void CGameHeroJourneyManager::rebuildTasks(HomeCard* card, int reset) {
    setCardRetained(m_currentHero, card);
    if (reset == 1) m_tasks->removeAllObjects();
    if (!card) return;
    const int taskCount = journeyStartValue("task_count", card->getRarity());
    if (m_tasks->count() >= unsigned(kMaxTasks)) return;
    // Filling goes on after the last listed number. With 1, 3 and 4 listed and 3 finished, 1 and 4
    // remain and the search starts at 5; an empty list starts at 1 and relies on hasComponent to
    // skip what is done.
    auto* last = static_cast<JourneyTask*>(m_tasks->lastObject());
    for (int number = last ? last->getTaskNumber() + 1 : 1; number <= taskCount; ++number) {
        if (card->hasComponent(number)) continue;
        JourneyTask* task = number == JourneyTask::kFinalTaskNumber ? new JourneyFinalTask(card)
                                                                    : new JourneyTask(card, number);
        m_tasks->addObject(task);
        // addObject retained the task, so the reference from new is given up and the list is its
        // owner.
        task->release();
        if (m_tasks->count() >= unsigned(kMaxTasks)) break;
    }
}

// The same card returns early, so sacrifices already picked for it stay. Null empties them too and
// sets the required count to 0.
void CGameHeroJourneyManager::setStartCard(HomeCard* card) {
    if (card == m_startCard) return;
    setCardRetained(m_startCard, card);
    m_sacrificeCards->removeAllObjects();
    m_requiredCardCount = card ? journeyStartValue("card_count", card->getRarity()) : 0;
}

void CGameHeroJourneyManager::addSacrificeCard(HomeCard* card) {
    if (card && !m_sacrificeCards->containsObject(card)) m_sacrificeCards->addObject(card);
}

void CGameHeroJourneyManager::removeSacrificeCard(HomeCard* card) {
    if (card) m_sacrificeCards->removeObject(card);
}

void CGameHeroJourneyManager::clearSacrificeCards() {
    m_sacrificeCards->removeAllObjects();
}

void CGameHeroJourneyManager::restoreCurrentHero(CCDictionary* data) {
    // Whatever a previous login left is over; only the server's text says who travels now.
    setCurrentHero(nullptr);
    CCString* text = data ? dynamic_cast<CCString*>(data->objectForKey("components")) : nullptr;
    if (!text || text->m_sString.empty()) return;
    const std::vector<std::string> tokens = split(text->m_sString, '_');
    const int cardId = CCString(tokens[0]).intValue();
    HomeCard* hero = nullptr;
    if (HomeData::hasInstance()) {
        CCObject* o = nullptr;
        CCARRAY_FOREACH(HomeData::getInstance()->getSortedCards(), o) {
            auto* card = dynamic_cast<HomeCard*>(o);
            if (card && card->getCardId() == cardId) {
                hero = card;
                break;
            }
        }
    }
    if (!hero) return;
    // The hero was set to null above, so this call builds fresh tasks even for the card that
    // travelled before; otherwise setProgress without force would keep a higher old value.
    setCurrentHero(hero);

    // Number, value, number, value...; from task 24 on every token is one of its three values.
    JourneyTask* task = nullptr;
    bool expectNumber = true;
    int finalValues = 0;
    for (size_t i = 1; i < tokens.size(); ++i) {
        const int value = CCString(tokens[i]).intValue();
        // "77_3_10_24_1_2_3" is card 77, task 3 at 10 and task 24 at 1, 2 and 3. The cast is valid
        // because finalValues leaves 0 only once task proved to be a JourneyFinalTask; tokens
        // after the third value are passed over.
        if (finalValues > 0) {
            if (finalValues <= 3) static_cast<JourneyFinalTask*>(task)->setGoalProgress(finalValues - 1, value, 0);
            ++finalValues;
            continue;
        }
        if (expectNumber) {
            task = findTask(value);
            expectNumber = false;
            continue;
        }
        expectNumber = true;
        // A number that is not listed still uses up its value, which keeps the pairs in step.
        if (!task) continue;
        if (auto* final = dynamic_cast<JourneyFinalTask*>(task)) {
            final->setGoalProgress(0, value, 0);
            finalValues = 2;
        } else {
            task->setProgress(value, 0);
        }
    }
}

CCDictionary* CGameHeroJourneyManager::buildSaveDictionary() const {
    CCDictionary* save = CCDictionary::create();
    if (!m_currentHero) return save;
    save->setObject(CCString::create(decimal(m_currentHero->getCardId())), "current");
    if (m_tasks->count() == 0) return save;
    CCDictionary* tasks = CCDictionary::create();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_tasks, o) {
        auto* task = static_cast<JourneyTask*>(o);
        tasks->setObject(CCString::create(progressText(task)), decimal(task->getTaskNumber()));
    }
    save->setObject(tasks, "task");
    return save;
}

void CGameHeroJourneyManager::saveProgress(CCObject* target, SEL_CallFuncO selector) {
    CGameSceneHttpManager::getInstance()->requestCardSetCardComponents(target, selector, buildSaveDictionary());
}

void CGameHeroJourneyManager::finishTask(CCObject* panel, int index) {
    // Retained until the reply, as the panel may close meanwhile; this comes before the release
    // because the same panel may ask twice.
    CC_SAFE_RETAIN(panel);
    CC_SAFE_RELEASE(m_finishingPanel);
    m_finishingPanel = panel;
    m_finishingIndex = index;
    if (!m_currentHero || index < 0 || unsigned(index) >= m_tasks->count()) return;
    const int number = static_cast<JourneyTask*>(m_tasks->objectAtIndex(unsigned(index)))->getTaskNumber();
    if (m_currentHero->hasComponent(number)) return;
    Services::overlays().showLoading();
    m_finishingNumber = number;
    CCArray* components = m_currentHero->getComponents();
    // The request carries the whole list of steps, so the new number has to be in it before
    // sending; a failed reply takes it out.
    components->addObject(CCString::create(decimal(number)));
    CCDictionary* card = CCDictionary::create();
    card->setObject(CCString::create("true"), "started");
    card->setObject(components, "steps");
    CGameSceneHttpManager::getInstance()->requestCardSetFinishComponents(
        this, callfuncO_selector(CGameHeroJourneyManager::onFinishResponse), m_currentHero->getCardId(), card);
}

void CGameHeroJourneyManager::onFinishResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    CCObject* panel = m_finishingPanel;
    // The field is emptied before the listener runs, so a finishTask called from onTaskFinished
    // can store its panel anew. The local now holds the reference and releases it on both ways
    // out.
    m_finishingPanel = nullptr;
    const bool ok = ServerReply::succeeded(dict);
    if (!ok || !m_currentHero) {
        // The number goes out again, so that finishing can be tried once more.
        if (CCArray* components = getCurrentComponents()) {
            for (unsigned i = 0; i < components->count(); ++i) {
                auto* text = dynamic_cast<CCString*>(components->objectAtIndex(i));
                if (text && ServerReply::toInt(text) == m_finishingNumber) {
                    components->removeObjectAtIndex(i);
                    break;
                }
            }
        }
        CC_SAFE_RELEASE(panel);
        return;
    }
    // The task is found again by its number: a list rebuilt meanwhile moves it.
    int index = m_finishingIndex;
    if (JourneyTask* task = findTask(m_finishingNumber)) index = int(m_tasks->indexOfObject(task));
    if (index >= 0 && unsigned(index) < m_tasks->count()) m_tasks->removeObjectAtIndex(unsigned(index));
    rebuildTasks(m_currentHero, 0);
    // The index told is the place the task had before its removal. A panel that is no
    // JourneyFinishListener is simply not told.
    if (auto* listener = dynamic_cast<JourneyFinishListener*>(panel)) listener->onTaskFinished(index);
    CC_SAFE_RELEASE(panel);
}

void CGameHeroJourneyManager::queueBattleMessage(CCObject* payload) {
    // Anything else is dropped; the array retains the payload until the queue is cleared.
    if (dynamic_cast<JourneyMsgObj*>(payload)) m_pendingMessages->addObject(payload);
}

void CGameHeroJourneyManager::clearPendingMessages() {
    m_pendingMessages->removeAllObjects();
}
