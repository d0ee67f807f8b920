#pragma once
// The player's collection cache: the card groups, the commanders and one list per item type,
// filled from the server's replies and by the rewards the player gains.
#include <map>

#include "cocos2d.h"
#include "home/HomeCard.h"

class HomeData : public cocos2d::CCObject {
public:
    static HomeData* getInstance();
    static bool hasInstance();
    // Releases the collection if it exists (the teardown).
    static void destroyInstance();
    // The return to login: gets the collection (creating it) and then releases it.
    static void purge();

    cocos2d::CCArray* getGroups() const { return m_groups; }
    cocos2d::CCArray* getCommanders() const { return m_commanders; }
    // The list of one item type; an empty one for a type never added.
    cocos2d::CCArray* getItems(int type);

    void addItem(HomeCardDelegate* item);
    // One gained item or currency; the item object, null for a currency or an unknown type.
    HomeCardDelegate* gainItem(int cardId, int type, int id, int count, int level, int skillLevel,
                               int newFlag, int bindFlag);
    // The player level at which home feature mid unlocks; 0 without a row.
    static int getMachineUnlockLevel(int mid);

    ~HomeData() override;

private:
    HomeData();
    cocos2d::CCArray* m_groups;
    cocos2d::CCArray* m_commanders;
    std::map<int, cocos2d::CCArray*> m_items;
};
