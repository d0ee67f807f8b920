#pragma once
// The hero journey: which of the player's cards travels, its up to three active tasks, the cards
// offered to start a new journey, the journey's saves and finishes against the server, and the
// hero statistics that advance its tasks.
#include "cocos2d.h"

class HomeCard;
class JourneyMsgObj;
class JourneyTask;

// What the panel that asked to finish a task is told once the server has agreed.
class JourneyFinishListener {
public:
    virtual ~JourneyFinishListener() = default;
    virtual void onTaskFinished(int index) = 0;
};

class CGameHeroJourneyManager : public cocos2d::CCObject {
public:
    static constexpr int kMaxTasks = 3;

    static CGameHeroJourneyManager* getInstance();
    static void purgeInstance();

    virtual HomeCard* getCurrentHero() const { return m_currentHero; }
    // A card other than the current one starts over: its tasks are built from its finished
    // numbers with fresh progress. Null ends the journey in memory.
    virtual void setCurrentHero(HomeCard* card);
    virtual HomeCard* getStartCard() const { return m_startCard; }
    // Another start card empties the sacrifices and reads how many it needs.
    virtual void setStartCard(HomeCard* card);

    int getCurrentHeroCardId() const;
    cocos2d::CCArray* getTasks() const { return m_tasks; }
    // The current hero's finished task numbers (decimal texts), or null without a hero.
    cocos2d::CCArray* getCurrentComponents() const;
    // The listed task of a number, or null.
    JourneyTask* findTask(int number) const;

    int getRequiredCardCount() const { return m_requiredCardCount; }
    void addSacrificeCard(HomeCard* card);
    void removeSacrificeCard(HomeCard* card);
    void clearSacrificeCards();
    cocos2d::CCArray* getSacrificeCards() const { return m_sacrificeCards; }

    // card becomes current; reset 1 empties the list first. The list then fills, by ascending
    // number, with the card's unfinished tasks after the last listed one, up to three.
    void rebuildTasks(HomeCard* card, int reset);
    // The card/getcardcomponents reply's data: the journey hero and its tasks' progress.
    void restoreCurrentHero(cocos2d::CCDictionary* data);
    // {"current": card id, "task": {number: progress}}; empty without a current hero.
    cocos2d::CCDictionary* buildSaveDictionary() const;
    void saveProgress(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // Finishes the listed task at index; panel (a JourneyFinishListener) hears of a success.
    void finishTask(cocos2d::CCObject* panel, int index);
    void onFinishResponse(cocos2d::CCObject* reply);

    // The hero statistics: growth is counted at once, battle statistics wait in the queue until
    // the battle's result is accepted.
    void onHeroLevelUp(cocos2d::CCObject* payload);
    void onHeroSkillUp(cocos2d::CCObject* payload);
    void queueBattleMessage(cocos2d::CCObject* payload);
    void onBattleBatch(cocos2d::CCObject* payload);
    // The fight begins: what an earlier battle left is dropped.
    void clearPendingMessages();
    // The server accepted the battle's result: every queued payload is counted once, in order.
    void processPendingMessages();
    cocos2d::CCArray* getPendingMessages() const { return m_pendingMessages; }
    // Payloads counted by processPendingMessages since the start.
    int getProcessedCount() const { return m_processed; }

    void countKill(JourneyMsgObj* payload);
    void countNormalDamage(JourneyMsgObj* payload);
    void countSkillDamage(JourneyMsgObj* payload);
    void countDodge(JourneyMsgObj* payload);
    void countSiege(JourneyMsgObj* payload);
    void countTrigger(JourneyMsgObj* payload);
    void countBattleTime(JourneyMsgObj* payload);
    void countBuffKill(JourneyMsgObj* payload);
    void countDebuffKill(JourneyMsgObj* payload);
    void countAttendBattle(JourneyMsgObj* payload);

private:
    CGameHeroJourneyManager();
    ~CGameHeroJourneyManager() override;
    // The counter rules of one kind of payload over the task list (JourneyCounters.cpp).
    void count(int payloadKind, JourneyMsgObj* payload);
    void setCardRetained(HomeCard*& field, HomeCard* card);

    HomeCard* m_currentHero = nullptr;
    HomeCard* m_startCard = nullptr;
    cocos2d::CCArray* m_tasks;
    cocos2d::CCObject* m_finishingPanel = nullptr;
    int m_finishingIndex = 0;
    int m_finishingNumber = 0;
    cocos2d::CCArray* m_sacrificeCards;
    int m_requiredCardCount = 0;
    cocos2d::CCArray* m_pendingMessages;
    int m_processed = 0;
};
