#pragma once
// The hero lists the collection screens share: the heroes the player owns (the gallery's chooser
// reads them, the server's order: ascending) and the PvP team's fixed-level cards with their
// chooser lists, built from the player state's PvP hero ids.
#include "cocos2d.h"

class Group;

class HomeRosters {
public:
    static HomeRosters* getInstance();
    static void purge();
    ~HomeRosters();

    // Owned hero identifiers (texts), held until released.
    void setOwnedHeroes(cocos2d::CCArray* heroes);
    cocos2d::CCArray* getOwnedHeroes() const { return m_owned; }
    void releaseOwnedHeroes();
    bool ownsHero(int heroId) const;
    int ownedHeroCount() const { return m_owned ? int(m_owned->count()) : 0; }

    // Fixed-level cards of the player's PvP team: built on first use, and again once the player
    // state holds another team (a login, the arena's card reset or draft).
    cocos2d::CCArray* getPvpGroupCards();
    void releasePvpGroupCards();
    // A new group of the first ten PvP team cards; the caller owns it.
    Group* createPvpGroup();
    // The PvP team cards for a chooser of a row (-1: those outside the team), without the cards
    // of team (when given), sorted for display.
    cocos2d::CCArray* listPvpGroupCards(int row, cocos2d::CCArray* team);

private:
    HomeRosters() = default;
    void buildPvpGroupCards();

    cocos2d::CCArray* m_pvpCards = nullptr;
    // The player state's team the cards were built from, held so that its address names it.
    cocos2d::CCArray* m_pvpSource = nullptr;
    cocos2d::CCArray* m_owned = nullptr;
};
