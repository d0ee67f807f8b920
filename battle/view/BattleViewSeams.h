#pragma once
// What the battle view wires into the session below it: the battle flow shows the battle scene,
// the bosses get their sprites (with the session's seams, session/SessionSeams.h); and the purge
// step of its preloads.

// Installs the session's seams with the battle scene, and the boss sprites' creator.
void installBattleViewSeams();
// Binds the battle view's purge step (the preloads), for a binder of the session's steps.
void bindBattleViewPurgeSteps();
