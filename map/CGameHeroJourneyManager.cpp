/*
 * Holds the journey hero's card id, a tally of hero notifications and a queue of messages behind
 * one lazily made instance. Messages are queued first, then either dropped by clearPendingMessages
 * or added to the processed count by processPendingMessages; both empty the queue.
 */
#include "map/CGameHeroJourneyManager.h"

#include <cstdlib>
#include <string>

USING_NS_CC;

namespace {
CGameHeroJourneyManager* s_instance = nullptr;
}

CGameHeroJourneyManager* CGameHeroJourneyManager::getInstance() {
    if (!s_instance) s_instance = new CGameHeroJourneyManager();
    return s_instance;
}

void CGameHeroJourneyManager::purgeInstance() {
    // The pointer is nulled too, so the next getInstance starts afresh with zeroed counters.
    CC_SAFE_RELEASE_NULL(s_instance);
}

CGameHeroJourneyManager::~CGameHeroJourneyManager() {
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    CC_SAFE_RELEASE(m_pending);
}

void CGameHeroJourneyManager::queueMessage(CCObject* message) {
    if (!message) return;
    if (!m_pending) {
        m_pending = CCArray::create();
        // create returns an autoreleased array; without this retain it would not outlive the
        // frame.
        m_pending->retain();
    }
    m_pending->addObject(message);
}

void CGameHeroJourneyManager::clearPendingMessages() {
    if (m_pending) m_pending->removeAllObjects();
}

void CGameHeroJourneyManager::processPendingMessages() {
    if (!m_pending) return;
    m_processed += static_cast<int>(m_pending->count());
    m_pending->removeAllObjects();
}

void CGameHeroJourneyManager::restoreCurrentHero(CCDictionary* data) {
    if (!data) return;
    const std::string components = data->valueForKey("components")->getCString();
    // "1203_5" gives 1203; without an underscore, find returns npos and the whole text is parsed,
    // non-numeric text giving 0.
    m_currentHeroCardId = std::atoi(components.substr(0, components.find('_')).c_str());
}

// The journey's tasks count these; until its task list is loaded there is nothing to check.
void CGameHeroJourneyManager::onHeroLevelUp(CCObject*) {
    ++m_notifications;
}
void CGameHeroJourneyManager::onHeroSkillUp(CCObject*) {
    ++m_notifications;
}
void CGameHeroJourneyManager::onHeroAttendBattle(CCObject*) {
    ++m_notifications;
}
void CGameHeroJourneyManager::onHeroBattleBatch(CCObject*) {
    ++m_notifications;
}
