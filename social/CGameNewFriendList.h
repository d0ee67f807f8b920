#pragma once
// One column of a people list: up to three cards stacked, and how a flat list of entries maps
// onto the columns (friends: the game's players first, then the linked account's contacts;
// requests: the friend requests first, then the recommended players).
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"

class CGameFriendList;

class CGameNewFriendList : public cocos2d::extension::CCTableViewCell {
public:
    static constexpr float kCardGap = 22;
    static constexpr float kColumnWidth = 640;
    // fillRequests' results.
    enum { kNoSection = 0, kFirstRequestColumn = 1, kFirstRecommendColumn = 2 };

    static CGameNewFriendList* create(cocos2d::SEL_CallFuncO open, cocos2d::CCObject* target);
    static CGameNewFriendList* createWithActions(cocos2d::SEL_CallFuncO accept, cocos2d::SEL_CallFuncO reject,
                                                 cocos2d::SEL_CallFuncO add, cocos2d::CCObject* target);

    // A friend list (kind 1) or a corps member list (kind 2).
    void fillFriends(cocos2d::CCArray* entries, unsigned column, cocos2d::CCTexture2D* background, int kind,
                     unsigned firstSectionColumns);
    int fillRequests(cocos2d::CCArray* entries, unsigned column, cocos2d::CCTexture2D* requestBackground,
                     cocos2d::CCTexture2D* recommendBackground, unsigned requestCount);

    // The entry positions of a friend column.
    static std::vector<unsigned> friendColumn(cocos2d::CCArray* entries, unsigned column,
                                              unsigned firstSectionColumns);
    struct Place {
        unsigned index;
        bool recommended;
    };
    // The places of a request column and the column's result.
    static std::vector<Place> requestColumn(unsigned count, unsigned column, unsigned requestCount, int* result);
    // Columns of three of the game's players, and of three contacts ("is_game_friend" "0").
    static unsigned playerColumns(cocos2d::CCArray* entries);
    static unsigned contactColumns(cocos2d::CCArray* entries);
    static bool isContact(cocos2d::CCObject* entry);

    std::vector<CGameFriendList*> getCards();

private:
    void clearCards();
    void place(CGameFriendList* card, int number, float below);

    cocos2d::CCObject* m_target = nullptr;  // not retained: the page that owns the table
    cocos2d::SEL_CallFuncO m_open = nullptr;
    cocos2d::SEL_CallFuncO m_accept = nullptr;
    cocos2d::SEL_CallFuncO m_reject = nullptr;
    cocos2d::SEL_CallFuncO m_add = nullptr;
    cocos2d::CCSize m_screen;
};
