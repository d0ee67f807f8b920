#pragma once
// What the session wires into the libraries below it, which cannot see it: the publisher's login
// result goes to the login logic, the battle flow hears the battles end and shows the battle scene
// it is given, with the social library's and the player's seams (the chat's sink and speaker, the
// tutorial gate). And the purge steps of the managers at and below the session.
#include "gamedata/CGamePurgeSteps.h"
#include "session/CGameBattleFlow.h"

// Binds the purge steps of every manager at and below the session.
void bindSessionPurgeSteps();

// A binder of the session's purge steps and then, when given, of those of the layers above.
class SessionPurgeBinder : public CGamePurgeSteps::ChainBinder {
public:
    explicit SessionPurgeBinder(void (*bindAbove)() = nullptr) : ChainBinder(&bindSessionPurgeSteps, bindAbove) {}
};

// Installs the seams above, with the battle scene the flow shows (null: none is made); the purge
// binder is the installer's to choose (CGamePurgeSteps::installBinder).
void installSessionSeams(CGameBattleFlow::BattleSceneSource* battleScenes);
