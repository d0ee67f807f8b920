#pragma once
// What the collection needs of the player state and the screens above it. The client installs
// these at start-up; an empty hook does nothing (or answers null).
#include <functional>

#include "cocos2d.h"

class HomeCard;

struct HomeShellHooks {
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    // Shows the server's error code of a refused request.
    std::function<void(int errcode)> showErrorCode;
    // The player state's PvP card list, an array of hero-id texts (may be null), and its setter,
    // which holds the new array (null allowed).
    std::function<cocos2d::CCArray*()> pvpGroupIds;
    std::function<void(cocos2d::CCArray*)> setPvpGroupIds;
    // Drops the cached PvP team cards, so that they are rebuilt from the hero-id list.
    std::function<void()> releasePvpGroupCards;
    // The hero card on its journey now, or null.
    std::function<HomeCard*()> journeyHero;
};

HomeShellHooks& homeShellHooks();
