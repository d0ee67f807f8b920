#pragma once
// What the real-time match reaches outside the PvP folder: the Pomelo facade of its mode, and
// the player state and battle screen above it, which the client installs at start-up. Tests put
// a fake connection and their own hooks in their place.
#include <functional>
#include <memory>
#include <string>

#include "external/vxtrack_sdk/Classes/VXGameMessageInfo.h"

namespace cocos2d {
class CCDictionary;
}
class BattleMessageLayer;

// The PvP server link of one mode (1 normal, 2 ranked).
class PvpConnection {
public:
    virtual ~PvpConnection() = default;

    // The link in use: the installed one, else the game's two facades.
    static PvpConnection& current();
    // Tests: a fake in place of the facades (null restores them). Not owned.
    static void install(PvpConnection* connection);

    virtual void setFolder(int mode, const std::string& folder) = 0;
    virtual void connect(int mode, const std::string& host, int port) = 0;
    virtual void reconnect(int mode) = 0;
    virtual void disconnect(int mode) = 0;
    virtual bool isConnected(int mode) = 0;
    virtual void entry(int mode, const std::string& uid) = 0;
    // Ranked pairing also sends the score and challenge; normal pairing the map alone.
    virtual void pair(int mode, const std::string& map, int score, int challenge) = 0;
    virtual void unpair(int mode) = 0;
    virtual void saveMove(int mode, const std::string& boardId, const std::string& move) = 0;
    // The oldest queued record, or null.
    virtual std::unique_ptr<VXGameMessageInfo> pop(int mode) = 0;
};

// The player state and the battle scene as the match uses them. Every hook may be empty.
struct PvpMatchHooks {
    // Starts the battle of the mode (1 the PvP dungeon's, 2 the ranked one's) with its description.
    std::function<void(int mode, bool isHost, cocos2d::CCDictionary* description)> startBattle;
    // The player's own side as the ranked line-up sends it, and the player's rank score and tier.
    std::function<cocos2d::CCDictionary*()> localSide;
    std::function<int()> rankScore;
    std::function<int()> rankTier;
    std::function<void()> unblockTouches;
    // The battle scene: the end of its preparation, its catch-up speed, its Fight button pressed
    // by the countdown (the boss panel closed first), and its message layer (null when none).
    std::function<void()> endPreparation;
    std::function<void(float factor)> setSpeedFactor;
    std::function<void()> pressFight;
    std::function<BattleMessageLayer*()> messageLayer;
};

PvpMatchHooks& pvpMatchHooks();
