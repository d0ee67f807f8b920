#pragma once
// One of the player's teams: ten hero-card slots in two rows of five (entries 0-4 the first row,
// 5-9 the second) and, for the first group, a commander.
#include "cocos2d.h"

class HomeCard;
class HomeCommander;

class Group : public cocos2d::CCObject {
public:
    // From the server form: the held cards the list names, a placeholder for each 0, and
    // placeholders up to ten. The commander is the first held one of that id (none below 1).
    Group(int id, int level, int commanderId, cocos2d::CCArray* cardIds);
    // Around a loose card list (the PvP team): level 1, second id 1, no commander; the list is
    // held as it is, without placeholders.
    explicit Group(cocos2d::CCArray* cards);
    ~Group() override;

    int getId() const { return m_id; }
    int getSecondId() const { return m_secondId; }
    // The group's number; its cards carry it as their group id.
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    cocos2d::CCArray* getCards() const { return m_cards; }
    HomeCommander* getCommander() const { return m_commander; }
    void setCommander(HomeCommander* commander);

    // The sum of the cards' fight scores, truncated; 0 without cards.
    int getFightScore() const;
    static int getFightScoreOf(cocos2d::CCArray* cards);
    // An empty slot: card id 0, hero id 0, level 1, skill level 1; autoreleased.
    static HomeCard* createPlaceholder(int row, int column);

private:
    int m_id = 0;
    int m_level = 1;
    cocos2d::CCArray* m_cards = nullptr;
    HomeCommander* m_commander = nullptr;
    int m_secondId = 1;
};

// The cleared-level threshold of second-group slot 0..4 ("second_group_index_%d" of slot + 1);
// 9999 for any other slot.
int getSecondGroupIndex(unsigned slot);
