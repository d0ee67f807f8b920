#pragma once
// The hero journey: which of the player's cards travels, restored from the card components the
// server keeps, and the hero notifications its tasks count.
#include "cocos2d.h"

class CGameHeroJourneyManager : public cocos2d::CCObject {
public:
    static CGameHeroJourneyManager* getInstance();
    static void purgeInstance();

    // data's "components" text starts with the journey hero's card id ("<card>_...").
    void restoreCurrentHero(cocos2d::CCDictionary* data);
    int getCurrentHeroCardId() const { return m_currentHeroCardId; }

    void onHeroLevelUp(cocos2d::CCObject* notification);
    void onHeroSkillUp(cocos2d::CCObject* notification);
    void onHeroAttendBattle(cocos2d::CCObject* notification);
    void onHeroBattleBatch(cocos2d::CCObject* notification);
    int getNotificationCount() const { return m_notifications; }

    // Battle messages wait here until the battle's result is confirmed.
    void queueMessage(cocos2d::CCObject* message);
    // Discards the queued messages (the fight begins).
    void clearPendingMessages();
    // Hands each queued message to the journey's counters (the result screen, on success).
    void processPendingMessages();
    int getProcessedCount() const { return m_processed; }

private:
    CGameHeroJourneyManager() = default;
    ~CGameHeroJourneyManager() override;
    int m_currentHeroCardId = 0;
    int m_notifications = 0;
    cocos2d::CCArray* m_pending = nullptr;
    int m_processed = 0;
};
