#pragma once
// The broadcast banners that run over every screen after the login.
#include "cocos2d.h"

class BroadcastManager : public cocos2d::CCObject {
public:
    static BroadcastManager* getInstance();
    static void purgeInstance();

    // Starts the banners for this login; the banner source is chosen by the player level.
    void start() { m_started = true; }
    bool isStarted() const { return m_started; }

private:
    BroadcastManager() = default;
    bool m_started = false;
};
